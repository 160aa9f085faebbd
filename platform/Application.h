// The application object of the framework: one per program, made at start-up and kept to the end.
//
// A program derives its own application class and answers the Open and Close events. Run raises
// Open, runs the event loop until the application quits, then raises Close. With AutoQuit the
// application quits by itself when its last open window closes (hidden windows count as open).
//
// The automatic busy cursor: while the framework does the application's own work outside the
// event loop (from the start of Run until the loop first waits for input, and while Close runs)
// the pointer shows the busy cursor, unless the application has switched that off.
//
// The application's menu bar is the bar whose items every enabling pass sets; handlers attached
// to an item name on the application answer a command that the item itself and the window in
// front leave unhandled.
//
// Ending signals: while the event loop runs, SIGTERM, SIGHUP and SIGINT (Ctrl+C in the terminal
// that started the program) quit the application as Quit does; SIGQUIT keeps its core dump.
// Where the toolkit ends the process itself from inside the loop (it calls exit() when it has
// lost the display), the application still ends as Quit ends it, without the display: every
// window closes, then the application's Close runs, before the process ends.
//
// The object made last is the application object (Current) until it is destroyed. It does not
// own the toolkit's application instance; the program makes that first.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/MenuHandlers.h"
#include "platform/ResourceFile.h"

class QObject;
class QSocketNotifier;

namespace platform {

class MenuBar;
class MenuItem;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object, or nullptr while none exists.
    static Application* Current();

    virtual void Event_Open() {}
    virtual void Event_Close() {}

    bool AutoQuit() const { return autoQuit_; }
    void SetAutoQuit(bool on);

    bool AutoBusyCursor() const { return autoBusyCursor_; }
    void SetAutoBusyCursor(bool on);
    // Whether the busy cursor shows now.
    bool IsBusyCursorShown() const { return busyCursorShown_; }

    // The application's resource file (the cursors).
    const ResourceFile& GetResourceFile() const { return resourceFile_; }

    // Raises Open; only the first call does anything.
    void Open();
    // Open, the event loop until Quit (or the last window closes with AutoQuit), then Close.
    // Returns the loop's exit code.
    int Run();
    // Closes every open window (each asked CancelClose with appQuitting true), then ends the
    // event loop; called before the loop runs, Run skips the loop. A window that refuses to
    // close cancels the quit.
    void Quit();
    bool IsQuitting() const { return quitting_; }
    // Raises Close; only the first call after Open does anything.
    void Close();

    const std::shared_ptr<MenuBar>& GetMenuBar() const { return menuBar_; }
    void SetMenuBar(std::shared_ptr<MenuBar> bar) { menuBar_ = std::move(bar); }
    // Attaches a handler to every menu item of that name, whichever window is in front; the
    // second form is told the chosen item's Index. True from a handler means handled.
    void AddMenuHandler(const std::string& name, std::function<bool()> handler);
    void AddMenuHandler(const std::string& name, std::function<bool(int index)> handler);
    // Runs the handler attached to the item's name; false when none handled it.
    bool HandleMenuItem(const MenuItem& item) const { return menuHandlers_.Handle(item); }

    bool IsOpened() const { return opened_; }
    bool IsClosed() const { return closed_; }

private:
    // Called by exit() with its status: Quit and Close for a process that ends from inside the
    // event loop, which then ends at once.
    static void AtProcessExit(int status, void*);
    // Registers AtProcessExit, once per process, when the loop first starts. exit() runs its
    // handlers and destroys the static objects in the reverse order of their making, so a window
    // held by a static object made after that would be gone before the handler could close it: a
    // static object that holds a window is one that exit() leaves alone (made with new and never
    // deleted).
    static void HookProcessExit();
    void WatchEndingSignals();
    void UnwatchEndingSignals();

    void BeginBusy();
    void EndBusy();
    void UpdateBusyCursor();

    ResourceFile resourceFile_;
    std::shared_ptr<MenuBar> menuBar_;
    MenuHandlers menuHandlers_;
    // Receiver of the calls the application leaves for its event loop; they die with it.
    std::unique_ptr<QObject> context_;
    // Hears the ending signals while the event loop runs.
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    bool autoQuit_ = false;
    bool autoBusyCursor_ = true;
    int busyDepth_ = 0;
    bool busyCursorShown_ = false;
    bool opened_ = false;
    bool closed_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool running_ = false;
    Application* previous_ = nullptr;
};

} // namespace platform
