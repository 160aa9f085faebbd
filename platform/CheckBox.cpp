#include "platform/CheckBox.h"

#include <QCheckBox>
#include <QString>

namespace platform {

namespace {

QCheckBox& Box(QWidget* widget) { return *static_cast<QCheckBox*>(widget); }

} // namespace

// The toolkit reports a toggle only when the state changes, for clicks and for setChecked
// alike, and reports it before setChecked returns: exactly the Action the box promises.
CheckBox::CheckBox() : WidgetControl(std::make_unique<QCheckBox>()) {
    QObject::connect(&Box(Widget()), &QCheckBox::toggled, [this] {
        if (Action) Action();
    });
}

std::string CheckBox::Caption() const { return Box(Widget()).text().toStdString(); }

void CheckBox::SetCaption(const std::string& caption) {
    Box(Widget()).setText(QString::fromStdString(caption));
}

bool CheckBox::Value() const { return Box(Widget()).isChecked(); }
void CheckBox::SetValue(bool value) { Box(Widget()).setChecked(value); }

} // namespace platform
