/*
 * Builds the game's menu bar from Entry records. Each menu's title is appended first, and its
 * items then go in under that title's name, so a title must exist before any AppendTo names it.
 * Menu() hands out one shared bar through a weak pointer and builds a new one only when nothing
 * holds the last. FileClose looks its item up in the application's bar at each call.
 */
#include "shell/Menu.h"

#include "platform/Application.h"
#include "platform/ApplicationMenuItem.h"
#include "platform/QuitMenuItem.h"

#include <string>

namespace {

using platform::MenuItem;

// An index of -1 leaves the item outside the indexed families. Separators and submenu holders
// are given no shortcut at all.
struct Entry {
    std::string Name;
    bool AutoEnable;
    std::string Text;
    std::string Shortcut;
    int Index = -1;
    bool HasShortcut = true;
};

// Item picks the concrete class (QuitMenuItem, ApplicationMenuItem), while the result is typed as
// a plain MenuItem so that every entry goes through the same Append.
template <typename Item = MenuItem>
std::shared_ptr<MenuItem> Make(const Entry& entry) {
    auto item = std::make_shared<Item>();
    item->SetName(entry.Name);
    item->SetAutoEnable(entry.AutoEnable);
    if (entry.Index >= 0) item->SetIndex(entry.Index);
    item->SetText(entry.Text);
    // An empty Shortcut with HasShortcut left true is still passed on; only separators and holders
    // skip the call.
    if (entry.HasShortcut) item->SetKeyboardShortcut(entry.Shortcut);
    return item;
}

void AppendTitle(class Menu& bar, const std::string& name, const std::string& text) {
    // Titles keep the default HasShortcut, so their empty shortcut is set like any other.
    bar.Append(Make({name, true, text, ""}));
}

// Appends to the title's menu, or to the holder's submenu within it.
void AppendTo(class Menu& bar, const std::string& title, std::shared_ptr<MenuItem> item,
              const std::string& holder = "") {
    // Both lookups need the named item already appended: a holder such as GameMenuTurnD must be in
    // the menu before the loop that fills its submenu.
    MenuItem& menu = bar.ItemNamed(title);
    (holder.empty() ? menu : menu.ItemNamed(holder)).Append(std::move(item));
}

Entry Separator(const std::string& name) { return {name, true, "-", "", -1, false}; }
Entry Holder(const std::string& name, const std::string& text) {
    return {name, true, text, "", -1, false};
}

} // namespace

Menu::Menu() {
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void Menu::Untitled1() {
    const std::string title = "UntitledMenu8";
    AppendTitle(*this, title, "ファイル");
    AppendTo(*this, title, Make({"FileClose", false, "閉じる", "Cmd+W"}));
    AppendTo(*this, title, Make(Separator("UntitledMenu9")));
    AppendTo(*this, title, Make<platform::QuitMenuItem>({"FileQuit", true, "終了", "Cmd+Q"}));
}

void Menu::Untitled2() {
    const std::string title = "UntitledMenu6";
    AppendTitle(*this, title, "編集");
    AppendTo(*this, title, Make({"EditUndo", false, "取り消し", "Cmd+Z"}));
    AppendTo(*this, title, Make(Separator("UntitledMenu7")));
    AppendTo(*this, title, Make({"EditCut", false, "カット", "Cmd+X"}));
    AppendTo(*this, title, Make({"EditCopy", false, "コピー", "Cmd+C"}));
    AppendTo(*this, title, Make({"EditPaste", false, "ペースト", "Cmd+V"}));
    AppendTo(*this, title, Make({"EditClear", false, "消去", ""}));
}

void Menu::Untitled3() {
    const std::string title = "UntitledMenu1";
    AppendTitle(*this, title, "ゲーム");
    AppendTo(*this, title, Make({"GameMenuStart", false, "開始", "Cmd+T"}));
    AppendTo(*this, title, Make(Separator("UntitledMenu5")));
    AppendTo(*this, title, Make({"GameMenuType", false, "千鳥足", ""}));
    AppendTo(*this, title, Make(Separator("UntitledMenu4")));
    AppendTo(*this, title, Make(Holder("GameMenuTurn0", "先手：赤")));
    AppendTo(*this, title, Make(Holder("GameMenuTurn1", "後手：青")));
    AppendTo(*this, title, Make({"GameMenuTurnX", false, "交替", ""}));
    AppendTo(*this, title, Make(Holder("GameMenuTurnD", "起動時")));
    const char* const players[] = {"人間が先手", "Macが先手", "人間対人間"};
    // The three start-up choices become GameMenuPlayerD indices 0, 1 and 2, the index the window's
    // handlers receive.
    for (int i = 0; i < 3; ++i) {
        AppendTo(*this, title, Make({"GameMenuPlayerD", false, players[i], "", i}),
                 "GameMenuTurnD");
    }
    AppendTo(*this, title, Make(Separator("UntitledMenu3")));
    AppendTo(*this, title, Make({"GameMenuPlayerEntry", false, "対戦設定...", ""}));
    AppendTo(*this, title, Make(Separator("UntitledMenu2")));
    AppendTo(*this, title, Make(Holder("GameMenuSound", "効果音")));
    // The loudest step shows nine squares, each softer step one fewer; the last turns sound off.
    for (int i = 0; i < 10; ++i) {
        std::string text;
        // For example, i = 0 gives nine squares and i = 8 gives one; at i = 9 the loop adds
        // nothing and the text becomes "消音". The entry's index is i, so 0 is the loudest.
        for (int n = 0; n < 9 - i; ++n) text += "■";
        if (i == 9) text = "消音";
        AppendTo(*this, title, Make({"GameMenuSoundVol", false, text, "", i}), "GameMenuSound");
    }
}

void Menu::Untitled4() {
    const std::string title = "UntitledMenu0";
    AppendTitle(*this, title, "help");
    AppendTo(*this, title,
             Make<platform::ApplicationMenuItem>({"AppleAbout", true, "ヌポランについて...", ""}));
    AppendTo(*this, title, Make({"HelpApp", true, "ヌポランの説明...", ""}));
}

namespace {

// The application and the windows that show the bar hold it; it goes with the last of them,
// while the toolkit is still there to take its menus down.
std::weak_ptr<class Menu>& Instance() {
    // The weak pointer never keeps the bar alive itself; only the holders of the shared pointers
    // it hands out do.
    static std::weak_ptr<class Menu> bar;
    return bar;
}

} // namespace

std::shared_ptr<class Menu> Menu() {
    std::shared_ptr<class Menu> bar = Instance().lock();
    // Once every holder has dropped the bar, lock yields null and a fresh bar is built and
    // remembered.
    if (!bar) {
        bar = std::make_shared<class Menu>();
        Instance() = bar;
    }
    return bar;
}

platform::MenuItem* FileClose() {
    platform::Application* app = platform::Application::Current();
    // Both checks are needed: a running application may still have no menu bar.
    if (!app || !app->GetMenuBar()) return nullptr;
    return app->GetMenuBar()->FindItem("FileClose");
}
