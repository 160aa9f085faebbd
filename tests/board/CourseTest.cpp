// The opened board, the course, the quarter turn and the square anchors.
#include "board/GameModel.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace board;

namespace {

// Every model here draws its random numbers from a source that always returns 0.0, so each test
// replays the same way.
GameModel Scratch() { return GameModel([] { return 0.0; }); }

// The result of WalkToEnd: End is the position where stepping stopped, and Steps is how many
// GameMove calls it took.
struct Walk {
    int End = 0; // the end reached
    int Steps = 0;
};

// Steps a piece from (position, heading) until it reaches an end.
Walk WalkToEnd(int position, int heading) {
    // A fresh model leaves piece 1 off the board, so only piece 0 is walked.
    GameModel m = Scratch();
    // GameMove only moves the side named by PlayerTurn; at the fresh value of -1 nothing would
    // move.
    m.PlayerTurn = 0;
    m.PlayerPosition[0] = position;
    m.PlayerDirection[0] = heading;
    Walk w;
    // The squares are 0 and up, and the ends are negative, so the loop stops on arrival at an end.
    // The cap of 1000 ends a walk that never arrives.
    while (m.PlayerPosition[0] >= 0 && w.Steps < 1000) {
        m.GameMove();
        ++w.Steps;
    }
    w.End = m.PlayerPosition[0];
    return w;
}

} // namespace

