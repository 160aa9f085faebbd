// The board with the media the build rendered: a game played through the board's own clicks,
// and pictures of it written as PNG files for people to look at: the idle board, the start
// button pressed, a game in progress, a "?" choice, and a result with the record badges.
//
// The pictures go to the folder named by NUPORAN_RENDER_DIR, else to board-pictures beside the
// build's resources folder.
#include "board/GameField.h"
#include "platform/Application.h"
#include "platform/Pointer.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "support/assets/Assets.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace board;

namespace {

class Board : public GameField {
public:
    Board() {
        // The game's sounds are heard elsewhere; here they are only counted.
        Game.SoundQueued = [this](BoardSound) { ++Sounds; };
        SetBounds(0, 0, BoardSize, BoardSize);
        RequestPlayerChange = [this](int side) { Requests.push_back(side); };
        Event_Open();
        CreateOffscreen(8, true);
    }
    using GameField::CursorIndex;
    using GameField::MouseClick;
    using GameField::MouseRelease;
    const GameState& State() const { return Game; }
    GameState& EditState() { return Game; }
    QImage Image() const { return OffscreenPicture->Image().copy(); }

    std::vector<int> Requests;
    int Sounds = 0;
};

std::filesystem::path RenderFolder() {
    if (const char* dir = std::getenv("NUPORAN_RENDER_DIR"); dir && *dir) return dir;
    return std::filesystem::path(NUPORAN_BUILD_RESOURCES).parent_path() / "board-pictures";
}

class BoardRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResourcesFolder::SetFolder(std::filesystem::path(NUPORAN_BUILD_RESOURCES));
        ASSERT_TRUE(BackPict()) << "the build has no rendered media";
        platform::Pointer::SetSource([this](const platform::Window*) { return Pointer; });
        platform::Random::SetSource([this] { return Uniform(Generator); });
    }
    void TearDown() override {
        platform::Pointer::SetSource({});
        platform::Random::SetSource({});
        platform::ResourcesFolder::UseDefault();
    }

    void Save(const Board& board, const std::string& name) {
        const std::filesystem::path folder = RenderFolder();
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(board.Image().save(QString::fromStdString(file.string()), "PNG")) << file;
    }

    // A click of a person's hand: the pointer goes there, presses and lets go.
    void Click(Board& board, int x, int y) {
        Pointer = {x, y, true};
        const bool taken = board.MouseClick(x, y);
        Pointer.ButtonDown = false;
        if (taken) board.MouseRelease(x, y);
    }

    // One tick with a person's hand on side 0: it stops its wheel after it has turned a while,
    // and picks the pictures of its "?" squares in turn.
    void Tick(Board& board) {
        const GameState& s = board.State();
        if (s.GamePhase == SpinPhase && s.PlayerTurn == 0 && s.WheelWait == -1 &&
            ++FreeFrames > 6) {
            Click(board, WheelAt.X + 40, WheelAt.Y + 40);
            EXPECT_GE(s.WheelWait, 3) << "the click on the wheel stopped it";
            FreeFrames = 0;
        } else if (s.GamePhase == ChoicePhase && s.PlayerTurn == 0 && s.StepWait == 0) {
            const int kind = Picks++ % 3 + 1;
            Click(board, s.SelectPosX + 33 * (kind - 1) + 16, s.SelectPosY + 16);
            EXPECT_EQ(s.GamePhase, NextTurnPhase) << "the click on the choice picked";
            EXPECT_EQ(s.CellTypeArrey[s.PlayerPosition[0]], kind);
        }
        board.GameStep();
    }

    void TickUntil(Board& board, const std::function<bool(const GameState&)>& done) {
        for (int i = 0; i < 5000; ++i) {
            Tick(board);
            if (done(board.State())) return;
        }
        FAIL() << "the state was not reached";
    }

    platform::Application App;
    platform::PointerState Pointer{5, 5, false};
    std::mt19937 Generator{2024};
    std::uniform_real_distribution<double> Uniform{0.0, 1.0};
    int FreeFrames = 0;
    int Picks = 0;
};

} // namespace

TEST_F(BoardRenderTest, AGameThroughTheBoardsOwnClicks) {
    Board board;
    board.SetPlayerType(0, 1);
    board.SetPlayerType(1, 0);
    board.SetGameType(1);
    board.DisplayRecord("権兵衛", "Mac", 0, 0, 0);
    board.GameStep();
    Save(board, "1-idle.png");
    const QImage idle = board.Image();

    // The start button, pressed where it is drawn.
    Pointer = {StartButtonAt.X + 23, StartButtonAt.Y + 23, true};
    ASSERT_TRUE(board.MouseClick(Pointer.X, Pointer.Y));
    Save(board, "2-start-pressed.png");
    EXPECT_NE(board.Image(), idle) << "the pushed look shows";
    Pointer.ButtonDown = false;
    board.MouseRelease(Pointer.X, Pointer.Y);
    ASSERT_TRUE(board.RefActive());

    // Some turns in, both pieces on the board, the person's wheel spinning, its piece lit.
    TickUntil(board, [](const GameState& s) {
        return s.PlayerPosition[0] > 6 && s.PlayerPosition[1] > 6 && s.GamePhase == SpinPhase &&
               s.PlayerTurn == 0 && s.WheelWait == -1 && s.BlinkPhase == 1;
    });
    Save(board, "3-game.png");

    TickUntil(board,
              [](const GameState& s) { return s.GamePhase == ChoicePhase && s.PlayerTurn == 0; });
    Save(board, "4-choice.png");
    Pointer = {board.State().SelectPosX + 16, board.State().SelectPosY + 16, false};
    board.GameStep();
    EXPECT_EQ(board.CursorIndex, 1) << "the button cursor over the choice";

    TickUntil(board, [](const GameState& s) { return s.GamePhase == IdlePhase; });
    const int result = board.State().GameResult;
    EXPECT_TRUE(result >= -1 && result <= 1) << result;
    board.DisplayRecord("権兵衛", "Mac", result == 0 ? 1 : 0, result == 1 ? 1 : 0,
                        result == -1 ? 1 : 0);
    board.GameStep();
    Save(board, "5-result.png");
}

// The plates of the bottom panel, where the drawing puts each side's marks, ask for that side's
// players; the ends between them ask for nothing.
TEST_F(BoardRenderTest, PanelPlatesAskForTheirSidesPlayers) {
    Board board;
    for (const auto& [x, y] : {std::pair{69, 343}, std::pair{314, 343}, std::pair{160, 352}}) {
        Pointer = {x, y, true};
        board.MouseClick(x, y);
    }
    EXPECT_EQ(board.Requests, (std::vector<int>{0, 1}));
}

// Every mark of the bottom panel lit at once, as no single moment of a game shows them: a person
// and the computer, rests of two turns and one, a drink and a mushroom as the last landings.
TEST_F(BoardRenderTest, EveryPanelMarkLit) {
    Board board;
    GameState& s = board.EditState();
    s.PlayerType = {1, 0};
    s.PlayerHold = {2, 1};
    s.LastCellType = {DrinkCell, MushroomCell};
    s.PlayerTurn = 1;
    s.PlayerPosition = {7, 13};
    s.PlayerDirection = {2, 3};
    s.GamePhase = NextTurnPhase;
    s.StepWait = 100;
    s.NeedsRefresh = true;
    board.GameStep();
    Save(board, "6-panel-marks.png");
    // Side 1's rest is read from column 18 of its strip: the two sides' rests differ.
    const QImage image = board.Image();
    EXPECT_NE(image.copy(71, 355, 30, 12), image.copy(287, 355, 30, 12));
}
