/*
 * Label wraps a QLabel set up for plain, single-line text that never takes focus. Its colour lives
 * in textColor_ and is pushed into the widget's palette as WindowText, the role the label draws
 * its text in.
 */
#include "platform/Label.h"

#include <QLabel>
#include <QPalette>

namespace platform {

namespace {

QLabel& LabelWidget(QWidget* widget) { return static_cast<QLabel&>(*widget); }

} // namespace

Label::Label() : WidgetControl(std::make_unique<QLabel>()) {
    QLabel& label = LabelWidget(Widget());
    // With plain text, markup characters in the text are shown as they stand.
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(false);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label.setFocusPolicy(Qt::NoFocus);
    // This puts the default black into the palette, so the widget agrees with TextColor from the
    // start.
    SetTextColor(textColor_);
}

std::string Label::Text() const { return LabelWidget(Widget()).text().toStdString(); }

void Label::SetText(const std::string& text) {
    LabelWidget(Widget()).setText(QString::fromStdString(text));
}

void Label::SetTextColor(Color color) {
    textColor_ = color;
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::WindowText, QColor(color.Red, color.Green, color.Blue));
    Widget()->setPalette(palette);
}

} // namespace platform
