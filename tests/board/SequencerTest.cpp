// The turn sequencer, tick by tick: the start, the wheel, moves and bumps, rests, the setters.
#include "BoardRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>

using namespace board;
using boardtest::BoardRig;
using boardtest::HeardSound;
using boardtest::Sixth;
using S = BoardSound;

// Side 0 is the computer by default, and its whole first turn is traced tick by tick: Sixth(0)
// makes N = 8, so the wheel shows ten frames (N + 2). The frames come one a tick from 6 to 13,
// then at 15 and 18 as the wheel slows, and the sixth step of the move plays at tick 38.
TEST(Sequencer, ComputerTurnIsExactToTheTick) {
    BoardRig rig;
    rig.Script({Sixth(0)}); // N = 8
    rig.Game.GameStart();
    ASSERT_EQ(rig.StartTicks, std::vector<int>{0});

    std::set<int> refreshed;
    std::map<int, int> phaseAfter;
    std::map<int, int> position0After;
    for (int t = 1; t <= 44; ++t) {
        if (rig.Step().Refresh) refreshed.insert(t);
        phaseAfter[t] = rig.Game.GamePhase;
        position0After[t] = rig.Game.PlayerPosition[0];
    }

    // The gaps between wheel sounds grow from one tick to two, then three; Wheel2Snd is the last,
    // stopped frame. The six MoveSnd come three ticks apart, which matches StepWait 3.
    std::vector<HeardSound> expected = {{0, S::ButtonSnd}};
    for (int t : {6, 7, 8, 9, 10, 11, 12, 13, 15}) expected.push_back({t, S::Wheel1Snd});
    expected.push_back({18, S::Wheel2Snd});
    for (int t : {23, 26, 29, 32, 35, 38}) expected.push_back({t, S::MoveSnd});
    EXPECT_EQ(rig.Sounds, expected);

    EXPECT_EQ(phaseAfter[1], SpinPhase);
    EXPECT_EQ(phaseAfter[17], SpinPhase);
    EXPECT_EQ(phaseAfter[18], NumberPhase);
    EXPECT_EQ(phaseAfter[20], MovePhase);
    EXPECT_EQ(phaseAfter[40], MovePhase);
    EXPECT_EQ(phaseAfter[41], LandingPhase);
    EXPECT_EQ(phaseAfter[43], LandingPhase);
    EXPECT_EQ(phaseAfter[44], ChoicePhase);

    // Ten frames from the never-spun wheel: frame 4, the number 6.
    EXPECT_EQ(rig.Game.WheelIndex, 4);
    // The mover stays on each square for the two ticks after its step, which the steps[i] + 2
    // checks show. The fifth step goes from square 4 to 9, so squares are not numbered along the
    // path.
    const int steps[] = {23, 26, 29, 32, 35, 38};
    const int squares[] = {0, 1, 2, 3, 4, 9};
    EXPECT_EQ(position0After[22], RedEnd);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(position0After[steps[i]], squares[i]) << "tick " << steps[i];
        EXPECT_EQ(position0After[steps[i] + 2], squares[i]) << "tick " << steps[i] + 2;
    }
    EXPECT_EQ(rig.Game.PlayerPosition[1], BlueEnd);
    EXPECT_EQ(rig.Game.SelectPosX, 237);
    EXPECT_EQ(rig.Game.SelectPosY, 100);
    EXPECT_EQ(rig.Game.StepWait, 3);

    // A repaint in every action tick and every third tick of the blink, and in no other.
    std::set<int> expectedRefresh = {1, 6, 7, 8, 9, 10, 11, 12, 13, 15, 18, 20, 41, 44};
    // Ticks 2, 5, 8, … up to 44 are the blink. Sets join the action ticks and blink ticks that
    // fall together, such as 20 and 38.
    expectedRefresh.insert(std::begin(steps), std::end(steps));
    for (int t = 2; t <= 44; t += 3) expectedRefresh.insert(t);
    EXPECT_EQ(refreshed, expectedRefresh);

    // The computer picks four ticks after its landing (no repaint of its own) and hands over two
    // ticks later; side 1 spins three ticks after that.
    rig.Script({0.99, 0.2, Sixth(3)});
    // Tick 45 must not repaint even though the script now holds numbers for the choice.
    EXPECT_FALSE(rig.Step().Refresh); // 45
    rig.Step();                       // 46
    rig.Step();                       // 47
    EXPECT_FALSE(rig.Step().Refresh); // 48
    // Square 9 is where side 0 landed, so its kind is now the one the computer picked.
    EXPECT_EQ(rig.Game.CellTypeArrey[9], DrinkCell);
    EXPECT_EQ(rig.Game.GamePhase, NextTurnPhase);
    rig.Step();
    EXPECT_TRUE(rig.Step().Refresh); // 50
    EXPECT_EQ(rig.Game.PlayerTurn, 1);
    EXPECT_EQ(rig.Game.GamePhase, SpinPhase);
    for (int t = 51; t <= 53; ++t) rig.Step();
    // Only two sounds come between ticks 45 and 53: the pick's ButtonSnd at 48 and side 1's first
    // wheel frame at 53.
    EXPECT_EQ(rig.SoundsSince(45), (std::vector<S>{S::ButtonSnd, S::Wheel1Snd}));
    EXPECT_EQ(rig.TicksOf(S::ButtonSnd), (std::vector<int>{0, 48}));
    EXPECT_EQ(rig.Sounds.back().Tick, 53);
    // Sixth(3) gives side 1's computer wheel the wait 8 + 3. With no script left, every scripted
    // number has been used by tick 53.
    EXPECT_EQ(rig.Game.WheelWait, 8 + 3);
    EXPECT_EQ(rig.ScriptLeft(), 0u);
}

