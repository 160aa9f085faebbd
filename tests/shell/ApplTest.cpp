#include "shell/Appl.h"

#include "platform/Application.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"
#include "support/ApplPreferences.h"
#include "support/SoundPlayer.h"

#include "common/TempFolder.h"
#include "common/ScopedConfigHome.h"
#include "common/StandardError.h"
#include "common/Unprivileged.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path SettingsFile() {
    const platform::FolderItemPtr folder = platform::PreferencesFolder();
    return folder ? folder->Path() / "ヌポランの設定" : std::filesystem::path();
}

// Every test starts as a first start: no settings file.
class ApplTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(SettingsFile().empty());
        std::filesystem::remove(SettingsFile());
    }
    void TearDown() override { std::filesystem::remove(SettingsFile()); }
};

} // namespace

TEST_F(ApplTest, AppIsTheApplicationObjectForItsWholeLife) {
    Appl app;
    EXPECT_EQ(&App(), &app);
    app.Open();
    EXPECT_EQ(&App(), &app);
    app.Close();
    EXPECT_EQ(&App(), &app);
}

TEST_F(ApplTest, OpenMakesBothServicesAndRestoresTheSettings) {
    testutil::WriteFile(SettingsFile(), "000110");
    Appl app;
    EXPECT_FALSE(app.ItsPrefs);
    EXPECT_FALSE(app.ItsSoundPlayer);

    app.Open();
    ASSERT_TRUE(app.ItsPrefs);
    ASSERT_TRUE(app.ItsSoundPlayer);
    EXPECT_EQ(app.ItsPrefs->GetData(), "0110");
    EXPECT_TRUE(app.ItsSoundPlayer->RefEnable());
    EXPECT_EQ(app.ItsSoundPlayer->RefVolume(), 0);
    EXPECT_TRUE(app.AutoQuit());
    EXPECT_TRUE(app.AutoBusyCursor());
    EXPECT_FALSE(app.IsBusyCursorShown());
}

// Close writes the settings file exactly when the record differs from the one Open read.
TEST_F(ApplTest, CloseWritesTheSettingsOnlyWhenTheyChanged) {
    struct Case {
        const char* what;
        const char* fileBefore; // nullptr: no file (first start)
        const char* setTo;      // nullptr: the record is left alone
        const char* fileAfter;  // nullptr: still no file
    };
    const Case cases[] = {
        {"first start, defaults filled in", nullptr, "0101", "000101"},
        {"first start, nothing set", nullptr, nullptr, nullptr},
        {"unchanged record", "000110", nullptr, "00XXXX"},
        {"same record set again", "000110", "0110", "00XXXX"},
        {"one setting changed", "000110", "1110", "001110"},
        {"record too short to read", "00", "0101", "000101"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(SettingsFile());
        if (c.fileBefore) testutil::WriteFile(SettingsFile(), c.fileBefore);
        {
            Appl app;
            app.Open();
            if (c.setTo) app.ItsPrefs->SetData(c.setTo);
            // A file that Close must leave alone is changed behind the store's back, so that
            // a write would show.
            if (c.fileBefore && std::string(c.fileAfter) == "00XXXX") {
                testutil::WriteFile(SettingsFile(), "00XXXX");
            }
            app.Close();
        }
        if (c.fileAfter) {
            EXPECT_EQ(testutil::ReadFile(SettingsFile()), c.fileAfter) << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << c.what;
        }
    }
}

// The whole run as start-up drives it: Open, the loop (where the main window fills in the
// defaults of a first start), the quit, Close; the next run reads what this one wrote.
TEST_F(ApplTest, FirstRunWritesTheDefaultsAndTheNextRunReadsThem) {
    {
        Appl app;
        QTimer::singleShot(0, [] {
            App().ItsPrefs->DefaultData("0101");
            App().Quit();
        });
        app.Run();
    }
    EXPECT_EQ(testutil::ReadFile(SettingsFile()), "000101");
    // The codes that tell the game's own settings file from a stranger's of the same name.
    const platform::FolderItemPtr written = platform::FolderItem::At(SettingsFile());
    EXPECT_EQ(written->MacType(), "PREF");
    EXPECT_EQ(written->MacCreator(), "Nupo");

    Appl next;
    next.Open();
    EXPECT_EQ(next.ItsPrefs->GetData(), "0101");
}

// A settings file that cannot be written, or not even read, is told on standard error in one
// line that names the file and the reason; the file stays as it was. One that cannot be read is
// told at start with where this run's settings are kept instead, and they are saved there.
TEST(ApplFilesTest, SettingsThatCannotBeReadOrWrittenAreTold) {
    struct Case {
        const char* what;
        std::filesystem::perms mode;
        const char* told;
        const char* keptIn; // the file that holds the changed settings after Close; "" none
    };
    const Case cases[] = {
        {"read-only", std::filesystem::perms::owner_read,
         "\" could not be written (Permission denied); it is left as it was", ""},
        {"unreadable", std::filesystem::perms::none,
         "\" could not be read (Permission denied); this run's settings are kept in \"",
         "ヌポランの設定_1"},
    };
    testutil::TempFolder temp;
    const std::filesystem::path config = temp / "config";
    const testutil::ScopedConfigHome home(config);
    const std::filesystem::path settings = config / "ヌポランの設定";
    for (const Case& c : cases) {
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config);
        testutil::WriteFile(settings, "000110");
        testutil::RunWherePermissionsBind(temp.Path(), [&] {
            std::filesystem::permissions(settings, c.mode);
            const std::string said = testutil::StandardErrorOf([] {
                Appl app;
                app.Open();
                app.ItsPrefs->SetData("1111");
                app.Close();
            });
            std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
            const std::string told = "ヌポラン: the settings file \"" + settings.string() + c.told;
            EXPECT_NE(said.find(told), std::string::npos) << c.what << ": " << said;
            EXPECT_EQ(said.find("ヌポラン:"), said.rfind("ヌポラン:")) << c.what << ": one line";
            EXPECT_EQ(testutil::ReadFile(settings), "000110") << c.what;
            if (*c.keptIn) {
                EXPECT_NE(said.find((config / c.keptIn).string()), std::string::npos) << said;
                EXPECT_EQ(testutil::ReadFile(config / c.keptIn), "001111") << c.what;
            }
        });
    }
}

// Reaching for the application object before start-up has made it is a fault of the program:
// it ends with a report rather than running on with nothing.
TEST(ApplDeathTest, AppWithoutTheApplicationObjectEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(App(), "application object");
    platform::Application notTheGame;
    EXPECT_DEATH(App(), "application object");
}
