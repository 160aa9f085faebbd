// The registry window with the records file on disk: the first start, reading and writing at the
// window's open and close, and a file that cannot be read, which must never be lost.
#include "registry/GamePlayerEntryWindow.h"

#include "platform/FolderItem.h"

#include "common/TempFolder.h"
#include "common/StandardError.h"
#include "common/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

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

} // namespace
