// The landing rules, the "?" choice of a computer and of a person, and the end of a game.
#include "BoardRig.h"

#include <algorithm>
#include <map>
#include <string>

using namespace board;
using boardtest::BoardRig;
using boardtest::Sixth;
using S = BoardSound;

namespace {

// Lands the side on the square with the heading and runs the landing action.
std::vector<S> Land(BoardRig& rig, int side, int square, int heading) {
    // Sets the side's square, heading and phase directly and zeroes StepWait so the very next step
    // runs the landing. The tick is taken before stepping, so SoundsSince returns only the sounds
    // of this landing step. Every landing is expected to ask for a repaint.
    rig.Game.GamePhase = LandingPhase;
    rig.Game.PlayerTurn = side;
    rig.Game.PlayerPosition[side] = square;
    rig.Game.PlayerDirection[side] = heading;
    rig.Game.StepWait = 0;
    const int tick = rig.Tick + 1;
    EXPECT_TRUE(rig.Step().Refresh);
    return rig.SoundsSince(tick);
}

// From the never-spun wheel, the computer's draw floor(6u) = k gives these numbers.
int NumberFromFrameZero(int k) {
    // Indexed by k, which must lie in 0 to 5. Each entry is the number the computer moves after
    // that draw when the wheel starts from frame 0.
    const int numbers[] = {6, 2, 4, 1, 5, 3};
    return numbers[k];
}

} // namespace

