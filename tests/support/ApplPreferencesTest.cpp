#include "support/ApplPreferences.h"

#include "platform/FolderItem.h"
#include "platform/FolderLock.h"
#include "platform/SpecialFolder.h"
#include "support/ShadowFiler.h"

#include "common/FileSizeLimit.h"
#include "common/LockPatience.h"
#include "common/StandardError.h"
#include "common/TempFolder.h"
#include "common/Unprivileged.h"
#include "common/WritingMark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using platform::FolderItem;
using platform::RGB;
using testutil::ReadFile;
using testutil::TempFolder;
using testutil::WriteFile;

namespace {

const std::string SettingsName = "ヌポランの設定";
const std::string RecordsName = "ヌポランの記録";

ino_t InodeOf(const std::filesystem::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_ino;
}

// The longest stretch in which a thread that wakes every 10 ms did not run: a machine so busy
// that it starves this process shows here, and excuses a time bound that it broke.
class StallWatch {
public:
    StallWatch()
        : thread_([this] {
              auto last = std::chrono::steady_clock::now();
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  const auto now = std::chrono::steady_clock::now();
                  longest_ = std::max(longest_, now - last);
                  last = now;
              }
          }) {}
    ~StallWatch() { Longest(); }
    std::chrono::steady_clock::duration Longest() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return longest_;
    }

private:
    std::atomic<bool> stop_{false};
    std::chrono::steady_clock::duration longest_{};
    std::thread thread_;
};

// A store whose record is set directly, for the operations that work in memory.
ApplPreferences StoreWith(const std::string& record) {
    ApplPreferences store("unused", "Nupo");
    store.SetData(record);
    return store;
}

// Each test gets a preferences folder of its own.
class ApplPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", Prefs().c_str(), 1);
    }
    void TearDown() override {
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::filesystem::path Prefs() const { return temp_.Path() / "config"; }
    std::filesystem::path File(const std::string& name) const { return Prefs() / name; }

    // A file in the preferences folder; codes are set only when given.
    void Place(const std::string& name, const std::string& bytes,
               std::optional<std::string> type = "PREF",
               std::optional<std::string> creator = "Nupo") {
        std::filesystem::create_directories(Prefs());
        WriteFile(File(name), bytes);
        auto item = FolderItem::At(File(name));
        if (type) {
            ASSERT_TRUE(item->SetMacType(*type));
        }
        if (creator) {
            ASSERT_TRUE(item->SetMacCreator(*creator));
        }
    }

    std::string Restored(const std::string& name = SettingsName) {
        ApplPreferences store(name, "Nupo");
        store.Restore();
        return store.GetData();
    }

private:
    TempFolder temp_;
    std::optional<std::string> oldConfig_;
};

} // namespace

// ---- the record in memory -----------------------------------------------------------------

TEST(ApplPreferencesRecord, GetPartData) {
    struct Case {
        int pos, len;
        std::string expected;
    };
    for (const Case& c :
         {Case{1, 4, "0101"}, Case{2, 2, "10"}, Case{3, 5, "01"}, Case{4, 1, "1"}, Case{5, 1, ""},
          Case{9, 1, ""}, Case{1, 0, ""}, Case{0, 2, ""}, Case{-3, 9, ""}})
        EXPECT_EQ(StoreWith("0101").GetPartData(c.pos, c.len), c.expected) << c.pos << "," << c.len;
}

TEST(ApplPreferencesRecord, SetPartDataNeverLengthensTheRecord) {
    struct Case {
        std::string text;
        int pos;
        std::string expected;
    };
    for (const Case& c : {Case{"ab", 3, "01ab"}, Case{"ab", 1, "ab01"}, Case{"ab", 4, "0101"},
                          Case{"abcd", 1, "abcd"}, Case{"abcde", 1, "0101"}, Case{"", 5, "0101"},
                          Case{"x", 0, "0101"}, Case{"x", 6, "0101"}}) {
        ApplPreferences store = StoreWith("0101");
        store.SetPartData(c.text, c.pos);
        EXPECT_EQ(store.GetData(), c.expected) << c.text << " at " << c.pos;
    }
}

TEST(ApplPreferencesRecord, PositionsCountBytesNotCharacters) {
    ApplPreferences store = StoreWith("人間\t0");
    EXPECT_EQ(store.GetPartData(4, 3), "間");
    EXPECT_EQ(store.GetPartData(7, 1), "\t");
    store.SetPartData("X", 2); // inside the first character
    EXPECT_EQ(store.GetData(), std::string("\xE4X\xBA\xE9\x96\x93\t0"));
}

TEST(ApplPreferencesRecord, DefaultDataFillsOnlyWhatIsMissing) {
    struct Case {
        std::string record;
        bool appended;
        std::string expected;
    };
    for (const Case& c :
         {Case{"", true, "0101"}, Case{"01", true, "0101"}, Case{"11", true, "1101"},
          Case{"0101", false, "0101"}, Case{"01010", false, "01010"}}) {
        ApplPreferences store = StoreWith(c.record);
        EXPECT_EQ(store.DefaultData("0101"), c.appended) << c.record;
        EXPECT_EQ(store.GetData(), c.expected) << c.record;
    }
}

