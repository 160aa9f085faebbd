// The registry window with the records file on disk: the first start, reading and writing at the
// window's open and close, and a file that cannot be read, which must never be lost.
#include "registry/GamePlayerEntryWindow.h"

#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"
#include "support/ApplPreferences.h"

#include "common/FileSizeLimit.h"
#include "common/StandardError.h"
#include "common/TempFolder.h"
#include "common/Unprivileged.h"
#include "common/WritingMark.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sys/stat.h>

using platform::FolderItem;
using testutil::ReadFile;
using testutil::TempFolder;
using testutil::WriteFile;

namespace {

const std::string RecordsName = "ヌポランの記録";

// The window as the front object and the main window set it up, opened so that its Open ran.
class TestWindow : public GamePlayerEntryWindow {
public:
    TestWindow() {
        Open();
        Registry.SetupControls = [this] { ++controlsSetUp; };
    }
    int controlsSetUp = 0;
    using GamePlayerEntryWindow::MakePlayerSet;
    using GamePlayerEntryWindow::SavePrefs;
};

// Each test gets a preferences folder of its own.
class RegistryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", Prefs().c_str(), 1);
        std::filesystem::create_directories(Prefs());
    }
    void TearDown() override {
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::filesystem::path Prefs() const { return temp_.Path() / "config"; }
    std::filesystem::path File(const std::string& name = RecordsName) const {
        return Prefs() / name;
    }
    // A records file carrying the store's codes.
    void Place(const std::string& bytes, const std::string& name = RecordsName) {
        WriteFile(File(name), bytes);
        auto item = FolderItem::At(File(name));
        ASSERT_TRUE(item->SetMacType("PREF"));
        ASSERT_TRUE(item->SetMacCreator("Nupo"));
    }
    // The window after the main window's set-up: computer player, game types, records file.
    std::unique_ptr<TestWindow> Started(const std::string& name = RecordsName,
                                        const std::string& creator = "Nupo") {
        auto window = std::make_unique<TestWindow>();
        window->DefineMacPlayer("Mac");
        window->DefineGameType("標準\r千鳥足");
        window->SetupData(name, creator);
        return window;
    }

private:
    TempFolder temp_;
    std::optional<std::string> oldConfig_;
};

TEST_F(RegistryWindow, IsTheHiddenFixedSizeWindowOfThatTitle) {
    TestWindow window;
    EXPECT_EQ(window.Title(), "対戦設定");
    EXPECT_EQ(window.Width(), 500);
    EXPECT_EQ(window.Height(), 320);
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.ItsGamePlayerEntryInterface, nullptr);
}

TEST_F(RegistryWindow, OpenSetsTheDefaults) {
    GamePlayerEntryWindow window;
    window.ChangeGameType(5);
    window.DefineMacPlayer("Mac");
    EXPECT_EQ(window.RefRegistry().CurrentGameType, 5);
    window.Open();
    EXPECT_EQ(window.RefRegistry().CurrentGameType, 0);
    EXPECT_EQ(window.RefPlayerCount(), 2);
    EXPECT_EQ(window.RefPlayerName(0), "人間");
}

TEST_F(RegistryWindow, FirstStartWithoutAFileWritesTheDefaultsAtClose) {
    auto window = Started();
    EXPECT_FALSE(window->RefEntryEnable());
    EXPECT_EQ(window->RefRegistry().ItsLastID, 0);
    ASSERT_EQ(window->RefRegistry().ItsHumanPlayerArrey.size(), 1u);
    EXPECT_EQ(window->RefRegistry().ItsHumanPlayerArrey[0]->RefName(), "権兵衛");
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_TRUE(window->Close());
    EXPECT_EQ(ReadFile(File()), "000\t0\t0\r1\t0\t権兵衛\t0\r");
    auto item = FolderItem::At(File());
    EXPECT_EQ(item->MacType(), "PREF");
    EXPECT_EQ(item->MacCreator(), "Nupo");
}