// Each Landing row gives the square and heading, then the expected hold, last kind and heading
// afterwards. In "drink then mushroom" the drink at 17 gives hold 1 and last 2. The mushroom at 22
// then gives hold 2 and last 1. The heading stays 0 with game type 0 but becomes 3 with game type
// 1.
TEST(Landing, RestsAndTurnsFollowTheLastTwoLandings) {
    struct Landing {
        int square, heading;
        int hold, last, toHeading;
        std::vector<S> sounds;
        // Left at -1 when no pick follows. Otherwise it is the kind a person picks while the game
        // waits in ChoicePhase.
        int chosenAfter = -1; // a "?" square's kind picked after this landing
    };
    struct Case {
        const char* name;
        int gameType;
        int side;
        // Written into CellTypeArrey before the first landing, for example turning square 8 into a
        // TurnCell.
        std::map<int, int> kinds; // squares given another kind for the case
        std::vector<Landing> landings;
    };
    const std::vector<Case> cases = {
        {"drink then mushroom", 0, 0, {},
         {{17, 2, 1, 2, 2, {S::Stop1Snd}}, {22, 0, 2, 1, 0, {S::Stop2Snd}}}},
        {"drink then mushroom, staggering", 1, 0, {},
         {{17, 2, 1, 2, 2, {S::Stop1Snd}}, {22, 0, 2, 1, 3, {S::Stop2Snd}}}},
        {"mushroom then drink", 0, 0, {}, {{22, 0, 0, 1, 0, {}}, {17, 2, 2, 2, 2, {S::Stop2Snd}}}},
        {"mushroom then drink, staggering", 1, 0, {},
         {{22, 0, 0, 1, 0, {}}, {17, 2, 2, 2, 3, {S::Stop2Snd}}}},
        {"side 1, drink then mushroom, staggering", 1, 1, {},
         {{13, 1, 1, 2, 1, {S::Stop1Snd}}, {14, 1, 2, 1, 2, {S::Stop2Snd}}}},
        {"two drinks", 1, 0, {}, {{17, 2, 1, 2, 2, {S::Stop1Snd}}, {7, 0, 1, 2, 0, {S::Stop1Snd}}}},
        {"two mushrooms", 1, 0, {}, {{22, 0, 0, 1, 0, {}}, {2, 0, 0, 1, 0, {}}}},
        {"drink, plain, mushroom", 0, 0, {},
         {{17, 2, 1, 2, 2, {S::Stop1Snd}}, {16, 2, 0, 0, 2, {}}, {22, 0, 0, 1, 0, {}}}},
        {"drink, turn, mushroom", 1, 0, {{8, TurnCell}},
         {{17, 2, 1, 2, 2, {S::Stop1Snd}}, {8, 2, 0, 0, 1, {S::TurnSnd}}, {22, 0, 0, 1, 0, {}}}},
        {"mushroom, then a ? square picked as drink, then a drink", 0, 0, {},
         {{22, 0, 0, 1, 0, {}}, {9, 2, 0, 0, 2, {}, DrinkCell}, {17, 2, 1, 2, 2, {S::Stop1Snd}}}},
        {"? square picked as mushroom, then a drink", 0, 0, {},
         {{9, 2, 0, 0, 2, {}, MushroomCell}, {17, 2, 1, 2, 2, {S::Stop1Snd}}}},
        {"landing again on a ? square picked as mushroom", 0, 0, {},
         {{17, 2, 1, 2, 2, {S::Stop1Snd}}, {9, 2, 0, 0, 2, {}, MushroomCell},
          {17, 2, 1, 2, 2, {S::Stop1Snd}}, {9, 2, 2, 1, 2, {S::Stop2Snd}}}},
    };
    // A fresh rig for each case, so kinds picked or set in one case never reach the next.
    for (const Case& c : cases) {
        BoardRig rig;
        // The other piece stands on the board, away from every square landed on.
        rig.PlaceGame(LandingPhase, c.side, 24, 3, 24, 2);
        // Both sides are persons, so a "?" square stops in ChoicePhase for a pick instead of the
        // computer drawing one.
        rig.Game.PlayerType = {1, 1};
        rig.Game.GameType = c.gameType;
        for (const auto& [square, kind] : c.kinds) rig.Game.CellTypeArrey[square] = kind;
        for (size_t i = 0; i < c.landings.size(); ++i) {
            const Landing& l = c.landings[i];
            SCOPED_TRACE(std::string(c.name) + ", landing " + std::to_string(i + 1));
            // Zeroed before each landing so the expected hold is what this landing alone leaves.
            rig.Game.PlayerHold[c.side] = 0; // the previous rest has been sat out
            // Read before landing, because an earlier pick may have changed this square. A square
            // picked as mushroom is no longer a ChoiceCell on the next visit, so that landing goes
            // straight to NextTurnPhase.
            const bool choice = rig.Game.CellTypeArrey[l.square] == ChoiceCell;
            EXPECT_EQ(Land(rig, c.side, l.square, l.heading), l.sounds);
            EXPECT_EQ(rig.Game.PlayerHold[c.side], l.hold);
            EXPECT_EQ(rig.Game.LastCellType[c.side], l.last);
            EXPECT_EQ(rig.Game.PlayerDirection[c.side], l.toHeading);
            EXPECT_EQ(rig.Game.PlayerPosition[c.side], l.square);
            EXPECT_EQ(rig.Game.GamePhase, choice ? ChoicePhase : NextTurnPhase);
            EXPECT_EQ(rig.Game.StepWait, 0);
            // A landing only ever changes the hold of the side that landed.
            EXPECT_EQ(rig.Game.PlayerHold[1 - c.side], 0);
            if (l.chosenAfter >= 0) {
                ASSERT_TRUE(choice);
                // The pick rewrites the square's kind, and that kind only takes effect at a later
                // landing, as the last case shows.
                ASSERT_TRUE(rig.Game.ChooseCellType(l.chosenAfter));
            }
        }
    }
}

