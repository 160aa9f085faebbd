// A one-line text field: a Text the user edits. A line holds no tabs or line breaks: a TAB, CR
// or LF that is typed, pasted or assigned becomes a space, so the Text always reads as shown.
// The field has no length limit.
#pragma once

#include <string>

#include "platform/WidgetControl.h"

namespace platform {

class TextField : public WidgetControl {
public:
    TextField();

    std::string Text() const;
    void SetText(const std::string& text);
};

} // namespace platform