TEST_F(RegistryWindow, AFileIsReadAtStartAndWrittenOnlyWhenSomethingChanged) {
    const std::string text = "0\t1\t3\r1\t0\tBoss\t0\r1\t3\tTaro\t1\r2\t3\t-1\t0\t4\t2\t1\r";
    Place("00" + text);
    auto window = Started();
    EXPECT_TRUE(window->RefEntryEnable());
    EXPECT_EQ(window->RefRegistry().SarchRecord(3, -1, 0), 0);
    // The file is written over with something else; an unchanged registry leaves it alone.
    Place("00changed elsewhere");
    window->SavePrefs();
    EXPECT_EQ(ReadFile(File()), "00changed elsewhere");

    Place("00" + text);
    auto counted = Started();
    EXPECT_EQ(counted->RefPlayerCount(), 1) << "the set is built at the next menu pass";
    ASSERT_TRUE(counted->MakePlayerSet());
    EXPECT_EQ(counted->RefPlayerName(0), "Boss");
    counted->GameStart();
    counted->GameEnd(0);
    ASSERT_TRUE(counted->Close());
    EXPECT_EQ(ReadFile(File()), "00" + text + "2\t0\t0\t0\t1\t0\t0\r");
}

TEST_F(RegistryWindow, ShortRecordsAreNotRead) {
    struct Case {
        std::string record;
        bool enabled;
    };
    for (const Case& c : {Case{"0\t1\t5", false}, Case{"0\t1\t0\r", true}, Case{"", false}}) {
        Place("00" + c.record);
        auto window = Started();
        EXPECT_EQ(window->controlsSetUp, 1) << "the controls follow what was read, or not read";
        EXPECT_EQ(window->RefEntryEnable(), c.enabled) << c.record;
        EXPECT_EQ(window->RefRegistry().ItsLastID, 0);
    }
}

TEST_F(RegistryWindow, WithoutAFileNameOrAFourByteCreatorNothingIsReadOrWritten) {
    Place("000\t1\t4\r");
    for (const auto& [name, creator] : {std::pair<std::string, std::string>{"", "Nupo"},
                                        {RecordsName, "Nup"},
                                        {RecordsName, "Nupo!"}}) {
        auto window = Started(name, creator);
        EXPECT_FALSE(window->RefEntryEnable());
        EXPECT_EQ(window->controlsSetUp, 0);
        window->GameStart();
        ASSERT_TRUE(window->Close());
        EXPECT_EQ(ReadFile(File()), "000\t1\t4\r");
    }
}

TEST_F(RegistryWindow, GameStartHidesTheWindow) {
    TestWindow window;
    window.Show();
    window.GameStart();
    EXPECT_FALSE(window.Visible());
    EXPECT_TRUE(window.RefGameBusy());
}

// A file that is the store's but whose data are not in its form: before it is written over it is
// kept under a name that says so, with a word on standard error.
TEST_F(RegistryWindow, AnUnreadableFileIsKeptAsideBeforeItIsWrittenOver) {
    struct Case {
        std::string bytes;
    };
    for (const Case& c : {Case{"garbage\t1\r"}, Case{std::string("\0\0\0", 3)}, Case{"0"}}) {
        Place(c.bytes);
        std::filesystem::remove(File(RecordsName + ".damaged"));
        auto window = Started();
        EXPECT_FALSE(window->RefEntryEnable());
        testing::internal::CaptureStderr();
        ASSERT_TRUE(window->Close());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadFile(File(RecordsName + ".damaged")), c.bytes);
        EXPECT_EQ(ReadFile(File()), "000\t0\t0\r1\t0\t権兵衛\t0\r");
        EXPECT_NE(said.find(RecordsName + ".damaged"), std::string::npos) << said;
    }
}

