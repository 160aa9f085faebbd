// The board's background: a honey-coloured wooden table, a walnut diamond with a brass inlay,
// 25 ivory tiles, the two ends of the course and the two side plates of the bottom panel.
#include "media/Art.h"
#include "media/BoardLayout.h"
#include "media/Drawings.h"

#include <cmath>

namespace media {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Planks of the table run across; each has its own grain and tone.
QColor TableWood(int x, int y) {
    constexpr int plank = 64;
    const int index = (y + 20) / plank;
    const double local = (y + 20) % plank;
    const unsigned seed = 17u + static_cast<unsigned>(index) * 31u;
    const double drift = Fractal(x / 140.0, local / 22.0, seed, 3);
    const double rings = 0.5 + 0.5 * std::sin(2 * Pi * (local / 9.0 + drift * 2.6));
    const double fibre = Fractal(x / 10.0, y / 1.6, seed + 7, 2);
    double t = 0.30 * rings * rings + 0.45 * drift + 0.25 * fibre;
    t += (Noise(index * 3.1, 0.5, 99) - 0.5) * 0.25; // plank to plank
    QColor c = Mix(QColor(232, 190, 132), QColor(176, 124, 72), std::clamp(t, 0.0, 1.0));
    // The seam between planks: a dark line with a soft shoulder.
    if (local < 1)
        c = Shade(c, 0.62);
    else if (local < 2)
        c = Shade(c, 0.86);
    else if (local > plank - 2)
        c = Shade(c, 1.06);
    return c;
}

// Walnut with its grain along the diamond's edge.
QColor Walnut(int x, int y) {
    const double u = (x + y) * 0.7071, v = (x - y) * 0.7071;
    const double drift = Fractal(u / 120.0, v / 16.0, 5, 3);
    const double rings = 0.5 + 0.5 * std::sin(2 * Pi * (v / 11.0 + drift * 3.0));
    const double fibre = Fractal(u / 9.0, v / 1.7, 11, 2);
    const double t = 0.35 * rings * rings + 0.40 * drift + 0.25 * fibre;
    return Mix(QColor(132, 80, 46), QColor(78, 42, 22), std::clamp(t, 0.0, 1.0));
}

template <typename F> void PaintPixels(QImage& image, F colour) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = colour(x, y).rgb();
    }
}

// The diamond under the squares: every tile's outer corner lies 160 from the centre in the
// diamond's own distance, so 168 leaves a margin for the brass inlay.
QPainterPath Diamond(double radius) {
    constexpr double c = layout::BoardSize / 2.0;
    QPainterPath path;
    path.moveTo(c - radius, c);
    path.lineTo(c, c - radius);
    path.lineTo(c + radius, c);
    path.lineTo(c, c + radius);
    path.closeSubpath();
    return path;
}

void PaintTable(QImage& board) {
    PaintPixels(board, [](int x, int y) {
        // A gentle darkening towards the edges keeps the eye on the diamond.
        const double dx = (x - 192) / 192.0, dy = (y - 192) / 192.0;
        const double vignette = 1.0 - 0.16 * std::pow(std::min(1.0, (dx * dx + dy * dy) / 2), 1.3);
        return Shade(TableWood(x, y), vignette);
    });
}

