// Whole computer-against-computer games from seeded random numbers: every game ends, the board
// stays valid at every tick, and the result is the one the final positions give.
#include "BoardRig.h"

#include <algorithm>
#include <array>

using namespace board;
using boardtest::BoardRig;

namespace {

constexpr int Games = 4000;
// Far beyond the longest of these seeded games (about 5,500 ticks): a game that reached it
// would be stuck, not long.
constexpr int TickLimit = 20000;

int GoalOf(int side) { return side == 0 ? BlueEnd : RedEnd; }
int StartOf(int side) { return side == 0 ? RedEnd : BlueEnd; }

bool IsFixedSquareKind(const GameModel& m, int square) {
    static const GameModel opened([] { return 0.0; });
    const bool choice = std::find(ChoiceSquares.begin(), ChoiceSquares.end(), square) !=
                        ChoiceSquares.end();
    const int kind = m.CellTypeArrey[square];
    if (choice) return kind >= MushroomCell && kind <= ChoiceCell;
    return kind == opened.CellTypeArrey[square];
}

// The checks of one tick; returns a description of the first broken one.
std::string Broken(const GameModel& m, const std::array<bool, 2>& wasHome,
                   const std::array<int, 2>& homeAt) {
    if (m.GamePhase < IdlePhase || m.GamePhase > EndPhase) return "phase";
    for (int s = 0; s < 2; ++s) {
        const int p = m.PlayerPosition[s];
        if (!(p == StartOf(s) || p == GoalOf(s) || (p >= 0 && p < SquareCount)))
            return "position of side " + std::to_string(s);
        if (wasHome[s] && p != homeAt[s]) return "a piece moved after arriving";
        if (m.PlayerHold[s] < 0 || m.PlayerHold[s] > 2) return "hold";
        if (m.LastCellType[s] < 0 || m.LastCellType[s] > 2) return "last kind";
        if (m.PlayerDirection[s] < 0 || m.PlayerDirection[s] > 3) return "heading";
    }
    if (m.PlayerPosition[0] < 0 && m.PlayerPosition[0] == m.PlayerPosition[1]) return "shared end";
    if (m.GamePhase > SetupPhase && m.PlayerTurn != 0 && m.PlayerTurn != 1) return "turn";
    if (m.GamePhase == IdlePhase && m.PlayerTurn != -1) return "turn while idle";
    if (m.WheelIndex < 0 || m.WheelIndex > 6) return "wheel frame";
    if (m.WheelWait < -1 || m.WheelWait > 13) return "wheel wait";
    if (m.MoveRemain < 0 || m.MoveRemain > 6) return "move";
    if (m.StepWait < 0 || m.StepWait > 4) return "step wait";
    for (int i = 0; i < SquareCount; ++i)
        if (!IsFixedSquareKind(m, i)) return "kind of square " + std::to_string(i);
    return {};
}

} // namespace

TEST(WholeGames, EveryComputerGameEndsWithAValidBoardAndTheRightResult) {
    std::array<long, 7> numbers{};
    int longest = 0;
    std::array<int, 3> results{}; // draws, side 0, side 1
    for (int g = 0; g < Games; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        BoardRig rig;
        rig.Seed(static_cast<unsigned>(g));
        rig.Game.SetGameType(g % 2);
        if (g > 0) rig.Game.WheelIndex = 1 + g % 6; // as a previous game may have left it
        rig.Game.GameStart();
        rig.Step(); // the setup

        std::array<bool, 2> home{};
        std::array<int, 2> homeAt{};
        int phase = rig.Game.GamePhase;
        while (rig.Game.RefActive() && rig.Tick < TickLimit) {
            rig.Step();
            const GameModel& m = rig.Game;
            const std::string broken = Broken(m, home, homeAt);
            ASSERT_TRUE(broken.empty()) << broken << " at tick " << rig.Tick;
            if (phase == NumberPhase && m.GamePhase == MovePhase) ++numbers[m.MoveRemain];
            phase = m.GamePhase;
            for (int s = 0; s < 2; ++s) {
                if (!home[s] && m.PlayerPosition[s] == GoalOf(s)) {
                    home[s] = true;
                    homeAt[s] = m.PlayerPosition[s];
                }
            }
        }
        ASSERT_FALSE(rig.Game.RefActive()) << "no end within " << TickLimit << " ticks";
        longest = std::max(longest, rig.Tick);

        const int expected = home[0] ? (home[1] ? DrawResult : 0) : 1;
        ASSERT_TRUE(home[0] || home[1]);
        ASSERT_EQ(rig.EndResults, std::vector<int>{expected});
        EXPECT_EQ(rig.Game.GameResult, expected);
        EXPECT_EQ(rig.TicksOf(BoardSound::EndSnd), std::vector<int>{rig.Tick});
        EXPECT_EQ(rig.Game.PlayerHold, (std::array<int, 2>{0, 0}));
        EXPECT_EQ(rig.Game.PlayerTurn, -1);
        ++results[expected + 1];
    }
    RecordProperty("LongestGameTicks", longest);
    // Every outcome happens.
    for (int n : results) EXPECT_GT(n, 0);

    // Each number about a sixth of the time: a chi-square test with five degrees of freedom at a
    // level of one in a thousand.
    long spins = 0;
    for (int n = 1; n <= 6; ++n) spins += numbers[n];
    ASSERT_GT(spins, 100000);
    const double expectedCount = spins / 6.0;
    double chiSquare = 0;
    for (int n = 1; n <= 6; ++n) {
        const double d = numbers[n] - expectedCount;
        chiSquare += d * d / expectedCount;
        EXPECT_NEAR(numbers[n] / double(spins), 1.0 / 6.0, 0.01) << "number " << n;
    }
    EXPECT_LT(chiSquare, 20.52);
}