// A file in the store's form whose lines the registry cannot take in: the save at the end would
// not write them back, so the file is kept aside first. Records of players who do not exist are
// dropped without a copy, and so are empty lines.
TEST_F(RegistryWindow, AFileWithLinesTheRegistrySkippedIsKeptAsideBeforeItIsWrittenOver) {
    std::string random(64 * 1024, '\0');
    std::uint32_t seed = 12345;
    for (char& byte : random) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    std::string noTabs;
    while (noTabs.size() < 2500 * 1024)
        noTabs += "a line without any field separator in it\n";
    std::string crBetweenText;
    for (int i = 0; i < 1000; ++i)
        crBetweenText += "\r\rword\r";

    struct Case {
        const char* what;
        std::string record;
        bool kept;
    };
    const Case cases[] = {
        {"64 KB of random bytes", random, true},
        {"2.5 MB of lines without a TAB", noTabs, true},
        {"text between bare CRs", crBetweenText, true},
        {"a good header, then a line of another kind", "0\t1\t0\r9\tX\r", true},
        {"a player line of a negative id", "0\t1\t0\r1\t-2\tX\t1\r", true},
        {"a short record that is not a line end", "0\t1\t5", true},
        {"nothing but bare CRs", std::string(5000, '\r'), false},
        {"a good file with a record of a player who does not exist",
         "0\t1\t1\r1\t0\tBoss\t0\r1\t1\tTaro\t1\r2\t1\t-1\t0\t4\t2\t1\r2\t9\t1\t0\t1\t1\t1\r",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {".damaged", ".damaged-2"})
            std::filesystem::remove(File(RecordsName + name));
        Place("00" + c.record);
        auto window = Started();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(window->Close());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadFile(File()), "00" + window->RefRegistry().MakeRecordsText());
        if (c.kept) {
            EXPECT_EQ(ReadFile(File(RecordsName + ".damaged")), "00" + c.record);
            EXPECT_NE(said.find(RecordsName + ".damaged"), std::string::npos) << said;
        } else {
            EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged")));
            EXPECT_EQ(said, "");
        }
    }
}

TEST_F(RegistryWindow, AnEarlierDamagedFileIsKeptToo) {
    testing::internal::CaptureStderr();
    Place("first damage");
    Started()->Close();
    Place("second damage");
    Started()->Close();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(File(RecordsName + ".damaged")), "first damage");
    EXPECT_EQ(ReadFile(File(RecordsName + ".damaged-2")), "second damage");
}

// A records file that cannot be written, or not even read, is told on standard error in one line
// that names the file and the reason, and stays as it was. One that cannot be read is told at
// start with where this run's records are kept instead; they are saved there.
TEST_F(RegistryWindow, RecordsThatCannotBeReadOrWrittenAreTold) {
    struct Case {
        const char* what;
        std::filesystem::perms mode;
        const char* told;
        const char* keptIn; // the file that holds this run's records after Close; "" none
    };
    const Case cases[] = {
        {"read-only", std::filesystem::perms::owner_read,
         "\" could not be written (Permission denied); it is left as it was", ""},
        {"unreadable", std::filesystem::perms::none,
         "\" could not be read (Permission denied); this run's records are kept in \"",
         "ヌポランの記録_1"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Prefs());
        std::filesystem::create_directories(Prefs());
        Place("000\t1\t0\r");
        testutil::RunWherePermissionsBind(Prefs().parent_path(), [&] {
            std::filesystem::permissions(File(), c.mode);
            bool closed = false;
            const std::string said =
                testutil::StandardErrorOf([&] { closed = Started()->Close(); });
            ASSERT_TRUE(closed) << c.what;
            std::filesystem::permissions(File(), std::filesystem::perms::owner_all);
            const std::string told = "ヌポラン: the records file \"" + File().string() + c.told;
            EXPECT_NE(said.find(told), std::string::npos) << c.what << ": " << said;
            EXPECT_EQ(said.find("ヌポラン:"), said.rfind("ヌポラン:")) << c.what << ": one line";
            EXPECT_EQ(ReadFile(File()), "000\t1\t0\r") << c.what;
            EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged"))) << c.what;
            if (*c.keptIn) {
                EXPECT_NE(said.find(File(c.keptIn).string()), std::string::npos) << said;
                EXPECT_EQ(ReadFile(File(c.keptIn)), "000\t0\t0\r1\t0\t権兵衛\t0\r") << c.what;
            }
        });
    }
}

