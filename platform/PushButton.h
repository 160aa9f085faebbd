// A push button: a caption, and an Action event raised when the user presses it.
#pragma once

#include <functional>
#include <string>

#include "platform/WidgetControl.h"

namespace platform {

class PushButton : public WidgetControl {
public:
    PushButton();

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Raised when the button is pressed (a click released over it, or Space while it has the
    // focus). A disabled button raises nothing.
    std::function<void()> Action;
};

} // namespace platform
