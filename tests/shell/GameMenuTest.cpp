// The game's menu bar in the whole application: its menus and items, and the Game menu's
// commands and enabling, chosen by name as from an open menu and by real key presses on the
// main window. Each test has its own preferences folder and its own bar.
#include "board/GameField.h"
#include "AppFolders.h"
#include "common/TempFolder.h"
#include "platform/ApplicationMenuItem.h"
#include "platform/Clock.h"
#include "platform/MenuBar.h"
#include "platform/QuitMenuItem.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "shell/Appl.h"
#include "shell/MainWindow.h"
#include "shell/Menu.h"
#include "support/ApplPreferences.h"
#include "support/PeriodicTimer.h"
#include "support/SoundPlayer.h"

#include <QAction>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::MenuItem;

using apptest::kSettingsFile;

class GameMenu : public apptest::AppFolders {
protected:
    GameMenu() : AppFolders(1214) {}

    void TearDown() override {
        MenuItem::SetPopupSeam({});
        AppFolders::TearDown();
    }

    static MenuItem& Item(const std::string& name, int index = -1) {
        MenuItem* item = index < 0 ? Menu()->FindItem(name) : Menu()->FindItem(name, index);
        EXPECT_NE(item, nullptr) << name << " " << index;
        return *item;
    }

    // A person opens the menu (which runs the pass) and picks the item; false when it is not
    // offered.
    static bool Pick(const std::string& name, int index = -1) {
        platform::MenuBar::ForceEnablingPass();
        MenuItem& item = Item(name, index);
        if (!item.Enabled()) return false;
        item.Action()->trigger();
        return true;
    }

    static void Key(class MainWindow& window, Qt::Key key) {
        QTest::keyClick(window.Widget(), key, Qt::ControlModifier);
    }

    static void Tick(class MainWindow& window, platform::SettableClock& clock) {
        for (int poll = 0; poll < 5; ++poll) {
            clock.Advance(20'000);
            window.GameHeltz().DeliverAction();
        }
    }

    int Heard(const std::string& file) const {
        int n = 0;
        for (const auto& played : sounds.Played()) n += played.File.filename() == file ? 1 : 0;
        return n;
    }
};

// The four menus in order, the items' texts, shortcuts and kinds, and lookups that reach into
// submenus; the application and the main window share the one bar.
TEST_F(GameMenu, TheBarHoldsTheFourMenus) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    ASSERT_EQ(app.GetMenuBar(), Menu());
    ASSERT_EQ(window.GetMenuBar(), Menu());

    const auto names = [](const MenuItem& menu) {
        std::vector<std::string> found;
        for (int i = 0; i < menu.Count(); ++i) found.push_back(menu.Item(i)->Name());
        return found;
    };
    std::vector<std::string> titles;
    for (int i = 0; i < Menu()->Count(); ++i) titles.push_back(Menu()->Item(i)->Text());
    EXPECT_EQ(titles, (std::vector<std::string>{"ファイル", "編集", "ゲーム", "help"}));
    EXPECT_EQ(names(*Menu()->Item(0)),
              (std::vector<std::string>{"FileClose", "UntitledMenu9", "FileQuit"}));
    EXPECT_EQ(names(*Menu()->Item(1)),
              (std::vector<std::string>{"EditUndo", "UntitledMenu7", "EditCut", "EditCopy",
                                        "EditPaste", "EditClear"}));
    EXPECT_EQ(names(*Menu()->Item(2)),
              (std::vector<std::string>{"GameMenuStart", "UntitledMenu5", "GameMenuType",
                                        "UntitledMenu4", "GameMenuTurn0", "GameMenuTurn1",
                                        "GameMenuTurnX", "GameMenuTurnD", "UntitledMenu3",
                                        "GameMenuPlayerEntry", "UntitledMenu2", "GameMenuSound"}));
    EXPECT_EQ(names(*Menu()->Item(3)), (std::vector<std::string>{"AppleAbout", "HelpApp"}));

