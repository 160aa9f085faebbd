// The registry's state without a window: the player set and each side's player across rebuilds,
// the computer players and game types, and the counting of finished games.
#include "registry/PlayerRegistry.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

namespace {

// The ids of the player set, in menu order.
std::vector<int> SetIDs(const PlayerRegistry& registry) {
    std::vector<int> ids;
    for (const auto& player : registry.ItsPlayerSet)
        ids.push_back(player->RefID());
    return ids;
}

// Reads the names through RefPlayerName rather than from the entries, so the list matches what the
// menu would show, including the blank that stands for an empty name.
std::vector<std::string> SetNames(const PlayerRegistry& registry) {
    std::vector<std::string> names;
    for (int i = 0; i < registry.RefPlayerCount(); ++i)
        names.push_back(registry.RefPlayerName(i));
    return names;
}

// Tuple of the current pair's side 0 wins, side 1 wins and draws, in that order, so tests can
// compare all three counts at once against std::make_tuple.
std::tuple<int, int, int> Current(const PlayerRegistry& registry) {
    return {registry.RefCurrentWin0(), registry.RefCurrentWin1(), registry.RefCurrentDraw()};
}

// A switched-on registry as the game has it: "Mac", the two game types, and registered players
// 1, 2 and 3 of the given levels, the set built.
struct Registry : ::testing::Test {
    PlayerRegistry registry;

    void SetUp() override {
        // Defines the single computer player, which takes id -1; this also raises IsEntryChanged,
        // which the first fixture test relies on.
        registry.DefineMacPlayer("Mac");
        // The fields split at "\r", giving game type 0 "標準" and game type 1 "千鳥足".
        registry.DefineGameType("標準\r千鳥足");
    }
    // Each new entry takes the next id after ItsLastID, so a fresh registry gets players 1, 2, 3
    // in order; levels 1 and 2 put a player in the set and level 3 leaves him out.
    void Register(std::initializer_list<int> levels) {
        for (int level : levels)
            registry.NewPlayerEntry()->SetLevel(level);
        registry.IsEntryEnable = true;
        // Needed for Register({}), where no NewPlayerEntry call raises the flag and MakePlayerSet
        // would otherwise not rebuild.
        registry.IsEntryChanged = true;
        ASSERT_TRUE(registry.MakePlayerSet());
    }
    // GameEnd counts only after a GameStart, so every counted game goes through both calls.
    void Play(int result) {
        registry.GameStart();
        registry.GameEnd(result);
    }
};

TEST(PlayerRegistryStart, InitializeLeavesTheStandInAloneOnBothSides) {
    PlayerRegistry registry;
    EXPECT_EQ(SetNames(registry), std::vector<std::string>{"人間"});
    EXPECT_EQ(registry.RefCurrentPlayerIndex(0), 0);
    EXPECT_EQ(registry.RefCurrentPlayerIndex(1), 0);
    EXPECT_EQ(registry.RefCurrentPlayerType(0), 0);
    EXPECT_EQ(registry.RefCurrentPlayerType(1), 0);
    ASSERT_EQ(registry.ItsHumanPlayerArrey.size(), 1u);
    EXPECT_EQ(registry.ItsHumanPlayerArrey[0]->RefName(), "権兵衛");
    EXPECT_EQ(registry.ItsLastID, 0);
    EXPECT_FALSE(registry.RefEntryEnable());
    EXPECT_FALSE(registry.RefCurrentEnable());
    EXPECT_FALSE(registry.IsEntryChanged);
    EXPECT_EQ(registry.ItsGameTypeArrey, std::vector<std::string>{""});
}

TEST_F(Registry, TheComputerPlayerFollowsTheStandInWhileSwitchedOff) {
    EXPECT_TRUE(registry.IsEntryChanged);
    EXPECT_TRUE(registry.MakePlayerSet());
    EXPECT_EQ(SetNames(registry), (std::vector<std::string>{"人間", "Mac"}));
    EXPECT_EQ(SetIDs(registry), (std::vector<int>{0, -1}));
    EXPECT_EQ(registry.RefCurrentPlayerIndex(0), 0);
    EXPECT_EQ(registry.RefCurrentPlayerIndex(1), 0);
    EXPECT_FALSE(registry.MakePlayerSet()) << "nothing changed since";
}

// Each call replaces the earlier list. An empty field becomes "Mac-" plus its 1-based position, so
// "A\r\rC" gives "A", "Mac-2", "C"; a trailing "\r" adds an empty last field, and "" defines no
// players at all.
TEST(PlayerRegistryDefine, ComputerPlayersAreNumberedAndEmptyNamesFilledIn) {
    struct Case {
        std::string names;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{"Mac", {"Mac"}}, Case{"A\r\rC", {"A", "Mac-2", "C"}}, Case{"A\r", {"A", "Mac-2"}},
          Case{"\r", {"Mac-1", "Mac-2"}}, Case{"", {}}}) {
        PlayerRegistry registry;
        registry.DefineMacPlayer("old\rones\rhere");
        registry.DefineMacPlayer(c.names);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < registry.ItsMacPlayerArrey.size(); ++i) {
            names.push_back(registry.ItsMacPlayerArrey[i]->RefName());
            EXPECT_EQ(registry.ItsMacPlayerArrey[i]->RefID(), -static_cast<int>(i) - 1);
            EXPECT_EQ(registry.ItsMacPlayerArrey[i]->RefLevel(), 0);
        }
        EXPECT_EQ(names, c.expected) << c.names;
        EXPECT_TRUE(registry.IsEntryChanged);
    }
}

