// A check box: a caption, a Value (ticked or not), and an Action event raised whenever the Value
// really changes, whether the user clicks the box or code assigns a new Value. A change by code
// raises Action at once, inside SetValue; assigning the Value the box already has raises nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/WidgetControl.h"

namespace platform {

class CheckBox : public WidgetControl {
public:
    CheckBox();

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    bool Value() const;
    void SetValue(bool value);

    // Raised after the Value changed; Value() already gives the new one.
    std::function<void()> Action;
};

} // namespace platform