// Squares form a five-wide grid with column c and row r. For square 9 (c 4, r 1) the picture
// stands at 141+128-32 = 237 and 260-128-32 = 100.
TEST(Landing, ChoicePictureStandsOverTheSquare) {
    for (int square : ChoiceSquares) {
        const int c = square % 5;
        const int r = square / 5;
        BoardRig rig;
        rig.PlaceGame(LandingPhase, 1, 24, 3, 24, 2);
        Land(rig, 1, square, 1);
        EXPECT_EQ(rig.Game.SelectPosX, 141 + 32 * c - 32 * r) << square;
        EXPECT_EQ(rig.Game.SelectPosY, 260 - 32 * c - 32 * r) << square;
    }
    // Side 0 follows the same formula. Square 23 (c 3, r 4) gives 141+96-128 = 109 and 260-96-128
    // = 36.
    BoardRig rig;
    rig.PlaceGame(LandingPhase, 0, 24, 3, 24, 2);
    Land(rig, 0, 23, 0);
    EXPECT_EQ(rig.Game.SelectPosX, 109);
    EXPECT_EQ(rig.Game.SelectPosY, 36);
}

// The landing step is tick 1. Ticks 2 to 4 only wait, and tick 5 makes the pick, plays ButtonSnd
// and sets StepWait to 1. None of these ticks repaints.
TEST(Landing, ComputerPicksFourTicksAfterLandingWithoutARepaint) {
    struct Case {
        std::vector<double> draws;
        int kind;
    };
    // Side 0 on square 9 heading 2 (its row pass): a turn with a chance of one half.
    const Case cases[] = {{{0.49}, TurnCell}, {{0.5, 0.49}, DrinkCell}, {{0.5, 0.5}, MushroomCell}};
    for (const Case& c : cases) {
        BoardRig rig;
        rig.PlaceGame(LandingPhase, 0, 9, 2, 20, 3);
        Land(rig, 0, 9, 2);
        ASSERT_EQ(rig.Game.GamePhase, ChoicePhase);
        // Queued after the landing, so the landing step itself consumes no draw.
        for (double u : c.draws) rig.Script({u});
        for (int t = 2; t <= 4; ++t) EXPECT_FALSE(rig.Step().Refresh);
        EXPECT_EQ(rig.Game.CellTypeArrey[9], ChoiceCell);
        EXPECT_FALSE(rig.Step().Refresh); // tick 5: the pick
        EXPECT_EQ(rig.Game.CellTypeArrey[9], c.kind);
        EXPECT_EQ(rig.Game.GamePhase, NextTurnPhase);
        EXPECT_EQ(rig.Game.StepWait, 1);
        EXPECT_EQ(rig.TicksOf(S::ButtonSnd), std::vector<int>{5});
        // Zero draws left shows the pick consumed exactly the draws queued, with no extra draw
        // after a turn.
        EXPECT_EQ(rig.ScriptLeft(), 0u); // v is drawn only when u is not below the threshold
        // The chosen kind acts only at later landings: this one recorded plain.
        EXPECT_EQ(rig.Game.LastCellType[0], PlainCell);
        EXPECT_EQ(rig.Game.PlayerHold[0], 0);
    }
}