// A person's wheel has no end chosen in advance. WheelWait stays -1 and a frame is drawn every
// tick until StopWheel is called.
TEST(Sequencer, PersonsWheelSpinsUntilClickedThenSlowsAndStops) {
    BoardRig rig;
    rig.Game.SetPlayerType(0, 1);
    rig.Game.GameStart();
    for (int t = 1; t <= 25; ++t) rig.Step();
    // Twenty free frames, one a tick from tick 6, no stop drawn.
    std::vector<int> frames;
    for (int t = 6; t <= 25; ++t) frames.push_back(t);
    EXPECT_EQ(rig.TicksOf(S::Wheel1Snd), frames);
    EXPECT_EQ(rig.Game.WheelWait, -1);
    ASSERT_EQ(rig.Game.WheelIndex, 2);

    rig.Script({Sixth(0)});
    // Sixth(0) makes N = 3 for a person, so the stop shows N + 1 = 4 more frames: 25, 26, 27, 29,
    // with Wheel2Snd at 32. Four frames take WheelIndex from 2 to 6.
    EXPECT_TRUE(rig.Game.StopWheel());
    EXPECT_EQ(rig.Game.WheelWait, 3);
    EXPECT_FALSE(rig.Game.StopWheel()); // a stop is already under way
    EXPECT_EQ(rig.Game.WheelWait, 3);

    rig.StepUntil([&] { return rig.Game.GamePhase == MovePhase; });
    EXPECT_EQ(rig.Tick, 34);
    EXPECT_EQ(rig.Game.WheelIndex, 6);
    EXPECT_EQ(rig.Game.MoveRemain, 4);
    std::vector<HeardSound> after;
    std::copy_if(rig.Sounds.begin(), rig.Sounds.end(), std::back_inserter(after),
                 [](const HeardSound& h) { return h.Tick >= 25; });
    // Wheel3Snd is the click of the stop, heard on the same tick as that tick's frame.
    EXPECT_EQ(after, (std::vector<HeardSound>{{25, S::Wheel1Snd},
                                              {25, S::Wheel3Snd},
                                              {26, S::Wheel1Snd},
                                              {27, S::Wheel1Snd},
                                              {29, S::Wheel1Snd},
                                              {32, S::Wheel2Snd}}));
}

