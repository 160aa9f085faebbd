// The pictures of the board itself: background, squares, pieces, result, game type, wheel,
// choice picture and start button.
#include "media/Art.h"
#include "media/BoardLayout.h"
#include "media/Drawings.h"
#include "media/Pictures.h"

#include <cmath>

namespace media {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A strip of cells rendered one by one over the same board patch: the cell's artwork comes
// from `draw`, called with the cell's index and its own coordinates.
template <typename Draw>
QImage StripOverBoard(int cellWidth, int cellHeight, int cells, QPoint boardAt, Draw draw) {
    QImage strip = Blank(cellWidth, cellHeight * cells);
    for (int i = 0; i < cells; ++i) {
        QImage cell = BackgroundPatch(QRect(boardAt, QSize(cellWidth, cellHeight)));
        Over(cell, Supersampled(cellWidth, cellHeight, [&](QPainter& p) { draw(p, i); }));
        Over(strip, cell, QPoint(0, i * cellHeight));
    }
    return Opaque(strip);
}

} // namespace

QImage BackPict() {
    return BoardBackground();
}

QImage CellTypePict() {
    // Row k is the face of a square of kind k: the tile in the kind's tint with its pictogram,
    // cut one pixel inside the square's cell so the board's rim stays round it. The tile is laid
    // on the board's own square so that its rounded corners blend as on the board.
    constexpr int model = 12;
    QImage strip = Blank(30, 150);
    for (int kind = 0; kind < 5; ++kind) {
        QImage cell = BackgroundPatch(
            QRect(layout::SquareAnchor(model), QSize(layout::SquareSize, layout::SquareSize)));
        Over(cell, TileImage(FaceColor(kind)));
        Over(cell, Supersampled(32, 32,
                                [kind](QPainter& p) { DrawKind(p, kind, QRectF(4, 4, 24, 24)); }));
        Over(strip, cell.copy(1, 1, 30, 30), QPoint(0, kind * 30));
    }
    return Opaque(strip);
}

QImage CellBlockPict() {
    QImage art = Blank(80, 80);
    for (int side = 0; side < 2; ++side) {
        for (int frame = 0; frame < 2; ++frame) {
            for (int heading = 0; heading < 4; ++heading) {
                const QImage cell = Supersampled(20, 20, [=](QPainter& p) {
                    DrawPiece(p, QPointF(10, 10), side, heading, frame == 1);
                });
                Over(art, cell, QPoint(side * 40 + frame * 20, heading * 20));
            }
        }
    }
    // The pieces stand on the ivory squares most of the time.
    return FlattenOnWhite(art, ink::Ivory);
}