TEST(ApplPreferencesRecord, SetPartInteger) {
    struct Case {
        int value, pos, width;
        std::string expected;
    };
    for (const Case& c :
         {Case{42, 1, 3, "042xxxxxxxxx"}, Case{-5, 1, 3, "005xxxxxxxxx"},
          Case{7, 2, 1, "x7xxxxxxxxxx"}, Case{12345, 4, 2, "xxx45xxxxxxx"},
          Case{42, 1, 12, "0000000042xx"}, Case{-42, 1, 11, "-0000000042x"},
          Case{2147483647, 1, 10, "2147483647xx"}, Case{-2147483647 - 1, 1, 11, "-2147483648x"},
          Case{42, 11, 3, "xxxxxxxxxxxx"}, Case{42, 1, 0, "xxxxxxxxxxxx"}}) {
        ApplPreferences store = StoreWith("xxxxxxxxxxxx");
        store.SetPartInteger(c.value, c.pos, c.width);
        EXPECT_EQ(store.GetData(), c.expected) << c.value << " " << c.pos << " " << c.width;
    }
}

TEST(ApplPreferencesRecord, GetPartInteger) {
    struct Case {
        std::string record;
        int pos, width;
        int expected;
    };
    for (const Case& c :
         {Case{"0101", 1, 2, 1}, Case{"0101", 2, 3, 101}, Case{"0101", 5, 1, 0},
          Case{"-12x", 1, 4, -12}, Case{"7a9", 1, 3, 7}, Case{"x12", 1, 3, 0}, Case{" 12", 1, 3, 0},
          Case{"-", 1, 1, 0}, Case{"+3", 1, 2, 0}, Case{"99999999999", 1, 11, 2147483647},
          Case{"-99999999999", 1, 12, -2147483647 - 1}, Case{"2\t0\r", 1, 4, 2}})
        EXPECT_EQ(StoreWith(c.record).GetPartInteger(c.pos, c.width), c.expected)
            << c.record << " " << c.pos << " " << c.width;
}

TEST(ApplPreferencesRecord, Booleans) {
    ApplPreferences store = StoreWith("01aZ");
    const bool expected[] = {false, true, true, true, true}; // the last one lies past the end
    for (int pos = 1; pos <= 5; ++pos)
        EXPECT_EQ(store.GetPartBoolean(pos), expected[pos - 1]);

    store.SetPartBoolean(true, 1);
    store.SetPartBoolean(false, 4);
    store.SetPartBoolean(false, 5); // past the end: ignored
    EXPECT_EQ(store.GetData(), "11a0");
}

TEST(ApplPreferencesRecord, TailData) {
    EXPECT_EQ(StoreWith("0101").GetTailData(2), "101");
    EXPECT_EQ(StoreWith("0101").GetTailData(4), "1");
    EXPECT_EQ(StoreWith("0101").GetTailData(5), "");

    struct Case {
        int pos;
        std::string expected;
    };
    for (const Case& c :
         {Case{3, "01Z"}, Case{1, "Z"}, Case{5, "0101Z"}, Case{6, "0101"}, Case{0, "0101"}}) {
        ApplPreferences store = StoreWith("0101");
        store.SetTailData("Z", c.pos);
        EXPECT_EQ(store.GetData(), c.expected) << c.pos;
    }
}

TEST(ApplPreferencesRecord, Colours) {
    struct Case {
        std::string record;
        platform::Color expected;
    };
    for (const Case& c : {Case{"FF8000", RGB(255, 128, 0)}, Case{"ff80zz", RGB(255, 128, 0)},
                          Case{"0aC8fF", RGB(10, 200, 255)}, Case{"FF80", RGB(0, 0, 0)},
                          Case{"1z2Gg3", RGB(1, 2, 0)}, Case{"FF8000tail", RGB(255, 128, 0)}})
        EXPECT_EQ(StoreWith(c.record).GetPartColor(1), c.expected) << c.record;

    ApplPreferences store = StoreWith("#......#");
    store.SetPartColor(RGB(10, 200, 255), 2);
    EXPECT_EQ(store.GetData(), "#0AC8FF#");
    EXPECT_EQ(store.GetPartColor(2), RGB(10, 200, 255));
    store.SetPartColor(RGB(300, -4, 16), 2); // channels are held to one byte each
    EXPECT_EQ(store.GetData(), "#FF0010#");
    store.SetPartColor(RGB(1, 2, 3), 4); // would reach past the end
    EXPECT_EQ(store.GetData(), "#FF0010#");
}

// ---- the file -------------------------------------------------------------------------------

TEST_F(ApplPreferencesTest, FirstRunWritesTheDefaultRecord) {
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    EXPECT_EQ(store.GetData(), "");
    EXPECT_TRUE(store.DefaultData("0101"));
    store.Save();

    EXPECT_EQ(ReadFile(File(SettingsName)), "000101");
    auto file = FolderItem::At(File(SettingsName));
    EXPECT_EQ(file->MacType(), "PREF");
    EXPECT_EQ(file->MacCreator(), "Nupo");
    EXPECT_EQ(Restored(), "0101");
}

TEST_F(ApplPreferencesTest, FirstRunMakesAMissingPreferencesFolder) {
    ASSERT_FALSE(std::filesystem::exists(Prefs()));
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData("1101");
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName)), "001101");
}

