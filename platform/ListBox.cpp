/*
 * ListBox shows rows in a QTreeWidget used as a flat, single-selection list. Its cells are drawn
 * through ListBoxDelegate, so each column can have its own alignment and pixel offset, kept in
 * looks_. Column widths come from a comma-separated string, which is applied again whenever it or
 * the column count changes. The selected row is mirrored in index_, and every selection change
 * passes through Sync, which calls Change only when index_ actually moves. quiet_ stops the
 * toolkit's selection signal from running Sync in the middle of changes this code makes itself.
 */
#include "platform/ListBox.h"

#include "platform/ListBoxDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace platform {

namespace {

// Default is drawn the same as Left.
Qt::Alignment HorizontalFlag(ListBox::Alignment alignment) {
    switch (alignment) {
    case ListBox::Alignment::Center:
        return Qt::AlignHCenter;
    case ListBox::Alignment::Right:
        return Qt::AlignRight;
    case ListBox::Alignment::Default:
    case ListBox::Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The width of one entry of a width list, or -1 when the entry gives none.
int ParseWidth(std::string_view entry) {
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    // Trimmed entries parse like this: " 120 " gives 120. "12px" stops before the p and fails the
    // end check, giving -1. "" fails to parse, giving -1. "-5" parses but is negative, giving -1.
    int width = -1;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), width);
    if (error != std::errc() || end != entry.data() + entry.size() || width < 0) return -1;
    return width;
}

} // namespace

ListBoxDelegate::ListBoxDelegate(const ListBox& owner, QObject* parent)
    : QStyledItemDelegate(parent), owner_(owner) {}

// The cell is drawn by the style without its text, which would follow only the alignment;
// the text follows, moved by the column's offset, in the colours and margins the style uses.
void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // initStyleOption fills the copy with this cell's text, font, palette and state from the
    // model.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const ListBox::ColumnLook& look = owner_.Look(index.column());
    const QString text = cell.text;
    // With the text cleared, the style draws only the background, selection and focus frame.
    cell.text.clear();
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty()) return;

    // The text area is inset on each side by the style's focus-frame margin plus one pixel, then
    // moved by the offset. An offset of 10 shifts it 10 pixels right, and the clip below cuts off
    // whatever leaves the cell.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget)
                           .adjusted(margin, 0, -margin, 0)
                           .translated(look.offset, 0);
    // A disabled cell uses the Disabled colours; otherwise the colours depend on whether the
    // window is active.
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active)  ? QPalette::Normal
                                                                              : QPalette::Inactive;
    const QPalette::ColorRole role =
        (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    // Text moved by an offset stays inside its own cell.
    painter->setClipRect(cell.rect);
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    // The text is elided to the area's width with the view's elide mode, so a long text ends early
    // instead of spilling over.
    painter->drawText(area, HorizontalFlag(look.alignment) | Qt::AlignVCenter,
                      cell.fontMetrics.elidedText(text, cell.textElideMode, area.width()));
    painter->restore();
}

ListBox::ListBox() : WidgetControl(std::make_unique<QTreeWidget>()) {
    QTreeWidget& tree = Tree();
    // The tree parents the delegate and deletes it with itself. The delegate holds a reference to
    // this ListBox for reading looks_.
    tree.setItemDelegate(new ListBoxDelegate(*this, &tree));
    tree.setRootIsDecorated(false);
    tree.setItemsExpandable(false);
    tree.setUniformRowHeights(true);
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    tree.setAllColumnsShowFocus(true);
    tree.setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree.setDragDropMode(QAbstractItemView::NoDragDrop);
    tree.setSortingEnabled(false);
    // With the scroll bar always shown, the width left for the columns stays the same whether or
    // not the rows overflow.
    tree.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree.setHeaderHidden(true);
    QHeaderView& header = *tree.header();
    header.setSectionsMovable(false);
    // Clicks reach SortColumn even though the tree never sorts; any reordering is left to that
    // handler.
    header.setSectionsClickable(true);
    header.setHighlightSections(false);
    header.setSortIndicatorShown(false);
    // The toolkit's stretching of the last section never makes it narrower than a default
    // width, which would push a narrow last column past the right edge; the last column is set
    // to share the rest like the columns without a width instead (ApplyColumnWidths), which
    // goes down to a pixel.
    header.setStretchLastSection(false);
    header.setMinimumSectionSize(1);
    SetColumnCount(1);

    // Selection changes made by the user run Sync. Those made through SelectQuietly or row removal
    // are reported once by the caller's own Sync.
    QObject::connect(tree.selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
        if (!quiet_) Sync();
    });
    QObject::connect(&header, &QHeaderView::sectionClicked, [this](int column) {
        if (SortColumn) SortColumn(column);
    });
}

QTreeWidget& ListBox::Tree() const { return *static_cast<QTreeWidget*>(Widget()); }

int ListBox::ColumnCount() const { return Tree().columnCount(); }

void ListBox::SetColumnCount(int count) {
    QTreeWidget& tree = Tree();
    const int old = tree.columnCount();
    // A count of zero or less still gives one column.
    count = std::max(count, 1);
    tree.setColumnCount(count);
    // The toolkit would head a new column with its number.
    for (int column = old; column < count; ++column) tree.headerItem()->setText(column, {});
    // looks_ follows the column count, and new columns get a default-constructed look.
    looks_.resize(static_cast<std::size_t>(count));
    ApplyColumnWidths();
}

void ListBox::SetColumnWidths(const std::string& widths) {
    columnWidths_ = widths;
    ApplyColumnWidths();
}