QImage ResultPict() {
    // Rows: no result, a draw, red won, blue won.
    return StripOverBoard(50, 50, 4, layout::ResultAt, [](QPainter& p, int row) {
        const QPointF c(25, 23);
        QColor face, faceDark, ribbon;
        switch (row) {
        case 0:
            face = QColor(196, 160, 104);
            faceDark = QColor(132, 96, 52);
            break;
        case 1:
            face = QColor(226, 226, 214);
            faceDark = QColor(140, 144, 136);
            break;
        case 2:
            face = ink::Red;
            faceDark = ink::RedDark;
            break;
        default:
            face = ink::Blue;
            faceDark = ink::BlueDark;
            break;
        }
        ribbon = row >= 2 ? SideColor(row - 2) : QColor(150, 150, 140);
        if (row > 0) {
            // Two ribbon tails behind the medal.
            for (int k : {-1, 1}) {
                QPainterPath tail;
                tail.moveTo(c + QPointF(k * 4, 8));
                tail.lineTo(c + QPointF(k * 15, 24));
                tail.lineTo(c + QPointF(k * 9.5, 23));
                tail.lineTo(c + QPointF(k * 7, 27));
                tail.lineTo(c + QPointF(k * -3, 12));
                tail.closeSubpath();
                p.setPen(QPen(ink::Ink, 0.8));
                p.setBrush(Mix(ribbon, QColor(255, 255, 255), 0.15));
                p.drawPath(tail);
            }
        }
        SoftShadow(p, Circle(c, 19), {1, 2}, 2, 150);
        // Brass rim with a scalloped edge.
        QPainterPath rim;
        for (int k = 0; k < 24; ++k) {
            const double a = k * Pi / 12;
            rim.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * 18.2, 2.4, 2.4);
        }
        rim.addEllipse(c, 18.4, 18.4);
        rim = rim.simplified();
        const QRadialGradient brass = Brass(c + QPointF(-6, -8), 28, 0.6);
        p.setPen(QPen(ink::Ink, 0.8));
        p.setBrush(brass);
        p.drawPath(rim);
        QRadialGradient disc(c + QPointF(-5, -7), 22);
        disc.setColorAt(0, Mix(face, QColor(255, 255, 255), 0.35));
        disc.setColorAt(0.7, face);
        disc.setColorAt(1, faceDark);
        p.setPen(QPen(Shade(faceDark, 0.8), 0.8));
        p.setBrush(disc);
        p.drawPath(Circle(c, 15));
        const QColor text = row == 1 ? ink::Ink : QColor(254, 248, 232);
        const QColor engraved = row == 0 ? QColor(110, 76, 36) : text;
        p.setPen(Qt::NoPen);
        const char* top = row == 0 ? "" : row == 1 ? "" : row == 2 ? "赤の" : "青の";
        const char* main = row == 0 ? "勝負" : row == 1 ? "引分" : "勝ち";
        if (row >= 2) {
            p.setBrush(engraved);
            p.drawPath(CenteredText(QString::fromUtf8(top), SansFont(9), c + QPointF(0, -6.5)));
            p.drawPath(CenteredText(QString::fromUtf8(main), SansFont(12.5), c + QPointF(0, 5)));
        } else {
            if (row == 0) {
                // Engraved: a light edge under dark letters.
                p.setBrush(QColor(240, 214, 160, 200));
                p.drawPath(
                    CenteredText(QString::fromUtf8(main), SansFont(12), c + QPointF(0.5, 1.0)));
            }
            p.setBrush(engraved);
            p.drawPath(CenteredText(QString::fromUtf8(main), SansFont(12), c));
        }
        // A gleam across the top of the medal.
        p.setPen(QPen(QColor(255, 255, 255, 110), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c - QPointF(12, 12), QSizeF(24, 24)), 100 * 16, 60 * 16);
    });
}

QImage GameTypePict() {
    // The sign of the staggering mode: a paper tag hung on the board's upper-left edge, clear of
    // the result medal above it and of the squares to its right and below.
    constexpr int w = 64, h = 28;
    QImage pic = BackgroundPatch(QRect(layout::GameTypeAt, QSize(w, h)));
    Over(pic, Supersampled(w, h, [](QPainter& p) {
             const QRectF tag(3, 3, 57, 21);
             SoftShadow(p, RoundedRect(tag, 4), {1, 2}, 2, 160);
             p.setPen(QPen(ink::RedDark, 1));
             QLinearGradient paper(0, tag.top(), 0, tag.bottom());
             paper.setColorAt(0, QColor(255, 246, 222));
             paper.setColorAt(1, QColor(240, 222, 186));
             p.setBrush(paper);
             p.drawPath(RoundedRect(tag, 4));
             p.setPen(QPen(ink::Red, 1));
             p.setBrush(Qt::NoBrush);
             p.drawPath(RoundedRect(tag.adjusted(2, 2, -2, -2), 2.5));
             // The text sways a little, as the mode's name says.
             const QString text = QString::fromUtf8("千鳥足");
             const QFont font = SerifFont(13.5);
             p.setPen(Qt::NoPen);
             p.setBrush(ink::RedDark);
             for (int i = 0; i < 3; ++i) {
                 const QPointF at(tag.left() + 10.5 + i * 18,
                                  tag.center().y() + (i == 1 ? -1.0 : 0.6));
                 QPainterPath glyph = CenteredText(text.mid(i, 1), font, QPointF(0, 0));
                 QTransform t;
                 t.translate(at.x(), at.y());
                 t.rotate(i == 1 ? 7 : -7);
                 p.drawPath(t.map(glyph));
             }
             // A hole and its string.
             p.setPen(QPen(ink::Ink, 0.8));
             p.setBrush(QColor(120, 84, 50));
             p.drawPath(Circle(QPointF(tag.left() + 2.2, tag.top() + 2.2), 1.6));
         }));
    return Opaque(pic);
}

