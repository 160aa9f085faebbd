/*
 * Google Test cases for the Application lifecycle: which instance is current, the Open–loop–Close
 * order of Run, surviving ending signals during Close, Quit from Open, auto-quit on the last
 * window, Quit closing windows with a veto, and the busy cursor. RecordingApp appends each event
 * name to Log and then runs an optional hook, so a test can inject work into Open or Close and
 * compare the full event order afterwards. Single-shot Qt timers tied to a local QObject drive the
 * event loop, and FailAfterTimeout ends any loop that would otherwise hang.
 */
#include "platform/Application.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using platform::Application;

namespace {

// An application that records its events and can be given work for its Open and Close.
class RecordingApp : public Application {
public:
    // Event names in the order they were raised; tests compare the whole sequence, not single
    // entries.
    std::vector<std::string> Log;
    std::function<void(RecordingApp&)> OnOpen;
    std::function<void(RecordingApp&)> OnClose;

    // The name is logged before the hook runs, so "open" always precedes anything the hook itself
    // appends.
    void Event_Open() override {
        Log.push_back("open");
        if (OnOpen) OnOpen(*this);
    }
    void Event_Close() override {
        Log.push_back("close");
        if (OnClose) OnClose(*this);
    }
};

// False when no override cursor is set (null) or when the override has any shape other than the
// wait cursor.
bool OverrideIsBusy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// A loop that does not end on its own within a few seconds fails the test instead of hanging.
void FailAfterTimeout(Application& app, QObject& context) {
    // Using context as the receiver means Qt drops the call if context is destroyed first, so a
    // test that ended in time never has this lambda touch its dead app.
    QTimer::singleShot(5000, &context, [&app] {
        ADD_FAILURE() << "the event loop did not end";
        app.Quit();
    });
}

} // namespace

// Nested instances: destroying the second makes the first current again, and after both are gone
// there is none.
TEST(Application, LastMadeIsCurrentUntilItEnds) {
    EXPECT_EQ(Application::Current(), nullptr);
    {
        Application first;
        EXPECT_EQ(Application::Current(), &first);
        {
            Application second;
            EXPECT_EQ(Application::Current(), &second);
        }
        EXPECT_EQ(Application::Current(), &first);
    }
    EXPECT_EQ(Application::Current(), nullptr);
}

TEST(Application, RunRaisesOpenThenRunsTheLoopThenRaisesCloseOnce) {
    RecordingApp app;
    QObject context;
    // A 0 ms timer fires on the loop's first pass, so "loop" lands between "open" and "close".
    QTimer::singleShot(0, &context, [&app] {
        app.Log.push_back("loop");
        app.Quit();
    });
    FailAfterTimeout(app, context);
    app.Run();
    EXPECT_EQ(app.Log, (std::vector<std::string>{"open", "loop", "close"}));

    // Open and Close after Run has already closed add nothing; the log stays at three entries.
    app.Open();
    app.Close();
    EXPECT_EQ(app.Log.size(), 3u);
}