void PaintDiamond(QImage& board) {
    const QImage shadow = Supersampled(384, 384, [](QPainter& p) {
        SoftShadow(p, Diamond(168), {2, 4}, 5, 150);
    });
    Over(board, shadow);

    QImage wood(384, 384, QImage::Format_ARGB32_Premultiplied);
    PaintPixels(wood, [](int x, int y) { return Walnut(x, y); });
    const QImage diamond = Supersampled(384, 384, [&wood](QPainter& p) {
        p.setPen(Qt::NoPen);
        // The bevelled rim: light on the upper edges, dark on the lower ones.
        QLinearGradient rim(0, 24, 0, 360);
        rim.setColorAt(0, QColor(176, 118, 72));
        rim.setColorAt(0.5, QColor(118, 70, 40));
        rim.setColorAt(1, QColor(58, 30, 16));
        p.setBrush(rim);
        p.drawPath(Diamond(168));
        p.setBrush(wood);
        p.drawPath(Diamond(165));
        // The brass inlay.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink::BrassDark, 2.2));
        p.drawPath(Diamond(161.5).translated(0.4, 0.6));
        p.setPen(QPen(ink::Brass, 1.4));
        p.drawPath(Diamond(161.5));
        // A faint gloss over the upper half of the lacquer.
        QLinearGradient gloss(0, 24, 0, 220);
        gloss.setColorAt(0, QColor(255, 236, 200, 40));
        gloss.setColorAt(1, QColor(255, 236, 200, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawPath(Diamond(160));
    });
    Over(board, diamond);
}

// The dotted path between squares: each square touches its course neighbours at a corner.
void PaintSquares(QImage& board) {
    const QImage shadows = Supersampled(384, 384, [](QPainter& p) {
        for (int i = 0; i < 25; ++i) {
            const QPointF a = layout::SquareAnchor(i);
            SoftShadow(p, RoundedRect(QRectF(a, QSizeF(32, 32)), 3.5), {1.2, 2.0}, 1.6, 150);
        }
    });
    Over(board, shadows);
    const QImage tile = TileImage(FaceColor(0));
    for (int i = 0; i < 25; ++i)
        Over(board, tile, layout::SquareAnchor(i));
}

// The ends: a round lacquered pad for each, in the colour of the side that starts there.
void PaintEnds(QImage& board) {
    const QImage ends = Supersampled(384, 384, [](QPainter& p) {
        for (int side = 0; side < 2; ++side) {
            const QPointF c =
                QPointF(side == 0 ? layout::RedEnd : layout::BlueEnd) + QPointF(16, 16);
            SoftShadow(p, Circle(c, 15), {1, 2}, 2, 160);
            p.setPen(QPen(ink::Ink, 1));
            QRadialGradient ring(c + QPointF(-4, -5), 18);
            ring.setColorAt(0, SideLight(side));
            ring.setColorAt(1, SideDark(side));
            p.setBrush(ring);
            p.drawPath(Circle(c, 15));
            QRadialGradient face(c + QPointF(-3, -4), 14);
            face.setColorAt(0, Mix(SideLight(side), QColor(255, 255, 255), 0.75));
            face.setColorAt(1, Mix(SideLight(side), ink::Ivory, 0.35));
            p.setPen(QPen(Shade(SideDark(side), 0.9), 0.8));
            p.setBrush(face);
            p.drawPath(Circle(c, 11.5));
            // A ring of dots, like the rim of a coaster.
            p.setPen(Qt::NoPen);
            p.setBrush(Mix(SideLight(side), QColor(255, 255, 255), 0.55));
            for (int k = 0; k < 12; ++k) {
                const double a = k * Pi / 6;
                p.drawPath(Circle(c + QPointF(std::cos(a), std::sin(a)) * 13.3, 0.7));
            }
        }
    });
    Over(board, ends);
}

void PaintPlates(QImage& board) {
    const QImage plates = Supersampled(384, 384, [](QPainter& p) {
        for (int side = 0; side < 2; ++side) {
            const QRectF r = QRectF(layout::PlateRect(side)).adjusted(0.5, 0.5, -0.5, -0.5);
            SoftShadow(p, RoundedRect(r, 5), {1, 2}, 2.5, 170);
            p.setPen(QPen(ink::TileEdge, 1));
            p.setBrush(QColor(170, 120, 70));
            p.drawPath(RoundedRect(r, 5));
            // The face changes only from top to bottom, so the marks that both sides share
            // (the square kind and the rest strip) match either plate.
            QLinearGradient face(0, r.top(), 0, r.bottom());
            face.setColorAt(0, QColor(250, 240, 214));
            face.setColorAt(1, QColor(232, 214, 176));
            p.setPen(Qt::NoPen);
            p.setBrush(face);
            const QRectF inner = r.adjusted(2, 2, -2, -2);
            p.drawPath(RoundedRect(inner, 3.5));
            // The side's colour along the plate's outer edge.
            QPainterPath stripe;
            const QRectF band = side == 0
                                    ? QRectF(inner.left(), inner.top(), 3.5, inner.height())
                                    : QRectF(inner.right() - 3.5, inner.top(), 3.5, inner.height());
            stripe.addRect(band);
            p.setBrush(SideColor(side));
            p.drawPath(stripe.intersected(RoundedRect(inner, 3.5)));
            // The side's name between its player mark and its turn mark.
            const QPointF at = side == 0 ? QPointF(91, 343.5) : QPointF(292.5, 343.5);
            p.setBrush(SideDark(side));
            p.drawPath(
                CenteredText(QString::fromUtf8(side == 0 ? "先手" : "後手"), SansFont(11), at));
        }
    });
    Over(board, plates);
}

// The socket in which the start button sits: a brass ring round a shallow well, which stays on
// the board while a game runs and the button is not shown.
void PaintStartSocket(QImage& board) {
    const QImage socket = Supersampled(384, 384, [](QPainter& p) {
        const QPointF c = QPointF(layout::StartAt) + QPointF(23, 23);
        SoftShadow(p, Circle(c, 20.5), {0.6, 1.5}, 2, 150);
        const QRadialGradient brass = Brass(c + QPointF(-6, -8), 30, 0.6);
        p.setPen(QPen(ink::Ink, 1));
        p.setBrush(brass);
        p.drawPath(Circle(c, 20.5));
        QRadialGradient well(c + QPointF(0, -4), 20);
        well.setColorAt(0, QColor(120, 74, 42));
        well.setColorAt(0.7, QColor(86, 50, 28));
        well.setColorAt(1, QColor(50, 28, 14));
        p.setPen(QPen(QColor(60, 34, 16), 0.8));
        p.setBrush(well);
        p.drawPath(Circle(c, 16.5));
        p.setPen(QPen(QColor(255, 230, 190, 90), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c - QPointF(15.5, 15.5), QSizeF(31, 31)), 220 * 16, 100 * 16);
    });
    Over(board, socket);
}

QImage MakeBackground() {
    QImage board(layout::BoardSize, layout::BoardSize, QImage::Format_ARGB32_Premultiplied);
    PaintTable(board);
    PaintDiamond(board);
    PaintSquares(board);
    PaintEnds(board);
    PaintPlates(board);
    PaintStartSocket(board);
    return board.convertToFormat(QImage::Format_RGB32);
}

} // namespace

const QImage& BoardBackground() {
    static const QImage board = MakeBackground();
    return board;
}

QImage BackgroundPatch(const QRect& rect) {
    return BoardBackground().copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QColor FaceColor(int kind) {
    switch (kind) {
    case 1:
        return ink::FaceMushroom;
    case 2:
        return ink::FaceDrink;
    case 3:
        return ink::FaceTurn;
    case 4:
        return ink::FaceChoice;
    default:
        return ink::Ivory;
    }
}

void DrawTile(QPainter& p, const QRectF& r, const QColor& face) {
    p.save();
    p.setPen(Qt::NoPen);
    // Rim, then a bevel of two pixels: light above and left, dark below and right.
    p.setBrush(ink::TileEdge);
    p.drawPath(RoundedRect(r, 4));
    p.setBrush(Mix(Shade(face, 0.74), ink::TileEdge, 0.15));
    p.drawPath(RoundedRect(r.adjusted(1, 1, -1, -1), 3));
    p.setBrush(Mix(face, QColor(255, 255, 255), 0.7));
    p.drawPath(RoundedRect(r.adjusted(1, 1, -2.4, -2.4), 3));
    QLinearGradient g(0, r.top() + 3, 0, r.bottom() - 3);
    g.setColorAt(0, Mix(face, QColor(255, 255, 255), 0.25));
    g.setColorAt(1, Shade(face, 0.95));
    p.setBrush(g);
    p.drawPath(RoundedRect(r.adjusted(2.6, 2.6, -2.8, -2.8), 2));
    p.restore();
}

QImage TileImage(const QColor& face) {
    return Supersampled(32, 32, [&face](QPainter& p) { DrawTile(p, QRectF(0, 0, 32, 32), face); });
}

} // namespace media
