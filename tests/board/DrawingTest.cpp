// The board picture, read pixel by pixel: each fixture cell has a colour of its own, so a pixel
// says which picture and which cell was drawn at that place.
#include "BoardMedia.h"

#include "platform/Random.h"
#include "support/assets/Assets.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace board;
using namespace boardtest;

namespace {

// The fixture pixel of the background at the same point: nothing else was drawn there.
Shows Background(int x, int y) {
    return {x, y, Art::Back, x, y};
}

// The face of square i's picture, of the given kind.
std::vector<Shows> SquareFace(int i, int kind) {
    const Point a = *CellAnchor(i);
    return CellAt(Art::CellType, a.X + 1, a.Y + 1, 30, 30, 0, kind * 30);
}

// The inside of a piece at the anchor of a position.
std::vector<Shows> Piece(int position, int side, int frame, int heading) {
    const Point a = *CellAnchor(position);
    return CellAt(Art::CellBlock, a.X + 6, a.Y + 6, 20, 20, side * 40 + frame * 20, heading * 20);
}

std::vector<Shows> Join(std::initializer_list<std::vector<Shows>> parts) {
    std::vector<Shows> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class DrawingTest : public BoardViewTest {};

} // namespace

TEST_F(DrawingTest, IdleBoardBeforeTheFirstGame) {
    OpenBoard board;
    // Making the picture painted it: nothing further is needed to see the idle board.
    EXPECT_EQ(board.Paints, 1);

    std::vector<Shows> expect = Join({
        {Background(5, 5), Background(380, 290)},
        CellAt(Art::Result, 30, 30, 50, 50, 0, 0),
        {Background(36 + 32, 100 + 14)}, // no staggering mark
        CellAt(Art::Wheel, 289, 15, 80, 80, 0, 0),
        {{329, 55, Art::Wheel, 40, 40}}, // no centre mark
        CellAt(Art::StartNormal, 333, 100, 46, 46, 0, 0),
        CellAt(Art::Turn, 106, 337, 13, 13, 0, 0),
        CellAt(Art::Turn, 265, 337, 13, 13, 13, 0),
        CellAt(Art::Player, 63, 337, 13, 13, 0, 0),
        CellAt(Art::Player, 308, 337, 13, 13, 0, 0),
        CellAt(Art::Type, 103, 355, 12, 12, 0, 0),
        CellAt(Art::Type, 269, 355, 12, 12, 0, 0),
        CellAt(Art::Hold, 71, 355, 30, 12, 0, 0),
        CellAt(Art::Hold, 287, 355, 30, 12, 18, 0),
        // No pieces at the ends, no badges.
        {Background(160, 352), Background(224, 352), Background(50, 315), Background(334, 315)},
    });
    for (int i : {2, 10, 12, 14, 22})
        expect = Join({expect, SquareFace(i, MushroomCell)});
    for (int i : {7, 11, 13, 17})
        expect = Join({expect, SquareFace(i, DrinkCell)});
    for (int i : {0, 1, 3, 4, 5, 9, 15, 19, 20, 21, 23, 24}) {
        const Point a = *CellAnchor(i);
        expect.push_back(Background(a.X + 16, a.Y + 16));
    }
    EXPECT_TRUE(BoardShows(board, expect));
}

// Each field shown by the cell of its value, at its place; and what is shown only sometimes is
// left out otherwise.
TEST_F(DrawingTest, EachFieldPicksItsCellAtItsPlace) {
    struct Case {
        const char* what;
        std::function<void(GameState&)> set;
        std::vector<Shows> shows;
    };
    std::vector<Case> cases = {
        {"draw", [](GameState& s) { s.GameResult = -1; }, CellAt(Art::Result, 30, 30, 50, 50, 0, 50)},
        {"side 0 won", [](GameState& s) { s.GameResult = 0; },
         CellAt(Art::Result, 30, 30, 50, 50, 0, 100)},
        {"side 1 won", [](GameState& s) { s.GameResult = 1; },
         CellAt(Art::Result, 30, 30, 50, 50, 0, 150)},
        {"staggering mode", [](GameState& s) { s.GameType = 1; },
         CellAt(Art::GameType, 36, 100, 64, 28, 0, 0)},
        {"standard mode", [](GameState& s) { s.GameType = 0; }, {Background(36 + 32, 100 + 14)}},
        {"spinning freely for side 0",
         [](GameState& s) { s.GamePhase = SpinPhase, s.PlayerTurn = 0, s.WheelWait = -1; },
         CellAt(Art::WheelCenter, 324, 50, 10, 10, 0, 0)},
        {"spinning freely for side 1",
         [](GameState& s) { s.GamePhase = SpinPhase, s.PlayerTurn = 1, s.WheelWait = -1; },
         CellAt(Art::WheelCenter, 324, 50, 10, 10, 0, 10)},
        {"stop under way",
         [](GameState& s) { s.GamePhase = SpinPhase, s.PlayerTurn = 1, s.WheelWait = 3; },
         {{329, 55, Art::Wheel, 40, 40}}},
        {"stopping frame next",
         [](GameState& s) { s.GamePhase = SpinPhase, s.PlayerTurn = 0, s.WheelWait = 0; },
         {{329, 55, Art::Wheel, 40, 40}}},
        {"free wheel outside the spin phase",
         [](GameState& s) { s.GamePhase = NextTurnPhase, s.PlayerTurn = 0, s.WheelWait = -1; },
         {{329, 55, Art::Wheel, 40, 40}}},
        {"side 0 to move",
         [](GameState& s) { s.GamePhase = MovePhase, s.PlayerTurn = 0; },
         Join({CellAt(Art::Turn, 106, 337, 13, 13, 0, 13),
               CellAt(Art::Turn, 265, 337, 13, 13, 13, 0)})},
        {"side 1 to move",
         [](GameState& s) { s.GamePhase = MovePhase, s.PlayerTurn = 1; },
         Join({CellAt(Art::Turn, 106, 337, 13, 13, 0, 0),
               CellAt(Art::Turn, 265, 337, 13, 13, 13, 13)})},
        {"people on both sides", [](GameState& s) { s.PlayerType = {1, 1}; },
         Join({CellAt(Art::Player, 63, 337, 13, 13, 0, 13),
               CellAt(Art::Player, 308, 337, 13, 13, 0, 13)})},
        {"a person of another type number", [](GameState& s) { s.PlayerType = {0, 2}; },
         Join({CellAt(Art::Player, 63, 337, 13, 13, 0, 0),
               CellAt(Art::Player, 308, 337, 13, 13, 0, 13)})},
        {"last landings", [](GameState& s) { s.LastCellType = {2, 1}; },
         Join({CellAt(Art::Type, 103, 355, 12, 12, 0, 24),
               CellAt(Art::Type, 269, 355, 12, 12, 0, 12)})},
        {"rests", [](GameState& s) { s.PlayerHold = {2, 1}; },
         Join({CellAt(Art::Hold, 71, 355, 30, 12, 0, 24),
               CellAt(Art::Hold, 287, 355, 30, 12, 18, 12)})},
        {"square kinds at the corners",
         [](GameState& s) {
             s.CellTypeArrey[0] = TurnCell, s.CellTypeArrey[4] = MushroomCell;
             s.CellTypeArrey[20] = DrinkCell, s.CellTypeArrey[24] = ChoiceCell;
         },
         Join({SquareFace(0, TurnCell), SquareFace(4, MushroomCell), SquareFace(20, DrinkCell),
               SquareFace(24, ChoiceCell)})},
        {"a plain square", [](GameState& s) { s.CellTypeArrey[12] = PlainCell; },
         {Background(192, 192)}},
        {"pieces at the two ends",
         [](GameState& s) {
             s.GamePhase = MovePhase, s.PlayerTurn = 0;
             s.PlayerPosition = {RedEnd, BlueEnd}, s.PlayerDirection = {0, 1};
         },
         Join({CellAt(Art::CellBlock, 150, 342, 20, 20, 0, 0),
               CellAt(Art::CellBlock, 214, 342, 20, 20, 40, 20)})},
        {"pieces on squares with their headings",
         [](GameState& s) {
             s.GamePhase = LandingPhase, s.PlayerTurn = 1;
             s.PlayerPosition = {24, 3}, s.PlayerDirection = {3, 2};
         },
         Join({Piece(24, 0, 0, 3), Piece(3, 1, 0, 2)})},
        {"a piece off the board",
         [](GameState& s) {
             s.GamePhase = MovePhase, s.PlayerTurn = 1;
             s.PlayerPosition = {OffBoard, BlueEnd}, s.PlayerDirection = {0, 1};
         },
         Join({{Background(160, 352)}, CellAt(Art::CellBlock, 214, 342, 20, 20, 40, 20)})},
        {"the choice",
         [](GameState& s) {
             s.GamePhase = ChoicePhase, s.PlayerTurn = 0, s.SelectPosX = 109, s.SelectPosY = 36;
         },
         Join({CellAt(Art::Select, 109, 36, 33, 60, 0, 0),
               CellAt(Art::Select, 109 + 66, 36, 33, 60, 66, 0)})},
        {"no choice after it",
         [](GameState& s) {
             s.GamePhase = NextTurnPhase, s.PlayerTurn = 0, s.SelectPosX = 109, s.SelectPosY = 36;
         },
         {Background(109 + 16, 36 + 20)}},
        {"no start button while a game runs", [](GameState& s) { s.GamePhase = SetupPhase; },
         {Background(333 + 23, 100 + 23)}},
    };
    for (const Case& c : cases) {
        OpenBoard board;
        c.set(board.Game);
        board.Repaint();
        EXPECT_TRUE(BoardShows(board, c.shows)) << c.what;
    }
}

// Only the piece drawn second blinks, and only while its side waits for the wheel or the choice.
TEST_F(DrawingTest, OnlyTheTopPieceBlinksAndOnlyInTheSpinAndChoicePhases) {
    OpenBoard board;
    GameState& s = board.Game;
    s.PlayerPosition = {6, 18};
    s.PlayerDirection = {1, 2};
    s.SelectPosX = 0, s.SelectPosY = 0; // clear of both pieces
    for (int phase = IdlePhase; phase <= EndPhase; ++phase) {
        for (int turn : {-1, 0, 1}) {
            for (int blink : {0, 1}) {
                s.GamePhase = phase, s.PlayerTurn = turn, s.BlinkPhase = blink;
                board.Repaint();
                const int top = turn == 0 ? 0 : 1;
                const bool blinks = phase == SpinPhase || phase == ChoicePhase;
                const int frame = blinks ? blink : 0;
                EXPECT_TRUE(BoardShows(
                    board, Join({Piece(s.PlayerPosition[top], top, frame, s.PlayerDirection[top]),
                                 Piece(s.PlayerPosition[1 - top], 1 - top, 0,
                                       s.PlayerDirection[1 - top])})))
                    << "phase " << phase << ", side to move " << turn << ", blink " << blink;
            }
        }
    }
}

TEST_F(DrawingTest, LaterElementsLieOnTop) {
    OpenBoard board;
    GameState& s = board.Game;
    s.GamePhase = MovePhase;
    s.PlayerPosition = {12, 12};
    s.PlayerDirection = {0, 1};
    const Point a = *CellAnchor(12); // a mushroom square
    // Both pieces on one square: only the side to move is seen; between games side 1 is on top.
    for (int turn : {0, 1, -1}) {
        s.PlayerTurn = turn;
        board.Repaint();
        const int top = turn == 0 ? 0 : 1;
        EXPECT_TRUE(BoardShows(board, Piece(12, top, 0, top))) << "side to move " << turn;
        // The piece's white frame lets the square's picture show around it.
        EXPECT_TRUE(BoardShows(board, {{a.X + 6, a.Y + 6, Art::CellType, 5, 30 + 5}}));
    }
    // The choice picture covers the pieces.
    s.GamePhase = ChoicePhase;
    s.SelectPosX = a.X - 10, s.SelectPosY = a.Y - 10;
    board.Repaint();
    EXPECT_TRUE(BoardShows(board, {{a.X + 16, a.Y + 16, Art::Select, 26, 26}}));
}

// A repaint draws the whole picture again: nothing of an earlier state is left.
TEST_F(DrawingTest, RepaintLeavesNothingOfTheStateBefore) {
    OpenBoard fresh;
    OpenBoard board;
    GameState& s = board.Game;
    s.GamePhase = ChoicePhase, s.PlayerTurn = 1, s.BlinkPhase = 1, s.WheelIndex = 4;
    s.PlayerPosition = {8, 16}, s.SelectPosX = 140, s.SelectPosY = 120, s.GameType = 1;
    s.CellTypeArrey[1] = ChoiceCell, s.PlayerHold = {1, 2}, s.GameResult = 1;
    board.DisplayRecord("a", "b", 1, 2, 3);
    board.Repaint();
    board.DisposeRecord();
    static_cast<GameState&>(board.Game) = fresh.Game;
    board.Repaint();
    for (int y = 0; y < BoardSize; ++y)
        for (int x = 0; x < BoardSize; ++x)
            ASSERT_EQ(board.At(x, y), fresh.At(x, y)) << "at (" << x << ", " << y << ")";
}

// The wheel shows the frame its index names: a board that drew one frame whatever the wheel
// shows would look alive and never tell the number.
TEST_F(DrawingTest, WheelShowsTheFrameItsIndexNames) {
    for (int index = 0; index <= 6; ++index) {
        OpenBoard board;
        board.Game.WheelIndex = index;
        board.Repaint();
        EXPECT_TRUE(BoardShows(board, CellAt(Art::Wheel, 289, 15, 80, 80, 0, index * 80)))
            << "wheel index " << index;
    }
}

// The board draws only where its picture changes: at every repaint of a whole computer game
// (badges shown, the staggering game), the picture is what a board drawn whole from the same state
// shows. The other board is made to draw whole by drawing on its picture behind its back.
TEST_F(DrawingTest, EveryRepaintOfAWholeGameShowsWhatAWholeDrawingShows) {
    std::mt19937 generator(5);
    platform::Random::SetSource(
        [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); });
    OpenBoard board;
    OpenBoard whole;
    board.DisplayRecord("a", "b", 1, 2, 3);
    board.SetGameType(1);
    board.GameStart();
    int repaints = 0;
    for (int tick = 0; tick < 20000 && board.RefActive(); ++tick) {
        const int paints = board.Paints;
        board.GameStep();
        if (board.Paints == paints) continue;
        ++repaints;
        static_cast<GameState&>(whole.Game) = board.Game;
        whole.ItsRecordPict = board.ItsRecordPict;
        whole.OffscreenPicture->GetGraphics().FillRect(0, 0, 1, 1);
        whole.Repaint();
        ASSERT_TRUE(board.OffscreenPicture->Image() == whole.OffscreenPicture->Image())
            << "tick " << tick;
    }
    EXPECT_FALSE(board.RefActive());
    EXPECT_GT(repaints, 100);
    platform::Random::SetSource({});
}
