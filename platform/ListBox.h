// A list box: rows of text in columns, an optional heading row, at most one selected row
// (ListIndex, -1 for none), a vertical scroll bar and no horizontal one, no grid lines.
//
// Change is raised whenever ListIndex really changes: the user selects a row or clears the
// selection, code assigns a new ListIndex (Change runs at once, inside SetListIndex), or rows are
// removed (Change runs once the rows are gone). Assigning the index the list already has raises
// nothing, and an index outside the rows selects none (-1).
//
// A click on a column heading raises SortColumn with the column; the list never reorders its
// rows by itself, so the rows keep the order they were added in whatever the handler answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/WidgetControl.h"

class QTreeWidget;

namespace platform {

class ListBox : public WidgetControl {
public:
    // How a column places its text; Default is the platform's own (left).
    enum class Alignment { Default, Left, Center, Right };

    ListBox();

    int ColumnCount() const;
    // At least one column.
    void SetColumnCount(int count);
    // The widths in pixels, comma-separated, from column 0 on ("40,155,80"). The columns without
    // a width (past the list's end, or a blank entry) and always the last column share equally
    // what the others leave, so that the last one reaches to the right edge.
    const std::string& ColumnWidths() const { return columnWidths_; }
    void SetColumnWidths(const std::string& widths);
    // The width the column has now, in pixels.
    int ColumnWidth(int column) const;

    bool HasHeading() const;
    void SetHasHeading(bool on);
    std::string Heading(int column) const;
    void SetHeading(int column, const std::string& text);

    // How every cell of the column places its text, and how many pixels it is moved from there
    // (negative to the left).
    Alignment ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, Alignment alignment);
    int ColumnAlignmentOffset(int column) const;
    void SetColumnAlignmentOffset(int column, int pixels);

    // Appends a row with the text in column 0 and empty cells.
    void AddRow(const std::string& text);
    // Removes the row; a row number outside the rows is ignored.
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    // The row added last by AddRow (it follows that row while rows above it go), or -1.
    int LastIndex() const { return lastIndex_; }

    // A cell outside the rows and columns reads empty, and writing it does nothing.
    std::string Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);

    int ListIndex() const { return index_; }
    void SetListIndex(int index);

    // Raised once when the list opens with its window.
    std::function<void()> Open;
    // Raised after ListIndex changed; ListIndex() already gives the new one.
    std::function<void()> Change;
    // Raised on a click on a column heading, with the column. True tells the list that the click
    // is handled.
    std::function<bool(int column)> SortColumn;

    void Event_Open() override;

private:
    struct ColumnLook {
        Alignment alignment = Alignment::Default;
        int offset = 0;
    };
    friend class ListBoxDelegate;

    QTreeWidget& Tree() const;
    void ApplyColumnWidths();
    // Selects the row (or none, -1) in the widget without raising Change.
    void SelectQuietly(int row);
    // Follows the widget's selection and raises Change when it moved.
    void Sync();
    const ColumnLook& Look(int column) const;

    std::string columnWidths_;
    std::vector<ColumnLook> looks_;
    int index_ = -1;
    int lastIndex_ = -1;
    // While set, the widget's selection signals are the list's own doing and are not followed.
    bool quiet_ = false;
};

} // namespace platform
