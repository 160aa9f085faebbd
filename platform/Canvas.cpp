/*
 * Connects a Qt widget to a Canvas control: CanvasWidget takes Qt's paint, left-button and
 * enter/leave events and passes them to its owner's Deliver and Event_ methods. The canvas keeps
 * its erase-background setting in Qt's opaque-paint attribute, so Qt clears the area before a
 * paint only when erasing is on. The captured_ flag links the two mouse deliveries: what
 * Event_MouseDown returns decides whether the matching release reaches Event_MouseUp. The widget
 * also reads that flag to hand an untaken press on to the window.
 */
#include "platform/Canvas.h"

#include "platform/CanvasWidget.h"
#include "platform/Graphics.h"
#include "platform/Pointer.h"
#include "platform/Window.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

CanvasWidget::CanvasWidget(Canvas& owner) : owner_(owner) {
    // The attribute starts on, so EraseBackground() is false until someone turns it on.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    owner_.DeliverPaint(painter);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    // Presses of other buttons are ignored, so Qt passes them on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    owner_.DeliverMouseDown(at.x(), at.y());
    // A press the canvas did not take is the window's.
    if (!owner_.IsMouseCaptured()) event->ignore();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A release of another button does nothing, so it cannot end a capture that the left button
    // began.
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    owner_.DeliverMouseUp(at.x(), at.y());
}

void CanvasWidget::enterEvent(QEnterEvent*) { owner_.Event_MouseEnter(); }

void CanvasWidget::leaveEvent(QEvent*) { owner_.Event_MouseExit(); }

Canvas::Canvas() : WidgetControl(std::make_unique<CanvasWidget>(*this)) {}

Canvas::~Canvas() = default;

// The erase choice is stored on the widget, so it stays in force for later repaints and for
// EraseBackground(), not only for this one.
void Canvas::Refresh(bool eraseBackground) {
    Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !eraseBackground);
    Widget()->update();
}

void Canvas::RefreshRect(int x, int y, int width, int height, bool eraseBackground) {
    Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !eraseBackground);
    Widget()->update(x, y, width, height);
}

// Erasing is on exactly when the opaque-paint attribute is off.
bool Canvas::EraseBackground() const { return !Widget()->testAttribute(Qt::WA_OpaquePaintEvent); }

void Canvas::SetEraseBackground(bool on) { Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !on); }

void Canvas::SetBackdrop(PicturePtr picture) {
    backdrop_ = std::move(picture);
    Widget()->update();
}

// The position is asked of Pointer for the window, not taken from this widget's events.
int Canvas::MouseX() const { return Pointer::Current(GetWindow()).X; }
int Canvas::MouseY() const { return Pointer::Current(GetWindow()).Y; }
bool Canvas::MouseButtonDown() const { return Pointer::Current(GetWindow()).ButtonDown; }

void Canvas::SetMouseCursor(MouseCursorPtr cursor) {
    cursor_ = std::move(cursor);
    if (cursor_) {
        Widget()->setCursor(cursor_->Cursor());
    } else {
        Widget()->unsetCursor();
    }
}

void Canvas::DeliverPaint(QPainter& painter) {
    // The backdrop is drawn first, so whatever Event_Paint draws lies on top of it.
    Graphics g(painter, Width(), Height());
    if (backdrop_) g.DrawPicture(*backdrop_, 0, 0);
    Event_Paint(g);
}

// The handler's answer becomes the capture, so a down that returns false leaves no mouse-up to
// deliver.
void Canvas::DeliverMouseDown(int x, int y) { captured_ = Event_MouseDown(x, y); }

void Canvas::DeliverMouseUp(int x, int y) {
    // A release with no taken press is dropped. captured_ is cleared before the handler runs, so
    // IsMouseCaptured() is already false inside Event_MouseUp.
    if (!captured_) return;
    captured_ = false;
    Event_MouseUp(x, y);
}

} // namespace platform