    // Every item of the bar, titles, separators and submenu items included, in the order a walk
    // through the menus meets them; the registry's player items, which come and go with the
    // player set, are not the bar's own.
    struct Case {
        std::string name;
        int index;
        std::string text;
        std::string shortcut;
        bool autoEnable;
    };
    const std::vector<Case> cases = {
        {"UntitledMenu8", -1, "ファイル", "", true},
        {"FileClose", -1, "閉じる", "Cmd+W", false},
        {"UntitledMenu9", -1, "-", "", true},
        {"FileQuit", -1, "終了", "Cmd+Q", true},
        {"UntitledMenu6", -1, "編集", "", true},
        {"EditUndo", -1, "取り消し", "Cmd+Z", false},
        {"UntitledMenu7", -1, "-", "", true},
        {"EditCut", -1, "カット", "Cmd+X", false},
        {"EditCopy", -1, "コピー", "Cmd+C", false},
        {"EditPaste", -1, "ペースト", "Cmd+V", false},
        {"EditClear", -1, "消去", "", false},
        {"UntitledMenu1", -1, "ゲーム", "", true},
        {"GameMenuStart", -1, "開始", "Cmd+T", false},
        {"UntitledMenu5", -1, "-", "", true},
        {"GameMenuType", -1, "千鳥足", "", false},
        {"UntitledMenu4", -1, "-", "", true},
        {"GameMenuTurn0", -1, "先手：赤", "", true},
        {"GameMenuTurn1", -1, "後手：青", "", true},
        {"GameMenuTurnX", -1, "交替", "", false},
        {"GameMenuTurnD", -1, "起動時", "", true},
        {"GameMenuPlayerD", 0, "人間が先手", "", false},
        {"GameMenuPlayerD", 1, "Macが先手", "", false},
        {"GameMenuPlayerD", 2, "人間対人間", "", false},
        {"UntitledMenu3", -1, "-", "", true},
        {"GameMenuPlayerEntry", -1, "対戦設定...", "", false},
        {"UntitledMenu2", -1, "-", "", true},
        {"GameMenuSound", -1, "効果音", "", true},
        {"GameMenuSoundVol", 0, "■■■■■■■■■", "", false},
        {"GameMenuSoundVol", 1, "■■■■■■■■", "", false},
        {"GameMenuSoundVol", 2, "■■■■■■■", "", false},
        {"GameMenuSoundVol", 3, "■■■■■■", "", false},
        {"GameMenuSoundVol", 4, "■■■■■", "", false},
        {"GameMenuSoundVol", 5, "■■■■", "", false},
        {"GameMenuSoundVol", 6, "■■■", "", false},
        {"GameMenuSoundVol", 7, "■■", "", false},
        {"GameMenuSoundVol", 8, "■", "", false},
        {"GameMenuSoundVol", 9, "消音", "", false},
        {"UntitledMenu0", -1, "help", "", true},
        {"AppleAbout", -1, "ヌポランについて...", "", true},
        {"HelpApp", -1, "ヌポランの説明...", "", true},
    };
    std::vector<std::pair<std::string, int>> walked;
    for (int i = 0; i < Menu()->Count(); ++i) {
        Menu()->Item(i)->ForEach([&](MenuItem& item) {
            if (item.Name().starts_with("GamePlayerEntryMenu")) return;
            walked.emplace_back(item.Name(), item.Index());
        });
    }
    std::vector<std::pair<std::string, int>> listed;
    for (const Case& c : cases) listed.emplace_back(c.name, c.index);
    EXPECT_EQ(walked, listed) << "the table names every item of the bar, in the bar's order";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.index));
        MenuItem* item = c.index < 0 ? Menu()->FindItem(c.name) : Menu()->FindItem(c.name, c.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Text(), c.text);
        EXPECT_EQ(item->KeyboardShortcut(), c.shortcut);
        EXPECT_EQ(item->AutoEnable(), c.autoEnable);
    }
    EXPECT_EQ(Item("GameMenuPlayerD", 1).Parent()->Text(), "起動時");
    EXPECT_EQ(Item("GameMenuSoundVol", 9).Parent()->Text(), "効果音");
    EXPECT_EQ(Item("GameMenuSoundVol", 9).Parent()->Count(), 10);
    EXPECT_NE(dynamic_cast<platform::QuitMenuItem*>(&Item("FileQuit")), nullptr);
    EXPECT_NE(dynamic_cast<platform::ApplicationMenuItem*>(&Item("AppleAbout")), nullptr);
    // The window's accessors and the global one find the same items.
    EXPECT_EQ(&window.GameMenuSoundVol(9), &Item("GameMenuSoundVol", 9));
    EXPECT_EQ(&window.GameMenuPlayerD(0), &Item("GameMenuPlayerD", 0));
    EXPECT_EQ(FileClose(), &window.FileClose());
    // The board keeps its size below the bar.
    EXPECT_EQ(window.Height(), 384);
    EXPECT_GT(window.Widget()->height(), 384);
    window.Close();
    app.Close();
}

