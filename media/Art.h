// Drawing helpers shared by every picture of the media tool: the palette, fonts, smooth
// supersampled drawing, layering, a little deterministic noise for wood, and flattening of
// artwork onto the pure white that the game leaves out when it draws some pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

namespace media {

// --- palette --------------------------------------------------------------------------------
// One warm family: ink, brass, ivory tiles, paper, and the two sides' red and blue (the woods
// of the table and the diamond are drawn grain by grain with the board).
namespace ink {
inline const QColor Ink(58, 38, 26); // outlines and printed text
inline const QColor Brass(214, 172, 84);
inline const QColor BrassLight(246, 222, 150);
inline const QColor BrassDark(150, 108, 40);
inline const QColor Ivory(248, 238, 212); // a plain square
inline const QColor IvoryLight(254, 250, 236);
inline const QColor IvoryShade(222, 204, 168);
inline const QColor TileEdge(86, 52, 30);
inline const QColor Parchment(240, 226, 192); // the side panels
inline const QColor Red(214, 52, 52);
inline const QColor RedDark(140, 24, 30);
inline const QColor RedLight(255, 136, 120);
inline const QColor Blue(48, 104, 214);
inline const QColor BlueDark(22, 50, 132);
inline const QColor BlueLight(132, 186, 255);
// Square faces: each pictured kind on its own soft tint, so kinds read at a glance.
inline const QColor FaceMushroom(238, 222, 246);
inline const QColor FaceDrink(218, 234, 250);
inline const QColor FaceTurn(220, 242, 218);
inline const QColor FaceChoice(255, 236, 170);
} // namespace ink

inline QColor SideColor(int side) {
    return side == 0 ? ink::Red : ink::Blue;
}
inline QColor SideDark(int side) {
    return side == 0 ? ink::RedDark : ink::BlueDark;
}
inline QColor SideLight(int side) {
    return side == 0 ? ink::RedLight : ink::BlueLight;
}

// Mixes two colours: t = 0 gives a, t = 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double t);
// The colour with every channel scaled (above 1 lightens towards white, capped).
QColor Shade(const QColor& c, double factor);

// --- fonts ------------------------------------------------------------------------------------
// Every text of the pictures uses the CJK font that the setup installs, so that the pictures
// come out the same on every machine that builds them.
QFont SansFont(double pixelSize, bool bold = true);
QFont SerifFont(double pixelSize, bool bold = true);
// The outline of a text centred on a point (both axes), ready to fill or stroke.
QPainterPath CenteredText(const QString& text, const QFont& font, QPointF centre);

// --- images -----------------------------------------------------------------------------------
using Drawing = std::function<void(QPainter&)>;

// A transparent image of the given size, premultiplied ARGB.
QImage Blank(int width, int height);
// Draws at `scale` times the size and averages each scale x scale block back down: smooth,
// even edges for small artwork. The drawing uses the final image's coordinates.
QImage Supersampled(int width, int height, const Drawing& draw, int scale = 4);
// Lays `top` over `bottom` at `at` (source-over).
void Over(QImage& bottom, const QImage& top, QPoint at = {0, 0});
// The image as opaque RGB (for the pictures the game draws whole).
QImage Opaque(const QImage& image);
// Flattens artwork for a picture whose white is left out when drawn: nearly transparent pixels
// become pure white (left out), the others are laid over `under`, the colour they will most
// often stand on, and any pure white left in the artwork is nudged to 254 so that it shows.
QImage FlattenOnWhite(const QImage& art, const QColor& under);
// Pure black where the coverage is at least half, pure white elsewhere: a hit mask.
QImage MaskFrom(const QImage& coverage);

// --- noise ------------------------------------------------------------------------------------
// Smooth value noise in [0, 1], repeatable for a seed.
double Noise(double x, double y, unsigned seed);
// A few octaves of Noise.
double Fractal(double x, double y, unsigned seed, int octaves = 4);

// --- shapes -----------------------------------------------------------------------------------
QPainterPath RoundedRect(const QRectF& r, double radius);
QPainterPath Circle(QPointF centre, double radius);
// Polished brass lit from `light`: light at the highlight, the plain metal at `middle` of the
// radius, dark at its edge.
QRadialGradient Brass(QPointF light, double radius, double middle);

// A soft shadow: the path blurred by growing rings of falling alpha.
void SoftShadow(QPainter& p, const QPainterPath& path, QPointF offset, double spread, int alpha);

} // namespace media