TEST(Sequencer, WheelStopIsTakenOnlyFromAPersonWhileSpinningFreely) {
    struct Case {
        const char* name;
        int phase;
        int playerType;
        int wheelWait;
        bool taken;
    };
    const Case cases[] = {
        {"person, free spin", SpinPhase, 1, -1, true},
        {"computer", SpinPhase, 0, -1, false},
        {"stop under way", SpinPhase, 1, 0, false},
        {"number phase", NumberPhase, 1, -1, false},
        {"move phase", MovePhase, 1, -1, false},
        {"idle", IdlePhase, 1, -1, false},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        // Side 1 is the one to move. Only side 1's type changes between the cases, and the wheel
        // is the state that StopWheel reads.
        rig.PlaceGame(c.phase, 1, 3, 0, 8, 1);
        rig.Game.PlayerType = {0, c.playerType};
        rig.Game.WheelWait = c.wheelWait;
        rig.Script({Sixth(5)});
        const GameState before = rig.Game;
        EXPECT_EQ(rig.Game.StopWheel(), c.taken) << c.name;
        if (c.taken) {
            // WheelWait 8 is the person's N = 3 + 5 from Sixth(5).
            EXPECT_EQ(rig.Game.WheelWait, 8) << c.name;
            EXPECT_EQ(rig.TicksOf(S::Wheel3Snd).size(), 1u) << c.name;
        } else {
            // A refused stop must change no field and make no sound, not even the click.
            EXPECT_EQ(static_cast<const GameState&>(rig.Game), before) << c.name;
            EXPECT_TRUE(rig.Sounds.empty()) << c.name;
        }
    }
}

// Whatever frame the wheel shows when it starts, six consecutive stops give six different
// numbers: the wheel is fair.
TEST(Sequencer, EveryStartFrameGivesEachNumberOnce) {
    for (int person : {0, 1}) {
        // The computer cases start from frame 0, and the person cases start from frame 1.
        for (int frame = person ? 1 : 0; frame <= 6; ++frame) {
            std::set<int> numbers;
            for (int k = 0; k < 6; ++k) {
                BoardRig rig;
                rig.PlaceGame(SpinPhase, 0, RedEnd, 0, BlueEnd, 1);
                rig.Game.PlayerType = {person, 0};
                rig.Game.WheelIndex = frame;
                rig.Game.WheelWait = -1;
                rig.Script({Sixth(k)});
                if (person) {
                    ASSERT_TRUE(rig.Game.StopWheel());
                }
                rig.StepUntil([&] { return rig.Game.GamePhase == MovePhase; }, 100);
                // Each Wheel1Snd is a frame that moves on, and the final Wheel2Snd frame adds one
                // more. Six stops in a row, from the same start frame, must land on six different
                // numbers.
                const size_t frames = rig.TicksOf(S::Wheel1Snd).size() + 1;
                EXPECT_EQ(rig.TicksOf(S::Wheel2Snd).size(), 1u);
                // The computer turns N + 2 frames (N = 8 + k), a person's wheel N + 1 (N = 3 + k).
                EXPECT_EQ(frames, person ? 4u + k : 10u + k) << frame << "/" << k;
                // The move length is the number printed on the frame where the wheel stopped.
                EXPECT_EQ(rig.Game.MoveRemain, WheelNumber[rig.Game.WheelIndex]);
                numbers.insert(rig.Game.MoveRemain);
            }
            EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6}))
                << (person ? "person" : "computer") << " from frame " << frame;
        }
    }
}

TEST(Sequencer, StartDuringAGameChangesNothing) {
    BoardRig rig;
    rig.Seed(7);
    rig.Game.GameStart();
    for (int t = 0; t < 30; ++t) rig.Step();
    const GameState before = rig.Game;
    const size_t heard = rig.Sounds.size();
    // A second GameStart in the middle of a game is ignored completely: the state, the sounds and
    // the start count all stay as they were.
    rig.Game.GameStart();
    EXPECT_EQ(static_cast<const GameState&>(rig.Game), before);
    EXPECT_EQ(rig.Sounds.size(), heard);
    EXPECT_EQ(rig.StartTicks.size(), 1u);
}