namespace {

// The wheel's numbers in the order its frames show them; the wheel turns one sector a frame.
constexpr int WheelNumbers[6] = {1, 5, 3, 6, 2, 4};
const QColor SectorColors[6] = {QColor(250, 126, 108), QColor(120, 196, 240), QColor(250, 204, 84),
                                QColor(150, 206, 120), QColor(196, 150, 226), QColor(250, 164, 88)};

constexpr QPointF WheelCentre(40, 40);

void DrawHub(QPainter& p) {
    const QRadialGradient hub = Brass(WheelCentre + QPointF(-2.5, -3), 10, 0.7);
    p.setPen(QPen(ink::Ink, 0.9));
    p.setBrush(hub);
    p.drawPath(Circle(WheelCentre, 8.5));
}

// frame 0: the wheel before its first spin, resting between two numbers; frames 1-6: the
// frame's number under the pointer, lit and large.
void DrawWheel(QPainter& p, int frame) {
    const QPointF c = WheelCentre;
    SoftShadow(p, Circle(c, 37), {1.5, 2.5}, 2.5, 170);
    // Brass rim.
    const QRadialGradient rim = Brass(c + QPointF(-10, -12), 52, 0.55);
    p.setPen(QPen(ink::Ink, 1));
    p.setBrush(rim);
    p.drawPath(Circle(c, 37));

    // Sector k sits k sixths anticlockwise from the pointer at frame 1; each frame turns the
    // wheel a sixth clockwise, so the next number comes up under the pointer.
    const double turn = frame == 0 ? -30.0 : (frame - 1) * 60.0;
    const int lit = frame - 1;
    constexpr double r = 33.5;
    for (int k = 0; k < 6; ++k) {
        const double centreDeg = -k * 60.0 + turn; // clockwise from the top
        // Qt's angles run anticlockwise from three o'clock.
        const double startQt = 90.0 - centreDeg - 30.0;
        QPainterPath wedge;
        wedge.moveTo(c);
        wedge.arcTo(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), startQt, 60.0);
        wedge.closeSubpath();
        const bool on = k == lit;
        QRadialGradient g(c, r);
        const QColor base = SectorColors[k];
        g.setColorAt(0, Mix(base, QColor(255, 255, 255), on ? 0.6 : 0.25));
        g.setColorAt(1, on ? Mix(base, QColor(255, 255, 255), 0.15) : Shade(base, 0.80));
        p.setPen(QPen(QColor(80, 50, 30), 0.9));
        p.setBrush(g);
        p.drawPath(wedge);
    }
    // Pegs on the rim between the sectors.
    for (int k = 0; k < 6; ++k) {
        const double deg = -k * 60.0 + turn + 30.0;
        const double a = (deg - 90.0) * Pi / 180.0;
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * 35.2;
        p.setPen(QPen(ink::Ink, 0.6));
        p.setBrush(ink::BrassLight);
        p.drawPath(Circle(at, 1.5));
    }
    // The numbers stand upright wherever their sector is, so that no 6 is read as a 9; the one
    // under the pointer is large.
    for (int k = 0; k < 6; ++k) {
        const double a = (-k * 60.0 + turn - 90.0) * Pi / 180.0;
        const bool on = k == lit;
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * (on ? 21.5 : 22.5);
        const QPainterPath placed =
            CenteredText(QString::number(WheelNumbers[k]), SansFont(on ? 19 : 12.5), at);
        p.setPen(QPen(on ? QColor(254, 250, 240) : QColor(254, 248, 236, 200), on ? 3.0 : 1.6,
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(placed);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? QColor(120, 20, 20) : QColor(72, 46, 30));
        p.drawPath(placed);
    }
    // A gold ring round the lit sector.
    if (lit >= 0) {
        QPainterPath wedge;
        wedge.moveTo(c);
        wedge.arcTo(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 60.0, 60.0);
        wedge.closeSubpath();
        p.setPen(QPen(QColor(255, 206, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wedge.subtracted(Circle(c, 8.5)));
    }
    DrawHub(p);
    // The pointer: a red pin at twelve o'clock pointing into the top sector.
    QPainterPath pin;
    pin.moveTo(c + QPointF(0, -27));
    pin.lineTo(c + QPointF(-5.5, -38));
    pin.quadTo(c + QPointF(0, -41.5), c + QPointF(5.5, -38));
    pin.closeSubpath();
    p.setPen(QPen(ink::Ink, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient red(c + QPointF(-5, 0), c + QPointF(5, 0));
    red.setColorAt(0, ink::RedLight);
    red.setColorAt(1, ink::RedDark);
    p.setBrush(red);
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 230));
    p.drawPath(Circle(c + QPointF(-1.5, -37), 1.1));
}

} // namespace

QImage WheelPict() {
    return StripOverBoard(layout::WheelSize, layout::WheelSize, 7, layout::WheelAt,
                          [](QPainter& p, int frame) { DrawWheel(p, frame); });
}

QImage WheelMaskPict() {
    // The whole wheel face and its rim are clickable.
    return MaskFrom(Supersampled(80, 80, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(Circle(WheelCentre, 37));
    }));
}

QImage WheelCenterPict() {
    // The hub of the spinning wheel with a gem in the colour of the side to move. The hub is the
    // same in every frame, so the 10 x 10 mark sits on it without a seam.
    QImage strip = Blank(10, 20);
    for (int side = 0; side < 2; ++side) {
        QImage hub = Blank(80, 80);
        Over(hub, BackgroundPatch(QRect(layout::WheelAt, QSize(80, 80))));
        Over(hub, Supersampled(80, 80, [side](QPainter& p) {
                 DrawWheel(p, 1);
                 const QPointF c = WheelCentre;
                 QRadialGradient gem(c + QPointF(-1.2, -1.5), 5);
                 gem.setColorAt(0, Mix(SideLight(side), QColor(255, 255, 255), 0.6));
                 gem.setColorAt(0.5, SideColor(side));
                 gem.setColorAt(1, SideDark(side));
                 p.setPen(QPen(ink::Ink, 0.8));
                 p.setBrush(gem);
                 p.drawPath(Circle(c, 4.3));
             }));
        Over(strip, hub.copy(35, 35, 10, 10), QPoint(0, side * 10));
    }
    return Opaque(strip);
}

namespace {

// The choice picture: a dark frame holding three small tiles (mushroom, drink, turn), one per
// 33-pixel cell, with a tail pointing down at the square being chosen for. The square's anchor
// lies 35 right of and 44 below the picture's corner, so the tail's tip is at x 51.
QRectF ChoiceTile(int i) {
    return QRectF(33 * i + 2, 3, 29, 29);
}
const QRectF ChoiceFrame(0.5, 0.5, 98, 34.5);

} // namespace

QImage SelectPict() {
    const QImage art = Supersampled(100, 60, [](QPainter& p) {
        QPainterPath frame = RoundedRect(ChoiceFrame, 5);
        QPainterPath tail;
        tail.moveTo(44, 34);
        tail.lineTo(51, 45);
        tail.lineTo(58, 34);
        tail.closeSubpath();
        frame = frame.united(tail);
        SoftShadow(p, frame, {1, 2}, 1.5, 120);
        p.setPen(QPen(ink::Brass, 1.2));
        QLinearGradient wood(0, 0, 0, 45);
        wood.setColorAt(0, QColor(110, 66, 40));
        wood.setColorAt(1, QColor(70, 40, 22));
        p.setBrush(wood);
        p.drawPath(frame);
        for (int i = 0; i < 3; ++i) {
            const QRectF tile = ChoiceTile(i);
            DrawTile(p, tile, FaceColor(i + 1));
            DrawKind(p, i + 1, tile.adjusted(3, 3, -3, -3));
        }
    });
    // Its edge meets the walnut board or a square's rim.
    return FlattenOnWhite(art, QColor(96, 58, 34));
}

QImage SelectMaskPict() {
    // Each tile is its own button; the frame, the tail and the unused last column are not.
    return MaskFrom(Supersampled(100, 60, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int i = 0; i < 3; ++i)
            p.drawRect(ChoiceTile(i));
    }));
}