TEST_F(ApplPreferencesTest, RestoreReadsTheRecordAfterTheHeader) {
    struct Case {
        std::string bytes;
        std::string record;
    };
    const Case cases[] = {
        {"000101", "0101"},
        {"00", ""},
        {"0", ""},
        {"", ""},
        {"01abcd", ""},
        {"0 0101", ""},
        {"000", "0"},
        {"00権兵衛\t1\t0\r\n", "権兵衛\t1\t0\r\n"},
        {std::string("00a\0b\xff", 6), std::string("a\0b\xff", 4)},
    };
    for (const Case& c : cases) {
        Place(SettingsName, c.bytes);
        EXPECT_EQ(Restored(), c.record) << c.bytes;
    }
}

TEST_F(ApplPreferencesTest, SaveWritesOnlyAChangedRecordUnlessSaveModeAsks) {
    Place(SettingsName, "000101");
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    // Someone else's change after the store read the file shows whether the store wrote.
    Place(SettingsName, "00xxxx");
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName)), "00xxxx");

    // A change undone before saving is no change.
    store.SetPartData("9", 1);
    store.SetPartData("0", 1);
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName)), "00xxxx");

    store.SetSaveMode(1);
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName)), "000101");
}

TEST_F(ApplPreferencesTest, ChangedRecordIsWrittenAtEverySave) {
    Place(SettingsName, "000101");
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetPartData("1", 1);
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName)), "001101");
    Place(SettingsName, "00xxxx");
    store.Save(); // still differs from what Restore read
    EXPECT_EQ(ReadFile(File(SettingsName)), "001101");
}

TEST_F(ApplPreferencesTest, CaseOfLettersCountsInTheChangeTest) {
    Place(SettingsName, "00abc");
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData("ABC");
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName)), "00ABC");
}

TEST_F(ApplPreferencesTest, ForeignFilesArePassedOverAndLeftAlone) {
    struct Case {
        const char* what;
        std::optional<std::string> type, creator;
    };
    const Case foreign[] = {
        {"other creator", "PREF", "Othr"},
        {"other type", "TEXT", "Nupo"},
        {"type only", "PREF", std::nullopt},
        {"empty codes", "", ""},
    };
    for (const Case& c : foreign) {
        std::filesystem::remove_all(Prefs());
        Place(SettingsName, "00their data", c.type, c.creator);
        EXPECT_EQ(Restored(), "") << c.what;

        ApplPreferences store(SettingsName, "Nupo");
        store.Restore();
        store.SetData("0101");
        store.Save();
        EXPECT_EQ(ReadFile(File(SettingsName)), "00their data") << c.what;
        EXPECT_EQ(ReadFile(File(SettingsName + "_1")), "000101") << c.what;
        // The next run finds its own file again under the new name.
        EXPECT_EQ(Restored(), "0101") << c.what;
    }
}

TEST_F(ApplPreferencesTest, CodesCompareWithoutRegardToCase) {
    Place(SettingsName, "001234", "pref", "NUPO");
    EXPECT_EQ(Restored(), "1234");
}

TEST_F(ApplPreferencesTest, SearchStopsAtTheFirstFreeName) {
    Place(SettingsName, "00foreign", "PREF", "Othr");
    Place(SettingsName + "_2", "000101");
    EXPECT_EQ(Restored(), "");

    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData("1111");
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName + "_1")), "001111");
    EXPECT_EQ(ReadFile(File(SettingsName + "_2")), "000101");
    EXPECT_EQ(ReadFile(File(SettingsName)), "00foreign");
}

TEST_F(ApplPreferencesTest, FolderOfTheSameNameIsPassedOver) {
    std::filesystem::create_directories(File(SettingsName));
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    EXPECT_EQ(store.GetData(), "");
    store.SetData("0101");
    store.Save();
    EXPECT_TRUE(std::filesystem::is_directory(File(SettingsName)));
    EXPECT_EQ(ReadFile(File(SettingsName + "_1")), "000101");
}

TEST_F(ApplPreferencesTest, FileWithoutCodesIsToldByItsContents) {
    // Where codes cannot be kept (or a copy lost them) the store still finds its own file and
    // does not wander to a new name; a file of another form stays untouched.
    Place(SettingsName, "000111", std::nullopt, std::nullopt);
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    EXPECT_EQ(store.GetData(), "0111");
    store.SetData("1111");
    store.Save();
    EXPECT_EQ(ReadFile(File(SettingsName)), "001111");
    EXPECT_FALSE(std::filesystem::exists(File(SettingsName + "_1")));

    const std::string records = "ヌポランの記録";
    Place(records, "name=value\n", std::nullopt, std::nullopt);
    ApplPreferences other(records, "Nupo");
    other.Restore();
    EXPECT_EQ(other.GetData(), "");
    other.SetData("0\t0\t0\r");
    other.Save();
    EXPECT_EQ(ReadFile(File(records)), "name=value\n");
    EXPECT_EQ(ReadFile(File(records + "_1")), "000\t0\t0\r");
}