// What each enabling pass offers: idle, while a game runs, and again once the game has ended,
// without anyone opening a menu (the board's start and end force the passes).
TEST_F(GameMenu, ItemStatesFollowTheGame) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    GameField& board = window.TheGameField();
    // The person on side 0 leaves the board's side to the computer, so that the game ends by
    // itself; the menus still see a person against "Mac".
    board.SetPlayerType(0, 0);
    struct State {
        bool enabled;
        bool checked;
    };
    using Table = std::map<std::string, State>;
    const auto look = [&] {
        Table seen;
        for (const char* name : {"GameMenuStart", "GameMenuType", "GameMenuTurnX",
                                 "GameMenuPlayerEntry", "FileClose", "EditUndo", "EditCut",
                                 "EditCopy", "EditPaste", "EditClear", "FileQuit", "HelpApp"}) {
            seen[name] = {Item(name).Enabled(), Item(name).Checked()};
        }
        for (int i = 0; i < 3; ++i) {
            MenuItem& item = Item("GameMenuPlayerD", i);
            seen["PlayerD" + std::to_string(i)] = {item.Enabled(), item.Checked()};
        }
        for (int i = 0; i < 10; ++i) {
            MenuItem& item = Item("GameMenuSoundVol", i);
            seen["Vol" + std::to_string(i)] = {item.Enabled(), item.Checked()};
        }
        return seen;
    };
    const auto expected = [](bool idle) {
        Table table = {
            {"GameMenuStart", {idle, false}},    {"GameMenuType", {idle, false}},
            {"GameMenuTurnX", {idle, false}},    {"GameMenuPlayerEntry", {idle, false}},
            {"FileClose", {false, false}},       {"EditUndo", {false, false}},
            {"EditCut", {false, false}},         {"EditCopy", {false, false}},
            {"EditPaste", {false, false}},       {"EditClear", {false, false}},
            {"FileQuit", {true, false}},         {"HelpApp", {true, false}},
            {"PlayerD0", {true, true}},          {"PlayerD1", {true, false}},
            {"PlayerD2", {true, false}},         {"Vol0", {false, true}},
        };
        for (int i = 1; i < 10; ++i) table["Vol" + std::to_string(i)] = {true, false};
        return table;
    };
    const auto expectStates = [&](const Table& want, const std::string& when) {
        const Table seen = look();
        for (const auto& [name, state] : want) {
            EXPECT_EQ(seen.at(name).enabled, state.enabled) << name << " enabled, " << when;
            EXPECT_EQ(seen.at(name).checked, state.checked) << name << " checked, " << when;
        }
    };

    platform::MenuBar::ForceEnablingPass();
    expectStates(expected(true), "idle");
    EXPECT_EQ(Item("GameMenuTurn0").Text(), "先手：赤（人間）");
    EXPECT_EQ(Item("GameMenuTurn1").Text(), "後手：青（Mac）");

    ASSERT_TRUE(Pick("GameMenuStart"));
    ASSERT_TRUE(board.RefActive());
    expectStates(expected(false), "the game's start");
    EXPECT_EQ(Item("GameMenuTurn0").Text(), "先手：赤（人間）");
    platform::MenuBar::ForceEnablingPass();
    expectStates(expected(false), "during the game");

    for (int ticks = 0; board.RefActive() && ticks < 20000; ++ticks) Tick(window, clock);
    ASSERT_FALSE(board.RefActive());
    expectStates(expected(true), "after the game");
    window.Close();
    app.Close();
}

// Ctrl+T on the main window starts a game; during the game the item is not offered and the key
// starts nothing.
TEST_F(GameMenu, CtrlTStartsAGameAndIsRefusedDuringOne) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.Widget()));
    GameField& board = window.TheGameField();
    int starts = 0;
    auto started = board.GameStarted;
    board.GameStarted = [&] {
        ++starts;
        started();
    };
    Key(window, Qt::Key_T);
    EXPECT_TRUE(board.RefActive());
    EXPECT_EQ(starts, 1);
    for (int i = 0; i < 5; ++i) Tick(window, clock);
    const int phase = board.RefGame().GamePhase;
    ASSERT_TRUE(board.RefActive());

    // The pass before the key withdraws the item, so the key never reaches the command.
    Item("GameMenuStart").SetEnabled(true);
    Key(window, Qt::Key_T);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Item("GameMenuStart").Enabled());
    EXPECT_EQ(board.RefGame().GamePhase, phase);
    window.Close();
    app.Close();
}

// "千鳥足" toggles the game type on the board and in the settings, and its check mark follows.
TEST_F(GameMenu, StaggeringTwiceRestoresTheFirstType) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    ApplPreferences& prefs = *App().ItsPrefs;
    struct Step {
        int type;
        std::string position3;
    };
    for (const Step& step : {Step{1, "1"}, Step{0, "0"}}) {
        ASSERT_TRUE(Pick("GameMenuType"));
        EXPECT_EQ(window.TheGameField().RefGameType(), step.type);
        EXPECT_EQ(prefs.GetPartData(3, 1), step.position3);
        EXPECT_EQ(prefs.GetData(), "01" + step.position3 + "1");
        platform::MenuBar::ForceEnablingPass();
        EXPECT_EQ(Item("GameMenuType").Checked(), step.type == 1);
    }
    window.Close();
    app.Close();
}

