// The whole application in one process: the application object, the main window and its main
// loop, driven tick by tick by a settable clock, with a recording sound output instead of a
// device. Each test has its own preferences folder.
#include "board/GameField.h"
#include "AppFolders.h"
#include "common/TempFolder.h"
#include "platform/Clock.h"
#include "platform/MenuBar.h"
#include "platform/QuitMenuItem.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "shell/Appl.h"
#include "shell/MainWindow.h"
#include "support/ApplPreferences.h"
#include "support/PeriodicTimer.h"
#include "support/SoundPlayer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using apptest::kSettingsFile;

class WholeApp : public apptest::AppFolders {
protected:
    WholeApp() : AppFolders(20261214) {}

    // One 100 ms tick of the main loop, as the event loop delivers the timer's polls.
    static void Tick(class MainWindow& window, platform::SettableClock& clock) {
        for (int poll = 0; poll < 5; ++poll) {
            clock.Advance(20'000);
            window.GameHeltz().DeliverAction();
        }
    }
};

TEST_F(WholeApp, FirstStartWritesTheDefaultSettingsAtQuit) {
    {
        Appl app;
        app.Open();
        class MainWindow& window = MainWindow();
        EXPECT_EQ(window.Title(), "ヌポラン");
        EXPECT_EQ(window.Width(), 384);
        EXPECT_EQ(window.Height(), 384);
        EXPECT_EQ(window.TheGameField().RefGameType(), 0);
        EXPECT_EQ(App().ItsSoundPlayer->RefVolume(), 0);
        EXPECT_TRUE(App().ItsSoundPlayer->RefEnable());
        EXPECT_EQ(SettingsFile(), "(none)");
        window.Close();
        EXPECT_EQ(platform::Window::WindowCount(), 0);
        app.Close();
    }
    EXPECT_EQ(SettingsFile(), "000101");
}

TEST_F(WholeApp, SettingsRecordIsAppliedAndCompleted) {
    struct Case {
        std::string record;
        int gameType;
        int volume;
        bool soundOn;
        std::string fileAfter;
    };
    const Case cases[] = {
        {"01", 0, 0, true, "000101"},         // completed from the default
        {"0111", 1, 0, true, "000111"},       // position 3 "1": staggering mode
        {"01xI", 1, 8, true, "0001xI"},       // any byte but "0" staggers; "I" the softest step
        {"0100", 0, 0, false, "000100"},      // "0": sound off
        {"0101abc", 0, 0, true, "000101abc"}, // bytes after the fourth are kept
    };
    for (const Case& c : cases) {
        WriteSettings(c.record);
        {
            Appl app;
            app.Open();
            class MainWindow& window = MainWindow();
            EXPECT_EQ(window.TheGameField().RefGameType(), c.gameType) << c.record;
            EXPECT_EQ(App().ItsSoundPlayer->RefEnable(), c.soundOn) << c.record;
            if (c.soundOn) {
                EXPECT_EQ(App().ItsSoundPlayer->RefVolume(), c.volume) << c.record;
            }
            window.Close();
            app.Close();
        }
        EXPECT_EQ(SettingsFile(), c.fileAfter) << c.record;
        ReleaseMainWindow();
    }
}

// A computer-against-computer game run by the main loop: it ends by itself, the board is idle
// and shows the result when GameEnded arrives, and the loop played the board's sounds.
TEST_F(WholeApp, MainLoopPlaysAWholeGame) {
    WriteSettings("1101"); // "Mac" on both sides
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    GameField& board = window.TheGameField();
    std::vector<std::string> events;
    int endedWith = -99;
    auto started = board.GameStarted;
    auto ended = board.GameEnded;
    board.GameStarted = [&] {
        events.push_back("started");
        started();
    };
    board.GameEnded = [&](int result) {
        events.push_back(board.RefActive() ? "ended while active" : "ended idle");
        endedWith = result;
        ended(result);
    };

    Tick(window, clock);
    board.GameStart();
    EXPECT_TRUE(board.RefActive());
    int ticks = 0;
    while (board.RefActive() && ticks < 20000) {
        Tick(window, clock);
        ++ticks;
    }
    EXPECT_FALSE(board.RefActive()) << "the game did not end in " << ticks << " ticks";
    EXPECT_EQ(events, (std::vector<std::string>{"started", "ended idle"}));
    EXPECT_TRUE(endedWith == 0 || endedWith == 1 || endedWith == -1) << endedWith;
    EXPECT_EQ(board.RefGame().GameResult, endedWith);

    // The board queued its effects during the game and the loop played them.
    bool heardAMove = false;
    bool heardTheEnd = false;
    for (const auto& played : sounds.Played()) {
        const std::string name = played.File.filename().string();
        heardAMove = heardAMove || name == "MoveSnd.wav";
        heardTheEnd = heardTheEnd || name == "EndSnd.wav";
    }
    EXPECT_TRUE(heardAMove);
    EXPECT_TRUE(heardTheEnd);
    window.Close();
    app.Close();
}

// Closing the main window closes every other open window first, hidden ones included, and the
// application then quits.
TEST_F(WholeApp, ClosingTheMainWindowClosesTheOthers) {
    struct Other : platform::Window {
        bool closed = false;
        void Event_Close() override { closed = true; }
    };
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    Other hidden;
    Other shown;
    shown.Show();
    // With the registry's hidden window.
    EXPECT_EQ(platform::Window::WindowCount(), 4);
    window.Close();
    EXPECT_TRUE(hidden.closed);
    EXPECT_TRUE(shown.closed);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_TRUE(app.IsQuitting());
    app.Close();
}

// With nothing queued, the main loop keeps the sound device awake: once more than half a second
// has passed since the last sound, a tick plays the silence sound.
TEST_F(WholeApp, IdleLoopPlaysTheSilenceSoundAfterHalfASecond) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    const auto silences = [&] {
        int n = 0;
        for (const auto& played : sounds.Played())
            n += played.File.filename() == "SilenceSnd.wav" ? 1 : 0;
        return n;
    };
    // Nothing has sounded yet, so the first action plays it; then not for half a second.
    for (int tick = 0; tick < 3 && silences() == 0; ++tick) Tick(window, clock);
    ASSERT_EQ(silences(), 1);
    for (int tick = 0; tick < 4; ++tick) Tick(window, clock);
    EXPECT_EQ(silences(), 1);
    for (int tick = 0; tick < 3; ++tick) Tick(window, clock);
    EXPECT_EQ(silences(), 2);
    EXPECT_EQ(sounds.Played().size(), 2u);
    window.Close();
    app.Close();
}