namespace {

// The start button: a round vermilion key in the board's brass socket, 46 x 46 at (333, 100), which
// keeps it left of the board's edge, clear of the wheel above and the right corner square below.
constexpr int StartSize = 46;
constexpr QPointF StartCentre(23, 23);
constexpr double StartKeyRadius = 17;

QImage StartLook(bool pushed) {
    // The key sits in the board's brass socket: up, it is domed, lit and casts a shadow into the
    // well; pushed, it sinks, flat and darker.
    QImage pic = BackgroundPatch(QRect(layout::StartAt, QSize(StartSize, StartSize)));
    Over(pic, Supersampled(StartSize, StartSize, [pushed](QPainter& p) {
             const QPointF c = StartCentre + QPointF(0, pushed ? 0.8 : -0.6);
             const double r = pushed ? 16.2 : StartKeyRadius;
             if (!pushed) SoftShadow(p, Circle(c, r), {0.5, 1.8}, 2, 200);
             QRadialGradient key(c + (pushed ? QPointF(0, 2) : QPointF(-5, -7)), pushed ? 20 : 22);
             if (pushed) {
                 key.setColorAt(0, QColor(200, 66, 28));
                 key.setColorAt(1, QColor(120, 28, 12));
             } else {
                 key.setColorAt(0, QColor(255, 172, 112));
                 key.setColorAt(0.45, QColor(238, 88, 40));
                 key.setColorAt(1, QColor(164, 36, 16));
             }
             p.setPen(QPen(QColor(80, 18, 6), 1.0));
             p.setBrush(key);
             p.drawPath(Circle(c, r));
             const QPainterPath label = CenteredText(QString::fromUtf8("開始"), SansFont(12.5),
                                                     c + QPointF(0, pushed ? 0.4 : 0));
             p.setPen(Qt::NoPen);
             if (!pushed) {
                 p.setBrush(QColor(110, 20, 6, 170));
                 p.drawPath(label.translated(0, 1));
             }
             p.setBrush(pushed ? QColor(246, 206, 184) : QColor(255, 250, 236));
             p.drawPath(label);
             if (!pushed) {
                 p.setPen(QPen(QColor(255, 236, 220, 170), 1.5, Qt::SolidLine, Qt::RoundCap));
                 p.setBrush(Qt::NoBrush);
                 p.drawArc(QRectF(c - QPointF(12.5, 12.5), QSizeF(25, 25)), 105 * 16, 55 * 16);
             }
         }));
    return Opaque(pic);
}

} // namespace

QImage StartPictN() {
    return StartLook(false);
}
QImage StartPictR() {
    return StartLook(true);
}

QImage StartPictD() {
    // The base under the button: the empty socket of the board.
    return Opaque(BackgroundPatch(QRect(layout::StartAt, QSize(StartSize, StartSize))));
}

QImage StartMaskPict() {
    return MaskFrom(Supersampled(StartSize, StartSize, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(Circle(StartCentre, StartKeyRadius));
    }));
}

} // namespace media
