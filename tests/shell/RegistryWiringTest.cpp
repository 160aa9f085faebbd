// The registry in the running game: the start-up players on the board, the side menus that a
// click on the board's panel pops up, swapping the sides, a person's game against "Mac" counted
// into its record and shown on the badges, and the records file across two runs.
#include "AppRig.h"

#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "platform/TextField.h"
#include "registry/GamePlayerEntryMenu.h"

#include <functional>

#include <string>
#include <vector>

using namespace apptest;

namespace {

// Registry on, the main player "Boss"; "Boss" against "Mac" has 2 wins, 1 loss in the standard
// game and 0, 2 and a draw in the staggering game; "Mac" against "Boss" 0, 0, 3 draws.
const std::string kBossGames = "2\t0\t-1\t0\t2\t1\t0\r"
                               "2\t0\t-1\t1\t0\t2\t1\r"
                               "2\t-1\t0\t0\t0\t0\t3\r";
const std::string kBossRecords = "0\t1\t0\r1\t0\tBoss\t0\r" + kBossGames;

class RegistryWiring : public AppRig {
protected:
    std::vector<std::string> Texts(platform::MenuItem& menu) {
        std::vector<std::string> texts;
        for (int i = 0; i < menu.Count(); ++i)
            texts.push_back(menu.Item(i)->Text());
        return texts;
    }
    std::pair<int, int> BoardTypes() {
        return {Board().RefPlayerType(0), Board().RefPlayerType(1)};
    }
};

// The start-up players on the board, in the side menus and on the badges; "交替" is offered
// only while the sides hold different players.
TEST_F(RegistryWiring, StartUpPlayersWithTheRegistryOffAndOn) {
    struct Case {
        std::string players;
        bool registryOn;
        std::pair<int, int> boardTypes; // 1 a person, 0 the computer
        std::string name0, name1;
        int win0, win1, draw; // the pair's record in the standard game
    };
    const Case cases[] = {
        {"01", false, {1, 0}, "人間", "Mac", 0, 0, 0},
        {"10", false, {0, 1}, "Mac", "人間", 0, 0, 0},
        {"00", false, {1, 1}, "人間", "人間", 0, 0, 0},
        {"11", false, {0, 0}, "Mac", "Mac", 0, 0, 0},
        {"01", true, {1, 0}, "Boss", "Mac", 2, 1, 0},
        {"10", true, {0, 1}, "Mac", "Boss", 0, 0, 3},
        {"00", true, {1, 1}, "Boss", "Boss", 0, 0, 0},
        {"11", true, {0, 0}, "Mac", "Mac", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string what = c.players + (c.registryOn ? " on" : " off");
        const bool mirror = c.name0 == c.name1;
        WriteSettings(c.players + "01");
        if (c.registryOn)
            WriteRecords(kBossRecords);
        else
            std::filesystem::remove(config / kRecordsFile);
        Start();
        Tick();
        EXPECT_EQ(BoardTypes(), c.boardTypes) << what;
        EXPECT_EQ(Entry().CurrentPlayerName(0), c.name0) << what;
        EXPECT_EQ(Entry().CurrentPlayerName(1), c.name1) << what;
        EXPECT_EQ(Entry().IsMirrorPlayer(), mirror) << what;
        platform::MenuBar::ForceEnablingPass();
        EXPECT_EQ(Window().GameMenuTurnX().Enabled(), !mirror) << what;
        EXPECT_EQ(Texts(Window().GameMenuTurn0()),
                  (std::vector<std::string>{c.registryOn ? "Boss" : "人間", "Mac"}))
            << what;
        EXPECT_EQ(Window().GameMenuTurn1().Count(), 2) << what;
        EXPECT_EQ(Entry().CurrentPlayerWin(0), c.win0) << what;
        EXPECT_EQ(Entry().CurrentPlayerWin(1), c.win1) << what;
        EXPECT_EQ(Entry().CurrentPlayerDraw(), c.draw) << what;
        // No other side has wins, whatever the pair's record holds.
        EXPECT_EQ(Entry().CurrentPlayerWin(2), 0) << what;
        EXPECT_EQ(Entry().CurrentPlayerWin(-1), 0) << what;
        if (c.registryOn) {
            EXPECT_TRUE(ShowsRecord(Board(), c.name0, c.name1, c.win0, c.win1, c.draw)) << what;
        } else {
            EXPECT_FALSE(ShowsBadges(Board())) << what;
        }
        Quit();
    }
}

// "対戦設定..." shows the hidden player-entry window; its "閉じる" hides it again.
TEST_F(RegistryWiring, TheGameMenuShowsThePlayerEntryWindow) {
    Start();
    ASSERT_FALSE(Registry().Visible());
    ASSERT_TRUE(Choose(Window().GameMenuPlayerEntry()));
    EXPECT_TRUE(Registry().Visible());
    EXPECT_FALSE(Registry().IsClosed());
    Registry().CloseButton_Action();
    EXPECT_FALSE(Registry().Visible());
    ASSERT_TRUE(Choose(Window().GameMenuPlayerEntry()));
    EXPECT_TRUE(Registry().Visible());
}

// What is changed in the player-entry window shows on the badges once the main window is active
// again, and not before: a renamed player, and the registry switched off (while the side menus,
// not yet rebuilt, still count under the old switch).
TEST_F(RegistryWiring, ActivationBringsTheBadgesUpToDate) {
    struct Case {
        std::string what;
        std::function<void(GamePlayerEntryWindow&)> edit;
        bool badges;
        std::string name0;
    };
    const Case cases[] = {
        {"renamed",
         [](GamePlayerEntryWindow& window) {
             window.PlayerEntryBox()->SetListIndex(0);
             window.EntryNameField()->SetText("Chief");
             window.UpdateNameButton_Action();
         },
         true, "Chief"},
        {"switched off",
         [](GamePlayerEntryWindow& window) { window.EntryEnableCheck()->SetValue(false); }, false,
         ""},
    };
    for (const Case& c : cases) {
        WriteSettings("0101");
        WriteRecords(kBossRecords);
        Start();
        Tick();
        ASSERT_TRUE(ShowsRecord(Board(), "Boss", "Mac", 2, 1, 0)) << c.what;
        ASSERT_TRUE(Choose(Window().GameMenuPlayerEntry()));
        c.edit(Registry());
        Tick();
        EXPECT_TRUE(ShowsRecord(Board(), "Boss", "Mac", 2, 1, 0)) << c.what << ": before";
        Window().DeliverActivate();
        Tick();
        if (c.badges) {
            EXPECT_TRUE(ShowsRecord(Board(), c.name0, "Mac", 2, 1, 0)) << c.what;
        } else {
            EXPECT_FALSE(ShowsBadges(Board())) << c.what;
        }
        Quit();
    }
}

// The record list names the game types the main window defines, in their order.
TEST_F(RegistryWiring, TheRecordListNamesTheTwoGameTypes) {
    WriteRecords(kBossRecords);
    Start();
    platform::ListBox& records = *Registry().GameRecordBox();
    Registry().PlayerEntryBox()->SetListIndex(0);
    ASSERT_EQ(records.ListCount(), 3);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < records.ListCount(); ++row) {
        rows.emplace_back();
        for (int column = 1; column < 7; ++column) rows.back().push_back(records.Cell(row, column));
    }
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"Mac", "標準", "先＿", "2", "1", "0"},
                                                           {"Mac", "標準", "＿後", "0", "0", "3"},
                                                           {"Mac", "千鳥足", "先＿", "0", "2", "1"}}));
}