TEST(Sequencer, StartRenewsTheChoiceSquaresAndWaitsOneTick) {
    BoardRig rig;
    // These squares hold kinds left over from an earlier game. GameStart must restore every choice
    // square, and square 7 keeps the kind the board gives it.
    rig.Game.CellTypeArrey[9] = TurnCell;
    rig.Game.CellTypeArrey[21] = DrinkCell;
    rig.Game.GameResult = 1;
    rig.Game.GameStart();
    for (int i : ChoiceSquares) EXPECT_EQ(rig.Game.CellTypeArrey[i], ChoiceCell) << i;
    EXPECT_EQ(rig.Game.CellTypeArrey[7], DrinkCell);
    EXPECT_EQ(rig.Game.GamePhase, SetupPhase);
    EXPECT_TRUE(rig.Game.RefActive());
    // The shown result goes with the setup, not with the start.
    EXPECT_EQ(rig.Game.GameResult, 1);
    // The setup is carried out on the first tick. It clears the result and puts both pieces at
    // their start ends, with side 0 to move.
    rig.Step();
    EXPECT_EQ(rig.Game.GameResult, NoResult);
    EXPECT_EQ(rig.Game.PlayerPosition, (std::array<int, 2>{RedEnd, BlueEnd}));
    EXPECT_EQ(rig.Game.PlayerTurn, 0);
}

TEST(Sequencer, GameStartedSeesTheGameRunning) {
    BoardRig rig;
    bool activeInHandler = false;
    // The handler reads RefActive, so the game must already be marked active when GameStarted is
    // called.
    rig.Game.GameStarted = [&] { activeInHandler = rig.Game.RefActive(); };
    rig.Game.GameStart();
    EXPECT_TRUE(activeInHandler);
}

TEST(Sequencer, AMoveThatReachesTheGoalDropsTheRest) {
    BoardRig rig;
    // Side 0 sits on square 5 with five steps to go. It reaches BlueEnd after two steps, and the
    // three steps left are dropped.
    rig.PlaceGame(MovePhase, 0, 5, 3, 12, 1);
    rig.Game.MoveRemain = 5;
    rig.StepUntil([&] { return rig.Game.GamePhase == LandingPhase; }, 20);
    EXPECT_EQ(rig.TicksOf(S::MoveSnd), (std::vector<int>{1, 4}));
    // The landing comes three ticks after the last step (4 + 3), just as it does after a full
    // move.
    EXPECT_EQ(rig.Tick, 7);
    EXPECT_EQ(rig.Game.PlayerPosition[0], BlueEnd);
    EXPECT_EQ(rig.Game.MoveRemain, 0);
}

// The mover has one step to go. If that step ends on the other piece, the mover keeps stepping,
// one MoveSnd each, until the squares differ. Its heading can change on the way, and the other
// piece never moves.
TEST(Sequencer, BumpsMoveTheMoverOnUntilThePiecesDiffer) {
    struct Case {
        const char* name;
        int side;
        int from, heading;
        int otherAt;
        std::vector<int> moveTicks;
        int toPosition, toHeading;
    };
    const Case cases[] = {
        {"square 17", 0, 18, 2, 17, {1, 4}, 16, 2},
        {"square 24 turns first", 0, 23, 0, 24, {1, 4, 7}, 19, 3},
        {"side 1 on square 24", 1, 19, 1, 24, {1, 4, 7}, 23, 2},
        {"no bump", 0, 18, 2, 16, {1}, 17, 2},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        if (c.side == 0) {
            rig.PlaceGame(MovePhase, 0, c.from, c.heading, c.otherAt, 1);
        } else {
            rig.PlaceGame(MovePhase, 1, c.otherAt, 0, c.from, c.heading);
        }
        rig.Game.MoveRemain = 1;
        rig.StepUntil([&] { return rig.Game.GamePhase == LandingPhase; }, 30);
        EXPECT_EQ(rig.TicksOf(S::MoveSnd), c.moveTicks) << c.name;
        EXPECT_EQ(rig.Tick, c.moveTicks.back() + 3) << c.name;
        EXPECT_EQ(rig.Game.PlayerPosition[c.side], c.toPosition) << c.name;
        EXPECT_EQ(rig.Game.PlayerDirection[c.side], c.toHeading) << c.name;
        EXPECT_EQ(rig.Game.PlayerPosition[1 - c.side], c.otherAt) << c.name;
    }
}