// The current volume is checked and not offered; another volume is taken, heard and stored;
// "消音" turns sound off without a sound and stores "0".
TEST_F(GameMenu, VolumeItems) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    SoundPlayer& player = *App().ItsSoundPlayer;
    ApplPreferences& prefs = *App().ItsPrefs;
    EXPECT_FALSE(Pick("GameMenuSoundVol", 0)) << "the current volume is not offered";

    ASSERT_TRUE(Pick("GameMenuSoundVol", 3));
    EXPECT_EQ(player.RefVolume(), 3);
    EXPECT_EQ(prefs.GetPartData(4, 1), "D");
    EXPECT_EQ(Heard("SoundVolSnd.wav"), 1);
    platform::MenuBar::ForceEnablingPass();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Item("GameMenuSoundVol", i).Checked(), i == 3) << i;
        EXPECT_EQ(Item("GameMenuSoundVol", i).Enabled(), i != 3) << i;
    }

    ASSERT_TRUE(Pick("GameMenuSoundVol", 9));
    EXPECT_FALSE(player.RefEnable());
    EXPECT_EQ(prefs.GetPartData(4, 1), "0");
    EXPECT_EQ(Heard("SoundVolSnd.wav"), 1) << "silent";
    platform::MenuBar::ForceEnablingPass();
    EXPECT_TRUE(Item("GameMenuSoundVol", 9).Checked());
    EXPECT_FALSE(Item("GameMenuSoundVol", 9).Enabled());
    EXPECT_TRUE(Item("GameMenuSoundVol", 3).Enabled());
    window.Close();
    app.Close();
}

// The start-up items store the next start's players and move the check mark; the sides of the
// running game stay as they are. A record holding none of the three texts checks none.
TEST_F(GameMenu, StartUpItemsOnlyStoreTheNextStartsPlayers) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    GameField& board = window.TheGameField();
    ApplPreferences& prefs = *App().ItsPrefs;
    const int type0 = board.RefPlayerType(0);
    const int type1 = board.RefPlayerType(1);
    const std::string written[] = {"01", "10", "00"};
    for (int index : {1, 2, 0}) {
        ASSERT_TRUE(Pick("GameMenuPlayerD", index));
        EXPECT_EQ(prefs.GetData(), written[index] + "01") << index;
        platform::MenuBar::ForceEnablingPass();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Item("GameMenuPlayerD", i).Checked(), i == index) << index << " " << i;
            EXPECT_TRUE(Item("GameMenuPlayerD", i).Enabled());
        }
        EXPECT_EQ(board.RefPlayerType(0), type0);
        EXPECT_EQ(board.RefPlayerType(1), type1);
    }
    prefs.SetPartData("11", 1);
    platform::MenuBar::ForceEnablingPass();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Item("GameMenuPlayerD", i).Checked()) << i;
    window.Close();
    app.Close();
}

// A click that asks for a player change pops that side's menu up.
TEST_F(GameMenu, APlayerChangeRequestPopsTheSidesMenuUp) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    std::vector<std::string> popped;
    MenuItem::SetPopupSeam([&](MenuItem& menu) -> MenuItem* {
        popped.push_back(menu.Name());
        return nullptr;
    });
    for (int side : {1, 0, 2, -1}) window.TheGameField().RequestPlayerChange(side);
    EXPECT_EQ(popped, (std::vector<std::string>{"GameMenuTurn1", "GameMenuTurn0"}));
    window.Close();
    app.Close();
}

// Ctrl+Q in the running application closes the window, ends the loop and writes the settings.
TEST_F(GameMenu, CtrlQQuitsAndWritesTheSettings) {
    {
        Appl app;
        app.Open();
        class MainWindow& window = MainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.Widget()));
        ASSERT_TRUE(Pick("GameMenuType"));
        bool quitByKey = false;
        QTimer::singleShot(0, [&] {
            Key(window, Qt::Key_Q);
            quitByKey = app.IsQuitting();
        });
        // A loop that Ctrl+Q fails to end is ended by a second timer, and the test fails. The
        // timer goes with the test: left pending, it would quit an application that is gone.
        QObject rescue;
        QTimer::singleShot(5000, &rescue, [&] { app.Quit(); });
        app.Run();
        EXPECT_TRUE(quitByKey);
        EXPECT_TRUE(window.IsClosed());
        EXPECT_TRUE(app.IsClosed());
        EXPECT_EQ(SettingsFile(), "000111");
    }
}

} // namespace
