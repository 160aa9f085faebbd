// The record list of the player selected in the player list: which records it shows, in which
// order, and the rows as the selected player sees them.
#include "registry/PlayerRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Players: main 0, registered 2 and 3 at list positions 1 and 2, and "Mac" (-1); records are
// read from records-file lines so that their counts and order are given exactly.
struct RecordList : ::testing::Test {
    PlayerRegistry registry;
    int notified = 0;

    void SetUp() override {
        registry.DefineMacPlayer("Mac");
        registry.DefineGameType("標準\r千鳥足");
        registry.GameRecordListChanged = [this] { ++notified; };
    }
    void Load(const std::string& records) {
        registry.SetupRecords("0\t1\t3\r1\t0\t権兵衛\t0\r1\t2\tHana\t1\r1\t3\tTaro\t3\r" + records);
    }
    Rows ListFor(int selectedRow) {
        registry.SelectedPlayerRow = selectedRow;
        registry.MakeGameRecordSelection();
        Rows rows;
        for (const GameRecordRow& row : registry.RefGameRecordRows())
            rows.emplace_back(row.begin(), row.end());
        EXPECT_EQ(registry.RefGameRecordSelection().size(), rows.size());
        return rows;
    }
};

TEST_F(RecordList, OrderedByOpponentThenTypeThenSideWithoutGamesAgainstHimself) {
    Load("2\t0\t2\t0\t1\t2\t3\r"   // main first against 2, 標準
         "2\t3\t0\t1\t4\t5\t6\r"   // 3 first against main, 千鳥足
         "2\t0\t-1\t1\t7\t8\t9\r"  // main first against Mac, 千鳥足
         "2\t0\t0\t0\t1\t1\t1\r"); // main against himself
    EXPECT_EQ(ListFor(0), (Rows{{"1", "Hana", "標準", "先＿", "1", "2", "3"},
                                {"2", "Taro", "千鳥足", "＿後", "5", "4", "6"},
                                {"3", "Mac", "千鳥足", "先＿", "7", "8", "9"}}));
    EXPECT_EQ(registry.RefGameRecordSelection(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RecordList, WithinOneOpponentTheTypeAndThenTheFirstSideComeFirst) {
    Load("2\t-1\t2\t1\t1\t0\t0\r"   // Mac first against 2, 千鳥足
         "2\t2\t-1\t1\t2\t0\t0\r"   // 2 first against Mac, 千鳥足
         "2\t-1\t2\t0\t3\t0\t0\r"   // Mac first, 標準
         "2\t3\t2\t0\t4\t0\t0\r"    // Taro first, 標準
         "2\t2\t-1\t0\t5\t0\t0\r"); // 2 first against Mac, 標準
    EXPECT_EQ(registry.RefGameRecordSelection(), std::vector<int>{}) << "nothing selected yet";
    const Rows rows = ListFor(1);
    EXPECT_EQ(registry.RefGameRecordSelection(), (std::vector<int>{3, 4, 2, 1, 0}));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][1], "Taro");
    EXPECT_EQ(rows[0][3], "＿後");
    EXPECT_EQ(rows[1][3], "先＿");
    EXPECT_EQ(rows[2][3], "＿後");
    EXPECT_EQ(rows[3][2], "千鳥足");
    EXPECT_EQ(rows[4][0], "5");
}

TEST_F(RecordList, WinsAndLossesAreSeenFromTheSelectedPlayer) {
    Load("2\t2\t3\t0\t3\t1\t0\r2\t3\t2\t1\t3\t1\t2\r");
    const Rows fromHana = ListFor(1);
    ASSERT_EQ(fromHana.size(), 2u);
    EXPECT_EQ(fromHana[0], (std::vector<std::string>{"1", "Taro", "標準", "先＿", "3", "1", "0"}));
    EXPECT_EQ(fromHana[1],
              (std::vector<std::string>{"2", "Taro", "千鳥足", "＿後", "1", "3", "2"}));
    const Rows fromTaro = ListFor(2);
    ASSERT_EQ(fromTaro.size(), 2u);
    EXPECT_EQ(fromTaro[0], (std::vector<std::string>{"1", "Hana", "標準", "＿後", "1", "3", "0"}));
}

