// The records text: how the lines of a records file, hand-edited ones included, come into the
// registry, and the text the registry writes back.
#include "registry/PlayerRegistry.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

// A registry as the game sets it up before it reads the records file.
PlayerRegistry Defined() {
    PlayerRegistry registry;
    // The computer player named here gets id -1, and the game types split on CR become type 0 "標準"
    // and type 1 "千鳥足". The record lines in these tests rely on both numbers.
    registry.DefineMacPlayer("Mac");
    registry.DefineGameType("標準\r千鳥足");
    return registry;
}

// Reading the text and writing it back shows in one string what the reader kept, dropped, clamped
// or merged.
std::string ReadAndWrite(std::string_view text) {
    PlayerRegistry registry = Defined();
    registry.SetupRecords(text);
    return registry.MakeRecordsText();
}

// This is the main player's line (id 0, level 0). The writer adds it whenever the text gives none,
// as the "nothing at all" case shows.
const std::string MainLine = "1\t0\t権兵衛\t0\r";

TEST(RecordsText, HandEditedFilesAreReadAsFarAsTheyMakeSense) {
    struct Case {
        const char* what;
        std::string read;
        std::string written;
    };
    // Kind 0 lines are headers (flag, last id), kind 1 lines are players (id, name, level), and
    // kind 2 lines are records (first id, second id, type, first wins, second wins, draws). In
    // "same triple", (1,2,3) plus (4,5,6) gives (5,7,9), while the pair taken in the other order
    // stays a separate record.
    const Case cases[] = {
        {"nothing at all", "", "0\t0\t0\r" + MainLine},
        {"the header switches the registry on", "0\t1\t0\r", "0\t1\t0\r" + MainLine},
        {"only the exact flag 1 switches on", "0\t1x\t0\r0\t01\t0\r0\t\t0\r",
         "0\t0\t0\r" + MainLine},
        {"a number field is read as far as it is a number", "0\t1\t12abc\r",
         "0\t1\t12\r" + MainLine},
        {"the last header's id holds and any flag 1 switches on", "0\t1\t5\r0\t0\t3\r",
         "0\t1\t3\r" + MainLine},
        {"a negative last id becomes 0", "0\t0\t-4\r", "0\t0\t0\r" + MainLine},
        {"the last id is at least every player's id", "0\t0\t2\r1\t7\tX\t3\r1\t4\tY\t1\r",
         "0\t0\t7\r" + MainLine + "1\t7\tX\t3\r1\t4\tY\t1\r"},
        {"a player line for the main player renames it; its level stays 0",
         "0\t1\t0\r1\t0\tBoss\t1\r", "0\t1\t0\r1\t0\tBoss\t0\r"},
        {"the main player's line without a name empties the name", "1\t0\r",
         "0\t0\t0\r1\t0\t\t0\r"},
        {"a player with a negative id is skipped", "0\t1\t0\r1\t-3\tX\t1\r",
         "0\t1\t0\r" + MainLine},
        {"a player without a level field gets level 0", "0\t1\t5\r1\t5\tTaro\r",
         "0\t1\t5\r" + MainLine + "1\t5\tTaro\t0\r"},
        {"present is stored as absent, odd levels as they are",
         "0\t1\t3\r1\t1\tA\t2\r1\t2\tB\t7\r1\t3\tC\t-1\r",
         "0\t1\t3\r" + MainLine + "1\t1\tA\t3\r1\t2\tB\t7\r1\t3\tC\t-1\r"},
        {"lines with the same triple add up",
         "0\t1\t1\r1\t1\tA\t1\r2\t1\t-1\t0\t1\t2\t3\r2\t-1\t1\t0\t1\t1\t1\r2\t1\t-1\t0\t4\t5\t6\r",
         "0\t1\t1\r" + MainLine + "1\t1\tA\t1\r2\t1\t-1\t0\t5\t7\t9\r2\t-1\t1\t0\t1\t1\t1\r"},
        {"records naming no player are read but not written",
         "0\t1\t1\r1\t1\tA\t1\r2\t1\t9\t0\t1\t0\t0\r2\t-2\t0\t0\t1\t0\t0\r2\t0\t1\t0\t1\t0\t0\r",
         "0\t1\t1\r" + MainLine + "1\t1\tA\t1\r2\t0\t1\t0\t1\t0\t0\r"},
        {"a record line before its players' lines is kept",
         "2\t1\t0\t1\t3\t2\t1\r0\t1\t1\r1\t1\tA\t1\r",
         "0\t1\t1\r" + MainLine + "1\t1\tA\t1\r2\t1\t0\t1\t3\t2\t1\r"},
        {"missing counts read 0; game types without a name are kept",
         "0\t1\t0\r2\t0\t-1\r2\t0\t-1\t9\t1\r",
         "0\t1\t0\r" + MainLine + "2\t0\t-1\t0\t0\t0\t0\r2\t0\t-1\t9\t1\t0\t0\r"},
        {"numbers beyond an Int32 stop at its limits",
         "0\t1\t99999999999\r2\t0\t-1\t0\t99999999999\t-99999999999\t2147483647\r"
         "2\t0\t-1\t0\t1\t-1\t1\r",
         "0\t1\t2147483647\r" + MainLine + "2\t0\t-1\t0\t2147483647\t-2147483648\t2147483647\r"},
        {"lines without a TAB, other kinds and leading blanks are skipped",
         "garbage\r\r0\r 0\t1\t5\r3\t1\t2\r\t1\t2\r1 \t4\tX\t1\r0\t1\t2\r", "0\t1\t2\r" + MainLine},
        {"fields beyond the known ones are ignored", "0\t1\t2\tmore\r1\t1\tA\t1\tmore\r",
         "0\t1\t2\r" + MainLine + "1\t1\tA\t1\r"},
        {"the last line needs no CR", "0\t1\t1\r1\t1\tA\t1",
         "0\t1\t1\r" + MainLine + "1\t1\tA\t1\r"},
        {"lines ending in CR LF are all read", "0\t1\t1\r\n1\t1\tA\t1\r\n2\t1\t-1\t0\t1\t0\t0\r\n",
         "0\t1\t1\r" + MainLine + "1\t1\tA\t1\r2\t1\t-1\t0\t1\t0\t0\r"},
        {"lines ending in LF are all read", "0\t1\t1\n1\t1\tA\t1\n2\t1\t-1\t0\t1\t0\t0\n",
         "0\t1\t1\r" + MainLine + "1\t1\tA\t1\r2\t1\t-1\t0\t1\t0\t0\r"},
        {"line ends may be mixed; LF CR is two ends", "0\t1\t2\n\r1\t1\tA\t1\r\r\n1\t2\tB\t3\n",
         "0\t1\t2\r" + MainLine + "1\t1\tA\t1\r1\t2\tB\t3\r"},
        {"names keep their bytes", "0\t1\t1\r1\t1\t \xff\x82\xa0 名前 \t1\r",
         "0\t1\t1\r" + MainLine + "1\t1\t \xff\x82\xa0 名前 \t1\r"},
        {"two player lines of one id give two players", "0\t1\t1\r1\t1\tA\t1\r1\t1\tB\t3\r",
         "0\t1\t1\r" + MainLine + "1\t1\tA\t1\r1\t1\tB\t3\r"},
    };
    // The case description is streamed with each failure, so a broken case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(ReadAndWrite(c.read), c.written) << c.what;
}