TEST(Sequencer, ARestingSideSitsOutItsTurnForFiveTicks) {
    BoardRig rig;
    // Side 1 is holding one turn. On the first tick it is given the turn and its hold drops to 0,
    // but it stays in NextTurnPhase, so it never spins.
    rig.PlaceGame(NextTurnPhase, 0, 3, 0, 8, 1);
    rig.Game.PlayerHold[1] = 1;
    rig.Script({Sixth(0)});
    EXPECT_TRUE(rig.Step().Refresh);
    EXPECT_EQ(rig.Game.PlayerTurn, 1);
    EXPECT_EQ(rig.Game.PlayerHold[1], 0);
    EXPECT_EQ(rig.Game.GamePhase, NextTurnPhase);
    for (int t = 2; t <= 5; ++t) {
        rig.Step();
        EXPECT_EQ(rig.Game.PlayerTurn, 1) << t;
    }
    // After five ticks of sitting out, the turn passes back to side 0. Side 0's computer wheel
    // starts free (-1), and its first frame comes three ticks later, at tick 9.
    rig.Step(); // 6
    EXPECT_EQ(rig.Game.PlayerTurn, 0);
    EXPECT_EQ(rig.Game.GamePhase, SpinPhase);
    EXPECT_EQ(rig.Game.WheelWait, -1);
    rig.Step();
    rig.Step();
    EXPECT_TRUE(rig.Sounds.empty());
    rig.Step(); // 9
    EXPECT_EQ(rig.TicksOf(S::Wheel1Snd), std::vector<int>{9});
}

TEST(Sequencer, AHoldSkipsThatManyTurnsOfTheSide) {
    for (int hold = 0; hold <= 2; ++hold) {
        BoardRig rig;
        rig.Seed(100 + hold);
        // The next turn goes to side 0, because turn 1 is the one just played. A hold of h must
        // let side 0 spin h + 1 times before side 1 spins.
        rig.PlaceGame(NextTurnPhase, 1, 0, 0, 24, 2);
        rig.Game.CellTypeArrey.fill(PlainCell); // nothing on the way adds a rest
        rig.Game.PlayerHold[1] = hold;
        std::vector<int> spinners;
        int phase = rig.Game.GamePhase;
        while (spinners.empty() || spinners.back() != 1) {
            rig.Step();
            // A spin is counted each time the phase enters SpinPhase, so a wheel that stays in
            // SpinPhase across ticks is counted once.
            if (rig.Game.GamePhase == SpinPhase && phase != SpinPhase)
                spinners.push_back(rig.Game.PlayerTurn);
            phase = rig.Game.GamePhase;
            // This bound stops a sequence in which side 1 never gets its turn again.
            ASSERT_LT(rig.Tick, 1000);
        }
        std::vector<int> expected(hold + 1, 0);
        expected.push_back(1);
        EXPECT_EQ(spinners, expected) << "hold " << hold;
    }
}

TEST(Sequencer, SettersActOnlyWhileIdle) {
    struct Case {
        const char* name;
        std::function<void(GameModel&)> call;
        std::function<bool(const GameModel&)> applied;
    };
    const Case cases[] = {
        {"player type 0 to person", [](GameModel& m) { m.SetPlayerType(0, 1); },
         [](const GameModel& m) { return m.PlayerType[0] == 1 && m.GameResult == NoResult; }},
        {"player type 1 to person", [](GameModel& m) { m.SetPlayerType(1, 1); },
         [](const GameModel& m) { return m.PlayerType[1] == 1 && m.GameResult == NoResult; }},
        {"game type 5", [](GameModel& m) { m.SetGameType(5); },
         [](const GameModel& m) { return m.GameType == 1; }},
    };
    for (const Case& c : cases) {
        // While idle: applied, and the next tick repaints.
        BoardRig idle;
        // GameResult is set to 0 first, so the check can see SetPlayerType clear it to NoResult.
        idle.Game.GameResult = 0;
        c.call(idle.Game);
        EXPECT_TRUE(c.applied(idle.Game)) << c.name;
        // A setter applied while idle asks for exactly one repaint, on the next tick only.
        EXPECT_TRUE(idle.Step().Refresh) << c.name;
        EXPECT_FALSE(idle.Step().Refresh) << c.name;

        // During a game: nothing at all.
        BoardRig running;
        running.Seed(3);
        running.Game.GameStart();
        // After twelve ticks the game is running. Each setter must then leave every field as it
        // was.
        for (int t = 0; t < 12; ++t) running.Step();
        const GameState before = running.Game;
        c.call(running.Game);
        EXPECT_EQ(static_cast<const GameState&>(running.Game), before) << c.name;
    }
}

