// The platform's menus: items found by name, texts shown as they are, check marks under the
// program's control, the order in which a command is answered, the enabling pass and when it
// runs, removing items while they may be in use, pop-ups through the seam, and a window's bar.
#include "platform/Application.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/QuitMenuItem.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::Application;
using platform::MenuBar;
using platform::MenuItem;
using platform::Window;

namespace {

std::shared_ptr<MenuItem> NewItem(const std::string& name, const std::string& text,
                                  bool autoEnable = false, int index = -1) {
    auto item = std::make_shared<MenuItem>();
    item->SetName(name);
    item->SetAutoEnable(autoEnable);
    if (index >= 0) item->SetIndex(index);
    item->SetText(text);
    return item;
}

// An item with an action of its own, which handles the command when told to.
class OwnItem : public MenuItem {
public:
    std::function<bool()> OnAction;
    bool Event_Action() override { return OnAction ? OnAction() : false; }
};

// A window whose enabling handler the test supplies.
class TestWindow : public Window {
public:
    std::function<void()> OnEnable;
    int Passes = 0;
    void Event_EnableMenuItems() override {
        ++Passes;
        if (OnEnable) OnEnable();
    }
};

// A bar with a title "T" holding "A", a separator, "B" (Ctrl+B, auto-enabled), a holder "H"
// with the family "F" 0..2, and a second title "U" holding "C".
class Menus : public ::testing::Test {
protected:
    Application app;
    std::shared_ptr<MenuBar> bar = std::make_shared<MenuBar>();

    void SetUp() override {
        bar->Append(NewItem("T", "Title", true));
        MenuItem& title = *bar->Child("T");
        title.Append(NewItem("A", "Alpha"));
        title.Append(NewItem("Sep", "-", true));
        auto b = NewItem("B", "Beta", true);
        b->SetKeyboardShortcut("Cmd+B");
        title.Append(b);
        title.Append(NewItem("H", "Holder", true));
        for (int i = 0; i < 3; ++i) {
            title.Child("H")->Append(NewItem("F", "F" + std::to_string(i), false, i));
        }
        bar->Append(NewItem("U", "Other", true));
        bar->Child("U")->Append(NewItem("C", "Gamma"));
        app.SetMenuBar(bar);
    }
    void TearDown() override { MenuItem::SetPopupSeam({}); }