// For each "?" square and side, headings 0 and 2 use the row-pass threshold and headings 1 and 3
// the column-pass one. A draw just below the threshold gives a turn with no second draw. A draw
// just above it leads to a second draw: 0.4999 gives drink and 0.5 gives mushroom.
TEST(Landing, ComputerTurnThresholdsOnEveryChoiceSquare) {
    struct Row {
        int square;
        double side0RowPass, side0ColumnPass, side1ColumnPass, side1RowPass;
    };
    const Row rows[] = {
        {1, 0.2, 0.8, 0.1, 0.9},  {3, 0.4, 0.6, 0.1, 0.9},  {5, 0.1, 0.9, 0.2, 0.8},
        {9, 0.5, 0.5, 0.2, 0.8},  {15, 0.1, 0.9, 0.4, 0.6}, {19, 0.5, 0.5, 0.4, 0.6},
        {21, 0.2, 0.8, 0.5, 0.5}, {23, 0.4, 0.6, 0.5, 0.5},
    };
    for (const Row& row : rows) {
        struct Pass {
            int side;
            int headings[2];
            double threshold;
        };
        const Pass passes[] = {{0, {0, 2}, row.side0RowPass},
                               {0, {1, 3}, row.side0ColumnPass},
                               {1, {1, 3}, row.side1ColumnPass},
                               {1, {0, 2}, row.side1RowPass}};
        for (const Pass& pass : passes) {
            for (int heading : pass.headings) {
                struct Draw {
                    double u, v;
                    int kind;
                };
                // A v of -1 marks "no second draw queued", so an extra draw would leave the script
                // short.
                const Draw draws[] = {{pass.threshold - 1e-6, -1, TurnCell},
                                      {pass.threshold + 1e-6, 0.4999, DrinkCell},
                                      {pass.threshold + 1e-6, 0.5, MushroomCell}};
                for (const Draw& d : draws) {
                    BoardRig rig;
                    // No PlaceGame: CellTypeSellect is called directly and needs only the turn,
                    // position, heading and a ChoiceCell square.
                    rig.Game.PlayerTurn = pass.side;
                    rig.Game.PlayerPosition[pass.side] = row.square;
                    rig.Game.PlayerDirection[pass.side] = heading;
                    rig.Game.CellTypeArrey[row.square] = ChoiceCell;
                    rig.Script({d.u});
                    if (d.v >= 0) rig.Script({d.v});
                    rig.Game.CellTypeSellect();
                    EXPECT_EQ(rig.Game.CellTypeArrey[row.square], d.kind)
                        << "square " << row.square << " side " << pass.side << " heading "
                        << heading << " u " << d.u;
                    EXPECT_EQ(rig.ScriptLeft(), 0u);
                }
            }
        }
    }
}

// The threshold is a single-precision number: a draw equal to the decimal 0.2 is below it,
// one equal to 0.9 is not.
TEST(Landing, ThresholdIsHeldInSinglePrecision) {
    // As a float, 0.2 is slightly above the double 0.2, so u = 0.2 on square 1 at heading 0 falls
    // below it and gives a turn. As a float, 0.9 is slightly below the double 0.9, so u = 0.9 on
    // square 5 at heading 1 is not below it. The second draw, 0.9, then gives mushroom.
    struct Case {
        int square, heading;
        double u;
        int kind;
    };
    const Case cases[] = {{1, 0, 0.2, TurnCell}, {5, 1, 0.9, MushroomCell}};
    for (const Case& c : cases) {
        BoardRig rig;
        rig.Game.PlayerTurn = 0;
        rig.Game.PlayerPosition[0] = c.square;
        rig.Game.PlayerDirection[0] = c.heading;
        rig.Script({c.u, 0.9});
        rig.Game.CellTypeSellect();
        EXPECT_EQ(rig.Game.CellTypeArrey[c.square], c.kind) << c.square;
    }
}

