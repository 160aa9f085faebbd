// The text area control: several lines of plain text in a bordered box that scrolls up and down
// (long lines wrap at the box's width, so it never scrolls sideways). CR ends a line, in the text
// given and in the text read back. A read-only area can be scrolled, and its text selected and
// copied, but not changed; it shows no text cursor. Tab moves the focus on rather than typing a
// tab.
#pragma once

#include <string>

#include "platform/WidgetControl.h"

namespace platform {

class TextArea : public WidgetControl {
public:
    TextArea();

    std::string Text() const;
    void SetText(const std::string& text);

    bool ReadOnly() const;
    void SetReadOnly(bool on);
};

} // namespace platform
