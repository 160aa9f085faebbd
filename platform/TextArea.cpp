#include "platform/TextArea.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QString>

namespace platform {

namespace {

QPlainTextEdit& Editor(QWidget* widget) { return static_cast<QPlainTextEdit&>(*widget); }

} // namespace

TextArea::TextArea() : WidgetControl(std::make_unique<QPlainTextEdit>()) {
    QPlainTextEdit& editor = Editor(Widget());
    editor.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor.setTabChangesFocus(true);
    editor.setFrameShape(QFrame::Box);
    // Black on white whatever the desktop's colours; the selection hides while the window is
    // not active.
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    editor.setPalette(palette);
}

std::string TextArea::Text() const {
    QString text = Editor(Widget()).toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text.toStdString();
}

void TextArea::SetText(const std::string& text) {
    QString lines = QString::fromStdString(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Editor(Widget()).setPlainText(lines);
}

bool TextArea::ReadOnly() const { return Editor(Widget()).isReadOnly(); }

void TextArea::SetReadOnly(bool on) {
    QPlainTextEdit& editor = Editor(Widget());
    editor.setReadOnly(on);
    // Read-only text can still be selected and copied, by mouse and keyboard; but no caret
    // shows, not even after a click, since nothing can be typed there.
    if (on) {
        editor.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    editor.setCursorWidth(on ? 0 : 1);
}

} // namespace platform
