// Clicks on the board and the pointer over it: the start button, the bottom panel, the wheel, the
// choice picture, and the cursor of each tick.
#include "BoardMedia.h"

#include "platform/Random.h"
#include "support/assets/Assets.h"

#include <gtest/gtest.h>

#include <vector>

using namespace board;
using namespace boardtest;

namespace {

class InputTest : public BoardViewTest {
protected:
    void TearDown() override {
        platform::Random::SetSource({});
        BoardViewTest::TearDown();
    }

    // A press where the pointer is, as the platform delivers it: the release follows only when
    // the press was taken.
    void Press(OpenBoard& board, int x, int y) {
        Pointer.MoveTo(x, y);
        Pointer.State.ButtonDown = true;
        board.DeliverMouseDown(x, y);
    }
    void Release(OpenBoard& board, int x, int y) {
        Pointer.MoveTo(x, y);
        Pointer.State.ButtonDown = false;
        board.DeliverMouseUp(x, y);
    }

    // The side to move waits for its wheel or its choice.
    static void Place(OpenBoard& board, int phase, int moverType) {
        GameState& s = board.Game;
        s.GamePhase = phase;
        s.PlayerTurn = 1;
        s.PlayerType = {0, moverType};
        s.PlayerPosition = {OffBoard, 9};
        s.CellTypeArrey[9] = ChoiceCell;
        s.WheelWait = -1;
        s.StepWait = 0;
        s.SelectPosX = 141 + 32 * 4 - 32 * 1; // the choice picture over square 9
        s.SelectPosY = 260 - 32 * 4 - 32 * 1;
    }
};

constexpr int ButtonX = 333 + 23; // inside the start button's mask
constexpr int ButtonY = 100 + 23;

} // namespace

// While idle, the pointer's window line says which area a press is meant for: the start button
// above line 300, the bottom panel from it; rows 300-329 (the badges) hold nothing.
TEST_F(InputTest, IdlePressesByWindowLine) {
    struct Case {
        int pointerY;
        int x, y;
        bool taken;
        int request; // side asked for, or -1
        bool held;
    };
    const Case cases[] = {
        {ButtonY, ButtonX, ButtonY, true, -1, true},
        {ButtonY, 10, ButtonY, false, -1, false}, // beside the button
        {299, 200, 299, false, -1, false},
        {300, 200, 300, false, -1, false},
        {315, 200, 315, false, -1, false},
        {329, 200, 329, false, -1, false},
        {330, 200, 330, true, 1, false},
        {383, 200, 383, true, 1, false},
        {350, 191, 350, true, 0, false},
        {350, 192, 350, true, 1, false},
        {350, 20, 350, false, -1, false},            // a white pixel of the panel's mask
        {384 + 10, 200, 384 + 10, false, -1, false}, // below the board
        // The line of the pointer, not of the press, decides.
        {299, 200, 350, false, -1, false},
        {350, ButtonX, ButtonY, false, -1, false},
    };
    for (const Case& c : cases) {
        OpenBoard board;
        Pointer.MoveTo(c.x, c.pointerY);
        EXPECT_EQ(board.MouseClick(c.x, c.y), c.taken) << "press at " << c.x << ", " << c.y;
        EXPECT_EQ(board.Requests, c.request < 0 ? std::vector<int>{} : std::vector<int>{c.request})
            << "press at " << c.x << ", " << c.y;
        EXPECT_EQ(board.CursorHold, c.held) << "press at " << c.x << ", " << c.y;
        EXPECT_EQ(board.Starts, 0);
    }
}

TEST_F(InputTest, StartButtonClickStartsOneGame) {
    OpenBoard board;
    const int before = board.Paints;
    Press(board, ButtonX, ButtonY);
    EXPECT_TRUE(board.IsMouseCaptured());
    EXPECT_TRUE(board.CursorHold);
    // The pushed look is painted at once, not at the next tick.
    EXPECT_EQ(board.Paints, before + 1);
    EXPECT_TRUE(BoardShows(board, CellAt(Art::StartPushed, 333, 100, 46, 46, 0, 0)));

    Release(board, ButtonX + 5, ButtonY + 5);
    EXPECT_EQ(board.Starts, 1);
    EXPECT_TRUE(board.RefActive());
    EXPECT_FALSE(board.CursorHold);
    EXPECT_EQ(board.Paints, before + 2);
    EXPECT_EQ(board.Sounds, std::vector<BoardSound>{BoardSound::ButtonSnd});
    // The game has left the idle phase: the button is no longer drawn.
    EXPECT_TRUE(BoardShows(board, {{ButtonX, ButtonY, Art::Back, ButtonX, ButtonY}}));

    // A release with no press of the button before it does nothing.
    board.MouseRelease(ButtonX, ButtonY);
    EXPECT_EQ(board.Starts, 1);
    EXPECT_EQ(board.Paints, before + 2);
}

