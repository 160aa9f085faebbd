#include "platform/Pointer.h"

#include "platform/Window.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// The system's pointer as the mouse events that reach the program's windows tell it. Asking the
// window system where the pointer is costs a round trip to it, several times a tick; the events
// come anyway (the canvas tracks the mouse without a button too), so the pointer is followed
// instead. Where it is outside every window of the program, none of them can tell where, and
// it is reported outside the asking window.
class FollowedPointer : public QObject {
public:
    FollowedPointer() {
        // The one question to the window system, for the time before the first event.
        global_ = QCursor::pos();
        buttonDown_ = QGuiApplication::mouseButtons() != Qt::NoButton;
        overWindow_ = true;
    }

    PointerState State(const Window* window) const {
        PointerState state;
        state.ButtonDown = buttonDown_;
        const QWidget* widget = window ? window->Widget() : nullptr;
        if (!widget) {
            state.X = global_.x();
            state.Y = global_.y();
        } else if (!overWindow_) {
            state.X = state.Y = -1;
        } else {
            const QPoint at = widget == window_ ? local_ : widget->mapFromGlobal(global_);
            state.X = at.x();
            state.Y = at.y();
        }
        return state;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            Follow(widget, mouse->position().toPoint(), mouse->globalPosition().toPoint());
            buttonDown_ = mouse->buttons() != Qt::NoButton;
            break;
        }
        case QEvent::Enter: {
            const auto* enter = static_cast<QEnterEvent*>(event);
            Follow(widget, enter->position().toPoint(), enter->globalPosition().toPoint());
            break;
        }
        case QEvent::Leave:
            // A control's leave may only mean that the pointer went on to its window.
            if (widget->isWindow()) overWindow_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Follow(QWidget* widget, QPoint at, QPoint global) {
        window_ = widget->window();
        local_ = widget->mapTo(window_, at);
        global_ = global;
        overWindow_ = true;
    }

    QPoint global_;
    // The window the last event came to, and the pointer in its coordinates.
    QPointer<QWidget> window_;
    QPoint local_;
    bool overWindow_ = false;
    bool buttonDown_ = false;
};

// Made on first use and kept by the toolkit's application object, which it watches.
FollowedPointer* SystemPointer() {
    static QPointer<FollowedPointer> pointer;
    if (!pointer && QCoreApplication::instance()) {
        pointer = new FollowedPointer;
        pointer->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(pointer);
    }
    return pointer;
}

Pointer::Source& CurrentSource() {
    static Pointer::Source source;
    return source;
}

} // namespace

PointerState Pointer::Current(const Window* window) {
    const Source& source = CurrentSource();
    if (source) return source(window);
    const FollowedPointer* pointer = SystemPointer();
    return pointer ? pointer->State(window) : PointerState{};
}

void Pointer::SetSource(Source source) { CurrentSource() = std::move(source); }

} // namespace platform