TEST_F(ApplPreferencesTest, DanglingLinkIsNotWrittenThrough) {
    std::filesystem::create_directories(Prefs());
    std::filesystem::create_symlink(Prefs() / "target", File(SettingsName));
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData("0101");
    store.Save();
    EXPECT_FALSE(std::filesystem::exists(Prefs() / "target"));
    EXPECT_TRUE(std::filesystem::is_symlink(File(SettingsName)));
    EXPECT_EQ(ReadFile(File(SettingsName + "_1")), "000101");
}

TEST_F(ApplPreferencesTest, LinkedFileIsUpdatedWhereTheLinkLeads) {
    // Settings kept elsewhere (a folder of the user's own) and linked into the preferences
    // folder stay there; the link is not replaced by a file.
    const auto elsewhere = Prefs().parent_path() / "dotfiles";
    std::filesystem::create_directories(elsewhere);
    Place(SettingsName, "000101");
    std::filesystem::rename(File(SettingsName), elsewhere / "settings");
    std::filesystem::create_symlink(elsewhere / "settings", File(SettingsName));

    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    EXPECT_EQ(store.GetData(), "0101");
    store.SetData("1111");
    store.Save();
    EXPECT_TRUE(std::filesystem::is_symlink(File(SettingsName)));
    EXPECT_EQ(ReadFile(elsewhere / "settings"), "001111");
    EXPECT_EQ(Restored(), "1111");
}

