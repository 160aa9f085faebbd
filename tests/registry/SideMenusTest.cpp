// The side menus and the registry's front object: the start-up players, one item per player of
// the set after every rebuild, the check marks and enabled states, choices and swaps with what
// they report, and the enabling pass that a rebuild forces while a window with the menus is in
// front.
#include "registry/GamePlayerEntryInterface.h"
#include "registry/GamePlayerEntryMenu.h"
#include "registry/GamePlayerEntryWindow.h"

#include "platform/MenuBar.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::MenuItem;

// Registry on: the main player "Boss", the registered players 1 (present, "常"), 2 (absent) and
// 3 (present, with an empty name).
const std::string kThreeRegistered =
    "0\t1\t3\r1\t0\tBoss\t0\r1\t1\tTaro\t1\r1\t2\tJiro\t3\r1\t3\t\t1\r";

// A window with the menu bar that holds the two side menus, in front like the main window: each
// enabling pass runs the registry's EnableMenus through the front object.
class FrontWindow : public platform::Window {
public:
    GamePlayerEntryInterface* Entry = nullptr;
    int Passes = 0;
    int Depth = 0;
    int DeepestPass = 0;
    // The side-0 items that each pass's EnableMenu left, pass by pass.
    std::vector<std::vector<MenuItem*>> ItemsAfterPass;
    MenuItem* Menu0 = nullptr;

    void Event_EnableMenuItems() override {
        ++Passes;
        ++Depth;
        DeepestPass = std::max(DeepestPass, Depth);
        if (Entry) Entry->EnableMenu();
        std::vector<MenuItem*> items;
        for (int i = 0; Menu0 && i < Menu0->Count(); ++i)
            items.push_back(Menu0->Item(i));
        ItemsAfterPass.push_back(items);
        --Depth;
    }
};

class SideMenus : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", (temp_.Path() / "config").c_str(), 1);
        std::filesystem::create_directories(temp_.Path() / "config");
        bar->Append(std::make_shared<MenuItem>());
        bar->Item(0)->Append(std::make_shared<MenuItem>());
        bar->Item(0)->Append(std::make_shared<MenuItem>());
        menu0 = bar->Item(0)->Item(0);
        menu1 = bar->Item(0)->Item(1);
        front.SetMenuBar(bar);
        front.Menu0 = menu0;
        front.Entry = &entry;
        front.Show();
        entry.PlayerChanged = [this](bool changed) { reports.push_back(changed); };
    }
    void TearDown() override {
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // The registry made as the main window makes it: computer players, game types, the records
    // file (when given), then the side menus with the start-up types.
    void Make(int startType0, int startType1, const std::string& macNames = "Mac",
              const std::optional<std::string>& records = std::nullopt) {
        if (records)
            testutil::WriteFile(temp_.Path() / "config" / "ヌポランの記録", "00" + *records);
        entry.Created = [=, this](GamePlayerEntryWindow& window) {
            window.DefineMacPlayer(macNames);
            window.DefineGameType("標準\r千鳥足");
            if (records) window.SetupData("ヌポランの記録", "Nupo");
            window.SetupMenus(*menu0, *menu1, startType0, startType1);
        };
        entry.MakeWindow();
        reports.clear();
    }
    GamePlayerEntryWindow& Window() { return *entry.ItsGamePlayerEntryWindow; }

    // The texts of a side menu's items, after checking that each is that side's player item of
    // its position.
    std::vector<std::string> Texts(int side) {
        MenuItem* menu = side == 0 ? menu0 : menu1;
        std::vector<std::string> texts;
        for (int i = 0; i < menu->Count(); ++i) {
            auto* item = dynamic_cast<GamePlayerEntryMenu*>(menu->Item(i));
            EXPECT_NE(item, nullptr);
            if (!item) continue;
            EXPECT_EQ(item->Name(), side == 0 ? "GamePlayerEntryMenu0" : "GamePlayerEntryMenu1");
            EXPECT_EQ(item->Index(), i);
            EXPECT_EQ(item->RefTurn(), side);
            EXPECT_FALSE(item->AutoEnable());
            texts.push_back(item->Text());
        }
        return texts;
    }
    // Per item of a side menu: "v" checked, "+" enabled, "-" disabled.
    std::string Marks(int side) {
        MenuItem* menu = side == 0 ? menu0 : menu1;
        std::string marks;
        for (int i = 0; i < menu->Count(); ++i)
            marks += menu->Item(i)->Checked() ? "v" : menu->Item(i)->Enabled() ? "+" : "-";
        return marks;
    }
    std::pair<int, int> Current() {
        return {Window().RefCurrentPlayerIndex(0), Window().RefCurrentPlayerIndex(1)};
    }

    std::shared_ptr<platform::MenuBar> bar = std::make_shared<platform::MenuBar>();
    MenuItem* menu0 = nullptr;
    MenuItem* menu1 = nullptr;
    FrontWindow front;
    // Declared after the menus: it goes first, and its window with it.
    GamePlayerEntryInterface entry;
    std::vector<bool> reports;

private:
    testutil::TempFolder temp_;
    std::optional<std::string> oldConfig_;
};