// Pressed, dragged off and released elsewhere: no game; the button cursor stays for the whole
// press, and the look follows the pointer one tick later.
TEST_F(InputTest, StartButtonDraggedOffStartsNothing) {
    OpenBoard board;
    Press(board, ButtonX, ButtonY);
    board.GameStep();
    EXPECT_EQ(board.GetMouseCursor(), ButtonCursor());

    const std::vector<std::pair<int, int>> drag = {{ButtonX, 200}, {40, 320}, {200, 360}};
    for (auto [x, y] : drag) {
        Pointer.MoveTo(x, y);
        board.GameStep();
        EXPECT_EQ(board.CursorIndex, 1) << "over " << x << ", " << y;
        EXPECT_EQ(board.GetMouseCursor(), ButtonCursor()) << "over " << x << ", " << y;
    }
    board.GameStep(); // shows the look the last move made
    EXPECT_TRUE(BoardShows(board, CellAt(Art::StartNormal, 333, 100, 46, 46, 0, 0)));

    Release(board, 200, 360);
    EXPECT_EQ(board.Starts, 0);
    EXPECT_FALSE(board.RefActive());
    EXPECT_FALSE(board.CursorHold);
    EXPECT_TRUE(board.Requests.empty()) << "a release over the panel is no panel click";
    EXPECT_TRUE(BoardShows(board, CellAt(Art::StartNormal, 333, 100, 46, 46, 0, 0)));
    // The press is over: the cursor follows what is under the pointer again.
    Pointer.MoveTo(200, 310);
    board.GameStep();
    EXPECT_EQ(board.CursorIndex, 0);
    EXPECT_EQ(board.GetMouseCursor(), NopCursor());
}

TEST_F(InputTest, StartButtonDraggedOffAndBackStartsTheGame) {
    OpenBoard board;
    Press(board, ButtonX, ButtonY);
    Pointer.MoveTo(10, 10);
    board.GameStep();
    board.GameStep();
    EXPECT_TRUE(BoardShows(board, CellAt(Art::StartNormal, 333, 100, 46, 46, 0, 0)));
    Pointer.MoveTo(ButtonX, ButtonY);
    board.GameStep();
    board.GameStep();
    EXPECT_TRUE(BoardShows(board, CellAt(Art::StartPushed, 333, 100, 46, 46, 0, 0)));
    Release(board, ButtonX, ButtonY);
    EXPECT_EQ(board.Starts, 1);
}

// A press that misses the button is not taken, so its release never reaches the board.
TEST_F(InputTest, PressBesideTheButtonGetsNoRelease) {
    OpenBoard board;
    const int before = board.Paints;
    Press(board, 333 + 1, 100 + 1); // the white border of the button's mask
    EXPECT_FALSE(board.IsMouseCaptured());
    EXPECT_FALSE(board.CursorHold);
    Release(board, ButtonX, ButtonY);
    EXPECT_EQ(board.Starts, 0);
    EXPECT_EQ(board.Paints, before);
}