// Side 1 is the person and lands on the "?" square 21. The game must wait without end until that
// side picks.
TEST(Landing, PersonWaitsForThePickThenHandsOver) {
    for (int kind : {MushroomCell, DrinkCell, TurnCell}) {
        BoardRig rig;
        rig.PlaceGame(LandingPhase, 1, 20, 3, 21, 2);
        rig.Game.PlayerType = {0, 1};
        Land(rig, 1, 21, 2);
        ASSERT_EQ(rig.Game.GamePhase, ChoicePhase);
        GameState waiting = rig.Game;
        for (int t = 0; t < 50; ++t) EXPECT_FALSE(rig.Step().Refresh);
        // Over 50 waiting steps only BlinkWait changes, falling by one a step.
        waiting.BlinkWait -= 50; // the blink counts on; nothing else moves
        // The cast limits the comparison to the GameState part of the rig's game.
        EXPECT_EQ(static_cast<const GameState&>(rig.Game), waiting);
        EXPECT_TRUE(rig.Sounds.empty());

        // Only the three pictures on offer are taken.
        for (int refused : {PlainCell, ChoiceCell, -1, 5}) {
            EXPECT_FALSE(rig.Game.ChooseCellType(refused)) << refused;
        }
        EXPECT_TRUE(rig.Game.ChooseCellType(kind));
        EXPECT_EQ(rig.Game.CellTypeArrey[21], kind);
        EXPECT_EQ(rig.Game.GamePhase, NextTurnPhase);
        EXPECT_EQ(rig.Game.StepWait, 1);
        // The button sound plays on the very tick of the pick.
        EXPECT_EQ(rig.TicksOf(S::ButtonSnd), std::vector<int>{rig.Tick});
        // Once the phase has left ChoicePhase, a second pick is refused.
        EXPECT_FALSE(rig.Game.ChooseCellType(kind)); // the pick is over
        // The first step only sits out StepWait, so the turn stays with side 1. The next step
        // hands the turn to side 0 and its spin.
        rig.Step();
        EXPECT_EQ(rig.Game.PlayerTurn, 1);
        rig.Step();
        EXPECT_EQ(rig.Game.PlayerTurn, 0);
        EXPECT_EQ(rig.Game.GamePhase, SpinPhase);
    }
}

TEST(Landing, PickIsRefusedToTheComputerAndOutsideTheChoice) {
    BoardRig rig;
    rig.PlaceGame(ChoicePhase, 0, 9, 2, 20, 3);
    rig.Game.PlayerType = {0, 1};
    // Side 0 is a computer here, so its pick is refused even in ChoicePhase.
    EXPECT_FALSE(rig.Game.ChooseCellType(TurnCell));
    rig.Game.PlayerType = {1, 1};
    // Both sides are persons now, but a pick is refused outside ChoicePhase. Neither refusal
    // changes the square or plays a sound.
    rig.Game.GamePhase = SpinPhase;
    EXPECT_FALSE(rig.Game.ChooseCellType(TurnCell));
    EXPECT_EQ(rig.Game.CellTypeArrey[9], ChoiceCell);
    EXPECT_TRUE(rig.Sounds.empty());
}

