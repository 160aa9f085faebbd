#include "platform/Pointer.h"

#include "platform/Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

namespace {

PointerState SystemPointer(const Window* window) {
    PointerState state;
    QPoint at = QCursor::pos();
    if (window && window->ContentWidget()) at = window->ContentWidget()->mapFromGlobal(at);
    state.X = at.x();
    state.Y = at.y();
    state.ButtonDown = QGuiApplication::mouseButtons() != Qt::NoButton;
    return state;
}

Pointer::Source& CurrentSource() {
    static Pointer::Source source;
    return source;
}

} // namespace

PointerState Pointer::Current(const Window* window) {
    const Source& source = CurrentSource();
    return source ? source(window) : SystemPointer(window);
}

void Pointer::SetSource(Source source) { CurrentSource() = std::move(source); }

} // namespace platform