TEST(Sequencer, GameTypeMapsEveryValueToStandardOrStaggering) {
    // Any positive value is stored as 1. Zero and negative values are stored as 0.
    const std::pair<int, int> cases[] = {{5, 1}, {-3, 0}, {0, 0}, {1, 1}, {2, 1}};
    for (const auto& [given, stored] : cases) {
        BoardRig rig;
        rig.Game.SetGameType(given);
        EXPECT_EQ(rig.Game.RefGameType(), stored) << given;
    }
}

TEST(Sequencer, PlayerTypeIsStoredAsPassedButNeverNegative) {
    BoardRig rig;
    rig.Game.SetPlayerType(1, 2);
    EXPECT_EQ(rig.Game.RefPlayerType(1), 2);
    rig.Game.GameResult = 1;
    // The three calls below are ignored, and ignored calls leave GameResult as it was, unlike the
    // accepted call above.
    rig.Game.SetPlayerType(1, -1); // would leave that side's wheel to nobody
    rig.Game.SetPlayerType(2, 1);  // no such side
    rig.Game.SetPlayerType(-1, 1);
    EXPECT_EQ(rig.Game.PlayerType, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(rig.Game.GameResult, 1);
    // A side that does not exist reads as type 0.
    EXPECT_EQ(rig.Game.RefPlayerType(7), 0);
}

TEST(Sequencer, SetCellTypeNeedsAMoverOnASquare) {
    struct Case {
        const char* name;
        int turn;
        int position;
        int kind;
        bool applied;
    };
    const Case cases[] = {
        {"mover on a square", 1, 16, TurnCell, true},
        {"choice kind", 0, 16, ChoiceCell, true},
        {"no side to move", -1, 16, TurnCell, false},
        {"mover at its start", 0, RedEnd, TurnCell, false},
        {"mover at its goal", 1, RedEnd, TurnCell, false},
        {"not a kind", 0, 16, 5, false},
        {"negative kind", 0, 16, -1, false},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.Game.PlayerTurn = c.turn;
        // Both pieces are placed on the same spot, so the mover's position is c.position whichever
        // side moves.
        rig.Game.PlayerPosition = {c.position, c.position};
        const GameState before = rig.Game;
        rig.Game.SetCellType(c.kind);
        if (c.applied) {
            EXPECT_EQ(rig.Game.CellTypeArrey[c.position], c.kind) << c.name;
        } else {
            EXPECT_EQ(static_cast<const GameState&>(rig.Game), before) << c.name;
        }
    }
}

TEST(Sequencer, NumbersOutsideTheUnitRangeStayWithinTheWheel) {
    // Numbers at or beyond the ends of [0, 1), and NaN, must still give a computer wheel wait of 8
    // + 0 to 5, the same range that Sixth(0) to Sixth(5) produce.
    for (double u : {1.0, 7.5, -0.25, std::nan("")}) {
        BoardRig rig;
        rig.PlaceGame(SpinPhase, 0, RedEnd, 0, BlueEnd, 1);
        rig.Game.WheelWait = -1;
        rig.Script({u});
        rig.Step();
        EXPECT_GE(rig.Game.WheelWait, 8) << u;
        EXPECT_LE(rig.Game.WheelWait, 13) << u;
    }
}
