#include "platform/QuitMenuItem.h"

#include "platform/Application.h"
#include "platform/Window.h"

#include <QAction>

namespace platform {

QuitMenuItem::QuitMenuItem() { Action()->setMenuRole(QAction::QuitRole); }

bool QuitMenuItem::Event_Action() {
    // A handler attached to the quit item's name has the first word.
    Window* front = Window::Frontmost();
    if (front && front->HandleMenuItem(*this)) return true;
    Application* app = Application::Current();
    if (!app) return false;
    if (!app->HandleMenuItem(*this)) app->Quit();
    return true;
}

} // namespace platform
