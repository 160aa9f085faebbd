#include "platform/MenuItem.h"

#include "platform/Application.h"
#include "platform/MenuBar.h"
#include "platform/ProgramFault.h"
#include "platform/Window.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <QTimer>

namespace platform {

namespace {

MenuItem::PopupSeam& CurrentPopupSeam() {
    static MenuItem::PopupSeam seam;
    return seam;
}

// Items taken out of their menus, kept until no command is running and the toolkit no longer
// holds their actions on its stack.
std::vector<std::shared_ptr<MenuItem>>& RemovedItems() {
    static std::vector<std::shared_ptr<MenuItem>> items;
    return items;
}

// How many commands are being carried out, one inside another.
int& ChoosingDepth() {
    static int depth = 0;
    return depth;
}

void ScheduleFree() {
    static bool routineAdded = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // The last ones go while the toolkit is still there to take their actions down.
    if (!routineAdded) {
        qAddPostRoutine([] {
            ChoosingDepth() = 0;
            MenuItem::FreeRemovedItems();
        });
        routineAdded = true;
    }
    QTimer::singleShot(0, app, [] { MenuItem::FreeRemovedItems(); });
}

// What the person sees: every character as it is, "&" included, and a tab as a space (the
// toolkit would take what follows a tab for a shortcut).
QString ShownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shown;
}

} // namespace

MenuItem::MenuItem() : action_(std::make_unique<QAction>()) {
    action_->setMenuRole(QAction::NoRole);
    action_->setShortcutVisibleInContextMenu(true);
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] {
        // The toolkit flips a checkable action's mark before it reports the choice.
        action_->setChecked(checked_);
        Choose();
    });
}

MenuItem::~MenuItem() {
    for (const auto& item : items_) item->parent_ = nullptr;
}

void MenuItem::SetText(const std::string& text) {
    text_ = text;
    action_->setSeparator(IsSeparator());
    action_->setText(IsSeparator() ? QString() : ShownText(text));
}

void MenuItem::SetKeyboardShortcut(const std::string& shortcut) {
    shortcut_ = shortcut;
    QString keys = QString::fromStdString(shortcut);
    keys.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive);
    action_->setShortcut(QKeySequence::fromString(keys, QKeySequence::PortableText));
    // A shortcut works whichever of the application's windows is active.
    action_->setShortcutContext(Qt::ApplicationShortcut);
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    // Only a checked item is checkable, so that an unchecked one shows no empty box.
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    if (!item || item.get() == this || item->parent_) return;
    item->parent_ = this;
    items_.push_back(item);
    ShowChild(*item);
}

void MenuItem::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    std::shared_ptr<MenuItem> item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    HideChild(*item);
    item->parent_ = nullptr;
    RemovedItems().push_back(std::move(item));
    ScheduleFree();
}

MenuItem* MenuItem::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

MenuItem* MenuItem::Child(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->name_ == name) return item.get();
    }
    return nullptr;
}

MenuItem* MenuItem::FindItem(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->name_ == name) return item.get();
        if (MenuItem* found = item->FindItem(name)) return found;
    }
    return nullptr;
}

MenuItem* MenuItem::FindItem(const std::string& name, int index) const {
    for (const auto& item : items_) {
        if (item->name_ == name && item->index_ == index) return item.get();
        if (MenuItem* found = item->FindItem(name, index)) return found;
    }
    return nullptr;
}

void MenuItem::NoItemNamed(const std::string& name, int index) const {
    const bool there = index < 0 ? FindItem(name) != nullptr : FindItem(name, index) != nullptr;
    ProgramFault("no menu item named \"" + name + "\"" +
                 (index < 0 ? "" : " with the index " + std::to_string(index)) +
                 (there ? " of the class asked for" : ""));
}

bool MenuItem::Choose() {
    if (IsSeparator() || !Enabled()) return false;
    ++ChoosingDepth();
    bool handled = Event_Action();
    if (!handled) {
        if (Window* front = Window::Frontmost()) handled = front->HandleMenuItem(*this);
    }
    if (!handled) {
        if (Application* app = Application::Current()) handled = app->HandleMenuItem(*this);
    }
    --ChoosingDepth();
    return handled;
}

MenuItem* MenuItem::PopUp() {
    if (const PopupSeam& seam = CurrentPopupSeam()) {
        MenuBar::ForceEnablingPass();
        MenuItem* chosen = seam(*this);
        if (chosen) chosen->Choose();
        return chosen;
    }
    if (!menu_) return nullptr;
    // The pass runs as the menu is about to show (see EnsureSubmenu).
    poppingUp_ = true;
    QAction* picked = menu_->exec(QCursor::pos());
    poppingUp_ = false;
    if (!picked) return nullptr;
    MenuItem* chosen = nullptr;
    ForEach([&](MenuItem& item) {
        if (!chosen && item.Action() == picked) chosen = &item;
    });
    return chosen;
}

void MenuItem::SetPopupSeam(PopupSeam seam) { CurrentPopupSeam() = std::move(seam); }

void MenuItem::ForEach(const std::function<void(MenuItem&)>& function) {
    function(*this);
    // A copy: the function may change the submenu.
    const auto items = items_;
    for (const auto& item : items) item->ForEach(function);
}

void MenuItem::FreeRemovedItems() {
    if (ChoosingDepth() > 0) {
        // A command still runs (a modal window's loop brought us here); try again afterwards.
        if (!RemovedItems().empty()) ScheduleFree();
        return;
    }
    // Freeing an item may free others that it held; take them all out first.
    auto items = std::move(RemovedItems());
    RemovedItems().clear();
    items.clear();
}

void MenuItem::ShowChild(MenuItem& child) {
    EnsureSubmenu();
    menu_->addAction(child.Action());
}

void MenuItem::HideChild(MenuItem& child) {
    if (menu_) menu_->removeAction(child.Action());
}

void MenuItem::EnsureSubmenu() {
    if (menu_) return;
    menu_ = std::make_unique<QMenu>();
    action_->setMenu(menu_.get());
    // The menus that open by themselves, the bar's menus and popped-up ones, are brought up to
    // date first; a submenu opens from a menu that already is.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] {
        if (poppingUp_ || (parent_ && parent_->IsMenuBar())) MenuBar::ForceEnablingPass();
    });
}

} // namespace platform