TEST_F(SideMenus, StartUpTypesPickTheHeadOrTheComputerPlayer) {
    struct Case {
        int type0, type1;
        std::string macNames;
        std::pair<int, int> current;
    };
    const Case cases[] = {
        {0, 1, "Mac", {0, 1}},     {1, 0, "Mac", {1, 0}},     {0, 0, "Mac", {0, 0}},
        {1, 1, "Mac", {1, 1}},     {2, 0, "Mac", {0, 0}},     {-1, 9, "Mac", {0, 0}},
        {3, 2, "A\rB\rC", {3, 2}}, {1, 3, "A\rB\rC", {1, 3}},
    };
    for (const Case& c : cases) {
        entry.ItsGamePlayerEntryWindow.reset();
        Make(c.type0, c.type1, c.macNames);
        EXPECT_EQ(Current(), c.current) << c.type0 << c.type1 << " " << c.macNames;
    }
}

TEST_F(SideMenus, StartUpTypesWithTheRegistryOnSkipTheRegisteredPlayers) {
    Make(1, 0, "Mac", kThreeRegistered);
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"Boss", "Taro", " ", "Mac"}));
    EXPECT_EQ(Current(), (std::pair<int, int>{3, 0}));
    EXPECT_EQ(entry.CurrentPlayerName(0), "Mac");
    EXPECT_EQ(entry.CurrentPlayerName(1), "Boss");
}

TEST_F(SideMenus, MakeWindowRaisesCreatedOnceThenPlayerChangedTrue) {
    std::vector<std::string> events;
    entry.Created = [&](GamePlayerEntryWindow& window) {
        events.push_back("created");
        EXPECT_EQ(entry.ItsGamePlayerEntryWindow.get(), &window);
        EXPECT_EQ(window.ItsGamePlayerEntryInterface, &entry);
        window.DefineMacPlayer("Mac");
        window.SetupMenus(*menu0, *menu1, 0, 1);
    };
    entry.PlayerChanged = [&](bool changed) {
        events.push_back(changed ? "changed" : "same");
        // The window is configured by now.
        EXPECT_EQ(entry.CurrentPlayerType(1), 1);
    };
    entry.MakeWindow();
    EXPECT_EQ(events, (std::vector<std::string>{"created", "changed"}));
    EXPECT_FALSE(entry.ItsGamePlayerEntryWindow->Visible());
}

TEST_F(SideMenus, BeforeMakeWindowEveryAnswerIsNeutral) {
    GamePlayerEntryInterface alone;
    std::vector<bool> heard;
    alone.PlayerChanged = [&](bool changed) { heard.push_back(changed); };
    EXPECT_EQ(alone.CurrentPlayerName(0), "?");
    EXPECT_EQ(alone.CurrentPlayerType(1), 0);
    EXPECT_FALSE(alone.IsMirrorPlayer());
    EXPECT_FALSE(alone.IsGameBusy());
    EXPECT_FALSE(alone.IsEntryEnable());
    alone.GameStart();
    alone.GameEnd(0);
    alone.SwapTurns();
    alone.EnableMenu();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(menu0->Count(), 0);
}

// Whatever the submenus held before, a rebuild leaves exactly one item per player of the set.
TEST_F(SideMenus, EveryRebuildLeavesOneItemPerPlayer) {
    for (int i = 0; i < 5; ++i)
        menu0->Append(std::make_shared<MenuItem>());
    Make(0, 1);
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"人間", "Mac"}));
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"人間", "Mac"}));

    Window().DefineMacPlayer("Mac\r\rDeep");
    entry.EnableMenu();
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"人間", "Mac", "Mac-2", "Deep"}));
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"人間", "Mac", "Mac-2", "Deep"}));
    // The sides kept their players.
    EXPECT_EQ(Current(), (std::pair<int, int>{0, 1}));

    Window().DefineMacPlayer("Mac");
    entry.EnableMenu();
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"人間", "Mac"}));
    EXPECT_EQ(Texts(1).size(), 2u);
}