// An empty text clears the list instead of leaving one empty type, and unlike DefineMacPlayer this
// leaves IsEntryChanged as it was.
TEST(PlayerRegistryDefine, GameTypesAreTheFieldsAndAnEmptyTextDefinesNone) {
    PlayerRegistry registry;
    registry.DefineGameType("標準\r千鳥足");
    EXPECT_EQ(registry.ItsGameTypeArrey, (std::vector<std::string>{"標準", "千鳥足"}));
    registry.IsEntryChanged = false;
    registry.DefineGameType("");
    EXPECT_TRUE(registry.ItsGameTypeArrey.empty());
    EXPECT_FALSE(registry.IsEntryChanged);
}

// Levels {1, 3, 2} give player 2 level 3, so he is left out; a new player's name is his id as
// text.
TEST_F(Registry, OnlyPresentRegisteredPlayersAreOfferedBetweenMainAndComputer) {
    Register({1, 3, 2});
    EXPECT_EQ(SetIDs(registry), (std::vector<int>{0, 1, 3, -1}));
    EXPECT_EQ(SetNames(registry), (std::vector<std::string>{"権兵衛", "1", "3", "Mac"}));
    EXPECT_TRUE(registry.RefCurrentEnable());
}

// Indices are positions in the set. With {0,1,2,3,-1}, {2,3} are players 2 and 3; once player 1
// drops out the set is {0,2,3,-1} and the same players sit at {1,2}; when both are gone each side
// falls back to index 0.
TEST_F(Registry, ASideKeepsItsPlayerAcrossRebuildsOrFallsBackToTheFirstEntry) {
    Register({1, 1, 1});
    ASSERT_EQ(registry.ItsHumanPlayerArrey.size(), 4u);
    registry.CurrentPlayerIndex = {2, 3}; // players 2 and 3
    registry.IsEntryChanged = true;
    registry.NewPlayerEntry(); // player 4, absent: nothing moves
    ASSERT_TRUE(registry.MakePlayerSet());
    EXPECT_EQ(registry.CurrentPlayerIndex, (std::array<int, 2>{2, 3}));

    registry.ItsHumanPlayerArrey[1]->SetLevel(3); // player 1 leaves: the others move up
    registry.IsEntryChanged = true;
    ASSERT_TRUE(registry.MakePlayerSet());
    EXPECT_EQ(registry.CurrentPlayerIndex, (std::array<int, 2>{1, 2}));

    registry.ItsHumanPlayerArrey[2]->SetLevel(3); // side 0's player becomes absent
    registry.ItsHumanPlayerArrey.erase(registry.ItsHumanPlayerArrey.begin() + 3); // side 1's goes
    registry.IsEntryChanged = true;
    ASSERT_TRUE(registry.MakePlayerSet());
    EXPECT_EQ(SetIDs(registry), (std::vector<int>{0, -1}));
    EXPECT_EQ(registry.CurrentPlayerIndex, (std::array<int, 2>{0, 0}));
}