TEST_F(InputTest, PersonStopsTheFreelySpinningWheelOnce) {
    struct Case {
        const char* what;
        int phase;
        int moverType;
        int wheelWait;
        int x, y;
        bool stops;
    };
    const Case cases[] = {
        {"a person, black pixel", SpinPhase, 1, -1, 289 + 40, 15 + 40, true},
        {"a person of type 2", SpinPhase, 2, -1, 289 + 79, 15 + 79, true},
        {"white corner of the mask", SpinPhase, 1, -1, 289 + 5, 15 + 5, false},
        {"beside the wheel", SpinPhase, 1, -1, 289 + 80, 15 + 40, false},
        {"above the wheel", SpinPhase, 1, -1, 289 + 40, 14, false},
        {"the computer's wheel", SpinPhase, 0, -1, 289 + 40, 15 + 40, false},
        {"stop already under way", SpinPhase, 1, 4, 289 + 40, 15 + 40, false},
        {"number phase", NumberPhase, 1, -1, 289 + 40, 15 + 40, false},
        {"next-turn phase", NextTurnPhase, 1, -1, 289 + 40, 15 + 40, false},
    };
    for (const Case& c : cases) {
        OpenBoard board;
        Place(board, c.phase, c.moverType);
        board.Game.WheelWait = c.wheelWait;
        platform::Random::SetSource([] { return (2 + 0.5) / 6; }); // floor(6u) = 2
        EXPECT_FALSE(board.MouseClick(c.x, c.y)) << c.what;
        if (c.stops) {
            EXPECT_EQ(board.Game.WheelWait, 3 + 2) << c.what;
            EXPECT_EQ(board.Sounds, std::vector<BoardSound>{BoardSound::Wheel3Snd}) << c.what;
            // A second press before the stop does nothing.
            EXPECT_FALSE(board.MouseClick(c.x, c.y));
            EXPECT_EQ(board.Game.WheelWait, 3 + 2) << c.what;
            EXPECT_EQ(board.Sounds.size(), 1u) << c.what;
        } else {
            EXPECT_EQ(board.Game.WheelWait, c.wheelWait) << c.what;
            EXPECT_TRUE(board.Sounds.empty()) << c.what;
        }
    }
}

// The three cells of the choice picture, 33 pixels each, give a mushroom, a drink and a turn.
TEST_F(InputTest, PersonPicksTheCellUnderThePress) {
    struct Case {
        const char* what;
        int moverType;
        int dx, dy;
        int kind; // 0: no pick
    };
    const Case cases[] = {
        {"offset 0", 1, 0, 0, MushroomCell},        {"offset 32", 1, 32, 49, MushroomCell},
        {"offset 33", 1, 33, 10, DrinkCell},        {"offset 65", 1, 65, 10, DrinkCell},
        {"offset 66", 1, 66, 10, TurnCell},         {"offset 98", 1, 98, 10, TurnCell},
        {"the last column, no cell", 1, 99, 10, 0}, {"white rows of the mask", 1, 40, 55, 0},
        {"left of the picture", 1, -1, 10, 0},      {"below the picture", 1, 40, 60, 0},
        {"the computer's choice", 0, 40, 10, 0},
    };
    for (const Case& c : cases) {
        OpenBoard board;
        Place(board, ChoicePhase, c.moverType);
        const int x = board.Game.SelectPosX + c.dx;
        const int y = board.Game.SelectPosY + c.dy;
        EXPECT_FALSE(board.MouseClick(x, y)) << c.what;
        if (c.kind) {
            EXPECT_EQ(board.Game.CellTypeArrey[9], c.kind) << c.what;
            EXPECT_EQ(board.Game.GamePhase, NextTurnPhase) << c.what;
            EXPECT_EQ(board.Game.StepWait, 1) << c.what;
            EXPECT_EQ(board.Sounds, std::vector<BoardSound>{BoardSound::ButtonSnd}) << c.what;
        } else {
            EXPECT_EQ(board.Game.CellTypeArrey[9], ChoiceCell) << c.what;
            EXPECT_EQ(board.Game.GamePhase, ChoicePhase) << c.what;
            EXPECT_TRUE(board.Sounds.empty()) << c.what;
        }
    }
}

