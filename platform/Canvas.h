// The canvas control: a rectangle on a window that paints itself and takes mouse events.
//
// Subclasses override the Event_ handlers. A mouse-down handler that returns true receives the
// matching mouse-up; one that returns false does not. The Deliver operations are how the event
// loop hands an event to the control; a program without a real mouse may call them too.
#pragma once

#include <memory>

#include "platform/MouseCursor.h"
#include "platform/WidgetControl.h"

class QPainter;

namespace platform {

class Graphics;
class CanvasWidget;

class Canvas : public WidgetControl {
public:
    Canvas();
    ~Canvas() override;

    // Asks for a repaint of the whole control; eraseBackground clears it to white first.
    void Refresh(bool eraseBackground = true);

    // The pointer's current position in the coordinates of the control's window.
    int MouseX() const;
    int MouseY() const;
    // Whether the mouse button is held now.
    bool MouseButtonDown() const;

    const MouseCursorPtr& GetMouseCursor() const { return cursor_; }
    void SetMouseCursor(MouseCursorPtr cursor);

    virtual void Event_Paint(Graphics& g) { (void)g; }
    virtual bool Event_MouseDown(int x, int y) { (void)x, (void)y; return false; }
    virtual void Event_MouseUp(int x, int y) { (void)x, (void)y; }
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}

    void DeliverPaint(QPainter& painter);
    void DeliverMouseDown(int x, int y);
    void DeliverMouseUp(int x, int y);
    // True between a mouse-down that was taken and its mouse-up.
    bool IsMouseCaptured() const { return captured_; }

private:
    MouseCursorPtr cursor_;
    bool captured_ = false;
};

} // namespace platform