// On the quit command the application closes every window itself; the main window, asked
// first, leaves the others to it, so each is asked as part of quitting.
TEST_F(WholeApp, QuittingLeavesTheOtherWindowsToTheApplication) {
    struct Other : platform::Window {
        std::vector<bool> askedQuitting;
        bool Event_CancelClose(bool appQuitting) override {
            askedQuitting.push_back(appQuitting);
            return false;
        }
    };
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    Other hidden;
    Other shown;
    shown.Show();
    ASSERT_EQ(platform::Window::WindowAt(0), &window);
    app.Quit();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(hidden.askedQuitting, std::vector<bool>{true});
    EXPECT_EQ(shown.askedQuitting, std::vector<bool>{true});
    EXPECT_EQ(platform::Window::WindowCount(), 0);
    app.Close();
}

// SIGTERM, SIGHUP and SIGINT (Ctrl+C in the terminal that started the game) end the game as the
// quit command does: the windows close, the loop ends and the settings are written.
TEST_F(WholeApp, EndingSignalsQuitAsTheQuitCommandDoes) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        std::filesystem::remove(config / kSettingsFile);
        int code = -1;
        {
            Appl app;
            app.Open();
            class MainWindow& window = MainWindow();
            QTimer::singleShot(0, [signal] { std::raise(signal); });
            code = app.Run();
            EXPECT_TRUE(window.IsClosed()) << signal;
            EXPECT_TRUE(app.IsQuitting()) << signal;
            EXPECT_EQ(platform::Window::WindowCount(), 0) << signal;
        }
        EXPECT_EQ(code, 0) << signal;
        EXPECT_EQ(SettingsFile(), "000101") << signal;
        ReleaseMainWindow();
    }
}

