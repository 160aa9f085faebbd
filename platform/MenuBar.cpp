#include "platform/MenuBar.h"

#include "platform/Application.h"
#include "platform/Window.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// A key with a command modifier held, not the press of a modifier key itself.
bool IsShortcutCandidate(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    }
}

// Runs the enabling pass before the toolkit matches a key against the items' shortcuts: the
// toolkit first asks the focused widget and then its parents up to the window whether one wants
// the key itself (ShortcutOverride), and only then looks the key up among the shortcuts, where
// disabled items do not match. The pass runs once, when the question reaches the window; a widget
// that keeps the key stops the question before it, and then no shortcut is looked up either.
class ShortcutWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (IsShortcutCandidate(*key)) MenuBar::ForceEnablingPass();
        }
        return QObject::eventFilter(watched, event);
    }
};

void WatchShortcuts() {
    static QPointer<QObject> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (watcher || !app) return;
    watcher = new ShortcutWatcher(app);
    app->installEventFilter(watcher);
}

int& PassDepth() {
    static int depth = 0;
    return depth;
}

} // namespace

MenuBar::MenuBar() { WatchShortcuts(); }

MenuBar::~MenuBar() {
    for (const auto& widget : widgets_) {
        if (widget) widget->clear();
    }
}

void MenuBar::ForceEnablingPass() {
    if (PassDepth() >= 2) return;
    ++PassDepth();
    // The bars stay alive through the pass, whatever the handlers do.
    std::vector<std::shared_ptr<MenuBar>> bars;
    if (Application* app = Application::Current(); app && app->GetMenuBar()) {
        bars.push_back(app->GetMenuBar());
    }
    Window* front = Window::Frontmost();
    if (front && front->GetMenuBar() &&
        std::find(bars.begin(), bars.end(), front->GetMenuBar()) == bars.end()) {
        bars.push_back(front->GetMenuBar());
    }
    for (const auto& bar : bars) {
        MenuBar* root = bar.get();
        bar->ForEach([root](MenuItem& item) {
            if (&item != root) item.SetEnabled(item.AutoEnable());
        });
    }
    if (front) front->Event_EnableMenuItems();
    --PassDepth();
}

void MenuBar::ShowIn(QMenuBar* widget) {
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), nullptr), widgets_.end());
    widgets_.emplace_back(widget);
    for (int i = 0; i < Count(); ++i) widget->addAction(Item(i)->Action());
}

void MenuBar::ShowChild(MenuItem& child) {
    // A title always opens a menu, even before its first item.
    child.EnsureSubmenu();
    for (const auto& widget : widgets_) {
        if (widget) widget->addAction(child.Action());
    }
}

void MenuBar::HideChild(MenuItem& child) {
    for (const auto& widget : widgets_) {
        if (widget) widget->removeAction(child.Action());
    }
}

} // namespace platform
