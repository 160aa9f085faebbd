// The two data classes: a player's defaults, levels and name, and the counting of a record.
#include "registry/GamePlayerEntryObject.h"
#include "registry/GamePlayerEntryRecord.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace {

// These limits are used to check that the counters saturate at the edges of int instead of
// wrapping around.
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// The counters are packed in a fixed order (first-side wins, second-side wins, draws), so one
// EXPECT_EQ compares all three against a tuple.
std::tuple<int, int, int> Counts(const GamePlayerEntryRecord& record) {
    return {record.RefWin0(), record.RefWin1(), record.RefDraw()};
}

// The name is the id written in decimal. Ids 0 and -2 give level 0 and a present player. Ids 7 and
// 1 give level 3 and an absent player. Only the negative id -2 gives a Mac player.
TEST(GamePlayerEntryObject, ConstructorGivesNameLevelAndKindByTheId) {
    struct Case {
        int id;
        const char* name;
        int level;
        bool mac;
        bool present;
    };
    for (const Case& c : {Case{0, "0", 0, false, true}, Case{7, "7", 3, false, false},
                          Case{-2, "-2", 0, true, true}, Case{1, "1", 3, false, false}}) {
        const GamePlayerEntryObject player(c.id);
        EXPECT_EQ(player.RefID(), c.id);
        EXPECT_EQ(player.RefName(), c.name);
        EXPECT_EQ(player.RefLevel(), c.level) << c.id;
        EXPECT_EQ(player.IsMacPlayer(), c.mac) << c.id;
        EXPECT_EQ(player.IsPresent(), c.present) << c.id;
    }
}

// Levels 0, 1, 2 and -1 count as present, and 3, 4 and 5 as absent. The saved level equals the
// level, except that 2 is saved as 3; the records text below writes a level-2 player with level 3.
TEST(GamePlayerEntryObject, LevelsDecidePresenceAndTheStoredLevel) {
    struct Case {
        int level;
        bool present;
        int saved;
    };
    for (const Case& c : {Case{0, true, 0}, Case{1, true, 1}, Case{2, true, 3}, Case{3, false, 3},
                          Case{4, false, 4}, Case{5, false, 5}, Case{-1, true, -1}}) {
        GamePlayerEntryObject player(4);
        player.SetLevel(c.level);
        EXPECT_EQ(player.RefLevel(), c.level);
        EXPECT_EQ(player.IsPresent(), c.present) << c.level;
        EXPECT_EQ(player.RefSaveLevel(), c.saved) << c.level;
    }
}

// Only tab, CR and LF change, each into exactly one space. Leading, trailing and doubled spaces,
// an embedded NUL, multibyte text and bytes that are not valid UTF-8 all pass through unchanged.
TEST(GamePlayerEntryObject, NamesKeepTheirBytesButLineAndFieldBreaksBecomeSpaces) {
    struct Case {
        std::string given;
        std::string stored;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"太郎", "太郎"}, Case{" a  b ", " a  b "}, Case{"Ta\tro", "Ta ro"},
          Case{"Ta\rro\n", "Ta ro "}, Case{"\r\n\t", "   "},
          Case{std::string("x\0y", 3), std::string("x\0y", 3)},
          Case{"\x82\xa0\xff", "\x82\xa0\xff"}}) {
        GamePlayerEntryObject player(1);
        player.SetName(c.given);
        EXPECT_EQ(player.RefName(), c.stored);
    }
}

// Results 0 and 1 each add one win to one side, and every other result tried (-1, -2, 9) adds a
// draw, giving (1, 1, 3). The ids and the type given to the constructor are left untouched.
TEST(GamePlayerEntryRecord, ResultsCountIntoWinsOfEitherSideOrDraws) {
    GamePlayerEntryRecord record(1, -1, 0);
    EXPECT_EQ(Counts(record), std::make_tuple(0, 0, 0));
    for (int result : {0, 1, -1, -2, 9})
        record.ResistRecord(result);
    EXPECT_EQ(Counts(record), std::make_tuple(1, 1, 3));
    EXPECT_EQ(std::make_tuple(record.RefID0(), record.RefID1(), record.RefType()),
              std::make_tuple(1, -1, 0));
}

// MergeRecord adds counter by counter: (4,5,6) + (1,2,3) = (5,7,9). SetRecord overwrites all three
// counters.
TEST(GamePlayerEntryRecord, SetReplacesAndMergeAdds) {
    GamePlayerEntryRecord record(2, 3, 1);
    record.SetRecord(4, 5, 6);
    record.MergeRecord(1, 2, 3);
    EXPECT_EQ(Counts(record), std::make_tuple(5, 7, 9));
    record.SetRecord(1, 2, 3);
    EXPECT_EQ(Counts(record), std::make_tuple(1, 2, 3));
}

TEST(GamePlayerEntryRecord, CountersStopAtTheInt32Limits) {
    GamePlayerEntryRecord record(0, 0, 0);
    record.SetRecord(IntMax, IntMax, IntMax);
    for (int result : {0, 1, -1})
        record.ResistRecord(result);
    EXPECT_EQ(Counts(record), std::make_tuple(IntMax, IntMax, IntMax));
    record.MergeRecord(IntMax, 5, IntMax);
    EXPECT_EQ(Counts(record), std::make_tuple(IntMax, IntMax, IntMax));

    // Each sum is clamped to the low limit: (IntMin+1) + -10, -5 + IntMin and 0 + IntMin all give
    // IntMin.
    record.SetRecord(IntMin + 1, -5, 0);
    record.MergeRecord(-10, IntMin, IntMin);
    EXPECT_EQ(Counts(record), std::make_tuple(IntMin, IntMin, IntMin));
    // Adding to IntMin is plain addition when there is no overflow: IntMin + IntMax = -1 and
    // IntMin + 10 stays IntMin+10. Only IntMin + -3 clamps again.
    record.MergeRecord(IntMax, 10, -3);
    EXPECT_EQ(Counts(record), std::make_tuple(-1, IntMin + 10, IntMin));
}

} // namespace
