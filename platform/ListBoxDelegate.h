// Paints the cells of a ListBox: the toolkit's own cell, with the text placed by the column's
// alignment and moved by its offset, so that the selection still covers the whole cell.
#pragma once

#include <QStyledItemDelegate>

namespace platform {

class ListBox;

class ListBoxDelegate : public QStyledItemDelegate {
public:
    ListBoxDelegate(const ListBox& owner, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const ListBox& owner_;
};

} // namespace platform