// The toolkit ends the process with exit() from inside the event loop when it loses the display.
// The settings are written as at a normal quit, and the static objects that end with the process
// (the main window among them) end without touching what ended before them.
TEST_F(WholeApp, ExitFromInsideTheLoopWritesTheSettingsAndEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            Appl app;
            app.Open();
            MainWindow();
            QTimer::singleShot(0, [] { std::exit(3); });
            app.Run();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(SettingsFile(), "000101");
}

// Every way out writes both files alike: the settings, and the records file, which gains the main
// player's line (it starts with its header alone). Each run is a process of its own, since the
// loss of the display (the toolkit's exit() from inside the loop) ends the process there.
TEST_F(WholeApp, EveryWayOutWritesTheSettingsAndTheRecords) {
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        const char* how;
        void (*end)();
        int code;
    };
    const Case cases[] = {
        {"the quit command",
         [] {
             platform::MenuBar::ForceEnablingPass();
             MainWindow().FileQuit().Choose();
         },
         0},
        {"the main window's close box", [] { MainWindow().Close(); }, 0},
        {"SIGTERM", [] { std::raise(SIGTERM); }, 0},
        {"SIGHUP", [] { std::raise(SIGHUP); }, 0},
        {"SIGINT", [] { std::raise(SIGINT); }, 0},
        {"the loss of the display", [] { std::exit(3); }, 3},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(config / kSettingsFile);
        WriteRecords("0\t1\t0\r");
        EXPECT_EXIT(
            {
                Appl app;
                app.Open();
                MainWindow();
                QTimer::singleShot(0, c.end);
                const int code = app.Run();
                std::fflush(nullptr);
                std::_Exit(code);
            },
            ::testing::ExitedWithCode(c.code), "")
            << c.how;
        EXPECT_EQ(SettingsFile(), "000101") << c.how;
        EXPECT_EQ(Records(), "000\t1\t0\r1\t0\t権兵衛\t0\r") << c.how;
    }
}

// The main window's Open starts its tick source: a poll every 20 ms, and one tick of the main loop
// once 100 ms have passed since the last (the poll that finds them passed). Closing the window
// stops it.
TEST_F(WholeApp, OpenStartsTheTickSourceAndClosingStopsIt) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    PeriodicTimer& timer = window.GameHeltz();
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusTimer);
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeMultiple);
    EXPECT_EQ(timer.Period(), 20);
    int ticks = 0;
    const auto action = timer.PeriodicAction;
    timer.PeriodicAction = [&](int load) {
        ++ticks;
        action(load);
    };
    for (int poll = 1; poll <= 26; ++poll) {
        clock.Advance(20'000);
        timer.DeliverAction();
        ASSERT_EQ(ticks, (poll - 1) / 5) << "after poll " << poll;
    }
    window.Close();
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusStopped);
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff);
    app.Close();
}

// The idle game, its timer driven as the event loop drives it (each poll when the wait the timer
// names has passed): over ten seconds of the clock it wakes once per tick, not at every 20 ms poll.
TEST_F(WholeApp, TheIdleGameWakesOncePerTick) {
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    PeriodicTimer& timer = window.GameHeltz();
    int ticks = 0;
    const auto action = timer.PeriodicAction;
    timer.PeriodicAction = [&](int load) {
        ++ticks;
        action(load);
    };
    const double start = clock.Now();
    int wakes = 0;
    while (clock.Now() < start + 10'000'000 && wakes < 10'000) { // bounded, should waits be 0
        const int wait = timer.NextActionIn();
        ASSERT_GE(wait, 0) << "wake " << wakes;
        clock.Advance(wait * 1000.0);
        timer.DeliverAction();
        ++wakes;
    }
    EXPECT_GE(ticks, 99);
    EXPECT_LE(wakes, ticks + 1);
    window.Close();
    app.Close();
}

