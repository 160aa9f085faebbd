// The pointer: where it is over a window and whether the mouse button is held.
//
// The system's pointer is the default source: it follows the mouse events that reach the
// program's windows, without asking the window system. A program that drives the game without a
// real mouse (the tests) installs a source of its own.
#pragma once

#include <functional>

namespace platform {

class Window;

struct PointerState {
    int X = 0; // in the coordinates of the window that asked
    int Y = 0;
    bool ButtonDown = false;
};

class Pointer {
public:
    using Source = std::function<PointerState(const Window* window)>;

    // The pointer's current position in the window's coordinates, and the button's state.
    static PointerState Current(const Window* window);
    // Replaces where the state comes from; an empty source restores the system's pointer.
    static void SetSource(Source source);
};

} // namespace platform
