// A control placed on a window: a name to find it by, its window, and its Open event.
// Visual controls (the canvas) also have a widget; non-visual ones (a timer) have none.
#pragma once

#include <string>

class QWidget;

namespace platform {

class Window;

class Control {
public:
    Control() = default;
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The window the control sits on, or nullptr before it is placed.
    Window* GetWindow() const { return window_; }

    // Raised once when the control opens with its window, before the window's own Open.
    virtual void Event_Open() {}

    // The control's widget, for visual controls; nullptr otherwise.
    virtual QWidget* Widget() const { return nullptr; }

private:
    friend class Window;
    std::string name_;
    Window* window_ = nullptr;
};

} // namespace platform