// A column with a width keeps it; the others, and always the last column, share what is left.
void ListBox::ApplyColumnWidths() {
    QHeaderView& header = *Tree().header();
    std::string_view rest = columnWidths_;
    // Entries match columns in order, and extra entries are ignored. With "100,,50" and four
    // columns, column 0 is fixed at 100, column 1 stretches because its entry is empty, column 2
    // is fixed at 50, and column 3 stretches. With three columns, column 2 is last and stretches
    // despite its 50.
    for (int column = 0; column < ColumnCount(); ++column) {
        const std::size_t comma = rest.find(',');
        const int width = ParseWidth(rest.substr(0, comma));
        // Once the list runs out, each later column reads an empty entry and stretches.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (width >= 0 && column < ColumnCount() - 1) {
            header.setSectionResizeMode(column, QHeaderView::Fixed);
            header.resizeSection(column, width);
        } else {
            header.setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
}

int ListBox::ColumnWidth(int column) const { return Tree().header()->sectionSize(column); }

bool ListBox::HasHeading() const { return !Tree().isHeaderHidden(); }
void ListBox::SetHasHeading(bool on) { Tree().setHeaderHidden(!on); }

std::string ListBox::Heading(int column) const {
    if (column < 0 || column >= ColumnCount()) return {};
    return Tree().headerItem()->text(column).toStdString();
}

void ListBox::SetHeading(int column, const std::string& text) {
    if (column < 0 || column >= ColumnCount()) return;
    Tree().headerItem()->setText(column, QString::fromStdString(text));
}

const ListBox::ColumnLook& ListBox::Look(int column) const {
    // A static look is returned for out-of-range columns, so the delegate always gets a valid
    // reference.
    static const ColumnLook plain;
    if (column < 0 || column >= static_cast<int>(looks_.size())) return plain;
    return looks_[static_cast<std::size_t>(column)];
}

ListBox::Alignment ListBox::ColumnAlignment(int column) const { return Look(column).alignment; }

void ListBox::SetColumnAlignment(int column, Alignment alignment) {
    if (column < 0 || column >= static_cast<int>(looks_.size())) return;
    looks_[static_cast<std::size_t>(column)].alignment = alignment;
    // The delegate reads the look at paint time, so repainting the viewport is enough to show the
    // change.
    Tree().viewport()->update();
}

int ListBox::ColumnAlignmentOffset(int column) const { return Look(column).offset; }

void ListBox::SetColumnAlignmentOffset(int column, int pixels) {
    if (column < 0 || column >= static_cast<int>(looks_.size())) return;
    looks_[static_cast<std::size_t>(column)].offset = pixels;
    Tree().viewport()->update();
}

void ListBox::AddRow(const std::string& text) {
    // Only column 0 gets text; the other columns stay empty until SetCell. The flags leave the row
    // uneditable.
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    Tree().addTopLevelItem(item);
    // lastIndex_ names the most recently added row until it is removed or the rows are cleared.
    lastIndex_ = ListCount() - 1;
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= ListCount()) return;
    QTreeWidget& tree = Tree();
    // The toolkit would move the selection to a neighbour of a removed selected row; the
    // selection is taken off first and put back on its row only when that row stays.
    QTreeWidgetItem* kept = index_ >= 0 && index_ != row ? tree.topLevelItem(index_) : nullptr;
    SelectQuietly(-1);
    // quiet_ covers the removal too, so the toolkit's own selection moves during it are not
    // reported.
    quiet_ = true;
    delete tree.takeTopLevelItem(row);
    quiet_ = false;
    if (kept) SelectQuietly(tree.indexOfTopLevelItem(kept));
    // lastIndex_ follows its row down, or becomes -1 when that row itself goes.
    if (lastIndex_ == row) {
        lastIndex_ = -1;
    } else if (lastIndex_ > row) {
        --lastIndex_;
    }
    // A single Sync reports the net change once, after all the steps.
    Sync();
}

void ListBox::DeleteAllRows() {
    SelectQuietly(-1);
    quiet_ = true;
    Tree().clear();
    quiet_ = false;
    lastIndex_ = -1;
    Sync();
}

int ListBox::ListCount() const { return Tree().topLevelItemCount(); }

std::string ListBox::Cell(int row, int column) const {
    const QTreeWidgetItem* item = Tree().topLevelItem(row);
    if (!item || column < 0 || column >= ColumnCount()) return {};
    return item->text(column).toStdString();
}

void ListBox::SetCell(int row, int column, const std::string& text) {
    QTreeWidgetItem* item = Tree().topLevelItem(row);
    if (!item || column < 0 || column >= ColumnCount()) return;
    item->setText(column, QString::fromStdString(text));
}

void ListBox::SetListIndex(int index) {
    // An out-of-range index clears the selection. Asking for the current index does nothing and
    // calls no Change.
    if (index < 0 || index >= ListCount()) index = -1;
    if (index == index_) return;
    SelectQuietly(index);
    Sync();
}

void ListBox::SelectQuietly(int row) {
    QTreeWidget& tree = Tree();
    QItemSelectionModel& selection = *tree.selectionModel();
    quiet_ = true;
    if (row < 0) {
        selection.clear();
    } else {
        // ClearAndSelect with Rows selects the whole row and makes it current in one step.
        selection.setCurrentIndex(tree.model()->index(row, 0),
                                  QItemSelectionModel::ClearAndSelect |
                                      QItemSelectionModel::Rows);
    }
    quiet_ = false;
}

void ListBox::Sync() {
    const QList<QTreeWidgetItem*> selected = Tree().selectedItems();
    // In single selection at most one row is selected; with none, the index is -1.
    const int now = selected.isEmpty() ? -1 : Tree().indexOfTopLevelItem(selected.front());
    if (now == index_) return;
    index_ = now;
    // Change runs only after index_ holds the new row, so a handler that reads the index sees the
    // new value.
    if (Change) Change();
}

void ListBox::Event_Open() {
    if (Open) Open();
}

} // namespace platform