TEST_F(Registry, SwitchingOffTurnsTheMainPlayerIntoTheStandInAndDropsRegisteredOnes) {
    Register({1});
    registry.CurrentPlayerIndex = {1, 2}; // player 1 against Mac
    registry.IsEntryEnable = false;
    registry.IsEntryChanged = true;
    ASSERT_TRUE(registry.MakePlayerSet());
    EXPECT_EQ(SetNames(registry), (std::vector<std::string>{"人間", "Mac"}));
    EXPECT_EQ(registry.CurrentPlayerIndex, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(registry.RefCurrentPlayerType(1), 1);
    EXPECT_FALSE(registry.RefCurrentEnable());

    registry.IsEntryEnable = true;
    registry.IsEntryChanged = true;
    ASSERT_TRUE(registry.MakePlayerSet());
    EXPECT_EQ(registry.RefCurrentPlayerName(0), "権兵衛");
    EXPECT_EQ(registry.RefCurrentPlayerName(1), "Mac");
}

// While a game runs the rebuild is refused with the flag kept, and a game type change is ignored
// rather than queued.
TEST_F(Registry, NoRebuildWhileAGameRunsAndTheChangeWaitsForItsEnd) {
    Register({1});
    registry.GameStart();
    registry.IsEntryChanged = true;
    EXPECT_FALSE(registry.MakePlayerSet());
    EXPECT_TRUE(registry.IsEntryChanged);
    registry.ChangeGameType(1);
    EXPECT_EQ(registry.CurrentGameType, 0);
    registry.GameEnd(0);
    EXPECT_TRUE(registry.MakePlayerSet());
    registry.ChangeGameType(1);
    EXPECT_EQ(registry.CurrentGameType, 1);
}

// Records are keyed by first id, second id and game type. Results -1 and 5 both count as draws, 0
// as a side 0 win and 1 as a side 1 win, so -1, 5, 0, 1, 1 give (1, 2, 2).
TEST_F(Registry, AFinishedGameIsCountedIntoTheRecordOfThePairAndType) {
    Register({1});
    registry.CurrentPlayerIndex = {1, 2}; // player 1 first, Mac second
    registry.ChangeGameType(1);
    Play(-1);
    ASSERT_EQ(registry.RefGameRecordArrey().size(), 1u);
    const GamePlayerEntryRecord& record = registry.RefGameRecordArrey()[0];
    EXPECT_EQ(std::make_tuple(record.RefID0(), record.RefID1(), record.RefType()),
              std::make_tuple(1, -1, 1));
    EXPECT_EQ(Current(registry), std::make_tuple(0, 0, 1));
    Play(5);
    Play(0);
    Play(1);
    Play(1);
    EXPECT_EQ(registry.RefGameRecordArrey().size(), 1u);
    EXPECT_EQ(Current(registry), std::make_tuple(1, 2, 2));
    EXPECT_EQ(registry.SarchRecord(1, -1, 1), 0);
    EXPECT_EQ(registry.SarchRecord(-1, 1, 1), -1) << "the other order is another record";
    EXPECT_EQ(registry.SarchRecord(1, -1, 0), -1) << "so is the other game type";

    // Swapping sides makes the pair (-1, 1), which has no record yet, so the current counts read
    // zero until a game is played.
    registry.CurrentPlayerIndex = {2, 1};
    EXPECT_EQ(Current(registry), std::make_tuple(0, 0, 0));
    Play(0);
    EXPECT_EQ(registry.RefGameRecordArrey().size(), 2u);
    EXPECT_EQ(registry.SarchRecord(-1, 1, 1), 1);
    EXPECT_EQ(Current(registry), std::make_tuple(1, 0, 0));
}

// With Register({}) both sides are the main player at index 0; the second GameEnd finds no running
// game and adds nothing.
TEST_F(Registry, GameEndCountsOnlyOnceAndOnlyAfterGameStart) {
    Register({});
    registry.GameEnd(0);
    EXPECT_TRUE(registry.RefGameRecordArrey().empty());
    registry.GameStart();
    EXPECT_TRUE(registry.RefGameBusy());
    registry.GameEnd(0);
    registry.GameEnd(0);
    EXPECT_FALSE(registry.RefGameBusy());
    ASSERT_EQ(registry.RefGameRecordArrey().size(), 1u);
    EXPECT_EQ(registry.RefGameRecordArrey()[0].RefWin0(), 1);
}

// The same player on both sides still gets a record (1, 1, 0), and result 1 is counted for side 1.
TEST_F(Registry, AGameAgainstHimselfIsCountedAndShownAsTheCurrentRecord) {
    Register({1});
    registry.CurrentPlayerIndex = {1, 1};
    Play(1);
    EXPECT_EQ(registry.SarchRecord(1, 1, 0), 0);
    EXPECT_EQ(Current(registry), std::make_tuple(0, 1, 0));
}

// The switch's value at the last rebuild decides the counting: off from the start nothing is
// recorded, switching off without a rebuild still counts, and after the rebuild the existing
// record neither shows nor grows.
TEST_F(Registry, CountingFollowsTheSwitchAsItWasAtTheLastRebuild) {
    registry.MakePlayerSet(); // switched off: "人間" against "人間"
    Play(0);
    EXPECT_TRUE(registry.RefGameRecordArrey().empty());

    Register({});
    registry.IsEntryEnable = false; // not rebuilt yet: still counted
    Play(0);
    ASSERT_EQ(registry.RefGameRecordArrey().size(), 1u);
    EXPECT_EQ(Current(registry), std::make_tuple(1, 0, 0));
    registry.IsEntryChanged = true;
    registry.MakePlayerSet();
    EXPECT_EQ(Current(registry), std::make_tuple(0, 0, 0)) << "off: no current record";
    Play(0);
    EXPECT_EQ(registry.RefGameRecordArrey()[0].RefWin0(), 1);
}

// Set {0, 1, -1}: index 1 is the renamed player, index 2 Mac; indices outside the set give an
// empty name.
TEST_F(Registry, AnEmptyNameIsOneBlankInTheMenuButEmptyAsTheCurrentName) {
    Register({1});
    ASSERT_EQ(registry.ItsHumanPlayerArrey.size(), 2u);
    registry.ItsHumanPlayerArrey[1]->SetName("");
    registry.CurrentPlayerIndex = {1, 0};
    EXPECT_EQ(registry.RefPlayerName(1), " ");
    EXPECT_EQ(registry.RefCurrentPlayerName(0), "");
    EXPECT_EQ(registry.RefPlayerName(-1), "");
    EXPECT_EQ(registry.RefPlayerName(3), "");
    EXPECT_EQ(registry.RefPlayerName(2), "Mac");
}

// Orders cover every registered player, present or not: player 2 has level 3 and is left out of
// the set, yet has order 2. Computer players follow them, and an unknown id gives order -1 and no
// entry.
TEST_F(Registry, EntryOrdersCountMainAndRegisteredPlayersThenComputerPlayers) {
    registry.DefineMacPlayer("Mac\rMac2");
    Register({1, 3});
    struct Case {
        int id;
        int order;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-1, 3}, Case{-2, 4}, Case{3, -1},
                          Case{-3, -1}}) {
        EXPECT_EQ(registry.GetEntryOrder(c.id), c.order) << c.id;
        const GamePlayerEntryObjectPtr player = registry.SarchPlayerEntry(c.id);
        EXPECT_EQ(player != nullptr, c.order >= 0) << c.id;
        if (c.order < 0) continue;
        EXPECT_EQ(player->RefID(), c.id);
        EXPECT_EQ(registry.EntryOrderToEntry(c.order), player);
    }
    EXPECT_EQ(registry.EntryOrderToEntry(-1), nullptr);
    EXPECT_EQ(registry.EntryOrderToEntry(5), nullptr);
}