// Starting in the staggering game shows that game's record at once.
TEST_F(RegistryWiring, TheStaggeringGamesRecordShowsFromTheStart) {
    WriteSettings("0111");
    WriteRecords(kBossRecords);
    Start();
    Tick();
    EXPECT_TRUE(ShowsRecord(Board(), "Boss", "Mac", 0, 2, 1));
    // The game type command switches the record with the game.
    ASSERT_TRUE(Choose(Window().GameMenuType()));
    Tick();
    EXPECT_TRUE(ShowsRecord(Board(), "Boss", "Mac", 2, 1, 0));
}

TEST_F(RegistryWiring, SwappingTheSidesSwapsPlayerTypesAndRecord) {
    WriteSettings("0101");
    WriteRecords(kBossRecords);
    Start();
    ASSERT_TRUE(Choose(Window().GameMenuTurnX()));
    Tick();
    EXPECT_EQ(BoardTypes(), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(Entry().CurrentPlayerName(0), "Mac");
    EXPECT_TRUE(ShowsRecord(Board(), "Mac", "Boss", 0, 0, 3));
    platform::MenuBar::ForceEnablingPass();
    EXPECT_EQ(Window().GameMenuTurn0().Text(), "先手：赤（Mac）");
    ASSERT_EQ(Window().GameMenuTurn0().Count(), 2);
    EXPECT_TRUE(Window().GameMenuTurn0().Item(1)->Checked());
    EXPECT_FALSE(Window().GameMenuTurn0().Item(0)->Checked());
}

// Another person for a side that had a person changes no player type: the finished game's result
// stays on the board, and only the badges take the new pair.
TEST_F(RegistryWiring, AnotherPersonForASideKeepsTheResultOnTheBoard) {
    WriteSettings("0101");
    WriteRecords("0\t1\t2\r1\t0\tBoss\t0\r1\t2\tHana\t1\r" + kBossGames);
    Start();
    ASSERT_EQ(Texts(Window().GameMenuTurn0()), (std::vector<std::string>{"Boss", "Hana", "Mac"}));
    Click(StartX, StartY);
    ASSERT_TRUE(Board().RefActive());
    ASSERT_GE(PlayOut(), 0) << "the game did not end";
    const int result = Board().RefGame().GameResult;
    ASSERT_NE(result, board::NoResult);
    std::vector<bool> reports;
    const auto changed = Entry().PlayerChanged;
    Entry().PlayerChanged = [&](bool kind) {
        reports.push_back(kind);
        changed(kind);
    };
    ASSERT_TRUE(Choose(*Window().GameMenuTurn0().Item(1)));
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(Entry().CurrentPlayerName(0), "Hana");
    EXPECT_EQ(BoardTypes(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(Board().RefGame().GameResult, result);
    Tick();
    EXPECT_TRUE(ShowsRecord(Board(), "Hana", "Mac", 0, 0, 0));
}

// Closing the main window with its close box closes the hidden player-entry window, which writes
// the records file, and the application, which writes the settings.
TEST_F(RegistryWiring, ClosingTheMainWindowWritesTheRecordsAndTheSettings) {
    WriteSettings("0101");
    WriteRecords(kBossRecords);
    Start();
    class MainWindow& window = Window();
    GamePlayerEntryWindow& registry = Registry();
    registry.NewEntryButton_Action();
    ASSERT_TRUE(Choose(window.GameMenuType()));
    window.DeliverCloseRequest();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_TRUE(registry.IsClosed());
    EXPECT_TRUE(app->IsQuitting());
    app->Close();
    app.reset();
    EXPECT_EQ(Records(), "000\t1\t1\r1\t0\tBoss\t0\r1\t1\t1\t3\r" + kBossGames);
    EXPECT_EQ(SettingsFile(), "000111");
}

// A click on a side's half of the idle panel pops that side's menu up, and the player chosen
// there plays that side.
TEST_F(RegistryWiring, APanelClickPopsUpTheSideMenuAndTheChoiceTakesEffect) {
    WriteSettings("0101");
    Start();
    person = [](platform::MenuItem& menu) { return menu.Item(0); };
    Click(PanelX[1], PanelY);
    ASSERT_EQ(poppedUp.size(), 1u);
    EXPECT_EQ(poppedUp[0], &Window().GameMenuTurn1());
    EXPECT_EQ(BoardTypes(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(Entry().CurrentPlayerName(1), "人間");

    person = [](platform::MenuItem& menu) { return menu.Item(1); };
    Click(PanelX[0], PanelY);
    ASSERT_EQ(poppedUp.size(), 2u);
    EXPECT_EQ(poppedUp[1], &Window().GameMenuTurn0());
    EXPECT_EQ(BoardTypes(), (std::pair<int, int>{0, 1}));
}

// During a game the side menus offer nothing, and a choice that reaches the registry anyway is
// ignored; nor does a panel click pop a menu up.
TEST_F(RegistryWiring, AChoiceDuringAGameIsIgnored) {
    WriteSettings("0101");
    Start();
    Click(StartX, StartY);
    ASSERT_TRUE(Board().RefActive());
    ASSERT_TRUE(Entry().IsGameBusy());
    platform::MenuBar::ForceEnablingPass();
    ASSERT_EQ(Window().GameMenuTurn0().Count(), 2);
    platform::MenuItem& mac = *Window().GameMenuTurn0().Item(1);
    EXPECT_FALSE(mac.Enabled());
    EXPECT_FALSE(mac.Choose());
    EXPECT_TRUE(mac.Event_Action());
    EXPECT_EQ(Entry().CurrentPlayerName(0), "人間");
    EXPECT_EQ(Board().RefPlayerType(0), 1);
    EXPECT_FALSE(Window().GameMenuTurnX().Enabled());
    Click(PanelX[0], PanelY);
    EXPECT_TRUE(poppedUp.empty());
}

// A person against "Mac", played with clicks on the wheel and the choice picture: the game counts
// into the pair's record of the game type played, the badges show it, the records file keeps it
// at quit, and the next start reads it back.
TEST_F(RegistryWiring, APersonsGameIsCountedShownSavedAndReadBack) {
    struct Case {
        std::string settings;
        int type;
        int win0, win1, draw; // the record before the game
    };
    const Case cases[] = {{"0101", 0, 2, 1, 0}, {"0111", 1, 0, 2, 1}};
    for (const Case& c : cases) {
        WriteSettings(c.settings);
        WriteRecords(kBossRecords);
        Start();
        Click(StartX, StartY);
        ASSERT_TRUE(Board().RefActive()) << c.type;
        ASSERT_GE(PlayOut(1 + c.type), 0) << "the game did not end";
        const int result = Board().RefGame().GameResult;
        const int win0 = c.win0 + (result == 0 ? 1 : 0);
        const int win1 = c.win1 + (result == 1 ? 1 : 0);
        const int draw = c.draw + (result == -1 ? 1 : 0);
        EXPECT_FALSE(Entry().IsGameBusy());
        EXPECT_EQ(Entry().CurrentPlayerWin(0), win0) << c.type;
        EXPECT_EQ(Entry().CurrentPlayerWin(1), win1) << c.type;
        EXPECT_EQ(Entry().CurrentPlayerDraw(), draw) << c.type;
        Tick();
        EXPECT_TRUE(ShowsRecord(Board(), "Boss", "Mac", win0, win1, draw)) << c.type;
        // The menu offers the idle commands again.
        platform::MenuBar::ForceEnablingPass();
        EXPECT_TRUE(Window().GameMenuStart().Enabled());
        Quit();

        const std::string line = "2\t0\t-1\t" + std::to_string(c.type) + "\t" +
                                 std::to_string(win0) + "\t" + std::to_string(win1) + "\t" +
                                 std::to_string(draw) + "\r";
        EXPECT_NE(Records().find(line), std::string::npos) << Records();
        EXPECT_EQ(Records().size(), ("00" + kBossRecords).size()) << Records();

        Start();
        Tick();
        EXPECT_EQ(Entry().CurrentPlayerWin(0), win0) << c.type;
        EXPECT_EQ(Entry().CurrentPlayerDraw(), draw) << c.type;
        EXPECT_TRUE(ShowsRecord(Board(), "Boss", "Mac", win0, win1, draw)) << c.type;
        Quit();
    }
}

// With the registry off a game counts nowhere, and no badges show.
TEST_F(RegistryWiring, WithTheRegistryOffNothingIsCounted) {
    WriteSettings("1101");
    Start();
    Click(StartX, StartY);
    ASSERT_GE(PlayOut(), 0);
    Tick();
    EXPECT_FALSE(ShowsBadges(Board()));
    Quit();
    EXPECT_EQ(Records(), "000\t0\t0\r1\t0\t権兵衛\t0\r");
}

// A rebuild of the side menus inside the main window's enabling pass forces a pass nested in it,
// which sets the new items' marks; nothing rebuilds twice, and an unchanged registry's passes
// keep the items.
TEST_F(RegistryWiring, TheNestedEnablingPassDoesNotLoop) {
    WriteSettings("0101");
    Start();
    Registry().DefineMacPlayer("Mac\rDeep");
    platform::MenuBar::ForceEnablingPass();
    platform::MenuItem& menu1 = Window().GameMenuTurn1();
    EXPECT_EQ(Texts(Window().GameMenuTurn0()), (std::vector<std::string>{"人間", "Mac", "Deep"}));
    EXPECT_EQ(Texts(menu1), (std::vector<std::string>{"人間", "Mac", "Deep"}));
    std::vector<platform::MenuItem*> items;
    for (int i = 0; i < menu1.Count(); ++i)
        items.push_back(menu1.Item(i));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[1]->Checked());
    EXPECT_FALSE(items[1]->Enabled());
    EXPECT_TRUE(items[2]->Enabled());
    platform::MenuBar::ForceEnablingPass();
    for (int i = 0; i < menu1.Count(); ++i)
        EXPECT_EQ(menu1.Item(i), items[i]);
    ASSERT_TRUE(items[2]->Choose());
    EXPECT_EQ(Entry().CurrentPlayerName(1), "Deep");
    EXPECT_EQ(Board().RefPlayerType(1), 0);
}

} // namespace