// The main player plus six players with alternating levels 1 and 3 make the seven players checked
// below. The count formulas stay between 0 and 12, so no value reaches the int limits. Pairs with
// the same id are skipped except for id 2, so a record of a player against himself is written back
// too.
TEST(RecordsText, ARealisticFileIsWrittenBackByteForByte) {
    std::string file = "0\t1\t12\r1\t0\tおやじ\t0\r";
    const char* names[] = {"Taro", "花子", "次郎 (弟)", "", "Ann-Marie O'Neil", "ｶﾅ"};
    const int ids[] = {1, 2, 5, 7, 11, 12};
    for (int i = 0; i < 6; ++i)
        file +=
            "1\t" + std::to_string(ids[i]) + "\t" + names[i] + "\t" + (i % 2 ? "3" : "1") + "\r";
    // There are 8 first ids × 4 second ids × 2 types = 64 candidate lines. Dropping the equal
    // pairs 0/0, 12/12 and -1/-1 for both types removes 6, leaving the 58 records checked below.
    for (int a : {0, 1, 2, 5, 7, 11, 12, -1})
        for (int b : {-1, 0, 2, 12})
            for (int type : {0, 1})
                if (a != b || a == 2)
                    file += "2\t" + std::to_string(a) + "\t" + std::to_string(b) + "\t" +
                            std::to_string(type) + "\t" + std::to_string((a * 7 + b + 9) % 13) +
                            "\t" + std::to_string(type * 31 + 2) + "\t" + std::to_string(a & 3) +
                            "\r";
    // Byte-for-byte equality shows that the reader keeps the order of the players and records as
    // read.
    EXPECT_EQ(ReadAndWrite(file), file);

    PlayerRegistry registry = Defined();
    registry.SetupRecords(file);
    EXPECT_TRUE(registry.RefEntryEnable());
    EXPECT_EQ(registry.ItsHumanPlayerArrey.size(), 7u);
    EXPECT_EQ(registry.RefGameRecordArrey().size(), 58u);
}

