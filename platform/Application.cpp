#include "platform/Application.h"

#include "platform/MenuBar.h"
#include "platform/Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace platform {

namespace {

Application*& CurrentApplication() {
    static Application* current = nullptr;
    return current;
}

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The self-pipe: the signal handler writes a byte, the event loop reads it. Made once and kept
// for the whole process; -1 where it could not be made.
int SignalPipe[2] = {-1, -1};
struct sigaction PreviousActions[std::size(EndingSignals)];

// Only write() and errno here: the handler may interrupt anything.
void OnEndingSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (SignalPipe[1] >= 0 && write(SignalPipe[1], &byte, 1) < 0) {
        // The pipe is full: a quit is asked for already.
    }
    errno = saved;
}

void DrainSignalPipe() {
    char bytes[64];
    while (read(SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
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
        HookProcessExit();
        WatchEndingSignals();
        running_ = true;
        code = QCoreApplication::exec();
        running_ = false;
    }
    // The loop may end before its first idle pass; the start-up stretch ends here at the latest.
    busyDepth_ = 0;
    UpdateBusyCursor();
    // An ending signal that comes while Close saves (a second Ctrl+C, impatient for a save that
    // waits on a lock) asks for nothing more: the quit it asks for is under way.
    Close();
    UnwatchEndingSignals();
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

void Application::AtProcessExit(int status, void*) {
    Application* app = CurrentApplication();
    if (!app || !app->running_) return;
    app->running_ = false;
    // The display may be gone: no cursor is set or restored from here on.
    app->autoBusyCursor_ = false;
    app->busyDepth_ = 0;
    app->busyCursorShown_ = false;
    // The same way out as a quit: every window closes first, so that what their Close events
    // keep (the registry window's records file among them) is kept here too, then the
    // application's Close.
    app->Quit();
    app->quitting_ = true;
    app->Close();
    // The static objects are not destroyed: the windows among them would go after the toolkit's
    // own, and their widgets with them. The system takes back what the process holds.
    std::fflush(nullptr);
    _exit(status);
}

void Application::HookProcessExit() {
    static const bool hooked = on_exit(AtProcessExit, nullptr) == 0;
    (void)hooked;
}

void Application::WatchEndingSignals() {
    if (SignalPipe[0] < 0 && pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        SignalPipe[0] = SignalPipe[1] = -1;
        return;
    }
    DrainSignalPipe(); // a signal that came after an earlier loop ended asks nothing of this one
    signalNotifier_ = std::make_unique<QSocketNotifier>(SignalPipe[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, [this] {
        DrainSignalPipe();
        Quit();
    });
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        sigaction(EndingSignals[i], &action, &PreviousActions[i]);
}

void Application::UnwatchEndingSignals() {
    if (!signalNotifier_) return;
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        sigaction(EndingSignals[i], &PreviousActions[i], nullptr);
    signalNotifier_.reset();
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
