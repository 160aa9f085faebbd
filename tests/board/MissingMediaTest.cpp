// A damaged installation: pictures, masks or cursors missing, or pipes in their place. The board
// still opens, draws what it has, answers clicks on what it can hit, and plays a whole game; what
// is missing is not drawn and cannot be hit.
//
// The asset catalogue keeps every picture it loaded for the rest of the process, so each case
// runs in a fresh process of its own (a child of this test program) on its own media folder.
#include "BoardMedia.h"

#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "support/assets/Assets.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace board;
using namespace boardtest;

namespace {

struct MissingCase {
    const char* Name;
    bool NoFolder; // no resources folder at all
    std::set<std::string> Files;
    bool Pipes = false; // the files are there as pipes that nothing writes to, not left out
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.Name;
}

class Checks {
public:
    explicit Checks(const char* name) : Name(name) {}
    void operator()(bool ok, const std::string& what) {
        if (ok) return;
        std::fprintf(stderr, "[%s] %s\n", Name, what.c_str());
        ++Failures;
    }
    const char* Name;
    int Failures = 0;
};

// Plays the board through every area and phase; the number of failed checks.
int ExerciseBoard(const MissingCase& c) {
    Checks check(c.Name);
    testutil::TempFolder media;
    WriteBoardMedia(media.Path(), c.Files);
    if (c.Pipes) {
        std::filesystem::create_directories(media / "cursors");
        for (const std::string& file : c.Files)
            check(mkfifo((media / (file + ".png")).c_str(), 0600) == 0, "pipe " + file + " made");
    }
    if (c.NoFolder) {
        platform::ResourcesFolder::SetFolder(std::nullopt);
    } else {
        platform::ResourcesFolder::SetFolder(media.Path());
    }
    const auto has = [&c](const std::string& file) { return !c.NoFolder && !c.Files.count(file); };
    // What shows where nothing but the background is drawn.
    const auto plain = [&has](int x, int y) {
        return has("BackPict") ? FixturePixel(Art::Back, x, y) : platform::RGB(255, 255, 255);
    };

    platform::Application app;
    ScriptedPointer pointer;
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    platform::Random::SetSource([&] { return uniform(generator); });

    OpenBoard board;
    check(board.RefOffscreenAvail(), "the board has its picture");
    check(board.GetMouseCursor() == NopCursor(), "the plain cursor, or none");

    // The idle board.
    check(board.At(5, 5) == plain(5, 5), "background");
    const platform::Color button = board.At(356, 123);
    if (has("StartPictD")) {
        check(button == FixturePixel(has("StartPictN") ? Art::StartNormal : Art::StartBase, 23, 23),
              "start button drawn from what it has");
    } else {
        check(button == plain(356, 123), "no start button without its base picture");
    }
    check(board.At(329, 55) ==
              (has("WheelPict") ? FixturePixel(Art::Wheel, 40, 40) : plain(329, 55)),
          "wheel");

    // The panel, then the start button.
    pointer.MoveTo(200, 350);
    check(board.MouseClick(200, 350) == has("PanelMaskPict"), "panel press taken with its mask");
    pointer.MoveTo(356, 123);
    pointer.State.ButtonDown = true;
    const bool buttonHit = has("StartPictD") && has("StartMaskPict");
    check(board.MouseClick(356, 123) == buttonHit, "start button pressed with its pictures");
    pointer.State.ButtonDown = false;
    board.MouseRelease(356, 123);
    check(board.RefActive() == buttonHit, "start button click starts a game");
    if (!board.RefActive()) board.GameStart(); // from the menu, which needs no picture

    // Into the first spin, the first side a person's.
    board.Game.PlayerType = {1, 0};
    for (int i = 0; i < 20 && board.Game.GamePhase != SpinPhase; ++i)
        board.GameStep();
    board.GameStep();
    check(board.Game.GamePhase == SpinPhase && board.Game.WheelWait == -1, "waits for the stop");
    board.Repaint();
    pointer.MoveTo(329, 55);
    board.MouseTrack();
    check(board.CursorIndex == (has("WheelMaskPict") ? 1 : 0), "wheel hover with its mask");
    check(board.GetMouseCursor() == (board.CursorIndex ? ButtonCursor() : NopCursor()),
          "cursor of the hover");
    board.MouseClick(329, 55);
    check((board.Game.WheelWait >= 0) == has("WheelMaskPict"), "wheel stop with its mask");
    if (board.Game.WheelWait < 0) board.Game.WheelWait = 3;

    // A person's choice.
    board.Game.GamePhase = ChoicePhase;
    board.Game.PlayerPosition[0] = 9;
    board.Game.CellTypeArrey[9] = ChoiceCell;
    board.Game.SelectPosX = 237, board.Game.SelectPosY = 100;
    board.Repaint();
    board.MouseClick(237 + 40, 100 + 10);
    check((board.Game.GamePhase == NextTurnPhase) == has("SelectMaskPict"), "pick with its mask");

    // Badges.
    board.DisplayRecord("権兵衛", "Mac", 1, 2, 3);
    check(bool(board.ItsRecordPict[0]) == has("PlayerEntry0Pict"), "badge 0 with its background");
    check(bool(board.ItsRecordPict[1]) == has("PlayerEntry1Pict"), "badge 1 with its background");

    // The rest of the game, both sides the computer's, repainted tick by tick.
    board.Game.PlayerType = {0, 0};
    board.Game.GamePhase = NextTurnPhase;
    board.Game.StepWait = 0;
    for (int i = 0; i < 20000 && board.RefActive(); ++i)
        board.GameStep();
    check(!board.RefActive(), "the game ends");
    board.Repaint();
    if (has("ResultPict")) {
        check(board.At(55, 55) ==
                  FixturePixel(Art::Result, 25, 25 + 50 * (board.Game.GameResult + 2)),
              "result shown");
    } else {
        check(board.At(55, 55) == plain(55, 55), "no result without its picture");
    }
    return check.Failures;
}

class MissingMediaDeathTest : public ::testing::TestWithParam<MissingCase> {};

} // namespace

TEST_P(MissingMediaDeathTest, BoardPlaysWithWhatItHas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A reader that waits for ever on a pipe ends with the alarm, and the case fails.
    EXPECT_EXIT((alarm(60), std::_Exit(ExerciseBoard(GetParam()) == 0 ? 0 : 1)),
                ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Board, MissingMediaDeathTest,
    ::testing::Values(
        MissingCase{"NoResourcesFolder", true, {}},
        MissingCase{"NoMasks",
                    false,
                    {"WheelMaskPict", "SelectMaskPict", "PanelMaskPict", "StartMaskPict"}},
        MissingCase{"NoStartButtonPictures", false, {"StartPictD", "StartPictN", "StartPictR"}},
        MissingCase{"NoNormalLook", false, {"StartPictN"}},
        MissingCase{
            "NoBackgroundPiecesResultOrBadges",
            false,
            {"BackPict", "CellBlockPict", "ResultPict", "PlayerEntry0Pict", "PlayerEntry1Pict"}},
        MissingCase{"NoCursors", false, {"cursors/168", "cursors/169"}},
        MissingCase{"PipesForBackgroundWheelMaskAndCursor",
                    false,
                    {"BackPict", "WheelMaskPict", "cursors/169"},
                    true},
        MissingCase{"Everything", false, {}}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.Name); });
