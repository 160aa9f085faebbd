// A control that shows on its window through a widget of its own: its bounds in the window,
// whether it is enabled and visible, its text size and weight, and whether it takes the keyboard
// focus on Tab. The canvas and every standard control (label, button, list box, ...) are one.
//
// The control owns its widget. The widget sits in its window's widget once the control is placed
// there, and is destroyed with the control, before the window's widget.
#pragma once

#include <memory>

#include "platform/Control.h"

namespace platform {

class WidgetControl : public Control {
public:
    ~WidgetControl() override;

    // The bounds in the window's coordinates, wherever in the window the control sits.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Whether the control is meant to show; it shows while its window shows.
    bool Visible() const;
    void SetVisible(bool visible);

    // The size of the control's text in pixels, the unit of the control's bounds, so that a
    // caption fits the fixed size it was laid out for on any screen; 0 is the system's size.
    int TextSize() const { return textSize_; }
    void SetTextSize(int points);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);

    // Whether Tab moves the keyboard focus into the control.
    bool TabStop() const;
    void SetTabStop(bool on);
    void SetFocus();
    bool HasFocus() const;

    QWidget* Widget() const override { return widget_.get(); }

protected:
    // Takes the widget that shows the control.
    explicit WidgetControl(std::unique_ptr<QWidget> widget);

private:
    void ApplyFont();

    std::unique_ptr<QWidget> widget_;
    int textSize_ = 0;
    bool bold_ = false;
};

} // namespace platform
