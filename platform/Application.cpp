#include "platform/Application.h"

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
    // The toolkit quits on the last window by default; the framework waits to be asked.
    SetAutoQuit(false);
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

void Application::SetAutoQuit(bool on) {
    autoQuit_ = on;
    if (qGuiApp) QGuiApplication::setQuitOnLastWindowClosed(on);
}

void Application::SetAutoBusyCursor(bool on) {
    autoBusyCursor_ = on;
    UpdateBusyCursor();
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
        // The toolkit instance may have come after this object; it learns the setting now.
        SetAutoQuit(autoQuit_);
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