TEST_F(RegistryWindow, AReadableFileIsNeverMovedAside) {
    Place("00");
    auto window = Started();
    window->DefineMacPlayer("Mac");
    ASSERT_TRUE(window->Close());
    EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged")));
    EXPECT_EQ(ReadFile(File()), "000\t0\t0\r1\t0\t権兵衛\t0\r");
}

// A records file with lines the registry skipped, whose replacement fails (its new contents
// vanish from the hidden folder before the exchange, as another machine's game might remove
// them): the file stays under its name, as it was, a copy of it stays beside it, and standard
// error says both.
TEST_F(RegistryWindow, ADamagedFileStaysUnderItsNameWhenTheSaveFails) {
    const std::string damaged = "000\t1\t0\r9\tX\r";
    Place(damaged);
    const auto tempItems = Prefs() / platform::TemporaryItemsFolderName;
    auto window = Started();
    FolderItem::SetWriteSeam([&](const FolderItem& file) {
        if (file.Path().parent_path() == tempItems) std::filesystem::remove(file.Path());
    });
    bool closed = false;
    const std::string said = testutil::StandardErrorOf([&] { closed = window->Close(); });
    FolderItem::SetWriteSeam(nullptr);
    ASSERT_TRUE(closed);
    EXPECT_EQ(ReadFile(File()), damaged);
    EXPECT_EQ(ReadFile(File(RecordsName + ".damaged")), damaged);
    EXPECT_NE(said.find("held lines that could not be read; a copy of it is kept as \"" +
                        File(RecordsName + ".damaged").string() + "\".\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("could not be written (No such file or directory: its new contents were "
                        "removed from"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("it is left as it was"), std::string::npos) << said;
}

// Where no copy of a damaged file can be made (here the folder is read-only, so the file would
// be written in place), the file is not written over: what the registry could not read stays.
TEST_F(RegistryWindow, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
    const std::string damaged = "000\t1\t0\r9\tX\r";
    Place(damaged);
    testutil::RunWherePermissionsBind(Prefs().parent_path(), [&] {
        std::filesystem::permissions(Prefs(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
        bool closed = false;
        const std::string said = testutil::StandardErrorOf([&] { closed = Started()->Close(); });
        std::filesystem::permissions(Prefs(), std::filesystem::perms::owner_all);
        ASSERT_TRUE(closed);
        EXPECT_EQ(ReadFile(File()), damaged);
        EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged")));
        EXPECT_EQ(said, "ヌポラン: the records file \"" + File().string() +
                            "\" held lines that could not be read and could not be kept aside; "
                            "it is left as it is and this run's records are not saved.\n");
    });
}

// A damaged records file that the user made read-only is not replaced either: it is left as it
// is, without a copy, and that is said once.
TEST_F(RegistryWindow, AReadOnlyDamagedFileIsLeftAsItIs) {
    const std::string damaged = "000\t1\t0\r9\tX\r";
    Place(damaged);
    testutil::RunWherePermissionsBind(Prefs().parent_path(), [&] {
        std::filesystem::permissions(File(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
        bool closed = false;
        const std::string said = testutil::StandardErrorOf([&] { closed = Started()->Close(); });
        ASSERT_TRUE(closed);
        EXPECT_EQ(ReadFile(File()), damaged);
        EXPECT_EQ(std::filesystem::status(File()).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                      std::filesystem::perms::others_read);
        EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged")));
        EXPECT_EQ(said, "ヌポラン: the records file \"" + File().string() +
                            "\" held lines that could not be read and is read-only; it is left "
                            "as it is and this run's records are not saved.\n");
    });
}

// A records file that a save in place left half written (it stopped at a file size limit here,
// as on a full disk) is not read as good at the next start: it is kept aside as a damaged file
// is, and told.
TEST_F(RegistryWindow, ARecordsFileLeftHalfWrittenIsKeptAsideAndTold) {
    std::string players = "000\t1\t0\r1\t0\t権兵衛\t0\r";
    for (int id = 1; id <= 300; ++id)
        players += "1\t" + std::to_string(id) + "\tplayer " + std::to_string(id) + "\t1\r";
    Place(players);
    WriteFile(Prefs() / platform::TemporaryItemsFolderName, "a file where the folder would be");
    {
        ApplPreferences store(RecordsName, "Nupo");
        store.Restore();
        store.SetData(std::string(players.size(), 'n'));
        const auto saved = testutil::WithFileSizeLimit(1024, [&] { return store.Save(); });
        ASSERT_FALSE(saved);
    }
    const std::string torn = ReadFile(File());
    ASSERT_EQ(torn.substr(0, 1024), "00" + std::string(1022, 'n'));

    std::string said = testutil::StandardErrorOf([&] {
        auto window = Started();
        EXPECT_EQ(window->RefRegistry().MakeRecordsText(), "0\t0\t0\r1\t0\t権兵衛\t0\r");
        ASSERT_TRUE(window->Close());
    });
    EXPECT_EQ(ReadFile(File(RecordsName + ".damaged")), torn);
    EXPECT_EQ(ReadFile(File()), "000\t0\t0\r1\t0\t権兵衛\t0\r");
    EXPECT_NE(said.find("was left half written by a save that stopped; it is not read."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("was left half written; a copy of it is kept as \"" +
                        File(RecordsName + ".damaged").string() + "\" and a new one is written."),
              std::string::npos)
        << said;
}

// A records file written in place by a game stopped after the last byte, before the mark of a
// half-written file went, is whole: the next start reads it and sets nothing aside.
TEST_F(RegistryWindow, ARecordsFileWhoseWriteInPlaceFinishedIsRead) {
    const std::string records = "0\t1\t2\r1\t0\t権兵衛\t0\r1\t2\tTaro\t1\r";
    Place("000\t1\t0\r1\t0\t権兵衛\t0\r");
    WriteFile(Prefs() / platform::TemporaryItemsFolderName, "a file where the folder would be");
    ASSERT_TRUE(testutil::StoppedAfterTheLastByte([&] {
        ApplPreferences store(RecordsName, "Nupo");
        store.Restore();
        store.SetData(records);
        store.Save();
    }));
    ASSERT_TRUE(testutil::WritingMark(File())) << "stopped while the file was marked";
    ASSERT_TRUE(FolderItem::At(File())->MacType()) << "the file is still the store's";

    std::unique_ptr<TestWindow> window;
    const std::string said = testutil::StandardErrorOf([&] {
        window = Started();
        ASSERT_TRUE(window->MakePlayerSet());
        window->GameStart();
        window->GameEnd(0);
        ASSERT_TRUE(window->Close());
    });
    EXPECT_EQ(said, "");
    EXPECT_NE(window->RefRegistry().MakeRecordsText().find("\tTaro\t"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged")));
    EXPECT_EQ(ReadFile(File()), "00" + window->RefRegistry().MakeRecordsText());
}

// A records file copied without its extended attributes (cp, rsync without -X, tar) and then
// damaged is no file the game can tell for its own: it keeps this run's records under the next
// name, and says so at every start in one line that names both files.
TEST_F(RegistryWindow, ADamagedRecordsFileWithoutCodesIsTold) {
    std::string random(16 * 1024, '\0');
    std::uint32_t seed = 77;
    for (char& byte : random) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    random[0] = '\x7f';
    WriteFile(File(), random);
    const std::string told = "ヌポラン: the records file \"" + File().string() +
                             "\" has no type and creator and is not in the records file's "
                             "form, so it is passed over and left as it is; this run's records "
                             "are kept in \"" +
                             File(RecordsName + "_1").string() + "\" instead.\n";
    for (int start = 0; start < 2; ++start) {
        std::unique_ptr<TestWindow> window;
        const std::string said = testutil::StandardErrorOf([&] {
            window = Started();
            ASSERT_TRUE(window->Close());
        });
        EXPECT_EQ(said, told) << "start " << start;
        EXPECT_EQ(ReadFile(File()), random);
        EXPECT_EQ(ReadFile(File(RecordsName + "_1")), "000\t0\t0\r1\t0\t権兵衛\t0\r");
    }
    // A copy without codes that is whole is the game's own, read without a word.
    std::filesystem::remove(File(RecordsName + "_1"));
    WriteFile(File(), "000\t1\t0\r1\t0\t権兵衛\t0\r1\t1\tTaro\t1\r");
    std::unique_ptr<TestWindow> window;
    const std::string said = testutil::StandardErrorOf([&] { window = Started(); });
    EXPECT_EQ(said, "");
    EXPECT_TRUE(window->RefEntryEnable());
}

// A damaged records file whose copy aside cannot be finished (here a file size limit stops it
// part way, as a full disk would) is left as it is, every byte of it, and so is nothing of the
// unfinished copy; this run's records are not saved, and that is said.
TEST_F(RegistryWindow, ADamagedFileWhoseCopyCannotBeFinishedIsLeftWhole) {
    std::string damaged = "000\t1\t0\r";
    while (damaged.size() < 64 * 1024)
        damaged += "9\ta line of a kind the registry does not know\r";
    Place(damaged);
    auto window = Started();
    std::string said;
    bool closed = false;
    testutil::WithFileSizeLimit(
        4096, [&] { said = testutil::StandardErrorOf([&] { closed = window->Close(); }); });
    ASSERT_TRUE(closed);
    EXPECT_EQ(ReadFile(File()), damaged);
    EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged")));
    EXPECT_EQ(said, "ヌポラン: the records file \"" + File().string() +
                        "\" held lines that could not be read and could not be kept aside; it "
                        "is left as it is and this run's records are not saved.\n");
}

// A damaged records file that is removed while the game runs leaves nothing to keep aside: this
// run's records are saved as if there had been none, without a word.
TEST_F(RegistryWindow, ADamagedFileRemovedWhileTheGameRunsDoesNotStopTheSave) {
    Place("000\t1\t0\r9\tX\r");
    auto window = Started();
    ASSERT_TRUE(window->MakePlayerSet());
    window->GameStart();
    window->GameEnd(0);
    std::filesystem::remove(File());
    bool closed = false;
    const std::string said = testutil::StandardErrorOf([&] { closed = window->Close(); });
    ASSERT_TRUE(closed);
    EXPECT_EQ(said, "");
    EXPECT_EQ(ReadFile(File()), "00" + window->RefRegistry().MakeRecordsText());
    EXPECT_FALSE(std::filesystem::exists(File(RecordsName + ".damaged")));
}

// A folder, a pipe or a link to a device in the records file's place holds no records: the game
// keeps them in the next name and says so at start, in one line, as for an unreadable file.
TEST_F(RegistryWindow, WhatIsNoRegularFileInTheRecordsPlaceIsTold) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"a pipe", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a link to a device",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Prefs());
        std::filesystem::create_directories(Prefs());
        c.make(File());
        std::unique_ptr<TestWindow> window;
        const std::string said = testutil::StandardErrorOf([&] { window = Started(); });
        EXPECT_NE(
            said.find("ヌポラン: the records file \"" + File().string() + "\" could not be read ("),
            std::string::npos)
            << c.what << ": " << said;
        EXPECT_NE(said.find("this run's records are kept in \"" +
                            File(RecordsName + "_1").string() + "\" instead.\n"),
                  std::string::npos)
            << c.what << ": " << said;
        EXPECT_EQ(said.find("ヌポラン:"), said.rfind("ヌポラン:")) << c.what << ": one line";
        ASSERT_TRUE(window->Close());
        EXPECT_EQ(ReadFile(File(RecordsName + "_1")), "000\t0\t0\r1\t0\t権兵衛\t0\r") << c.what;
    }
}

} // namespace