// A new player gets id ItsLastID + 1, that id as his name and level 3, and raises the change flag;
// once ItsLastID reaches the int maximum, nothing more is added and the id stays put.
TEST(PlayerRegistryIds, NewPlayersTakeTheNextIdUntilNoneIsLeft) {
    PlayerRegistry registry;
    registry.ItsLastID = 7;
    registry.IsEntryChanged = false;
    const GamePlayerEntryObjectPtr player = registry.NewPlayerEntry();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->RefID(), 8);
    EXPECT_EQ(player->RefName(), "8");
    EXPECT_EQ(player->RefLevel(), 3);
    EXPECT_EQ(registry.ItsHumanPlayerArrey.back(), player);
    EXPECT_TRUE(registry.IsEntryChanged);

    registry.ItsLastID = std::numeric_limits<int>::max() - 1;
    ASSERT_TRUE(registry.NewPlayerEntry());
    EXPECT_EQ(registry.ItsLastID, std::numeric_limits<int>::max());
    EXPECT_EQ(registry.NewPlayerEntry(), nullptr);
    EXPECT_EQ(registry.ItsHumanPlayerArrey.size(), 3u);
    EXPECT_EQ(registry.ItsLastID, std::numeric_limits<int>::max());
}

// The set is {0, 1, 2, -1}, so index 3 is Mac. Removing record 0 drops player 1's record, index 7
// changes nothing, and the later records move down one place yet are still found by SarchRecord.
TEST_F(Registry, RemovingARecordKeepsEveryOtherRecordFindable) {
    Register({1, 1});
    for (int side0 : {1, 2, 0}) {
        registry.CurrentPlayerIndex = {side0, 3};
        Play(0);
    }
    registry.RemoveGameRecord(0);
    registry.RemoveGameRecord(7);
    EXPECT_EQ(registry.SarchRecord(1, -1, 0), -1);
    EXPECT_EQ(registry.SarchRecord(2, -1, 0), 0);
    EXPECT_EQ(registry.SarchRecord(0, -1, 0), 1);
    registry.CurrentPlayerIndex = {2, 3};
    Play(1);
    ASSERT_EQ(registry.RefGameRecordArrey().size(), 2u) << "counted into the moved record";
    EXPECT_EQ(registry.RefGameRecordArrey()[0].RefWin1(), 1);
}

} // namespace
