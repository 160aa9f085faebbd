// A window's key and mouse presses, its modal showing, its placement over its parent and its
// background colour.
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Remembers every key and press it is given; with closeOnInput it closes on the first.
class InputWindow : public platform::Window {
public:
    // Each key string KeyDown was given, in order; a key that closes the window is pushed before
    // the close, so it is still here afterwards.
    std::vector<std::string> keys;
    std::vector<std::string> presses;
    bool closeOnInput = false;

    bool Event_KeyDown(const std::string& key) override {
        keys.push_back(key);
        if (closeOnInput) Close();
        return true;
    }
    // Presses are kept as "x,y" text, so a test can check a whole run of presses against one
    // vector of strings.
    bool Event_MouseDown(int x, int y) override {
        presses.push_back(std::to_string(x) + "," + std::to_string(y));
        if (closeOnInput) Close();
        return true;
    }
};

// takePress is all that decides what its MouseDown returns: false lets the press reach the window,
// true keeps it on the canvas.
class PressCanvas : public platform::Canvas {
public:
    bool takePress = false;
    bool Event_MouseDown(int, int) override { return takePress; }
};

// sendEvent delivers at once, so KeyDown has already run when this returns.
void PressKey(QWidget* widget, int key, const QString& text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

// A left press at (x, y) in the widget's own coordinates.
void Press(QWidget* widget, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    // The global position comes from mapToGlobal, so the event matches where the widget really
    // sits; the pressed button is also passed as the only button held.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)),
                      button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(WindowKeys, EveryKeyButABareModifierReachesKeyDown) {
    struct Case {
        const char* what;
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        std::optional<std::string> seen;
    };
    // Keys that carry no text are still expected as one control character each; bare modifiers and
    // caps lock are expected to reach KeyDown not at all.
    const Case cases[] = {
        {"letter", Qt::Key_A, "a", Qt::NoModifier, "a"},
        {"kana", Qt::Key_unknown, QString::fromUtf8("ぬ"), Qt::NoModifier, "ぬ"},
        {"space", Qt::Key_Space, " ", Qt::NoModifier, " "},
        {"return", Qt::Key_Return, "\r", Qt::NoModifier, "\r"},
        {"escape", Qt::Key_Escape, "", Qt::NoModifier, "\x1B"},
        {"left arrow", Qt::Key_Left, "", Qt::NoModifier, "\x1C"},
        {"down arrow", Qt::Key_Down, "", Qt::NoModifier, "\x1F"},
        {"function key", Qt::Key_F5, "", Qt::NoModifier, "\x10"},
        {"control with a letter", Qt::Key_A, "\x01", Qt::ControlModifier, "\x01"},
        {"shift alone", Qt::Key_Shift, "", Qt::ShiftModifier, std::nullopt},
        {"control alone", Qt::Key_Control, "", Qt::ControlModifier, std::nullopt},
        {"alt alone", Qt::Key_Alt, "", Qt::AltModifier, std::nullopt},
        {"meta alone", Qt::Key_Meta, "", Qt::MetaModifier, std::nullopt},
        {"alt gr alone", Qt::Key_AltGr, "", Qt::GroupSwitchModifier, std::nullopt},
        {"caps lock", Qt::Key_CapsLock, "", Qt::NoModifier, std::nullopt},
    };
    // A fresh window for each case, so keys from an earlier case cannot show up in a later one's
    // vector.
    for (const Case& c : cases) {
        InputWindow window;
        PressKey(window.Widget(), c.key, c.text, c.modifiers);
        if (c.seen) {
            EXPECT_EQ(window.keys, std::vector<std::string>{*c.seen}) << c.what;
        } else {
            EXPECT_TRUE(window.keys.empty()) << c.what;
        }
    }
}

// A press that no control takes is the window's, in the window's coordinates; a canvas that
// takes it keeps it.
TEST(WindowMouse, PressesNoControlTakesReachMouseDown) {
    // Control presses arrive in window coordinates: the label sits at (20, 30), so its (1, 2)
    // becomes "21,32", and the passing canvas at (50, 60) turns (3, 4) into "53,64".
    InputWindow window;
    auto label = std::make_shared<platform::Label>();
    label->SetBounds(20, 30, 100, 16);
    window.AddControl(label);
    auto passing = std::make_shared<PressCanvas>();
    passing->SetBounds(50, 60, 32, 32);
    window.AddControl(passing);
    auto taking = std::make_shared<PressCanvas>();
    taking->takePress = true;
    taking->SetBounds(100, 60, 32, 32);
    window.AddControl(taking);

    Press(window.Widget(), 5, 6);
    Press(label->Widget(), 1, 2);
    Press(passing->Widget(), 3, 4);
    Press(taking->Widget(), 3, 4);
    // A right press counts too: (7, 8) on the passing canvas is expected as "57,68".
    Press(passing->Widget(), 7, 8, Qt::RightButton);
    EXPECT_EQ(window.presses, (std::vector<std::string>{"5,6", "21,32", "53,64", "57,68"}));
}

// The ticker fires every 1 ms in repeating mode; its third tick types "x" into the dialog, which
// closes itself on that input and so ends ShowModal.
TEST(WindowModal, TheEventLoopRunsWhileAModalWindowShows) {
    platform::Window main;
    struct Ticker : platform::Timer {
        int ticks = 0;
        InputWindow* dialog = nullptr;
        void Event_Action() override {
            // Three ticks while the dialog shows, then a key closes it.
            if (++ticks == 3) PressKey(dialog->Widget(), Qt::Key_X, "x");
        }
    };
    auto ticker = std::make_shared<Ticker>();
    main.AddControl(ticker);
    main.Show();

    InputWindow dialog;
    dialog.closeOnInput = true;
    dialog.SetDialogFrame();
    ticker->dialog = &dialog;
    ticker->SetPeriod(1);
    ticker->SetMode(platform::Timer::ModeMultiple);
    // Should the loop not end with the window, the test fails rather than hangs. The rescue goes
    // with the test: left pending, it would end a later test's event loop.
    bool rescued = false;
    QObject rescue;
    QTimer::singleShot(20000, &rescue, [&] {
        rescued = true;
        QCoreApplication::exit(1);
    });

    // ShowModal returns only once the dialog has closed; a false rescued shows the close ended it,
    // not the timeout.
    dialog.ShowModal();
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_EQ(dialog.keys, std::vector<std::string>{"x"});
    // Turned off before the locals go, since the ticker's dialog pointer names the local dialog.
    ticker->SetMode(platform::Timer::ModeOff);
}

TEST(WindowModal, AnInstalledWaitStandsInForTheNestedLoop) {
    std::vector<std::string> log;
    // The wait runs in place of the nested loop and records whether the window was already visible
    // when the wait began.
    platform::Window::SetModalWait([&](platform::Window& window) {
        log.push_back(window.Visible() ? "shown" : "hidden");
    });
    InputWindow dialog;
    // The wait closes nothing, so ShowModal returns with the dialog still open.
    dialog.ShowModal();
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
    EXPECT_FALSE(dialog.IsClosed());

    // A closed window is not shown again.
    dialog.Close();
    dialog.ShowModal();
    EXPECT_EQ(log.size(), 1u);
    // The wait is set on Window itself, not on one window, so it is cleared here; left in place,
    // it would replace the nested loop in later tests.
    platform::Window::SetModalWait({});
}

// hidden is never shown, so parent is the window to centre over: it spans 100 to 483 on each axis,
// and the 200 by 80 child centred on it lies wholly inside.
TEST(WindowPlacement, CentredOverTheFrontmostOtherWindowThatShows) {
    platform::Window hidden;
    hidden.SetFixedSize(100, 100);
    hidden.Widget()->move(0, 0);
    platform::Window parent;
    parent.SetFixedSize(384, 384);
    parent.Widget()->move(100, 100);
    parent.Show();

    platform::Window child;
    child.SetFixedSize(200, 80);
    child.CenterOverParent();
    EXPECT_EQ(child.Widget()->geometry().center(), parent.Widget()->geometry().center());
    EXPECT_TRUE(parent.Widget()->geometry().contains(child.Widget()->geometry()));

    // With nothing else showing, the screen's middle.
    parent.Hide();
    // With parent hidden, no other window shows, so the same size must land where CenterOnScreen
    // puts it.
    platform::Window alone;
    alone.SetFixedSize(200, 80);
    alone.CenterOverParent();
    platform::Window onScreen;
    onScreen.SetFixedSize(200, 80);
    onScreen.CenterOnScreen();
    EXPECT_EQ(alone.Widget()->pos(), onScreen.Widget()->pos());
}

// No colour is set at first; after one is set, the grabbed image's middle pixel (20, 15) of the 40
// by 30 window must be that colour.
TEST(WindowBackColor, TheWindowIsFilledWithItsColour) {
    platform::Window window;
    window.SetFixedSize(40, 30);
    EXPECT_FALSE(window.HasBackColor());
    window.SetBackColor(platform::RGB(10, 200, 30));
    EXPECT_TRUE(window.HasBackColor());
    EXPECT_EQ(window.BackColor(), platform::RGB(10, 200, 30));
    const QImage image = window.Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 15), QColor(10, 200, 30));
}
