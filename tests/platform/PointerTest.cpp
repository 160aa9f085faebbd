// The system's pointer, as the mouse events that reach the program's windows tell it.
#include "platform/Pointer.h"
#include "platform/Canvas.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using platform::Pointer;
using platform::PointerState;

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(global), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

::testing::AssertionResult Is(const PointerState& state, int x, int y, bool down) {
    if (state.X == x && state.Y == y && state.ButtonDown == down)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << state.X << ", " << state.Y << ") " << (state.ButtonDown ? "down" : "up")
           << ", expected (" << x << ", " << y << ") " << (down ? "down" : "up");
}

} // namespace

// Moves, presses and releases over a control give the pointer in its window's coordinates and
// the button's state; leaving the window puts the pointer outside it until it comes back.
TEST(Pointer, FollowsTheMouseEventsThatReachTheWindows) {
    platform::Window window;
    auto canvas = std::make_shared<platform::Canvas>();
    canvas->SetBounds(10, 20, 100, 100);
    window.AddControl(canvas);
    QWidget* area = canvas->Widget();
    Pointer::Current(&window); // followed from its first use on

    SendMouse(area, QEvent::MouseMove, {5, 7}, {505, 707}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(Is(Pointer::Current(&window), 15, 27, false));
    EXPECT_TRUE(Is(Pointer::Current(nullptr), 505, 707, false)) << "screen coordinates";

    SendMouse(area, QEvent::MouseButtonPress, {6, 8}, {506, 708}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(Is(Pointer::Current(&window), 16, 28, true));
    // Dragged beyond the window, the press still sends its moves there.
    SendMouse(area, QEvent::MouseMove, {300, -40}, {800, 660}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(Is(Pointer::Current(&window), 310, -20, true));
    SendMouse(area, QEvent::MouseButtonRelease, {50, 60}, {550, 760}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(Is(Pointer::Current(&window), 60, 80, false));

    // Leaving the control for the rest of its window is no leave of the window.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(area, &leave);
    EXPECT_TRUE(Is(Pointer::Current(&window), 60, 80, false));
    QCoreApplication::sendEvent(window.Widget(), &leave);
    EXPECT_TRUE(Is(Pointer::Current(&window), -1, -1, false));

    QEnterEvent enter(QPointF(1, 2), QPointF(1, 2), QPointF(501, 702));
    QCoreApplication::sendEvent(area, &enter);
    EXPECT_TRUE(Is(Pointer::Current(&window), 11, 22, false));
}

// A program's own source replaces the system's pointer until it is taken away.
TEST(Pointer, SourceOfTheProgramComesFirst) {
    platform::Window window;
    Pointer::Current(&window);
    SendMouse(window.Widget(), QEvent::MouseMove, {3, 4}, {3, 4}, Qt::NoButton, Qt::NoButton);
    Pointer::SetSource([](const platform::Window*) { return PointerState{70, 80, true}; });
    EXPECT_TRUE(Is(Pointer::Current(&window), 70, 80, true));
    Pointer::SetSource({});
    EXPECT_TRUE(Is(Pointer::Current(&window), 3, 4, false));
}
