// The marks of the bottom panel (turn lamps, player types, last square kind, rests), the
// panel's hit mask and the backgrounds of the two record badges.
#include "media/Art.h"
#include "media/BoardLayout.h"
#include "media/Drawings.h"
#include "media/Pictures.h"

namespace media {

QImage TurnPict() {
    // A lamp per side: column 0 red at side 0's place, column 1 blue at side 1's; row 0 dark,
    // row 1 lit for the side to move.
    QImage pic = Blank(26, 26);
    for (int side = 0; side < 2; ++side) {
        for (int lit = 0; lit < 2; ++lit) {
            QImage cell = BackgroundPatch(QRect(layout::TurnMarkAt(side), QSize(13, 13)));
            Over(cell, Supersampled(13, 13, [side, lit](QPainter& p) {
                     const QPointF c(6.5, 6.5);
                     if (lit) {
                         QRadialGradient glow(c, 6.5);
                         glow.setColorAt(0, QColor(255, 230, 120, 200));
                         glow.setColorAt(1, QColor(255, 230, 120, 0));
                         p.setPen(Qt::NoPen);
                         p.setBrush(glow);
                         p.drawPath(Circle(c, 6.5));
                     }
                     QRadialGradient bulb(c + QPointF(-1.5, -1.8), 6);
                     if (lit) {
                         bulb.setColorAt(0, QColor(255, 252, 236));
                         bulb.setColorAt(0.35, SideLight(side));
                         bulb.setColorAt(1, SideColor(side));
                     } else {
                         const QColor dim = Mix(SideDark(side), QColor(110, 96, 84), 0.55);
                         bulb.setColorAt(0, Mix(dim, QColor(255, 255, 255), 0.25));
                         bulb.setColorAt(1, Shade(dim, 0.7));
                     }
                     p.setPen(QPen(ink::Ink, 0.9));
                     p.setBrush(bulb);
                     p.drawPath(Circle(c, lit ? 5.0 : 4.5));
                 }));
            Over(pic, cell, QPoint(side * 13, lit * 13));
        }
    }
    return Opaque(pic);
}

QImage PlayerPict() {
    // Row 0 the computer, row 1 a person, in ink on white that the game leaves out.
    QImage art = Blank(13, 26);
    for (int type = 0; type < 2; ++type) {
        Over(art,
             Supersampled(13, 13,
                          [type](QPainter& p) {
                              DrawPlayerType(p, type, QRectF(0.5, 0.5, 12, 12), ink::Ink);
                          }),
             QPoint(0, type * 13));
    }
    return FlattenOnWhite(art, ink::Parchment);
}

QImage TypePict() {
    // The kind of the side's last landing: nothing, a mushroom, a drink.
    QImage pic = Blank(12, 36);
    for (int kind = 0; kind < 3; ++kind) {
        QImage cell = BackgroundPatch(QRect(layout::TypeMarkAt(0), QSize(12, 12)));
        Over(cell, Supersampled(12, 12, [kind](QPainter& p) {
                 if (kind > 0) DrawKind(p, kind, QRectF(0, 0, 12, 12));
             }));
        Over(pic, cell, QPoint(0, kind * 12));
    }
    return Opaque(pic);
}

QImage HoldPict() {
    // Turns of rest, 0 to 2. Side 0 sees x 0-29 and side 1 x 18-47, so the marks sit in three
    // 12-pixel slots from x 6: one rest lights the middle slot (seen by both), two rests light
    // all three, of which each side sees two, next to its square-kind mark.
    QImage pic = Blank(48, 36);
    for (int rest = 0; rest < 3; ++rest) {
        QImage cell = BackgroundPatch(QRect(layout::HoldMarkAt(0), QSize(48, 12)));
        Over(cell, Supersampled(48, 12, [rest](QPainter& p) {
                 for (int slot = 0; slot < 3; ++slot) {
                     if (rest == 0 || (rest == 1 && slot != 1)) continue;
                     DrawRestMark(p, QRectF(6 + 12 * slot + 0.5, 0.5, 11, 11));
                 }
             }));
        Over(pic, cell, QPoint(0, rest * 12));
    }
    return Opaque(pic);
}

QImage PanelMaskPict() {
    // The two side plates, in panel coordinates (the panel starts at board line 330).
    return MaskFrom(Supersampled(layout::BoardSize, layout::PanelHeight, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int side = 0; side < 2; ++side) {
            const QRect plate = layout::PlateRect(side).translated(0, -layout::PanelTop);
            p.drawPath(RoundedRect(QRectF(plate), 5));
        }
    }));
}

namespace {

// A record badge: the game writes the player's name and score on it in light grey, centred at
// x 40 and at most 76 wide, so the plate keeps its middle plain and dark.
QImage Badge(int side) {
    constexpr int w = 80, h = 30;
    QImage pic = BackgroundPatch(QRect(layout::BadgeAt(side), QSize(w, h)));
    Over(pic, Supersampled(w, h, [side](QPainter& p) {
             const QRectF plate(0.5, 0.5, w - 1, h - 1);
             p.setPen(QPen(ink::Ink, 1));
             p.setBrush(ink::Brass);
             p.drawPath(RoundedRect(plate, 5));
             QLinearGradient fill(0, 1, 0, h - 1);
             const QColor base = side == 0 ? QColor(128, 22, 30) : QColor(24, 42, 120);
             fill.setColorAt(0, Mix(base, QColor(255, 255, 255), 0.12));
             fill.setColorAt(0.5, base);
             fill.setColorAt(1, Shade(base, 0.72));
             p.setPen(Qt::NoPen);
             p.setBrush(fill);
             p.drawPath(RoundedRect(plate.adjusted(1.3, 1.3, -1.3, -1.3), 4));
             // A fine inner line for a finished edge.
             p.setPen(QPen(QColor(255, 255, 255, 40), 0.8));
             p.setBrush(Qt::NoBrush);
             p.drawPath(RoundedRect(plate.adjusted(2.6, 2.6, -2.6, -2.6), 3));
         }));
    return Opaque(pic);
}

} // namespace

QImage PlayerEntry0Pict() {
    return Badge(0);
}
QImage PlayerEntry1Pict() {
    return Badge(1);
}

} // namespace media