// The button cursor over whatever a click would act on now, the plain cursor elsewhere.
TEST_F(InputTest, CursorShowsWhereAClickActs) {
    struct Case {
        const char* what;
        int phase;
        int moverType;
        int x, y;
        bool hot;
    };
    const int choiceX = 141 + 96; // the choice picture over square 9, as Place puts it
    const int choiceY = 260 - 160;
    const Case cases[] = {
        {"idle, start button", IdlePhase, 1, ButtonX, ButtonY, true},
        {"idle, beside the start button", IdlePhase, 1, 333 + 1, 100 + 1, false},
        {"idle, badge rows", IdlePhase, 1, 200, 310, false},
        {"idle, panel", IdlePhase, 1, 200, 340, true},
        {"idle, white panel pixel", IdlePhase, 1, 20, 340, false},
        {"spin, a person's wheel", SpinPhase, 1, 289 + 40, 15 + 40, true},
        {"spin, white corner", SpinPhase, 1, 289 + 2, 15 + 2, false},
        {"spin, the computer's wheel", SpinPhase, 0, 289 + 40, 15 + 40, false},
        {"spin, panel", SpinPhase, 1, 200, 340, false},
        {"choice, a person's cell", ChoicePhase, 1, choiceX + 50, choiceY + 10, true},
        {"choice, the last column", ChoicePhase, 1, choiceX + 99, choiceY + 10, false},
        {"choice, the computer's", ChoicePhase, 0, choiceX + 50, choiceY + 10, false},
        {"setup, wheel", SetupPhase, 1, 289 + 40, 15 + 40, false},
        {"number, wheel", NumberPhase, 1, 289 + 40, 15 + 40, false},
        {"move, wheel", MovePhase, 1, 289 + 40, 15 + 40, false},
        {"landing, wheel", LandingPhase, 1, 289 + 40, 15 + 40, false},
        {"next turn, wheel", NextTurnPhase, 1, 289 + 40, 15 + 40, false},
        {"end, wheel", EndPhase, 1, 289 + 40, 15 + 40, false},
    };
    for (const Case& c : cases) {
        OpenBoard board;
        EXPECT_EQ(board.GetMouseCursor(), NopCursor()) << "the plain cursor from the start";
        Place(board, c.phase, c.moverType);
        board.Game.StepWait = 100; // no phase action during the test
        Pointer.MoveTo(c.x, c.y);
        board.MouseTrack();
        EXPECT_EQ(board.CursorIndex, c.hot ? 1 : 0) << c.what;
        EXPECT_EQ(board.GetMouseCursor(), c.hot ? ButtonCursor() : NopCursor()) << c.what;
    }
    ASSERT_TRUE(ButtonCursor());
    ASSERT_TRUE(NopCursor());
    EXPECT_NE(ButtonCursor(), NopCursor());
}

// The hover test of a tick comes after the tick's phase action: a tick that makes something
// clickable shows the button cursor at once, not one tick late.
TEST_F(InputTest, TickShowsTheCursorOfThePhaseItsActionEntered) {
    struct Case {
        const char* what;
        int phase;
        int x, y;
    };
    const Case cases[] = {
        {"setup enters a person's spin: the wheel", SetupPhase, 289 + 40, 15 + 40},
        {"the end returns to idle: the start button", EndPhase, ButtonX, ButtonY},
    };
    for (const Case& c : cases) {
        OpenBoard board;
        GameState& s = board.Game;
        s.GamePhase = c.phase;
        s.PlayerType = {1, 1};
        s.PlayerTurn = 0;
        s.PlayerPosition = {OffBoard, OffBoard};
        s.StepWait = 0;
        Pointer.MoveTo(c.x, c.y);
        board.GameStep();
        EXPECT_NE(s.GamePhase, c.phase) << c.what << ": the tick acted";
        EXPECT_EQ(board.GetMouseCursor(), ButtonCursor()) << c.what;
    }
}

// The cursor is set when the hover result changes, and left alone while it stays.
TEST_F(InputTest, CursorIsSetOnlyWhenTheHoverResultChanges) {
    OpenBoard board;
    Place(board, SpinPhase, 1);
    board.Game.StepWait = 100;

    board.SetMouseCursor(nullptr); // a mark: a tick that sets the cursor replaces it
    Pointer.MoveTo(10, 10);
    board.GameStep();
    EXPECT_EQ(board.GetMouseCursor(), nullptr) << "still plain: not set again";

    Pointer.MoveTo(289 + 40, 15 + 40);
    board.GameStep();
    EXPECT_EQ(board.GetMouseCursor(), ButtonCursor());
    board.SetMouseCursor(nullptr);
    Pointer.MoveTo(289 + 50, 15 + 50);
    board.GameStep();
    EXPECT_EQ(board.GetMouseCursor(), nullptr) << "still over the wheel: not set again";

    // The stop is decided: the wheel is no longer clickable.
    board.MouseClick(289 + 50, 15 + 50);
    board.GameStep();
    EXPECT_EQ(board.GetMouseCursor(), NopCursor());
}

// An idle board with nothing to change paints nothing, whatever the pointer does that changes
// nothing shown.
TEST_F(InputTest, IdleTicksWithNothingToChangeDoNotRepaint) {
    OpenBoard board;
    board.GameStep(); // the repaint that making the picture asked for
    const int before = board.Paints;
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {5, 5}, {ButtonX, ButtonY}, {200, 340}, {200, 310}, {ButtonX, ButtonY}, {5, 5}}) {
        Pointer.MoveTo(x, y);
        board.GameStep();
        board.GameStep();
    }
    EXPECT_EQ(board.Paints, before);

    // Something shown changes: one repaint at the next tick.
    board.SetPlayerType(0, 1);
    board.GameStep();
    board.GameStep();
    EXPECT_EQ(board.Paints, before + 1);
}
