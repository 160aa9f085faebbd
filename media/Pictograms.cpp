// The pictograms of the square kinds (a bad mushroom, a sake bottle with its cup, a turning
// arrow, a bold question mark), the pieces, and the small marks of the bottom panel. All are
// drawn in box-relative units so that one drawing serves every size from 12 to 30 pixels.
#include "media/Art.h"
#include "media/Drawings.h"

#include <cmath>

namespace media {

namespace {

// An outline width that stays visible at 12 pixels and does not swamp a 30-pixel square.
double OutlineWidth(const QRectF& box) {
    return std::clamp(box.width() / 22.0, 0.8, 1.5);
}

QPointF At(const QRectF& box, double u, double v) {
    return {box.left() + u * box.width(), box.top() + v * box.height()};
}

} // namespace

void DrawMushroom(QPainter& p, const QRectF& box) {
    const double s = box.width();
    const double line = OutlineWidth(box);
    p.save();
    p.setPen(QPen(ink::Ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The stem, a little flared at its foot.
    QPainterPath stem;
    stem.moveTo(At(box, 0.36, 0.52));
    stem.cubicTo(At(box, 0.34, 0.70), At(box, 0.28, 0.86), At(box, 0.30, 0.92));
    stem.quadTo(At(box, 0.50, 0.98), At(box, 0.70, 0.92));
    stem.cubicTo(At(box, 0.72, 0.86), At(box, 0.66, 0.70), At(box, 0.64, 0.52));
    stem.closeSubpath();
    QLinearGradient stemFill(At(box, 0.3, 0), At(box, 0.7, 0));
    stemFill.setColorAt(0, QColor(252, 244, 226));
    stemFill.setColorAt(1, QColor(222, 204, 172));
    p.setBrush(stemFill);
    p.drawPath(stem);

    // A grumpy face on the stem: slanted brows over two dots, only where there is room.
    if (s >= 20) {
        p.setPen(QPen(ink::Ink, line * 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(At(box, 0.40, 0.64), At(box, 0.47, 0.67));
        p.drawLine(At(box, 0.60, 0.64), At(box, 0.53, 0.67));
        p.setPen(Qt::NoPen);
        p.setBrush(ink::Ink);
        p.drawPath(Circle(At(box, 0.445, 0.72), s * 0.032));
        p.drawPath(Circle(At(box, 0.555, 0.72), s * 0.032));
        p.setPen(QPen(ink::Ink, line * 0.7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath mouth;
        mouth.moveTo(At(box, 0.45, 0.83));
        mouth.quadTo(At(box, 0.50, 0.79), At(box, 0.55, 0.83));
        p.drawPath(mouth);
        p.setPen(QPen(ink::Ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }

    // The cap: a wide dome in a poisonous violet, darker at its rim.
    QPainterPath cap;
    cap.moveTo(At(box, 0.05, 0.54));
    cap.cubicTo(At(box, 0.04, 0.20), At(box, 0.30, 0.06), At(box, 0.50, 0.06));
    cap.cubicTo(At(box, 0.70, 0.06), At(box, 0.96, 0.20), At(box, 0.95, 0.54));
    cap.quadTo(At(box, 0.50, 0.44), At(box, 0.05, 0.54));
    cap.closeSubpath();
    QRadialGradient capFill(At(box, 0.38, 0.18), s * 0.55);
    capFill.setColorAt(0, QColor(206, 120, 222));
    capFill.setColorAt(0.6, QColor(150, 56, 170));
    capFill.setColorAt(1, QColor(96, 30, 112));
    p.setBrush(capFill);
    p.drawPath(cap);

    // Sickly spots, clipped to the cap.
    p.save();
    p.setClipPath(cap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 240, 120));
    const double spots[][3] = {{0.28, 0.24, 0.075}, {0.55, 0.15, 0.06}, {0.74, 0.32, 0.08},
                               {0.46, 0.36, 0.055}, {0.14, 0.44, 0.05}, {0.88, 0.47, 0.045}};
    for (const auto& spot : spots) {
        if (s < 16 && spot[2] < 0.06) continue; // tiny spots would only muddy a small cap
        p.drawPath(Circle(At(box, spot[0], spot[1]), spot[2] * s));
    }
    p.restore();
    // A gleam on the dome.
    p.setPen(QPen(QColor(255, 230, 255, 170), line * 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath gleam;
    gleam.moveTo(At(box, 0.18, 0.34));
    gleam.quadTo(At(box, 0.22, 0.17), At(box, 0.38, 0.12));
    if (s >= 16) p.drawPath(gleam);
    p.restore();
}

void DrawSake(QPainter& p, const QRectF& box) {
    const double s = box.width();
    const double line = OutlineWidth(box);
    // Too small for both: the bottle alone, in the middle.
    const bool bottleOnly = s < 16;
    p.save();
    if (bottleOnly) p.translate(0.07 * s, 0);
    p.setPen(QPen(ink::Ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The bottle (tokkuri): a round belly, a slim neck and a flared lip.
    QPainterPath bottle;
    bottle.moveTo(At(box, 0.33, 0.06));
    bottle.lineTo(At(box, 0.53, 0.06));
    bottle.quadTo(At(box, 0.50, 0.12), At(box, 0.48, 0.16));
    bottle.cubicTo(At(box, 0.48, 0.34), At(box, 0.70, 0.46), At(box, 0.70, 0.70));
    bottle.cubicTo(At(box, 0.70, 0.90), At(box, 0.58, 0.95), At(box, 0.43, 0.95));
    bottle.cubicTo(At(box, 0.28, 0.95), At(box, 0.16, 0.90), At(box, 0.16, 0.70));
    bottle.cubicTo(At(box, 0.16, 0.46), At(box, 0.38, 0.34), At(box, 0.38, 0.16));
    bottle.quadTo(At(box, 0.36, 0.12), At(box, 0.33, 0.06));
    bottle.closeSubpath();
    QLinearGradient glaze(At(box, 0.16, 0), At(box, 0.70, 0));
    glaze.setColorAt(0, QColor(254, 252, 244));
    glaze.setColorAt(0.45, QColor(244, 238, 224));
    glaze.setColorAt(1, QColor(204, 194, 176));
    p.setBrush(glaze);
    p.drawPath(bottle);

    // An indigo band round the belly.
    p.save();
    p.setClipPath(bottle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 64, 150));
    p.drawRect(QRectF(At(box, 0.1, 0.50), At(box, 0.8, 0.80)));
    if (s >= 20) {
        // A little wave on the band.
        p.setPen(QPen(QColor(170, 196, 240), line * 0.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath wave;
        wave.moveTo(At(box, 0.22, 0.66));
        wave.quadTo(At(box, 0.30, 0.58), At(box, 0.38, 0.66));
        wave.quadTo(At(box, 0.46, 0.74), At(box, 0.54, 0.66));
        wave.quadTo(At(box, 0.60, 0.60), At(box, 0.66, 0.64));
        p.drawPath(wave);
    }
    p.restore();

    if (bottleOnly) {
        p.restore();
        return;
    }
    // The cup (ochoko) beside it, brimming.
    p.setPen(QPen(ink::Ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath cup;
    cup.moveTo(At(box, 0.64, 0.70));
    cup.lineTo(At(box, 0.98, 0.70));
    cup.cubicTo(At(box, 0.97, 0.86), At(box, 0.90, 0.94), At(box, 0.81, 0.94));
    cup.cubicTo(At(box, 0.72, 0.94), At(box, 0.65, 0.86), At(box, 0.64, 0.70));
    cup.closeSubpath();
    QLinearGradient cupFill(At(box, 0.64, 0), At(box, 0.98, 0));
    cupFill.setColorAt(0, QColor(254, 252, 244));
    cupFill.setColorAt(1, QColor(206, 196, 178));
    p.setBrush(cupFill);
    p.drawPath(cup);
    p.setPen(QPen(ink::Ink, line * 0.8));
    p.setBrush(QColor(240, 210, 120));
    p.drawEllipse(QRectF(At(box, 0.655, 0.67), At(box, 0.965, 0.74)));
    p.restore();
}

void DrawTurnArrow(QPainter& p, const QRectF& box) {
    const double s = box.width();
    p.save();
    // A thick road that comes up and bends a quarter turn to the right, ending in a head.
    QPainterPath road;
    road.moveTo(At(box, 0.30, 0.94));
    road.lineTo(At(box, 0.30, 0.56));
    road.cubicTo(At(box, 0.30, 0.40), At(box, 0.40, 0.34), At(box, 0.56, 0.34));
    road.lineTo(At(box, 0.64, 0.34));
    QPainterPath head;
    head.moveTo(At(box, 0.96, 0.34));
    head.lineTo(At(box, 0.60, 0.06));
    head.lineTo(At(box, 0.60, 0.62));
    head.closeSubpath();

    const double width = s * 0.22;
    const double line = OutlineWidth(box);
    // Outline first (wider, dark), then the green body over it.
    p.setPen(QPen(ink::Ink, width + 2 * line, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(road);
    p.setPen(QPen(ink::Ink, 2 * line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink::Ink);
    p.drawPath(head);
    // The end of the road gets its outline as a cap.
    p.setPen(Qt::NoPen);
    p.drawRect(
        QRectF(At(box, 0.30, 0.94) - QPointF(width / 2 + line, 0), QSizeF(width + 2 * line, line)));

    QLinearGradient body(At(box, 0, 0.1), At(box, 0, 0.95));
    body.setColorAt(0, QColor(120, 214, 110));
    body.setColorAt(1, QColor(30, 140, 70));
    p.setPen(QPen(QBrush(body), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(road);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(head);
    // A light line along the road's inner edge gives it some roundness.
    if (s >= 16) {
        QPainterPath shine;
        shine.moveTo(At(box, 0.26, 0.86));
        shine.lineTo(At(box, 0.26, 0.56));
        shine.cubicTo(At(box, 0.26, 0.37), At(box, 0.38, 0.30), At(box, 0.56, 0.30));
        p.setPen(QPen(QColor(220, 255, 200, 150), line * 0.9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shine);
    }
    p.restore();
}

void DrawQuestion(QPainter& p, const QRectF& box) {
    const double s = box.width();
    const QPainterPath mark =
        CenteredText(QString::fromUtf8("？"), SansFont(s * 1.05), box.center() + QPointF(0, 0));
    // Scale the glyph's ink to fill the box's height whatever the font's own margins are.
    const QRectF ink = mark.boundingRect();
    const double k = (s * 0.92) / ink.height();
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-ink.center().x(), -ink.center().y());
    const QPainterPath glyph = t.map(mark);
    p.save();
    p.setPen(QPen(ink::Ink, OutlineWidth(box) * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink::Ink);
    p.drawPath(glyph);
    QLinearGradient fill(At(box, 0, 0.05), At(box, 0, 0.95));
    fill.setColorAt(0, QColor(255, 196, 60));
    fill.setColorAt(1, QColor(232, 104, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(glyph);
    p.restore();
}

void DrawKind(QPainter& p, int kind, const QRectF& box) {
    switch (kind) {
    case 1:
        DrawMushroom(p, box);
        break;
    case 2:
        DrawSake(p, box);
        break;
    case 3:
        DrawTurnArrow(p, box);
        break;
    case 4:
        DrawQuestion(p, box);
        break;
    default:
        break;
    }
}

void DrawPiece(QPainter& p, QPointF centre, int side, int heading, bool bright, double scale) {
    // Screen directions of the four headings on the diamond.
    static const QPointF directions[4] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    const QPointF d = directions[heading & 3] / std::sqrt(2.0);
    const QPointF n(-d.y(), d.x());
    // A round little bird seen from above: the beak points where it is going, a tuft of tail
    // feathers trails behind it.
    const double r = 6.7 * scale;
    const QPointF body = centre - d * (1.0 * scale);
    const QPointF tip = centre + d * (9.6 * scale);

    QPainterPath tail;
    tail.moveTo(body - d * (r - 1.5 * scale) + n * (2.6 * scale));
    tail.lineTo(body - d * (r + 2.2 * scale) + n * (1.6 * scale));
    tail.lineTo(body - d * (r + 1.2 * scale));
    tail.lineTo(body - d * (r + 2.2 * scale) - n * (1.6 * scale));
    tail.lineTo(body - d * (r - 1.5 * scale) - n * (2.6 * scale));
    tail.closeSubpath();
    QPainterPath beak;
    beak.moveTo(tip);
    beak.lineTo(body + d * (r - 2.0 * scale) + n * (3.3 * scale));
    beak.lineTo(body + d * (r - 2.0 * scale) - n * (3.3 * scale));
    beak.closeSubpath();
    const QPainterPath round = Circle(body, r);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A small shadow on the square.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 0, 90));
    p.drawPath(round.united(beak).translated(0.8 * scale, 1.3 * scale));
    if (bright) {
        // The blinking look: lit up, with a warm glow round it.
        p.setPen(
            QPen(QColor(255, 236, 140), 2.4 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(round.united(tail));
    }
    const QPen outline(bright ? Shade(SideDark(side), 0.75) : ink::Ink, 0.95 * scale, Qt::SolidLine,
                       Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(bright ? SideColor(side) : SideDark(side));
    p.drawPath(tail);
    QRadialGradient fill(body + QPointF(-2.4, -2.8) * scale, r * 1.5);
    if (bright) {
        fill.setColorAt(0, Mix(SideLight(side), QColor(255, 255, 255), 0.6));
        fill.setColorAt(0.5, SideLight(side));
        fill.setColorAt(1, SideColor(side));
    } else {
        fill.setColorAt(0, SideLight(side));
        fill.setColorAt(0.55, SideColor(side));
        fill.setColorAt(1, SideDark(side));
    }
    p.setBrush(fill);
    p.drawPath(round);
    // The beak, bright gold whatever the side, so the heading reads at a glance.
    QLinearGradient gold(body, tip);
    gold.setColorAt(0, QColor(255, 214, 70));
    gold.setColorAt(1, QColor(236, 140, 20));
    p.setBrush(gold);
    p.drawPath(beak);
    // Two eyes either side of the beak.
    for (int k : {-1, 1}) {
        const QPointF e = body + d * (1.9 * scale) + n * (k * 3.3 * scale);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(254, 254, 250));
        p.drawPath(Circle(e, 1.7 * scale));
        p.setBrush(QColor(20, 14, 10));
        p.drawPath(Circle(e + d * (0.55 * scale), 0.95 * scale));
    }
    p.restore();
}

void DrawRestMark(QPainter& p, const QRectF& box) {
    // One turn of rest: a little orange token with the character for rest.
    const double s = box.width();
    p.save();
    p.setPen(QPen(QColor(120, 50, 10), 0.9));
    QRadialGradient g(box.center() - QPointF(s * 0.15, s * 0.2), s * 0.7);
    g.setColorAt(0, QColor(255, 196, 110));
    g.setColorAt(1, QColor(228, 104, 30));
    p.setBrush(g);
    p.drawPath(RoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), s * 0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(254, 250, 240));
    p.drawPath(CenteredText(QString::fromUtf8("休"), SansFont(s * 0.78), box.center()));
    p.restore();
}

void DrawPlayerType(QPainter& p, int type, const QRectF& box, const QColor& color) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const double s = box.width();
    if (type == 0) {
        // The computer: a little screen on a stand.
        QPainterPath screen =
            RoundedRect(QRectF(At(box, 0.02, 0.06), At(box, 0.98, 0.72)), s * 0.12);
        screen.addPath(RoundedRect(QRectF(At(box, 0.16, 0.2), At(box, 0.84, 0.58)), s * 0.04));
        screen.setFillRule(Qt::OddEvenFill);
        p.drawPath(screen);
        p.setBrush(Mix(color, QColor(120, 200, 255), 0.55));
        p.drawRect(QRectF(At(box, 0.16, 0.2), At(box, 0.84, 0.58)));
        p.setBrush(color);
        p.drawRect(QRectF(At(box, 0.42, 0.70), At(box, 0.58, 0.84)));
        p.drawPath(RoundedRect(QRectF(At(box, 0.20, 0.82), At(box, 0.80, 0.96)), s * 0.05));
    } else {
        // A person: head and shoulders.
        p.drawPath(Circle(At(box, 0.5, 0.28), s * 0.22));
        QPainterPath body;
        body.moveTo(At(box, 0.06, 0.98));
        body.cubicTo(At(box, 0.06, 0.62), At(box, 0.30, 0.54), At(box, 0.5, 0.54));
        body.cubicTo(At(box, 0.70, 0.54), At(box, 0.94, 0.62), At(box, 0.94, 0.98));
        body.closeSubpath();
        p.drawPath(body);
    }
    p.restore();
}

} // namespace media