// A second Ctrl+C (or SIGTERM, SIGHUP) while Close saves must not cut the save short.
TEST(Application, AnEndingSignalDuringCloseDoesNotEndTheProcess) {
    // The threadsafe style re-executes the test binary for each child, so the child starts from a
    // fresh process rather than a fork of a running Qt one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // The child exits 0 only if Close went on after the signal and appended "saved"; ending
        // from the signal gives any other exit.
        EXPECT_EXIT(
            {
                RecordingApp app;
                QObject context;
                app.OnClose = [signal](RecordingApp& closing) {
                    // The signal is raised from inside Close, while it is still running, for each
                    // of SIGINT, SIGTERM and SIGHUP in turn.
                    std::raise(signal);
                    closing.Log.push_back("saved");
                };
                QTimer::singleShot(0, &context, [&app] { app.Quit(); });
                FailAfterTimeout(app, context);
                app.Run();
                std::exit(app.Log.back() == "saved" ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << "signal " << signal;
    }
}

// Close on an application that never opened leaves IsClosed false and logs nothing; the later
// Open/Close pair then works normally.
TEST(Application, CloseBeforeOpenDoesNothing) {
    RecordingApp app;
    app.Close();
    EXPECT_FALSE(app.IsClosed());
    app.Open();
    app.Close();
    EXPECT_EQ(app.Log, (std::vector<std::string>{"open", "close"}));
}

TEST(Application, QuitDuringOpenSkipsTheLoop) {
    RecordingApp app;
    // Quit inside Open: Run returns 0 without pumping the loop, so the 0 ms timer never logs
    // "loop".
    app.OnOpen = [](RecordingApp& self) { self.Quit(); };
    QObject context;
    QTimer::singleShot(0, &context, [&app] { app.Log.push_back("loop"); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.Log, (std::vector<std::string>{"open", "close"}));
}

// Closing the last open window ends the loop only with AutoQuit; a hidden window is open too and
// keeps the application alive until it is closed as well.
TEST(Application, LastWindowClosingQuitsOnlyWithAutoQuit) {
    for (bool autoQuit : {true, false}) {
        RecordingApp app;
        app.SetAutoQuit(autoQuit);
        platform::Window shown;
        // Never shown, yet it still counts as an open window that keeps the application alive.
        platform::Window hidden;
        shown.Show();
        QObject context;
        // Timeline: at 0 ms the shown window closes, at 100 ms the result is logged and the hidden
        // one closes; with AutoQuit that ends the loop before the 300 ms timer, otherwise "still
        // running" is logged there and Quit ends it.
        QTimer::singleShot(0, &context, [&] { shown.Widget()->close(); });
        QTimer::singleShot(100, &context, [&] {
            app.Log.push_back(shown.IsClosed() ? "shown closed" : "shown open");
            hidden.Close();
        });
        QTimer::singleShot(300, &context, [&] {
            app.Log.push_back("still running");
            app.Quit();
        });
        FailAfterTimeout(app, context);
        app.Run();
        const std::vector<std::string> expected =
            autoQuit ? std::vector<std::string>{"open", "shown closed", "close"}
                     : std::vector<std::string>{"open", "shown closed", "still running", "close"};
        EXPECT_EQ(app.Log, expected) << "AutoQuit " << autoQuit;
    }
}

// Quitting closes every open window, hidden ones included, telling each that the application
// quits; a window that refuses keeps the application running.
TEST(Application, QuitClosesEveryWindowUnlessOneRefuses) {
    // Event_CancelClose returns refuse, so true vetoes the close; each call is logged with whether
    // the application is quitting.
    struct Recorder : platform::Window {
        std::vector<std::string>* log = nullptr;
        std::string name;
        bool refuse = false;
        bool Event_CancelClose(bool quitting) override {
            log->push_back(name + (quitting ? " asked quitting" : " asked"));
            return refuse;
        }
        void Event_Close() override { log->push_back(name + " closed"); }
    };
    RecordingApp app;
    Recorder front, hidden;
    front.log = hidden.log = &app.Log;
    front.name = "front";
    hidden.name = "hidden";
    hidden.refuse = true;
    // First Quit: front is asked and closes, hidden refuses, so quitting is dropped and hidden
    // stays open; the second Quit asks only hidden again, which is why "hidden asked quitting"
    // appears twice.
    app.Quit();
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_FALSE(hidden.IsClosed());
    hidden.refuse = false;
    app.Quit();
    EXPECT_TRUE(front.IsClosed());
    EXPECT_TRUE(hidden.IsClosed());
    // With both windows closed no windows remain counted.
    EXPECT_EQ(platform::Window::WindowCount(), 0);
    EXPECT_EQ(app.Log, (std::vector<std::string>{"front asked quitting", "front closed",
                                                 "hidden asked quitting", "hidden asked quitting",
                                                 "hidden closed"}));
}

TEST(Application, BusyCursorShowsDuringOwnWorkWhileSwitchedOn) {
    RecordingApp app;
    std::vector<bool> seen;
    // Records true only when the application reports the busy cursor and Qt really has a wait
    // override set.
    auto look = [&] { seen.push_back(app.IsBusyCursorShown() && OverrideIsBusy()); };
    app.OnOpen = [&](RecordingApp& self) {
        // Expected trace: busy, plain, busy inside Open; plain at the 50 ms check once start-up
        // has ended; busy again inside Close.
        look(); // on: busy
        self.SetAutoBusyCursor(false);
        look(); // off: plain
        self.SetAutoBusyCursor(true);
        look(); // on again: busy
    };
    app.OnClose = [&](RecordingApp&) { look(); };
    QObject context;
    // The loop's first idle pass ends the start-up stretch.
    QTimer::singleShot(50, &context, [&] {
        look();
        app.Quit();
    });
    FailAfterTimeout(app, context);
    app.Run();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true}));
    // After Run nothing is shown and Qt's override cursor stack is empty.
    EXPECT_FALSE(app.IsBusyCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Application, BusyCursorSwitchedOffShowsNothingAtAll) {
    RecordingApp app;
    app.SetAutoBusyCursor(false);
    std::vector<bool> seen;
    // Uses || so either the application's flag or a real wait override would count as shown.
    auto look = [&] { seen.push_back(app.IsBusyCursorShown() || OverrideIsBusy()); };
    app.OnOpen = [&](RecordingApp&) { look(); };
    app.OnClose = [&](RecordingApp&) { look(); };
    // Open and Close are called directly, with no event loop.
    app.Open();
    app.Close();
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}
