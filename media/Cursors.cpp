// The board's two mouse cursors, 32 x 32 with real transparency: a pointing hand over anything
// that can be clicked (168) and a plain arrow elsewhere (169). Both are drawn in the board's
// ink on warm white, with a soft shadow.
#include "media/Art.h"
#include "media/Catalogue.h"

namespace media {

namespace {

constexpr QColor CursorFill(255, 251, 242);
constexpr QColor CursorLine(40, 26, 18);

QImage DrawCursor(const QPainterPath& shape, const QPainterPath& details) {
    return Supersampled(32, 32, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(shape.translated(1.2, 1.6));
        p.setPen(QPen(CursorLine, 1.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(CursorFill);
        p.drawPath(shape);
        p.setPen(QPen(CursorLine, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(details);
    });
}

// Fully transparent pixels are stored as alpha 0 with no colour, as cursor formats expect.
QImage Straight(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(line[x]) < 8) line[x] = 0;
    }
    return out;
}

QImage Hand() {
    // A hand pointing up with its index finger; the finger's tip is the hot spot (9, 1).
    QPainterPath finger = RoundedRect(QRectF(6.6, 1.0, 5.0, 15), 2.5);
    QPainterPath palm = RoundedRect(QRectF(6.6, 10.5, 14.6, 13.5), 3.5);
    QPainterPath knuckles;
    knuckles.addPath(RoundedRect(QRectF(11.4, 9.2, 4.2, 7.5), 2.1));
    knuckles.addPath(RoundedRect(QRectF(15.4, 10.2, 4.2, 7), 2.1));
    knuckles.addPath(RoundedRect(QRectF(19.2, 11.6, 3.8, 6.5), 1.9));
    QPainterPath thumb;
    thumb.moveTo(7.5, 15.5);
    thumb.cubicTo(5.0, 13.0, 2.0, 13.6, 2.4, 16.0);
    thumb.cubicTo(3.0, 18.6, 5.0, 21.0, 7.2, 23.0);
    thumb.closeSubpath();
    QPainterPath cuff = RoundedRect(QRectF(8.2, 23.0, 12.6, 4.4), 1.2);
    QPainterPath shape = finger.united(palm).united(knuckles).united(thumb).united(cuff);
    QPainterPath details;
    details.moveTo(11.6, 13.2);
    details.lineTo(11.6, 16.0);
    details.moveTo(15.5, 13.4);
    details.lineTo(15.5, 16.3);
    details.moveTo(19.3, 14.2);
    details.lineTo(19.3, 16.8);
    details.moveTo(8.4, 23.0);
    details.lineTo(20.6, 23.0);
    return Straight(DrawCursor(shape, details));
}

QImage Arrow() {
    // The classic arrow; its tip is the hot spot (1, 1).
    QPainterPath shape;
    shape.moveTo(1.0, 1.0);
    shape.lineTo(1.0, 19.5);
    shape.lineTo(5.6, 15.4);
    shape.lineTo(8.8, 22.6);
    shape.lineTo(11.8, 21.3);
    shape.lineTo(8.7, 14.3);
    shape.lineTo(14.6, 14.3);
    shape.closeSubpath();
    return Straight(DrawCursor(shape, QPainterPath()));
}

const CursorSpec CursorTable[] = {
    {168, QPoint(9, 1), Hand, "ButtonCursor: over something that can be clicked"},
    {169, QPoint(1, 1), Arrow, "NopCursor: over nothing that can be clicked"},
};

} // namespace

std::span<const CursorSpec> Cursors() {
    return CursorTable;
}

} // namespace media