// In both cases SetupControls runs exactly once, after IsEntryChanged has been set, so
// MakePlayerSet rebuilds. Without text the set is "人間" and Mac (2 players). With text it is the
// main player, A (level 1, present) and Mac (3 players).
TEST(RecordsText, ReadingMarksTheRegistryChangedAndRefreshesTheControls) {
    for (bool withText : {false, true}) {
        PlayerRegistry registry = Defined();
        registry.MakePlayerSet();
        int refreshed = 0;
        registry.SetupControls = [&] {
            ++refreshed;
            EXPECT_TRUE(registry.IsEntryChanged);
        };
        if (withText)
            registry.SetupRecords("0\t1\t1\r1\t1\tA\t1\r");
        else
            registry.SetupRecords(std::nullopt);
        EXPECT_EQ(refreshed, 1);
        ASSERT_TRUE(registry.MakePlayerSet());
        EXPECT_EQ(registry.RefPlayerCount(), withText ? 3 : 2);
    }
}

// The new entry takes the next id (1), raising the header's last id to 1, and is written with
// level 3. Each break in either name becomes one space, so the written text still parses into the
// same lines and fields.
TEST(RecordsText, WrittenTextKeepsEveryNameOnItsOwnLineAndField) {
    PlayerRegistry registry = Defined();
    registry.SetupRecords("0\t1\t0\r");
    ASSERT_FALSE(registry.ItsHumanPlayerArrey.empty());
    registry.ItsHumanPlayerArrey[0]->SetName("a\tb\rc\nd");
    registry.NewPlayerEntry()->SetName("\r\n");
    EXPECT_EQ(registry.MakeRecordsText(), "0\t1\t1\r1\t0\ta b c d\t0\r1\t1\t  \t3\r");
}