TEST_F(SideMenus, ChoosingAnItemSelectsThatPlayerForItsSide) {
    Make(0, 0, "Mac", kThreeRegistered);
    platform::MenuBar::ForceEnablingPass();
    ASSERT_NE(menu1->Item(3), nullptr);
    ASSERT_TRUE(menu1->Item(3)->Choose());
    EXPECT_EQ(Current(), (std::pair<int, int>{0, 3}));
    EXPECT_EQ(reports, std::vector<bool>{true});
    ASSERT_NE(menu0->Item(2), nullptr);
    ASSERT_TRUE(menu0->Item(2)->Choose());
    EXPECT_EQ(Current(), (std::pair<int, int>{2, 3}));
    EXPECT_EQ(entry.CurrentPlayerName(0), "");
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(SideMenus, WhatAChoiceReports) {
    struct Case {
        int side, index;
        std::vector<bool> reports;
        std::pair<int, int> current;
    };
    // From the main player on side 0 and "Mac" on side 1; the set is Boss, Taro, " ", Mac.
    const Case cases[] = {
        {0, 3, {true}, {3, 3}},  // a person's side takes the computer player
        {0, 1, {false}, {1, 3}}, // another person
        {0, 0, {false}, {0, 3}}, // the same player still reports
        {1, 0, {true}, {0, 0}},  // the computer's side takes a person
        {0, 4, {}, {0, 3}},      // beyond the set
        {1, -1, {}, {0, 3}},
    };
    for (const Case& c : cases) {
        entry.ItsGamePlayerEntryWindow.reset();
        Make(0, 1, "Mac", kThreeRegistered);
        Window().SelectedMenu(c.side, c.index);
        EXPECT_EQ(reports, c.reports) << c.side << " " << c.index;
        EXPECT_EQ(Current(), c.current) << c.side << " " << c.index;
    }
}

TEST_F(SideMenus, NothingChangesDuringAGame) {
    Make(0, 1);
    entry.GameStart();
    Window().SelectedMenu(1, 0);
    entry.SwapTurns();
    EXPECT_EQ(Current(), (std::pair<int, int>{0, 1}));
    EXPECT_TRUE(reports.empty());
    Window().DefineMacPlayer("Mac\rMac2");
    entry.EnableMenu();
    EXPECT_EQ(menu0->Count(), 2) << "no rebuild while a game runs";
    entry.GameEnd(0);
    entry.EnableMenu();
    EXPECT_EQ(menu0->Count(), 3);
}

TEST_F(SideMenus, SwapsAndWhatTheyReport) {
    struct Case {
        int type0, type1;
        std::string records;
        std::vector<bool> reports;
        std::pair<int, int> current;
    };
    const Case cases[] = {
        {0, 1, "", {true}, {1, 0}},               // a person and "Mac" change places
        {1, 1, "", {}, {1, 1}},                   // the same player: nothing at all
        {0, 0, kThreeRegistered, {false}, {0, 1}} // two people: Taro on side 0 goes to side 1
    };
    for (const Case& c : cases) {
        entry.ItsGamePlayerEntryWindow.reset();
        Make(c.type0, c.type1, "Mac",
             c.records.empty() ? std::nullopt : std::optional<std::string>(c.records));
        if (!c.records.empty()) Window().SelectedMenu(0, 1);
        reports.clear();
        EXPECT_EQ(entry.IsMirrorPlayer(), c.type0 == c.type1 && c.records.empty());
        entry.SwapTurns();
        EXPECT_EQ(reports, c.reports) << c.type0 << c.type1;
        EXPECT_EQ(Current(), c.current) << c.type0 << c.type1;
    }
}

// After each pass the current player carries the check mark and is disabled; the others are
// enabled exactly while no game runs.
TEST_F(SideMenus, CheckMarksAndEnabledStates) {
    Make(0, 1, "Mac", kThreeRegistered);
    platform::MenuBar::ForceEnablingPass();
    EXPECT_EQ(Marks(0), "v+++");
    EXPECT_EQ(Marks(1), "+++v");
    entry.GameStart();
    platform::MenuBar::ForceEnablingPass();
    EXPECT_EQ(Marks(0), "v---");
    EXPECT_EQ(Marks(1), "---v");
    entry.GameEnd(1);
    platform::MenuBar::ForceEnablingPass();
    EXPECT_EQ(Marks(0), "v+++");
    Window().SelectedMenu(0, 2);
    EXPECT_EQ(Marks(0), "v+++") << "the marks follow at the next pass";
    platform::MenuBar::ForceEnablingPass();
    EXPECT_EQ(Marks(0), "++v+");
}

// A rebuild inside a pass forces one more pass, nested in it; the nested pass finds nothing left
// to rebuild and sets the marks of the new items, and nothing rebuilds again.
TEST_F(SideMenus, TheNestedEnablingPassDoesNotRebuildAgain) {
    Make(0, 1);
    Window().DefineMacPlayer("Mac\rMac2");
    front.Passes = 0;
    front.DeepestPass = 0;
    front.ItemsAfterPass.clear();
    platform::MenuBar::ForceEnablingPass();
    EXPECT_EQ(front.Passes, 2);
    EXPECT_EQ(front.DeepestPass, 2);
    ASSERT_EQ(front.ItemsAfterPass.size(), 2u);
    EXPECT_EQ(front.ItemsAfterPass[0].size(), 3u);
    EXPECT_EQ(front.ItemsAfterPass[0], front.ItemsAfterPass[1]) << "the outer call rebuilt again";
    EXPECT_EQ(Marks(0), "v++");
    EXPECT_EQ(Marks(1), "+v+");
    // Unchanged, a pass is a single one and keeps the items.
    platform::MenuBar::ForceEnablingPass();
    EXPECT_EQ(front.Passes, 3);
    ASSERT_EQ(front.ItemsAfterPass.size(), 3u);
    EXPECT_EQ(front.ItemsAfterPass[2], front.ItemsAfterPass[1]);
}

// The items lead back to their window only while it exists: it takes them along when it goes.
TEST_F(SideMenus, TheWindowTakesItsItemsAlongWhenItGoes) {
    Make(0, 1);
    ASSERT_EQ(menu0->Count(), 2);
    auto other = std::make_shared<MenuItem>();
    menu1->Append(other);
    entry.ItsGamePlayerEntryWindow.reset();
    EXPECT_EQ(menu0->Count(), 0);
    ASSERT_EQ(menu1->Count(), 1);
    EXPECT_EQ(menu1->Item(0), other.get());
}

// A removed item lives on until the event loop is back (its menu may be open), after a rebuild
// and after the window has gone: chosen then, it reaches no window.
TEST_F(SideMenus, RemovedItemsNoLongerLeadToTheWindow) {
    Make(0, 1);
    ASSERT_EQ(menu0->Count(), 2);
    auto* rebuilt = dynamic_cast<GamePlayerEntryMenu*>(menu0->Item(1));
    ASSERT_NE(rebuilt, nullptr);
    Window().DefineMacPlayer("Mac\rDeep");
    entry.EnableMenu();
    ASSERT_EQ(menu0->Count(), 3);
    ASSERT_NE(menu0->Item(1), rebuilt) << "the rebuild made new items";
    EXPECT_EQ(rebuilt->RefOwner(), nullptr);
    EXPECT_TRUE(rebuilt->Event_Action());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Current(), (std::pair<int, int>{0, 1}));

    auto* left = dynamic_cast<GamePlayerEntryMenu*>(menu1->Item(2));
    ASSERT_NE(left, nullptr);
    entry.ItsGamePlayerEntryWindow.reset();
    ASSERT_EQ(menu1->Count(), 0);
    EXPECT_EQ(left->RefOwner(), nullptr);
    EXPECT_TRUE(left->Event_Action());
    platform::MenuItem::FreeRemovedItems();
}