TEST(Course, FreshBoard) {
    const GameModel m = Scratch();
    EXPECT_EQ(m.GamePhase, IdlePhase);
    EXPECT_EQ(m.PlayerTurn, -1);
    EXPECT_EQ(m.PlayerPosition, (std::array<int, 2>{OffBoard, OffBoard}));
    EXPECT_EQ(m.PlayerDirection, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(m.PlayerHold, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(m.PlayerType, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(m.GameResult, NoResult);
    EXPECT_EQ(m.WheelIndex, 0);
    EXPECT_EQ(m.BlinkWait, 1);
    EXPECT_EQ(m.GameType, 0);
    EXPECT_FALSE(m.RefActive());
    // Squares 2, 10, 12, 14 and 22 start as kind 1, squares 7, 11, 13 and 17 as kind 2, and every
    // other square as 0.
    const std::map<int, int> pictured = {{2, 1},  {10, 1}, {12, 1}, {14, 1}, {22, 1},
                                         {7, 2},  {11, 2}, {13, 2}, {17, 2}};
    for (int i = 0; i < SquareCount; ++i) {
        const auto it = pictured.find(i);
        EXPECT_EQ(m.CellTypeArrey[i], it == pictured.end() ? 0 : it->second) << "square " << i;
    }
}

// Square 5*r+c is row r, column c, so swapping the two mirrors the layout across its diagonal. For
// example, 7 (row 1, column 2) and 11 (row 2, column 1) are both kind 2.
TEST(Course, LayoutIsSymmetricUnderExchangingColumnsAndRows) {
    const GameModel m = Scratch();
    for (int r = 0; r < GridSize; ++r)
        for (int c = 0; c < GridSize; ++c)
            EXPECT_EQ(m.CellTypeArrey[5 * r + c], m.CellTypeArrey[5 * c + r]) << c << "," << r;
}

TEST(Course, EachSideRunsItsFiftyOneSteps) {
    struct Case {
        int side;
        int start;
        int heading;
        std::vector<int> course; // positions after each step
        int turnHeading;         // heading after the 26th step, which turns in place on 24
        int goal;
    };
    // Side 0 snakes through the rows from square 0 to 24 in 25 steps. It turns in place on 24 to
    // heading 3, then snakes back through the columns to 0 and steps into BlueEnd on step 51. Side
    // 1's course is the same course with rows and columns swapped.
    const std::vector<Case> cases = {
        {0, RedEnd, 0,
         {0,  1,  2,  3,  4,  9,  8,  7,  6,  5,  10, 11, 12, 13, 14, 19, 18,
          17, 16, 15, 20, 21, 22, 23, 24, 24, 19, 14, 9,  4,  3,  8,  13, 18,
          23, 22, 17, 12, 7,  2,  1,  6,  11, 16, 21, 20, 15, 10, 5,  0,  BlueEnd},
         3, BlueEnd},
        {1, BlueEnd, 1,
         {0,  5,  10, 15, 20, 21, 16, 11, 6,  1,  2,  7,  12, 17, 22, 23, 18,
          13, 8,  3,  4,  9,  14, 19, 24, 24, 23, 22, 21, 20, 15, 16, 17, 18,
          19, 14, 13, 12, 11, 10, 5,  6,  7,  8,  9,  4,  3,  2,  1,  0,  RedEnd},
         2, RedEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ASSERT_EQ(c.course.size(), 51u);
        GameModel m = Scratch();
        m.PlayerTurn = c.side;
        m.PlayerPosition[c.side] = c.start;
        m.PlayerDirection[c.side] = c.heading;
        std::map<int, int> visits;
        for (size_t step = 0; step < c.course.size(); ++step) {
            m.GameMove();
            ASSERT_EQ(m.PlayerPosition[c.side], c.course[step]) << "step " << step + 1;
            // Step index 24 is the 25th move, the one that arrives on 24; the heading must still
            // be the start heading there.
            if (step == 24) {
                EXPECT_EQ(m.PlayerDirection[c.side], c.heading);
            }
            if (step == 25) {
                EXPECT_EQ(m.PlayerDirection[c.side], c.turnHeading);
            }
            // Ends are left out, so only the 25 squares are counted.
            if (c.course[step] >= 0) ++visits[c.course[step]];
        }
        EXPECT_EQ(visits.size(), 25u);
        // Every square twice, square 24 counting its turn in place as the second visit.
        for (const auto& [square, n] : visits) EXPECT_EQ(n, 2) << "square " << square;
        // Home: a piece at its goal stays there.
        m.GameMove();
        // One more move from the goal leaves the piece where it is.
        EXPECT_EQ(m.PlayerPosition[c.side], c.goal);
        // The other piece is never moved by this side's steps.
        EXPECT_EQ(m.PlayerPosition[1 - c.side], OffBoard);
    }
}

// Each case runs for both sides, so a step depends only on position and heading. For example, from
// 9 heading 0 the piece goes to 4 and takes heading 2. On 24 it turns without moving. RedEnd with
// heading 0 enters square 0, but with heading 2 it stays put.
TEST(Course, SingleSteps) {
    struct Case {
        int position, heading, toPosition, toHeading;
    };
    const Case cases[] = {
        {0, 2, RedEnd, 2},  {0, 3, BlueEnd, 3}, {9, 0, 4, 2},       {20, 1, 21, 3},
        {4, 3, 3, 1},       {24, 0, 24, 3},     {24, 1, 24, 2},     {5, 2, 10, 0},
        {10, 2, 5, 0},      {1, 3, 2, 1},       {2, 3, 1, 1},       {14, 0, 19, 2},
        {19, 0, 14, 2},     {22, 1, 23, 3},     {21, 1, 20, 3},     {RedEnd, 0, 0, 0},
        {BlueEnd, 1, 0, 1}, {RedEnd, 2, RedEnd, 2}, {BlueEnd, 3, BlueEnd, 3},
        {RedEnd, 1, RedEnd, 1}, {OffBoard, 0, OffBoard, 0}, {OffBoard, 1, OffBoard, 1},
    };
    for (const Case& c : cases) {
        for (int side : {0, 1}) {
            GameModel m = Scratch();
            m.PlayerTurn = side;
            m.PlayerPosition[side] = c.position;
            m.PlayerDirection[side] = c.heading;
            m.GameMove();
            EXPECT_EQ(m.PlayerPosition[side], c.toPosition)
                << "from " << c.position << " heading " << c.heading << " side " << side;
            EXPECT_EQ(m.PlayerDirection[side], c.toHeading)
                << "from " << c.position << " heading " << c.heading << " side " << side;
        }
    }
}

// PlayerTurn is still -1 from the fresh model, so neither call may change anything.
TEST(Course, NoStepWithoutASideToMove) {
    GameModel m = Scratch();
    m.PlayerPosition = {RedEnd, BlueEnd};
    m.PlayerDirection = {0, 1};
    const GameState before = m;
    m.GameMove();
    m.GameCross();
    EXPECT_EQ(static_cast<const GameState&>(m), before);
}

// GameCross changes only the heading of the side to move. Its position and the other side's
// heading stay as they were.
TEST(Course, QuarterTurns) {
    struct Case {
        int position, heading, toHeading;
    };
    const Case cases[] = {{12, 0, 3}, {7, 0, 1}, {24, 0, 3}, {2, 0, 3}, {19, 3, 2},
                          {10, 1, 2}, {3, 3, 2}, {0, 1, 2},  {0, 0, 3}};
    for (const Case& c : cases) {
        GameModel m = Scratch();
        m.PlayerTurn = 1;
        m.PlayerPosition = {OffBoard, c.position};
        m.PlayerDirection = {0, c.heading};
        m.GameCross();
        EXPECT_EQ(m.PlayerDirection[1], c.toHeading) << c.position << "/" << c.heading;
        EXPECT_EQ(m.PlayerPosition[1], c.position);
        EXPECT_EQ(m.PlayerDirection[0], 0);
    }
}

TEST(Course, TurnAtAnEndChangesNothing) {
    for (int end : {RedEnd, BlueEnd, OffBoard}) {
        GameModel m = Scratch();
        m.PlayerTurn = 0;
        m.PlayerPosition[0] = end;
        m.PlayerDirection[0] = 2;
        m.GameCross();
        EXPECT_EQ(m.PlayerDirection[0], 2) << end;
    }
}

// What the landing rules and the end of the game rest on: a turn changes how far a piece has to
// go, never where it arrives, and no position is more than 50 steps from its end.
TEST(Course, ATurnNeverChangesTheEndReached) {
    // There are 25 squares times 4 headings, which makes 100 starts. The end of the test expects
    // 50 of them to reach each end.
    int reachesRed = 0;
    int reachesBlue = 0;
    for (int square = 0; square < SquareCount; ++square) {
        for (int heading = 0; heading < 4; ++heading) {
            const Walk straight = WalkToEnd(square, heading);
            ASSERT_LE(straight.Steps, 50) << square << "/" << heading;
            ASSERT_TRUE(straight.End == RedEnd || straight.End == BlueEnd);

            GameModel m = Scratch();
            m.PlayerTurn = 0;
            m.PlayerPosition[0] = square;
            m.PlayerDirection[0] = heading;
            m.GameCross();
            // This walk starts again from the same square, with the heading that GameCross
            // produced.
            const Walk turned = WalkToEnd(square, m.PlayerDirection[0]);
            EXPECT_EQ(turned.End, straight.End) << square << "/" << heading;
            EXPECT_LE(turned.Steps, 50);
            (straight.End == RedEnd ? reachesRed : reachesBlue)++;
        }
    }
    EXPECT_EQ(reachesRed, 50);
    EXPECT_EQ(reachesBlue, 50);
}

// On side 0's course, square 2 with heading 0 is reached after step 3 of 51, which leaves 48. The
// turn puts the piece where the course passes 2 on its way back, after step 40, which leaves 11.
// The side 1 cases walk as side 0, which SingleSteps shows gives the same steps.
TEST(Course, StepsLeftBeforeAndAfterATurn) {
    struct Case {
        int position, heading, before, after;
    };
    // Side 0 on 2 heading 0 and on 19 heading 3; side 1 on 10 heading 1 and on 3 heading 3.
    const Case cases[] = {{2, 0, 48, 11}, {19, 3, 24, 35}, {10, 1, 48, 11}, {3, 3, 31, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(WalkToEnd(c.position, c.heading).Steps, c.before);
        GameModel m = Scratch();
        m.PlayerTurn = 0;
        m.PlayerPosition[0] = c.position;
        m.PlayerDirection[0] = c.heading;
        m.GameCross();
        EXPECT_EQ(WalkToEnd(c.position, m.PlayerDirection[0]).Steps, c.after);
    }
}

// The anchors put square 5*r+c at (176+32c-32r, 304-32c-32r). For example, square 23 (row 4,
// column 3) is at (176+96-128, 304-96-128), which is (144, 80).
TEST(Course, Anchors) {
    struct Case {
        int position;
        Point at;
    };
    const Case cases[] = {{0, {176, 304}}, {4, {304, 176}},    {20, {48, 176}},
                          {24, {176, 48}}, {12, {176, 176}},   {23, {144, 80}},
                          {RedEnd, {144, 336}}, {BlueEnd, {208, 336}}};
    for (const Case& c : cases) {
        const auto anchor = CellAnchor(c.position);
        ASSERT_TRUE(anchor) << c.position;
        EXPECT_EQ(*anchor, c.at) << c.position;
    }
    // CellAnchor returns an empty result for OffBoard and for the out-of-range square 25.
    EXPECT_FALSE(CellAnchor(OffBoard));
    EXPECT_FALSE(CellAnchor(25));
}
