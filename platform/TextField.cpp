#include "platform/TextField.h"

#include <QLineEdit>
#include <QString>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

QLineEdit& Line(QWidget* widget) { return *static_cast<QLineEdit*>(widget); }

bool IsLineBreakOrTab(QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

} // namespace

TextField::TextField() : WidgetControl(std::make_unique<QLineEdit>()) {
    QLineEdit& line = Line(Widget());
    line.setMaxLength(std::numeric_limits<int>::max());
    // Every change, typed, pasted or set, passes here before anyone reads the text; one space
    // for one character keeps the cursor where it was.
    QObject::connect(&line, &QLineEdit::textChanged, [&line](const QString& text) {
        if (std::none_of(text.begin(), text.end(), IsLineBreakOrTab)) return;
        QString clean = text;
        for (QChar& c : clean) {
            if (IsLineBreakOrTab(c)) c = u' ';
        }
        const int cursor = line.cursorPosition();
        line.setText(clean);
        line.setCursorPosition(cursor);
    });
}

std::string TextField::Text() const { return Line(Widget()).text().toStdString(); }

void TextField::SetText(const std::string& text) {
    Line(Widget()).setText(QString::fromStdString(text));
}

} // namespace platform
