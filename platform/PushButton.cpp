/*
 * Wraps a toolkit push button: the widget keeps the caption as its text, and its clicked signal
 * raises Action.
 */
#include "platform/PushButton.h"

#include <QPushButton>
#include <QString>

namespace platform {

namespace {

QPushButton& Button(QWidget* widget) { return *static_cast<QPushButton*>(widget); }

} // namespace

PushButton::PushButton() : WidgetControl(std::make_unique<QPushButton>()) {
    QPushButton& button = Button(Widget());
    // A plain button: never the default one that Return presses.
    button.setAutoDefault(false);
    // Action is looked up at each click rather than captured, so it can be set after construction;
    // an empty Action makes a click do nothing.
    QObject::connect(&button, &QPushButton::clicked, [this] {
        if (Action) Action();
    });
}

std::string PushButton::Caption() const { return Button(Widget()).text().toStdString(); }

void PushButton::SetCaption(const std::string& caption) {
    Button(Widget()).setText(QString::fromStdString(caption));
}

} // namespace platform
