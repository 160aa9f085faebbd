#include "platform/Application.h"

#include "platform/MenuBar.h"
#include "platform/Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>

namespace platform {

namespace {

Application*& CurrentApplication() {
    static Application* current = nullptr;
    return current;
}

} // namespace

Application::Application()
    : context_(std::make_unique<QObject>()), previous_(CurrentApplication()) {
    CurrentApplication() = this;
    // The framework, not the toolkit, decides when the last window has gone (hidden ones count).
    if (qGuiApp) QGuiApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    busyDepth_ = 0;
    UpdateBusyCursor();
    // Objects made in a nest end in the reverse order; the one before becomes current again.
    if (CurrentApplication() == this) CurrentApplication() = previous_;
}

Application* Application::Current() {
    return CurrentApplication();
}

void Application::SetAutoQuit(bool on) { autoQuit_ = on; }

void Application::SetAutoBusyCursor(bool on) {
    autoBusyCursor_ = on;
    UpdateBusyCursor();
}

void Application::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
    menuHandlers_.Add(name, std::move(handler));
}

void Application::AddMenuHandler(const std::string& name, std::function<bool(int index)> handler) {
    menuHandlers_.Add(name, std::move(handler));
}

void Application::Open() {
    if (opened_) return;
    opened_ = true;
    BeginBusy();
    Event_Open();
    EndBusy();
}

int Application::Run() {
    // Busy from here until the loop has handled what start-up left for it.
    BeginBusy();
    Open();
    int code = 0;
    if (!quitRequested_ && QCoreApplication::instance()) {
        // The toolkit instance may have come after this object.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, context_.get(), [this] { EndBusy(); });
        running_ = true;
        code = QCoreApplication::exec();
        running_ = false;
    }
    // The loop may end before its first idle pass; the start-up stretch ends here at the latest.
    busyDepth_ = 0;
    UpdateBusyCursor();
    Close();
    return code;
}

void Application::Quit() {
    if (quitting_) return;
    quitting_ = true;
    // Every open window closes, hidden ones too; one that refuses keeps the application running.
    while (Window* window = Window::WindowAt(0)) {
        if (!window->Close(true)) {
            quitting_ = false;
            return;
        }
    }
    quitRequested_ = true;
    if (running_) QCoreApplication::exit(0);
}

void Application::Close() {
    if (!opened_ || closed_) return;
    closed_ = true;
    BeginBusy();
    Event_Close();
    EndBusy();
}

void Application::BeginBusy() {
    ++busyDepth_;
    UpdateBusyCursor();
}

void Application::EndBusy() {
    if (busyDepth_ > 0) --busyDepth_;
    UpdateBusyCursor();
}

void Application::UpdateBusyCursor() {
    const bool wanted = autoBusyCursor_ && busyDepth_ > 0 && qGuiApp;
    if (wanted == busyCursorShown_) return;
    if (wanted) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (qGuiApp) {
        QGuiApplication::restoreOverrideCursor();
    }
    busyCursorShown_ = wanted;
}

} // namespace platform
