// A menu bar: its items are the titles of its menus, and each menu's items are appended to its
// title. The application has one (Application::SetMenuBar) and a window shows one above its
// content (Window::SetMenuBar); both may name the same bar.
//
// The menu-enabling pass runs before one of the bar's menus opens, before a pop-up menu opens,
// before a keyboard shortcut is matched and whenever the program forces one: every item of the
// application's bar and of the front window's bar is disabled, the items whose AutoEnable is set
// are enabled again, and the EnableMenuItems event of the window in front (the frontmost visible
// window; with none, nothing more) enables the rest. Check marks and texts keep their values.
#pragma once

#include <QPointer>

#include <vector>

#include "platform/MenuItem.h"

class QMenuBar;

namespace platform {

class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;

    // Runs a menu-enabling pass now. A pass forced from inside a pass (an EnableMenuItems that
    // rebuilds a menu and forces one) runs nested, so the new items take their states; one forced
    // from inside that nested pass is dropped, so passes that force passes cannot loop.
    static void ForceEnablingPass();

    // For the platform: shows the bar's menus in a window's toolkit bar.
    void ShowIn(QMenuBar* widget);

protected:
    void ShowChild(MenuItem& child) override;
    void HideChild(MenuItem& child) override;
    bool IsMenuBar() const override { return true; }

private:
    std::vector<QPointer<QMenuBar>> widgets_;
};

} // namespace platform