    MenuItem& Find(const std::string& name) { return *bar->FindItem(name); }
};

TEST_F(Menus, ItemsAreFoundByNameAndIndexAnywhereInTheBar) {
    EXPECT_EQ(bar->Count(), 2);
    EXPECT_EQ(bar->Item(1)->Name(), "U");
    EXPECT_EQ(bar->Item(2), nullptr);
    EXPECT_EQ(bar->Child("A"), nullptr) << "Child looks at direct children only";
    MenuItem& title = *bar->Child("T");
    EXPECT_EQ(title.Count(), 4);
    EXPECT_EQ(title.Item(2)->Text(), "Beta");
    EXPECT_EQ(bar->FindItem("C")->Text(), "Gamma");
    EXPECT_EQ(bar->FindItem("F")->Index(), 0) << "without an index: the first of the family";
    for (int i = 0; i < 3; ++i) {
        MenuItem* member = bar->FindItem("F", i);
        ASSERT_NE(member, nullptr) << i;
        EXPECT_EQ(member->Text(), "F" + std::to_string(i));
        EXPECT_EQ(member->Parent(), title.Child("H"));
    }
    EXPECT_EQ(bar->FindItem("F", 3), nullptr);
    EXPECT_EQ(bar->FindItem("nothing"), nullptr);
    EXPECT_EQ(bar->FindItem("A", 0), nullptr) << "an item of no family has no index 0";
}

TEST_F(Menus, TextsShowEveryCharacterAndADashIsASeparator) {
    struct Case {
        std::string text;
        QString shown;
    };
    const Case cases[] = {
        {"Tom & Jerry", "Tom && Jerry"},
        {"&Save", "&&Save"},
        {"a\tb", "a b"},
        {"先手：赤（?）", "先手：赤（?）"},
    };
    MenuItem& a = Find("A");
    for (const Case& c : cases) {
        a.SetText(c.text);
        EXPECT_EQ(a.Text(), c.text);
        EXPECT_EQ(a.Action()->text(), c.shown) << c.text;
        EXPECT_FALSE(a.Action()->isSeparator());
    }
    EXPECT_TRUE(Find("Sep").IsSeparator());
    EXPECT_TRUE(Find("Sep").Action()->isSeparator());
    EXPECT_EQ(Find("B").Action()->shortcut(), QKeySequence("Ctrl+B"));
    EXPECT_EQ(Find("B").KeyboardShortcut(), "Cmd+B");
}

// The toolkit flips a checkable action's mark when it is triggered; the item keeps the mark the
// program set, either way.
TEST_F(Menus, ChoosingAnItemLeavesItsCheckMarkAlone) {
    MenuItem& a = Find("A");
    a.SetEnabled(true);
    for (bool checked : {true, false}) {
        a.SetChecked(checked);
        a.Action()->trigger();
        EXPECT_EQ(a.Checked(), checked);
        EXPECT_EQ(a.Action()->isChecked(), checked);
    }
}

TEST_F(Menus, ACommandGoesToTheItemThenTheFrontWindowThenTheApplication) {
    auto own = std::make_shared<OwnItem>();
    own->SetName("O");
    own->SetText("Own");
    bar->Child("U")->Append(own);
    std::vector<std::string> log;
    TestWindow front;
    front.Show();
    TestWindow hidden; // open, but never in front
    app.AddMenuHandler("O", [&] { log.push_back("app"); return true; });
    front.AddMenuHandler("O", [&] { log.push_back("window"); return false; });
    hidden.AddMenuHandler("O", [&] { log.push_back("hidden"); return true; });
    own->OnAction = [&] { log.push_back("item"); return false; };
    ASSERT_EQ(Window::Frontmost(), &front);

    EXPECT_TRUE(own->Choose());
    EXPECT_EQ(log, (std::vector<std::string>{"item", "window", "app"}));

    // The first that handles it ends the round.
    log.clear();
    front.AddMenuHandler("O", [&] { log.push_back("window"); return true; });
    EXPECT_TRUE(own->Choose());
    EXPECT_EQ(log, (std::vector<std::string>{"item", "window"}));
    log.clear();
    own->OnAction = [&] { log.push_back("item"); return true; };
    EXPECT_TRUE(own->Choose());
    EXPECT_EQ(log, (std::vector<std::string>{"item"}));

    // A disabled item or a separator does nothing.
    log.clear();
    own->SetEnabled(false);
    EXPECT_FALSE(own->Choose());
    EXPECT_TRUE(log.empty());
    Find("Sep").SetEnabled(true);
    EXPECT_FALSE(Find("Sep").Choose());
}

// One handler serves the whole family and is told the member's index.
TEST_F(Menus, AFamilyHandlerIsToldTheIndex) {
    TestWindow window;
    window.Show();
    std::vector<int> indices;
    window.AddMenuHandler("F", [&](int index) { indices.push_back(index); return true; });
    for (int i : {2, 0, 1}) {
        Find("F").Parent()->Item(i)->SetEnabled(true);
        EXPECT_TRUE(bar->FindItem("F", i)->Choose());
    }
    EXPECT_EQ(indices, (std::vector<int>{2, 0, 1}));
    MenuItem& c = Find("C");
    c.SetEnabled(true);
    EXPECT_FALSE(c.Choose()) << "no handler for C anywhere";
}

TEST_F(Menus, ThePassDisablesAllThenAutoEnablesThenAsksTheWindowInFront) {
    TestWindow front;
    front.Show();
    std::vector<std::string> seenEnabled;
    front.OnEnable = [&] {
        // Called after the reset: only the auto-enabled items are on when the window is asked.
        bar->ForEach([&](MenuItem& item) {
            if (&item != bar.get() && item.Enabled()) seenEnabled.push_back(item.Name());
        });
        Find("F").SetEnabled(true);
    };
    for (const char* name : {"A", "C"}) Find(name).SetEnabled(true);
    Find("B").SetEnabled(false);
    Find("A").SetChecked(true);
    Find("A").SetText("kept");

    MenuBar::ForceEnablingPass();
    EXPECT_EQ(front.Passes, 1);
    EXPECT_EQ(seenEnabled, (std::vector<std::string>{"T", "Sep", "B", "H", "U"}));
    EXPECT_TRUE(Find("F").Enabled());
    EXPECT_FALSE(Find("A").Enabled());
    EXPECT_FALSE(Find("C").Enabled());
    EXPECT_TRUE(Find("A").Checked()) << "marks keep their values";
    EXPECT_EQ(Find("A").Text(), "kept");

    // A hidden window is never in front; with no window in front only auto-enabled items are on.
    front.Hide();
    MenuBar::ForceEnablingPass();
    EXPECT_EQ(front.Passes, 1);
    EXPECT_FALSE(Find("F").Enabled());
    EXPECT_TRUE(Find("B").Enabled());
}

// A handler that rebuilds a submenu forces a pass from inside the pass: it runs nested, the new
// items take their states from it, and passes forced deeper are dropped, so nothing loops.
TEST_F(Menus, APassForcedInsideAPassRunsOnceNestedAndDoesNotLoop) {
    TestWindow front;
    front.Show();
    bool rebuilt = false;
    int depth = 0;
    int deepest = 0;
    front.OnEnable = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (!rebuilt) {
            rebuilt = true;
            MenuItem& holder = Find("H");
            while (holder.Count() > 0) holder.Remove(holder.Count() - 1);
            for (int i = 0; i < 2; ++i) holder.Append(NewItem("N", "new", false, i));
            EXPECT_TRUE(holder.Item(0)->Enabled()) << "a new item starts enabled";
        }
        // The registry's marks: the current item checked and left as the pass made it.
        if (MenuItem* current = bar->FindItem("N", 0)) current->SetChecked(true);
        if (MenuItem* other = bar->FindItem("N", 1)) other->SetEnabled(true);
        // Every run forces another pass, as a careless handler might.
        MenuBar::ForceEnablingPass();
        --depth;
    };
    MenuBar::ForceEnablingPass();
    EXPECT_EQ(front.Passes, 2);
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(Find("H").Count(), 2);
    EXPECT_FALSE(bar->FindItem("N", 0)->Enabled()) << "the nested pass disabled the new item";
    EXPECT_TRUE(bar->FindItem("N", 0)->Checked());
    EXPECT_TRUE(bar->FindItem("N", 1)->Enabled());
    // The next pass is a fresh one.
    MenuBar::ForceEnablingPass();
    EXPECT_EQ(front.Passes, 4);
}

