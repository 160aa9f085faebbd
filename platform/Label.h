// The label control: one line of text on a window, left-aligned, in a colour of its own.
//
// A label takes neither the keyboard focus nor the mouse: a press on it goes on to the window.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/WidgetControl.h"

namespace platform {

class Label : public WidgetControl {
public:
    Label();

    std::string Text() const;
    void SetText(const std::string& text);

    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color);

private:
    Color textColor_{0, 0, 0};
};

} // namespace platform
