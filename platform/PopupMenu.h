// A popup menu: a list of items of which at most one is selected (ListIndex, -1 for none), shown
// as a drop-down. Change is raised whenever ListIndex really changes, whether the user picks an
// item or code assigns a new ListIndex; a change by code raises Change at once, inside
// SetListIndex. Assigning the index the menu already has raises nothing, and an index outside
// the items selects none (-1).
#pragma once

#include <functional>
#include <string>

#include "platform/WidgetControl.h"

namespace platform {

class PopupMenu : public WidgetControl {
public:
    PopupMenu();

    // Appends an item; the selection stays as it was (a new menu starts with none selected).
    void AddRow(const std::string& text);
    int ListCount() const;

    int ListIndex() const { return index_; }
    void SetListIndex(int index);
    // The selected item's text; empty while none is selected.
    std::string Text() const;

    // Raised after ListIndex changed; ListIndex() already gives the new one.
    std::function<void()> Change;

private:
    // Follows the widget's selection and raises Change when it moved.
    void Sync();

    int index_ = -1;
};

} // namespace platform
