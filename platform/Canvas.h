// The canvas control: a rectangle on a window that paints itself and takes mouse events.
//
// Subclasses override the Event_ handlers. A mouse-down handler that returns true receives the
// matching mouse-up; one that returns false does not, and the press goes on to the window.
// A backdrop picture, when the canvas has one, is drawn at its top-left corner before Paint. The Deliver operations are how the event
// loop hands an event to the control; a program without a real mouse may call them too.
#pragma once

#include <memory>

#include "platform/MouseCursor.h"
#include "platform/Picture.h"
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
    // The same for a rectangle of the control only.
    void RefreshRect(int x, int y, int width, int height, bool eraseBackground = true);

    // Whether the window's background shows where the canvas draws nothing; a canvas that covers
    // itself with its own drawing leaves this off (as it starts).
    bool EraseBackground() const;
    void SetEraseBackground(bool on);

    const PicturePtr& Backdrop() const { return backdrop_; }
    // Shows the picture (or, with nullptr, none) from the next repaint on, which it asks for.
    void SetBackdrop(PicturePtr picture);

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
    PicturePtr backdrop_;
    bool captured_ = false;
};

} // namespace platform