TEST(PlayerRegistrySideRules, StartPlayerIndexSelectAndSwap) {
    PlayerRegistry registry;
    registry.DefineMacPlayer("A\rB");
    ASSERT_TRUE(registry.MakePlayerSet());
    // The set: "人間", A (-1), B (-2).
    EXPECT_EQ(registry.StartPlayerIndex(0), 0);
    EXPECT_EQ(registry.StartPlayerIndex(1), 1);
    EXPECT_EQ(registry.StartPlayerIndex(2), 2);
    EXPECT_EQ(registry.StartPlayerIndex(3), 0);
    EXPECT_EQ(registry.StartPlayerIndex(-2), 0);

    EXPECT_FALSE(registry.SelectPlayer(2, 1));
    EXPECT_FALSE(registry.SelectPlayer(0, 3));
    EXPECT_TRUE(registry.SelectPlayer(1, 2));
    EXPECT_TRUE(registry.SwapTurns());
    EXPECT_EQ(registry.RefCurrentPlayerIndex(0), 2);
    EXPECT_EQ(registry.RefCurrentPlayerIndex(1), 0);
    EXPECT_TRUE(registry.SelectPlayer(1, 2));
    EXPECT_FALSE(registry.SwapTurns()) << "both on the same player";
    registry.GameStart();
    EXPECT_FALSE(registry.SelectPlayer(1, 0));
    EXPECT_EQ(registry.RefCurrentPlayerIndex(1), 2);
}

} // namespace