// Side 0 arrives while side 1 rests for two turns: the rest is cancelled, side 1 plays one final
// turn at once, and where it stops has no effect.
TEST(Landing, SideOneAlwaysPlaysItsFinalTurn) {
    // Side 0, on square 5 heading 3 with two moves left, reaches BlueEnd while side 1 rests two
    // turns after a drink. Side 1 then draws once from wheel frame 0.
    struct Case {
        const char* name;
        int from, heading; // side 1 before its final turn
        int k;             // its draw; the wheel starts from frame 0
        int result;
        int to, lastKind;
    };
    const Case cases[] = {
        {"side 1 home too: a draw", 2, 2, 0, DrawResult, RedEnd, PlainCell},
        {"side 1 stops on a drink", 16, 0, 3, 0, 17, DrinkCell},
        {"side 1 stops on a ? square", 22, 2, 3, 0, 21, PlainCell},
        {"side 1 stops on a mushroom after a drink", 11, 2, 3, 0, 10, MushroomCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig rig;
        rig.PlaceGame(MovePhase, 0, 5, 3, c.from, c.heading);
        rig.Game.MoveRemain = 2;
        rig.Game.PlayerHold[1] = 2;
        rig.Game.LastCellType[1] = DrinkCell;
        rig.Game.WheelIndex = 0;
        rig.Script({Sixth(c.k)});
        // Called when the end is reported. By then the game is inactive, no side has the turn, and
        // the result is set.
        rig.OnEnded = [&](int result) {
            EXPECT_FALSE(rig.Game.RefActive());
            EXPECT_EQ(rig.Game.PlayerTurn, -1);
            EXPECT_EQ(rig.Game.GameResult, result);
        };

        // Steps at ticks 1 and 4 bring side 0 home; its landing at tick 10 clears side 1's rest.
        for (int t = 1; t <= 10; ++t) rig.Step();
        EXPECT_EQ(rig.Game.PlayerPosition[0], BlueEnd);
        EXPECT_EQ(rig.Game.PlayerHold[1], 0);
        EXPECT_EQ(rig.Game.GamePhase, NextTurnPhase);
        rig.Step();
        EXPECT_EQ(rig.Game.PlayerTurn, 1);
        EXPECT_EQ(rig.Game.GamePhase, SpinPhase);

        // EndPhase begins at side 1's own landing, wherever it stops.
        rig.StepUntil([&] { return rig.Game.GamePhase == EndPhase; }, 200);
        const int landingTick = rig.Tick;
        EXPECT_EQ(rig.Game.PlayerPosition[1], c.to);
        EXPECT_EQ(rig.Game.MoveRemain, 0);
        // Two move sounds come from side 0's steps, plus one for each step of side 1. From square
        // 2, side 1 reaches RedEnd after three steps, so only three of its six count.
        EXPECT_EQ(rig.TicksOf(S::MoveSnd).size(),
                  2u + std::min(NumberFromFrameZero(c.k), c.from == 2 ? 3 : 99));
        // The end is reported exactly three ticks after that landing, and EndSnd is the only sound
        // in between.
        rig.StepUntil([&] { return !rig.Game.RefActive(); }, 10);
        EXPECT_EQ(rig.Tick, landingTick + 3);
        EXPECT_EQ(rig.EndResults, std::vector<int>{c.result});
        EXPECT_EQ(rig.EndTicks, std::vector<int>{rig.Tick});
        EXPECT_EQ(rig.SoundsSince(landingTick), std::vector<S>{S::EndSnd});
        EXPECT_EQ(rig.Game.GameResult, c.result);
        EXPECT_EQ(rig.Game.LastCellType[1], c.lastKind);
        EXPECT_EQ(rig.Game.PlayerHold, (std::array<int, 2>{0, 0}));
        // Stopping on "?" square 21 asks for no pick in the final turn, so it stays a ChoiceCell.
        EXPECT_EQ(rig.Game.CellTypeArrey[21], ChoiceCell);
        EXPECT_EQ(rig.ScriptLeft(), 0u);
    }
}

// Side 1 starts on square 0 heading 2 with four moves left and reaches RedEnd at tick 7, which
// clears side 0's rest. The end is then reported at tick 10 with result 1.
TEST(Landing, SideOneArrivingEndsTheGameAndClearsSideZerosRest) {
    BoardRig rig;
    rig.PlaceGame(MovePhase, 1, 12, 0, 0, 2);
    rig.Game.MoveRemain = 4;
    rig.Game.PlayerHold[0] = 2;
    rig.StepUntil([&] { return rig.Game.GamePhase == EndPhase; }, 20);
    EXPECT_EQ(rig.Tick, 7);
    EXPECT_EQ(rig.Game.PlayerHold[0], 0);
    EXPECT_EQ(rig.Game.LastCellType[1], PlainCell);
    rig.Step();
    rig.Step();
    EXPECT_TRUE(rig.EndResults.empty());
    EXPECT_TRUE(rig.Step().Refresh);
    EXPECT_EQ(rig.EndResults, std::vector<int>{1});
    EXPECT_EQ(rig.TicksOf(S::EndSnd), std::vector<int>{10});
    EXPECT_EQ(rig.TicksOf(S::MoveSnd), std::vector<int>{1});

    // The idle board keeps the finished game as it stands.
    const GameState finished = rig.Game;
    for (int t = 0; t < 20; ++t) rig.Step();
    EXPECT_EQ(static_cast<const GameState&>(rig.Game), finished);
    EXPECT_EQ(rig.Game.PlayerPosition, (std::array<int, 2>{12, RedEnd}));
}