// A tick draws what its step changed at once, and before it plays the step's sounds: the sound
// of a move comes with the piece on its new square.
TEST_F(WholeApp, TickDrawsItsChangesBeforeItPlaysItsSounds) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    };
    struct Output : platform::RecordingSoundOutput {
        std::function<void(const platform::Sound&)> heard;
        void Play(const platform::Sound& sound, int volume) override {
            heard(sound);
            RecordingSoundOutput::Play(sound, volume);
        }
    };
    WriteSettings("1101"); // "Mac" on both sides
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    GameField& board = window.TheGameField();
    PaintCounter counter;
    board.Widget()->installEventFilter(&counter);
    QCoreApplication::processEvents(); // the window shows and paints once
    ASSERT_GT(counter.paints, 0);

    int paintsBeforeTick = 0;
    int moves = 0;
    Output output;
    output.heard = [&](const platform::Sound& sound) {
        if (sound.File().filename() != "MoveSnd.wav") return;
        ++moves;
        EXPECT_GT(counter.paints, paintsBeforeTick) << "move " << moves << " heard before drawn";
    };
    board.GameStart();
    for (int tick = 0; tick < 20000 && board.RefActive() && moves < 20; ++tick) {
        paintsBeforeTick = counter.paints;
        Tick(window, clock);
    }
    EXPECT_GE(moves, 20);
    window.Close();
    app.Close();
}

} // namespace

// A tick repaints on the screen every pixel of the board that it changed, and, in a game, mostly
// less than the whole board: what the board shows after each tick (drawn whole from its picture)
// differs from what it showed before only inside the area repainted during the tick.
TEST_F(WholeApp, ATickRepaintsWhatItChangedAndMostlyLessThanTheWholeBoard) {
    struct PaintedArea : QObject {
        QRegion painted;
        bool grabbing = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !grabbing)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    };
    WriteSettings("1101"); // "Mac" on both sides
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    GameField& board = window.TheGameField();
    PaintedArea area;
    board.Widget()->installEventFilter(&area);
    QCoreApplication::processEvents(); // the window shows and paints once
    const auto shown = [&] {
        area.grabbing = true;
        QImage image = board.Widget()->grab().toImage();
        area.grabbing = false;
        return image;
    };
    board.GameStart();
    QImage before = shown();
    const QRect whole = board.Widget()->rect();
    int ticks = 0;
    int partial = 0;
    int repainted = 0;
    for (; board.RefActive() && ticks < 20000; ++ticks) {
        area.painted = QRegion();
        Tick(window, clock);
        const QImage after = shown();
        ASSERT_EQ(after.size(), before.size());
        for (int y = 0; y < after.height(); ++y) {
            if (std::memcmp(after.constScanLine(y), before.constScanLine(y),
                            static_cast<std::size_t>(after.bytesPerLine())) == 0)
                continue;
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y)) continue;
                ASSERT_TRUE(area.painted.contains(QPoint(x, y)))
                    << "tick " << ticks << ": (" << x << ", " << y << ") changed unpainted";
            }
        }
        if (!area.painted.isEmpty()) ++repainted;
        if (!area.painted.isEmpty() && area.painted.boundingRect() != whole) ++partial;
        before = after;
    }
    EXPECT_FALSE(board.RefActive());
    EXPECT_GT(repainted, 100);
    EXPECT_GT(partial, repainted / 2) << partial << " of " << repainted;
    window.Close();
    app.Close();
}