// What the reader skips is counted, so that the file is not written over unkept; lines it takes,
// records of players who do not exist and empty lines included, do not count.
TEST(RecordsText, SkippedLinesAreCounted) {
    // "Skipped" counts only lines the reader rejects. Empty lines and records naming unknown
    // players do not count.
    struct Case {
        const char* what;
        std::string text;
        int skipped;
    };
    const Case cases[] = {
        {"a file as the game writes it",
         "0\t1\t2\r" + MainLine + "1\t2\tA\t1\r2\t2\t-1\t0\t1\t0\t0\r", 0},
        {"a record of a player who does not exist", "0\t1\t0\r2\t9\t-1\t0\t1\t2\t3\r", 0},
        {"empty lines between bare CRs, LFs and CR LFs", "\r\r0\t1\t0\r\r\n\n\r\n\r", 0},
        {"lines ending in CR LF or LF", "0\t1\t0\r\n1\t1\tA\t1\n2\t1\t-1\t0\t1\t0\t0\r\n", 0},
        {"no line end at the very end", "0\t1\t0", 0},
        {"lines without a TAB", "0\t1\t0\rabc\rdef\r", 2},
        {"a line of a single space", "0\t1\t0\r \r", 1},
        {"text between bare CRs", "\r\rx\r\r\ry\r", 2},
        {"an unknown kind", "0\t1\t0\r3\t1\t2\r\t1\r", 2},
        {"a player with a negative id", "0\t1\t0\r1\t-3\tX\t1\r", 1},
        {"a line ended by LF after an empty one", "0\t1\t0\r\rx\n\r", 1},
    };
    for (const Case& c : cases) {
        PlayerRegistry registry = Defined();
        registry.SetupRecords(c.text);
        EXPECT_EQ(registry.ItsSkippedLineCount, c.skipped) << c.what;
    }
    PlayerRegistry registry = Defined();
    registry.SetupRecords("x\r");
    registry.SetupRecords(std::nullopt);
    // The second reading has no text, yet the count drops from 1 to 0, so every SetupRecords call
    // resets it before reading.
    EXPECT_EQ(registry.ItsSkippedLineCount, 0) << "each reading counts anew";
}

// Removing player 2 drops its player line and every record naming it on either side. The record of
// 1 against Mac stays, and the header keeps last id 2, so the id is not reused.
TEST(RecordsText, DeletedPlayersLeaveNoLineBehind) {
    PlayerRegistry registry = Defined();
    registry.SetupRecords("0\t1\t2\r1\t1\tA\t1\r1\t2\tB\t1\r2\t2\t1\t0\t1\t0\t0\r"
                          "2\t1\t-1\t0\t0\t1\t0\r2\t-1\t2\t1\t0\t0\t1\r");
    registry.ItsHumanPlayerArrey.pop_back();
    EXPECT_EQ(registry.MakeRecordsText(),
              "0\t1\t2\r" + MainLine + "1\t1\tA\t1\r2\t1\t-1\t0\t0\t1\t0\r");
}

} // namespace

namespace {

// NUPORAN_TEST_DATA is the folder of test data. An unreadable file is caught by the
// ASSERT_FALSE(text.empty()) in the test.
std::string DataFile(const std::string& name) {
    return testutil::ReadFile(std::filesystem::path(NUPORAN_TEST_DATA) / "records" / name);
}

// The records texts under tests/data/records, which also seed the fuzzing of the reader.
TEST(RecordsTextFiles, FilesAsTheGameWritesThemComeBackUnchanged) {
    for (const char* name : {"realistic.txt", "first-start.txt"}) {
        const std::string text = DataFile(name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(ReadAndWrite(text), text) << name;
    }
}

// Writing the normalised text a second time gives it back unchanged, so a single pass through the
// reader is enough to reach the game's own form.
TEST(RecordsTextFiles, AHandEditedFileIsWrittenInTheGamesOwnForm) {
    const std::string written = ReadAndWrite(DataFile("hand-edited.txt"));
    EXPECT_EQ(written, "0\t1\t7\r1\t0\tBoss\t0\r1\t1\tTaro\t1\r1\t7\tHana\t0\r1\t2\tJiro\t3\r"
                       "2\t1\t-1\t0\t5\t7\t9\r2\t7\t1\t1\t2147483647\t0\t0\r");
    EXPECT_EQ(ReadAndWrite(written), written);
}

} // namespace