TEST_F(ApplPreferencesTest, ReadOnlyFolderAndFileStayAsTheyWere) {
    Place(SettingsName, "000101");
    testutil::RunWherePermissionsBind(Prefs().parent_path(), [&] {
        std::filesystem::permissions(File(SettingsName), std::filesystem::perms::owner_read);
        std::filesystem::permissions(Prefs(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
        ApplPreferences store(SettingsName, "Nupo");
        store.Restore();
        store.SetData("1111");
        store.Save();
        std::filesystem::permissions(Prefs(), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadFile(File(SettingsName)), "000101");
        EXPECT_EQ(Restored(), "0101");
    });
}

// Save tells whether the file holds the record afterwards; where it does not, the old file is
// whole (or none was made, where there was none) and the store names the file and the system's
// reason. A temporary-items folder that no file can be made in counts as none: the file is
// written in place.
TEST_F(ApplPreferencesTest, SaveTellsWhetherItWroteAndWhyNot) {
    using std::filesystem::perms;
    struct Case {
        const char* what;
        bool fileBefore;
        perms fileMode;
        perms folderMode;
        perms tempItemsMode; // the temporary-items folder, made before unless none
        bool written;
    };
    const perms all = perms::owner_all;
    const perms readOnly = perms::owner_read | perms::owner_exec;
    const Case cases[] = {
        {"read-only file", true, perms::owner_read, all, all, false},
        {"read-only file and folder", true, perms::owner_read, readOnly, all, false},
        {"read-only folder, no file yet", false, perms::none, readOnly, all, false},
        {"read-only folder, no file yet, no temporary-items folder", false, perms::none, readOnly,
         perms::none, false},
        {"read-only temporary-items folder: written in place", true, all, all, readOnly, true},
        {"read-only folder, writable file, no temporary-items folder: written in place", true,
         perms::owner_read | perms::owner_write, readOnly, perms::none, true},
    };
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    for (const Case& c : cases) {
        std::filesystem::remove_all(Prefs());
        std::filesystem::create_directories(Prefs());
        if (c.tempItemsMode != perms::none) std::filesystem::create_directories(tempItems);
        if (c.fileBefore) Place(SettingsName, "000101");
        testutil::RunWherePermissionsBind(Prefs().parent_path(), [&] {
            ApplPreferences store(SettingsName, "Nupo");
            store.Restore();
            store.SetData("1111");
            if (c.fileBefore) std::filesystem::permissions(File(SettingsName), c.fileMode);
            if (c.tempItemsMode != perms::none)
                std::filesystem::permissions(tempItems, c.tempItemsMode);
            std::filesystem::permissions(Prefs(), c.folderMode);
            const bool saved = store.Save();
            const std::string told = store.SaveFaultText("settings");
            std::filesystem::permissions(Prefs(), all);
            if (c.tempItemsMode != perms::none) std::filesystem::permissions(tempItems, all);
            EXPECT_EQ(saved, c.written) << c.what;
            if (c.written) {
                EXPECT_EQ(told, "") << c.what;
                EXPECT_EQ(ReadFile(File(SettingsName)), "001111") << c.what;
                return;
            }
            EXPECT_EQ(told, "ヌポラン: the settings file \"" + File(SettingsName).string() +
                                "\" could not be written (Permission denied); " +
                                (c.fileBefore ? "it is left as it was" : "no file was made") +
                                " and this run's settings are not saved.\n")
                << c.what;
            if (c.fileBefore)
                EXPECT_EQ(ReadFile(File(SettingsName)), "000101") << c.what;
            else
                EXPECT_FALSE(std::filesystem::exists(File(SettingsName))) << c.what;
            if (c.tempItemsMode != perms::none) {
                EXPECT_TRUE(testutil::HoldsNoShadow(tempItems)) << c.what;
            } else {
                EXPECT_FALSE(std::filesystem::exists(tempItems)) << c.what;
            }
        });
    }
}

// A temporary-items folder that no file can be made in (made read-only, or another user's, as
// one that a run as root made is) counts as none: the file is written in place, the same file
// and not another put in its place, and nothing is made in the folder.
TEST_F(ApplPreferencesTest, ATemporaryItemsFolderNoFileCanBeMadeInCountsAsNone) {
    struct Case {
        const char* what;
        unsigned mode;
        bool rootsOwn;
    };
    const Case cases[] = {
        {"read-only (0500)", 0500, false},
        {"without any permission (0000)", 0000, false},
        {"root's (0700)", 0700, true},
    };
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    for (const Case& c : cases) {
        if (c.rootsOwn && geteuid() != 0) {
            std::cout << "not tried: " << c.what << ", only root can make another user's folder\n";
            continue;
        }
        for (const bool fileBefore : {true, false}) {
            std::filesystem::remove_all(Prefs());
            std::filesystem::create_directories(tempItems);
            if (fileBefore) Place(SettingsName, "000101");
            const ino_t before = fileBefore ? InodeOf(File(SettingsName)) : 0;
            ASSERT_EQ(chmod(tempItems.c_str(), c.mode), 0);
            testutil::RunWherePermissionsBind(
                Prefs().parent_path(),
                [&] {
                    ApplPreferences store(SettingsName, "Nupo");
                    store.Restore();
                    store.SetData("1111");
                    EXPECT_TRUE(store.Save()) << c.what;
                    EXPECT_EQ(store.SaveFaultText("settings"), "") << c.what;
                    EXPECT_EQ(ReadFile(File(SettingsName)), "001111") << c.what;
                    if (fileBefore) {
                        EXPECT_EQ(InodeOf(File(SettingsName)), before) << c.what;
                    }
                    EXPECT_EQ(Restored(), "1111") << c.what;
                },
                c.rootsOwn ? std::vector{tempItems} : std::vector<std::filesystem::path>{});
            ASSERT_EQ(chmod(tempItems.c_str(), 0700), 0);
            EXPECT_TRUE(std::filesystem::is_empty(tempItems)) << c.what;
        }
    }
}

// Another process keeps the lock that saves take (the temporary-items folder's; where that folder
// cannot be had, each file's own) while this one saves two files, one after the other, as the
// game does when it ends. The saves wait for that holder one patience in all, not one each, say
// so in one line, and write both files all the same.
TEST_F(ApplPreferencesTest, ABusyLockHoldsTwoSavesUpOnePatienceInAllAndIsToldOnce) {
    using Clock = std::chrono::steady_clock;
    using platform::FolderLock;
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    struct Case {
        const char* path;
        bool inPlace;
    };
    for (const Case& c : {Case{"shadow files", false}, Case{"in place", true}}) {
        std::filesystem::remove_all(Prefs());
        std::filesystem::create_directories(Prefs());
        if (c.inPlace)
            WriteFile(tempItems, "a file where the folder would be");
        else
            std::filesystem::create_directories(tempItems);
        Place(RecordsName, "00old records");
        Place(SettingsName, "000101");
        ApplPreferences records(RecordsName, "Nupo");
        ApplPreferences settings(SettingsName, "Nupo");
        records.Restore();
        settings.Restore();
        records.SetData("new records");
        settings.SetData("1111");
        // The other holder's locks: open files of their own, as another process's are.
        const std::vector<std::filesystem::path> locked =
            c.inPlace ? std::vector{File(RecordsName), File(SettingsName)}
                      : std::vector{tempItems / platform::LockFileName};
        std::vector<int> held;
        for (const auto& file : locked) {
            held.push_back(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
            ASSERT_EQ(flock(held.back(), LOCK_EX | LOCK_NB), 0) << file;
        }

        testutil::RenewLockPatience();
        StallWatch watch;
        bool saved[2] = {};
        const auto started = Clock::now();
        const std::string said = testutil::StandardErrorOf([&] {
            saved[0] = records.Save();
            saved[1] = settings.Save();
        });
        const auto took = Clock::now() - started;
        const auto stall = watch.Longest();
        for (const int fd : held)
            close(fd);
        testutil::RenewLockPatience();

        EXPECT_TRUE(saved[0]) << c.path;
        EXPECT_TRUE(saved[1]) << c.path;
        EXPECT_EQ(ReadFile(File(RecordsName)), "00new records") << c.path;
        EXPECT_EQ(ReadFile(File(SettingsName)), "001111") << c.path;
        EXPECT_EQ(said, "ヌポラン: another process kept \"" + locked.front().string() +
                            "\" locked for 2 s; the game saves its files without waiting for it.\n")
            << c.path;
        const double seconds = std::chrono::duration<double>(took).count();
        EXPECT_GE(took, FolderLock::Patience) << c.path << ": " << seconds << " s";
        // One patience, and the few milliseconds that two saves take; a patience for each save
        // would be twice as long.
        if (took >= FolderLock::Patience + std::chrono::milliseconds(1500)) {
            const double stalled = std::chrono::duration<double>(stall).count();
            if (stall >= std::chrono::milliseconds(250)) {
                GTEST_SKIP() << c.path << ": the saves took " << seconds
                             << " s on a machine that kept this process waiting for " << stalled
                             << " s at a stretch";
            }
            ADD_FAILURE() << c.path << ": the saves took " << seconds
                          << " s (the longest stall seen: " << stalled << " s)";
        }
    }
}

// A file under the store's name that cannot be read (mode 000) cannot be told for the store's:
// Restore passes it over and the store keeps its record under the next name, which the store
// names for its owner to tell; the file itself stays as it was.
TEST_F(ApplPreferencesTest, UnreadableFileIsPassedOverAndTold) {
    Place(SettingsName, "000110");
    testutil::RunWherePermissionsBind(Prefs().parent_path(), [&] {
        std::filesystem::permissions(File(SettingsName), std::filesystem::perms::none);
        ApplPreferences store(SettingsName, "Nupo");
        store.Restore();
        EXPECT_EQ(store.GetData(), "");
        ASSERT_TRUE(store.RefPassedFile());
        EXPECT_EQ(store.RefPassedFile()->Path(), File(SettingsName));
        EXPECT_EQ(store.RestoreFaultText("settings"),
                  "ヌポラン: the settings file \"" + File(SettingsName).string() +
                      "\" could not be read (Permission denied); this run's settings are kept in "
                      "\"" +
                      File(SettingsName + "_1").string() + "\" instead.\n");
        store.SetData("1111");
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.SaveFaultText("settings"), "");
        std::filesystem::permissions(File(SettingsName), std::filesystem::perms::owner_read);
        EXPECT_EQ(ReadFile(File(SettingsName)), "000110");
        EXPECT_EQ(ReadFile(File(SettingsName + "_1")), "001111");
    });
    // A readable file tells nothing.
    ApplPreferences readable(SettingsName, "Nupo");
    readable.Restore();
    EXPECT_EQ(readable.GetData(), "0110");
    EXPECT_FALSE(readable.RefPassedFile());
    EXPECT_EQ(readable.RestoreFaultText("settings"), "");
}

TEST_F(ApplPreferencesTest, SaveLeavesNothingInTheTemporaryItemsFolder) {
    Place(SettingsName, "000101");
    for (const char* record : {"1101", "1111", "0000"}) {
        ApplPreferences store(SettingsName, "Nupo");
        store.Restore();
        store.SetData(record);
        store.Save();
        EXPECT_EQ(Restored(), record);
    }
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    EXPECT_TRUE(testutil::HoldsNoShadow(tempItems));
}

TEST_F(ApplPreferencesTest, WriteThatFailsHalfWayKeepsTheOldFile) {
    // A file size limit makes the write stop part way, as a full disk would.
    Place(SettingsName, "000101");
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData(std::string(64 * 1024, 'n'));

    const auto saved = testutil::WithFileSizeLimit(4096, [&] { return store.Save(); });

    EXPECT_FALSE(saved);
    EXPECT_NE(store.SaveFaultText("settings").find("(File too large)"), std::string::npos)
        << store.SaveFaultText("settings");
    EXPECT_EQ(ReadFile(File(SettingsName)), "000101");
    EXPECT_TRUE(testutil::HoldsNoShadow(Prefs() / platform::TemporaryItemsFolderName));

    EXPECT_TRUE(store.Save()); // without the limit the same save goes through
    EXPECT_EQ(store.SaveFaultText("settings"), "");
    EXPECT_EQ(ReadFile(File(SettingsName)), "00" + std::string(64 * 1024, 'n'));
}

TEST_F(ApplPreferencesTest, UnusablePreferencesFolderReportsNothing) {
    // The preferences folder's path runs through a file: nothing can be read or written there.
    std::filesystem::create_directories(Prefs().parent_path());
    WriteFile(Prefs().parent_path() / "file", "x");
    setenv("XDG_CONFIG_HOME", (Prefs().parent_path() / "file" / "config").c_str(), 1);
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    EXPECT_EQ(store.GetData(), "");
    store.SetData("0101");
    store.Save();
    EXPECT_EQ(ReadFile(Prefs().parent_path() / "file"), "x");
}

// Without a temporary-items folder the file is written in place. A save stopped before its
// first byte lands (here by a file size limit of nothing, as a kill right after the file was
// opened) leaves the old record whole; one that goes through leaves exactly the new record,
// whether it is longer or shorter than the old one.
TEST_F(ApplPreferencesTest, InPlaceSaveLeavesTheOldOrTheNewRecordWhole) {
    Place(SettingsName, "000101abcdef");
    WriteFile(Prefs() / platform::TemporaryItemsFolderName, "a file where the folder would be");
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData("1111");

    testutil::WithFileSizeLimit(0, [&] { store.Save(); });
    EXPECT_EQ(ReadFile(File(SettingsName)), "000101abcdef");

    for (const std::string record : {"1111", "0101abcdefghijkl", "0"}) {
        store.SetData(record);
        store.Save();
        EXPECT_EQ(ReadFile(File(SettingsName)), "00" + record);
        EXPECT_EQ(Restored(), record);
    }
}

// Saves killed between writing their shadow file and putting it in place leave it behind; the
// next save removes them, and leaves alone the files of the folder that are not its shadows, and
// the fresh shadows of processes it cannot tell for gone.
TEST_F(ApplPreferencesTest, SaveRemovesTheShadowFilesOfKilledSaves) {
    Place(SettingsName, "000101");
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    std::filesystem::create_directories(tempItems);
    // This process's own names, as a killed process of the same id left them.
    const std::string id = "." + std::to_string(getpid());
    const std::string realm = "." + ShadowFiler::Realm();
    for (const char* n : {"000001", "000002", "000003"})
        WriteFile(tempItems / (SettingsName + n + id + realm), "001111");
    WriteFile(tempItems / (SettingsName + "000004" + id + realm),
              ""); // killed before its first byte
    // An earlier version's name, left long ago.
    WriteFile(tempItems / (SettingsName + "000005" + id), "001111");
    std::filesystem::last_write_time(tempItems / (SettingsName + "000005" + id),
                                     std::filesystem::file_time_type::clock::now() -
                                         ShadowFiler::LeftoverAge - std::chrono::minutes(1));
    const std::vector<std::string> others = {"other000001" + id + realm,
                                             SettingsName + "_1000001" + id + realm,
                                             SettingsName + "12345", SettingsName + "000001",
                                             // Fresh, of a process whose id says nothing here.
                                             SettingsName + "000006" + id};
    for (const std::string& name : others)
        WriteFile(tempItems / name, "not ours");

    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData("0000");
    store.Save();
    EXPECT_EQ(Restored(), "0000");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(tempItems))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = others;
    expected.push_back(platform::LockFileName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// A save whose shadow file is gone before its exchange (another game that cannot see this
// process took it for a leftover, say) is a failed save, told as one: the file stays as it was.
TEST_F(ApplPreferencesTest, ASaveWhoseShadowVanishedIsAFailedSave) {
    Place(SettingsName, "000101");
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    store.SetData("1111");
    FolderItem::SetWriteSeam([&](const FolderItem& file) {
        if (file.Path().parent_path() == tempItems) std::filesystem::remove(file.Path());
    });
    const bool saved = store.Save();
    FolderItem::SetWriteSeam(nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(store.SaveFaultText("settings"),
              "ヌポラン: the settings file \"" + File(SettingsName).string() +
                  "\" could not be written (No such file or directory: its new contents were "
                  "removed from \"" +
                  tempItems.string() +
                  "\" before they could take its place); it is left as it was and this run's "
                  "settings are not saved.\n");
    EXPECT_EQ(ReadFile(File(SettingsName)), "000101");
    EXPECT_EQ(Restored(), "0101");
    EXPECT_TRUE(testutil::HoldsNoShadow(tempItems));

    // The next save that keeps its shadow goes through, and tells nothing.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveFaultText("settings"), "");
    EXPECT_EQ(Restored(), "1111");
}

// A save in place that stopped part way (here at a file size limit, as on a full disk) leaves a
// file that begins with the new record and ends with the old one. The save says so, and the
// next Restore does not take the file for good: it counts it unread and tells it.
TEST_F(ApplPreferencesTest, AFileLeftHalfWrittenInPlaceIsNotReadAsGood) {
    const std::string old = std::string(8000, 'o');
    Place(SettingsName, "00" + old);
    WriteFile(Prefs() / platform::TemporaryItemsFolderName, "a file where the folder would be");
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    ASSERT_EQ(store.GetData(), old);
    store.SetData(std::string(8000, 'n'));

    const auto saved = testutil::WithFileSizeLimit(4096, [&] { return store.Save(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(store.SaveFaultText("settings"),
              "ヌポラン: the settings file \"" + File(SettingsName).string() +
                  "\" could not be written (File too large); it is left half written, marked so "
                  "that no run reads it as good, and this run's settings are not saved.\n");
    ASSERT_EQ(ReadFile(File(SettingsName)).substr(0, 4096), "00" + std::string(4094, 'n'));

    ApplPreferences next(SettingsName, "Nupo");
    next.Restore();
    EXPECT_EQ(next.GetData(), "");
    ASSERT_TRUE(next.RefUnreadFile());
    EXPECT_EQ(next.RefUnreadFile()->Path(), File(SettingsName));
    EXPECT_TRUE(next.RefHalfWritten());
    EXPECT_EQ(next.RestoreFaultText("settings"),
              "ヌポラン: the settings file \"" + File(SettingsName).string() +
                  "\" was left half written by a save that stopped; it is not read.\n");

    // A save that goes through makes the file good again.
    next.SetData("0101");
    EXPECT_TRUE(next.Save());
    ApplPreferences third(SettingsName, "Nupo");
    third.Restore();
    EXPECT_EQ(third.GetData(), "0101");
    EXPECT_FALSE(third.RefUnreadFile());
    EXPECT_EQ(third.RestoreFaultText("settings"), "");
}

// A save in place stopped after its last byte, before the mark of a half-written file went
// (here by a child that ends at that moment), leaves the new record whole: the next Restore
// reads it. A mark that does not describe the file's contents still means half written.
TEST_F(ApplPreferencesTest, AFileWhoseWriteInPlaceFinishedIsReadAsGood) {
    const std::string record = "1101 the new record";
    Place(SettingsName, "000101 the old record, longer than the new");
    WriteFile(Prefs() / platform::TemporaryItemsFolderName, "a file where the folder would be");
    ASSERT_TRUE(testutil::StoppedAfterTheLastByte([&] {
        ApplPreferences store(SettingsName, "Nupo");
        store.Restore();
        store.SetData(record);
        store.Save();
    }));
    const std::string whole = ReadFile(File(SettingsName));
    ASSERT_EQ(whole, "00" + record);
    const std::string mark = testutil::WritingMark(File(SettingsName)).value_or("");
    ASSERT_NE(mark.find(' '), std::string::npos) << "the save stopped while the file was marked";
    const std::string length = mark.substr(0, mark.find(' '));
    const std::string sum = mark.substr(mark.find(' ') + 1);

    struct Case {
        const char* what;
        std::string contents;
        std::string mark;
        bool whole;
    };
    const Case cases[] = {
        {"stopped after its last byte", whole, mark, true},
        {"a mark of another length", whole, std::to_string(whole.size() + 1) + " " + sum, false},
        {"a mark of another checksum", whole, length + " 0000000000000000", false},
        {"the mark of earlier versions", whole, "1", false},
        {"stopped part way", "00" + record.substr(0, 6) + "old record, longer than the new", mark,
         false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(File(SettingsName));
        Place(SettingsName, c.contents);
        ASSERT_TRUE(testutil::SetWritingMark(File(SettingsName), c.mark));
        ApplPreferences store(SettingsName, "Nupo");
        store.Restore();
        EXPECT_EQ(store.GetData(), c.whole ? record : "") << c.what;
        EXPECT_EQ(store.RefHalfWritten(), !c.whole) << c.what;
        EXPECT_EQ(store.RefUnreadFile() != nullptr, !c.whole) << c.what;
        EXPECT_EQ(store.RestoreFaultText("settings").empty(), c.whole) << c.what;
    }
}

// A file under the store's name that has no codes (copied by a tool that drops extended
// attributes) and is not in the store's form (damaged since) cannot be told for the store's:
// Restore passes it over and the record is kept under the next name, and that is told in one
// line naming both files, at every start while the file stays. A file whose codes are
// another's, or that is in the store's form, tells nothing.
TEST_F(ApplPreferencesTest, AFileWithoutCodesNotInTheFormIsPassedOverAndTold) {
    std::string random(4096, '\0');
    std::uint32_t seed = 2024;
    for (char& byte : random) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    random[0] = 'x'; // not the header by chance
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::string> creator; // the type is "PREF" when there is a creator
        bool told;
    };
    const Case cases[] = {
        {"random bytes, no codes", random, std::nullopt, true},
        {"an empty file, no codes", "", std::nullopt, true},
        {"another program's text, no codes", "name=value\n", std::nullopt, true},
        {"random bytes, another's codes", random, "Othr", false},
    };
    const std::string told = "ヌポラン: the settings file \"" + File(SettingsName).string() +
                             "\" has no type and creator and is not in the settings file's "
                             "form, so it is passed over and left as it is; this run's settings "
                             "are kept in \"" +
                             File(SettingsName + "_1").string() + "\" instead.\n";
    for (const Case& c : cases) {
        std::filesystem::remove_all(Prefs());
        Place(SettingsName, c.bytes, c.creator ? std::optional<std::string>("PREF") : std::nullopt,
              c.creator);
        for (int start = 0; start < 2; ++start) {
            ApplPreferences store(SettingsName, "Nupo");
            store.Restore();
            EXPECT_EQ(store.GetData(), start == 0 ? "" : "0101") << c.what;
            EXPECT_EQ(store.RestoreFaultText("settings"), c.told ? told : "") << c.what;
            store.SetData("0101");
            EXPECT_TRUE(store.Save()) << c.what;
            EXPECT_EQ(ReadFile(File(SettingsName + "_1")), "000101") << c.what;
            EXPECT_EQ(ReadFile(File(SettingsName)), c.bytes) << c.what;
        }
    }
    // A file without codes in the store's form is the store's, read without a word.
    std::filesystem::remove_all(Prefs());
    Place(SettingsName, "000111", std::nullopt, std::nullopt);
    ApplPreferences store(SettingsName, "Nupo");
    store.Restore();
    EXPECT_EQ(store.GetData(), "0111");
    EXPECT_EQ(store.RestoreFaultText("settings"), "");
}

// Anything but a regular file in the store's file's place (a folder, a pipe, a link to a
// device) holds no record: the store keeps its record under the next name and tells so, as for
// a file it cannot read, and leaves the thing alone.
TEST_F(ApplPreferencesTest, WhatIsNoRegularFileIsPassedOverAndTold) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "Is a directory"},
        {"a pipe", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a link to a device",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Prefs());
        std::filesystem::create_directories(Prefs());
        c.make(File(SettingsName));
        ApplPreferences store(SettingsName, "Nupo");
        store.Restore();
        EXPECT_EQ(store.GetData(), "") << c.what;
        EXPECT_EQ(store.RestoreFaultText("settings"),
                  "ヌポラン: the settings file \"" + File(SettingsName).string() +
                      "\" could not be read (" + c.reason +
                      "); this run's settings are kept in \"" + File(SettingsName + "_1").string() +
                      "\" instead.\n")
            << c.what;
        store.SetData("0101");
        EXPECT_TRUE(store.Save()) << c.what;
        EXPECT_EQ(ReadFile(File(SettingsName + "_1")), "000101") << c.what;
        EXPECT_FALSE(std::filesystem::is_regular_file(File(SettingsName))) << c.what;
    }
}