TEST_F(RecordList, NoSelectionOrNoRecordsGiveAnEmptyList) {
    Load("");
    EXPECT_TRUE(ListFor(0).empty());
    Load("2\t0\t2\t0\t1\t0\t0\r");
    EXPECT_TRUE(ListFor(-1).empty());
    EXPECT_TRUE(ListFor(7).empty()) << "a row beyond the players";
    EXPECT_EQ(ListFor(0).size(), 1u);
    notified = 0;
    EXPECT_TRUE(ListFor(-1).empty());
    EXPECT_TRUE(registry.RefGameRecordSelection().empty());
    EXPECT_EQ(notified, 1) << "an emptied list is shown too";
}

TEST_F(RecordList, OpponentsThatAreGoneAreNotListedButTheirRecordsStay) {
    Load("2\t0\t3\t0\t1\t0\t0\r2\t0\t9\t0\t1\t0\t0\r2\t-2\t0\t0\t1\t0\t0\r");
    EXPECT_EQ(ListFor(0).size(), 1u);
    registry.ItsHumanPlayerArrey.erase(registry.ItsHumanPlayerArrey.begin() + 2); // Taro
    EXPECT_TRUE(ListFor(0).empty());
    EXPECT_EQ(registry.RefGameRecordArrey().size(), 3u);
}

TEST_F(RecordList, EmptyNamesAndUnnamedGameTypesGiveEmptyCells) {
    Load("2\t0\t2\t2\t1\t0\t0\r2\t0\t2\t-5\t0\t1\t0\r");
    ASSERT_EQ(registry.ItsHumanPlayerArrey.size(), 3u);
    registry.ItsHumanPlayerArrey[1]->SetName("");
    EXPECT_EQ(ListFor(0),
              (Rows{{"1", "", "", "先＿", "0", "1", "0"}, {"2", "", "", "先＿", "1", "0", "0"}}));
}

TEST_F(RecordList, GameTypesOutsideThreeDigitsStillListUnderTheirRealOpponent) {
    // A type of 1000 or more, or a negative one, would push an opponent's records among the next
    // opponent's, or before the first one, if the order mixed the two numbers.
    Load("2\t0\t3\t-1\t1\t0\t0\r"
         "2\t0\t2\t1000\t2\t0\t0\r"
         "2\t-1\t0\t-2147483648\t3\t0\t0\r"
         "2\t0\t2\t2147483647\t4\t0\t0\r"
         "2\t3\t0\t5000\t5\t0\t0\r");
    std::vector<std::string> opponents;
    std::vector<std::string> wins;
    for (const auto& row : ListFor(0)) {
        opponents.push_back(row[1]);
        wins.push_back(row[4]);
    }
    EXPECT_EQ(opponents, (std::vector<std::string>{"Hana", "Hana", "Taro", "Taro", "Mac"}));
    EXPECT_EQ(wins, (std::vector<std::string>{"2", "4", "1", "0", "0"}));
    EXPECT_EQ(registry.RefGameRecordSelection(), (std::vector<int>{1, 3, 0, 4, 2}));
}

TEST_F(RecordList, ACountedGameRebuildsTheList) {
    Load("");
    registry.IsEntryChanged = true;
    registry.MakePlayerSet();
    registry.SelectedPlayerRow = 0;
    registry.CurrentPlayerIndex = {0, 1}; // main against Hana (Taro is absent)
    notified = 0;
    registry.GameStart();
    registry.GameEnd(0);
    EXPECT_EQ(notified, 1);
    ASSERT_EQ(registry.RefGameRecordRows().size(), 1u);
    EXPECT_EQ(registry.RefGameRecordRows()[0][1], "Hana");
    EXPECT_EQ(registry.RefGameRecordRows()[0][4], "1");
}

} // namespace
