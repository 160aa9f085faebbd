/*
 * Keeps the rectangle's colours and border width, and a private widget reads them back from its
 * owner at each paint. Every setter asks the widget to repaint, so a change shows at the next
 * paint.
 */
#include "platform/Rectangle.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

QColor ToQColor(Color color) { return QColor(color.Red, color.Green, color.Blue); }

} // namespace

// Paints its control's fill and the two halves of its border.
class RectangleWidget : public QWidget {
public:
    explicit RectangleWidget(const Rectangle& owner) : owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width();
        const int h = height();
        // The border is capped at half the shorter side so opposite strips never overlap: a 10 by
        // 6 rectangle with a border of 5 is drawn with 3.
        const int border = std::clamp(owner_.BorderWidth(), 0, std::min(w, h) / 2);
        painter.fillRect(0, 0, w, h, ToQColor(owner_.FillColor()));
        if (border == 0) return;
        const QColor topLeft = ToQColor(owner_.TopLeftColor());
        const QColor bottomRight = ToQColor(owner_.BottomRightColor());
        // The top and left strips go first and the bottom and right strips over them, so the
        // top-right and bottom-left corners take the bottom-right colour.
        painter.fillRect(0, 0, w, border, topLeft);
        painter.fillRect(0, 0, border, h, topLeft);
        painter.fillRect(0, h - border, w, border, bottomRight);
        painter.fillRect(w - border, 0, border, h, bottomRight);
    }

private:
    // Read at every paint, so the widget always draws the owner's current values.
    const Rectangle& owner_;
};

Rectangle::Rectangle() : WidgetControl(std::make_unique<RectangleWidget>(*this)) {}

void Rectangle::SetFillColor(Color color) {
    fillColor_ = color;
    Widget()->update();
}

void Rectangle::SetBorderWidth(int width) {
    // A negative width is stored as 0, which draws no border.
    borderWidth_ = std::max(width, 0);
    Widget()->update();
}

void Rectangle::SetTopLeftColor(Color color) {
    topLeftColor_ = color;
    Widget()->update();
}

void Rectangle::SetBottomRightColor(Color color) {
    bottomRightColor_ = color;
    Widget()->update();
}

} // namespace platform
