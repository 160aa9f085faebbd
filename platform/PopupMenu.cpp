#include "platform/PopupMenu.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

namespace platform {

namespace {

QComboBox& Combo(QWidget* widget) { return *static_cast<QComboBox*>(widget); }

} // namespace

PopupMenu::PopupMenu() : WidgetControl(std::make_unique<QComboBox>()) {
    QObject::connect(&Combo(Widget()), &QComboBox::currentIndexChanged, [this] { Sync(); });
}

void PopupMenu::AddRow(const std::string& text) {
    QComboBox& combo = Combo(Widget());
    // The toolkit selects the first item added to an empty menu by itself; put the selection
    // back, quietly, since nothing was chosen.
    const QSignalBlocker quiet(combo);
    combo.addItem(QString::fromStdString(text));
    combo.setCurrentIndex(index_);
}

int PopupMenu::ListCount() const { return Combo(Widget()).count(); }

void PopupMenu::SetListIndex(int index) {
    if (index < 0 || index >= ListCount()) index = -1;
    Combo(Widget()).setCurrentIndex(index);
}

std::string PopupMenu::Text() const {
    return index_ < 0 ? std::string() : Combo(Widget()).itemText(index_).toStdString();
}

void PopupMenu::Sync() {
    const int now = Combo(Widget()).currentIndex();
    if (now == index_) return;
    index_ = now;
    if (Change) Change();
}

} // namespace platform