// An item may take itself out of its menu from its own action: it lives on until the event loop
// is back, and then it goes.
TEST_F(Menus, AnItemRemovedFromItsOwnActionIsFreedLater) {
    auto own = std::make_shared<OwnItem>();
    own->SetName("O");
    own->SetText("Own");
    std::weak_ptr<MenuItem> watch = own;
    MenuItem& title = *bar->Child("U");
    title.Append(own);
    OwnItem* raw = own.get();
    own.reset();
    std::string seen;
    raw->OnAction = [&] {
        title.Remove(1);
        seen = raw->Text(); // still alive here
        return true;
    };
    raw->SetEnabled(true);
    raw->Action()->trigger();
    EXPECT_EQ(seen, "Own");
    EXPECT_EQ(title.Count(), 1);
    EXPECT_FALSE(title.Submenu()->actions().contains(raw->Action()));
    EXPECT_FALSE(watch.expired());
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.expired());
    // Positions outside the submenu are ignored.
    title.Remove(5);
    title.Remove(-1);
    EXPECT_EQ(title.Count(), 1);
}

TEST_F(Menus, APopUpRunsThePassAndTheSeamChoosesInsteadOfAPerson) {
    TestWindow front;
    front.Show();
    front.OnEnable = [&] { Find("F").Parent()->Item(1)->SetEnabled(true); };
    std::vector<int> chosen;
    front.AddMenuHandler("F", [&](int index) { chosen.push_back(index); return true; });
    std::vector<bool> enabledWhenAsked;
    MenuItem::SetPopupSeam([&](MenuItem& menu) -> MenuItem* {
        EXPECT_EQ(menu.Name(), "H");
        for (int i = 0; i < menu.Count(); ++i) enabledWhenAsked.push_back(menu.Item(i)->Enabled());
        return menu.Item(1);
    });
    EXPECT_EQ(Find("H").PopUp(), bar->FindItem("F", 1));
    EXPECT_EQ(enabledWhenAsked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(chosen, std::vector<int>{1});
    MenuItem::SetPopupSeam([](MenuItem&) -> MenuItem* { return nullptr; });
    EXPECT_EQ(Find("H").PopUp(), nullptr);
    EXPECT_EQ(chosen, std::vector<int>{1});
}

// Opening one of the bar's menus runs a pass first.
TEST_F(Menus, OpeningAMenuRunsThePass) {
    TestWindow front;
    front.SetMenuBar(bar);
    front.Show();
    QMenu* menu = bar->Child("T")->Submenu();
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(front.Passes, 1);
    menu->hide();
    // A submenu opened from an open menu adds no pass of its own.
    QMenu* submenu = Find("H").Submenu();
    ASSERT_NE(submenu, nullptr);
    submenu->popup(QPoint(0, 0));
    submenu->hide();
    EXPECT_EQ(front.Passes, 1);
}

// The pass runs before a shortcut is matched: an item that only the window's handler enables
// answers its key, and stays silent when the handler does not enable it.
TEST_F(Menus, AShortcutIsMatchedAfterAPass) {
    TestWindow front;
    front.SetMenuBar(bar);
    front.SetFixedSize(100, 80);
    MenuItem& a = Find("A");
    a.SetKeyboardShortcut("Cmd+T");
    bool offered = true;
    front.OnEnable = [&] { if (offered) Find("A").SetEnabled(true); };
    int chosen = 0;
    front.AddMenuHandler("A", [&] { ++chosen; return true; });
    front.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(front.Widget()));
    a.SetEnabled(false);

    QTest::keyClick(front.Widget(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(front.Passes, 1);
    offered = false;
    QTest::keyClick(front.Widget(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(front.Passes, 2);
    EXPECT_FALSE(a.Enabled());
}

TEST_F(Menus, TheQuitItemQuitsUnlessAHandlerTakesIt) {
    auto quit = std::make_shared<platform::QuitMenuItem>();
    quit->SetName("Q");
    quit->SetText("Quit");
    bar->Child("U")->Append(quit);
    {
        TestWindow window;
        window.Show();
        bool handled = false;
        window.AddMenuHandler("Q", [&] { handled = true; return true; });
        EXPECT_TRUE(quit->Choose());
        EXPECT_TRUE(handled);
        EXPECT_FALSE(app.IsQuitting());
        window.AddMenuHandler("Q", [] { return false; });
        EXPECT_TRUE(quit->Choose());
        EXPECT_TRUE(app.IsQuitting());
        EXPECT_TRUE(window.IsClosed());
    }
}

// The bar shows above the content; the content keeps the window's size, and controls and sizes
// are the content's.
TEST_F(Menus, AWindowsBarSitsAboveItsContent) {
    TestWindow window;
    window.SetFixedSize(384, 384);
    const int plainHeight = window.Widget()->height();
    window.SetMenuBar(bar);
    window.Show();
    auto* menuBar = window.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    const int barHeight = menuBar->height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(plainHeight, 384);
    EXPECT_EQ(window.Width(), 384);
    EXPECT_EQ(window.Height(), 384);
    EXPECT_EQ(window.Widget()->height(), 384 + barHeight);
    EXPECT_EQ(window.ContentWidget()->geometry(), QRect(0, barHeight, 384, 384));
    EXPECT_EQ(menuBar->actions().size(), 2);
    EXPECT_EQ(menuBar->actions().at(0)->text(), "Title");
    // A title appended later shows too.
    bar->Append(NewItem("V", "Late", true));
    EXPECT_EQ(menuBar->actions().size(), 3);
    bar->Remove(2);
    EXPECT_EQ(menuBar->actions().size(), 2);
}

} // namespace
