// A window: built from stored values, holding named controls, with the framework's events.
//
// A subclass places its controls (AddControl) in its constructor, then the framework's Open runs
// the controls' Open events in the order they were placed and then the window's own Open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Control.h"

class QWidget;

namespace platform {

class WindowWidget;

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::string Title() const;
    void SetTitle(const std::string& title);
    int Width() const;
    int Height() const;
    // A window of a fixed size: the user cannot resize it.
    void SetFixedSize(int width, int height);

    // Places a control on the window; the window keeps it for its whole life.
    void AddControl(std::shared_ptr<Control> control);
    // The first control of that name, or nullptr.
    Control* ControlByName(const std::string& name) const;
    const std::vector<std::shared_ptr<Control>>& Controls() const { return controls_; }

    // Runs the controls' Open events, then the window's; once per window.
    void Open();

    void Show();
    void Hide();
    bool Visible() const;
    // Redraws every part of the window that asked for it, now.
    void UpdateNow();

    virtual void Event_Open() {}

    QWidget* Widget() const;

private:
    std::unique_ptr<WindowWidget> widget_;
    std::vector<std::shared_ptr<Control>> controls_;
    bool opened_ = false;
};

} // namespace platform
