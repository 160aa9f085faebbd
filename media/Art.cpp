/*
 * Implements the shared drawing helpers: colour mixing and shading, CJK fonts, text centred on its
 * ink, supersampled drawing averaged down to the target size, layering, flattening to opaque RGB
 * or to hit masks, hash-based value noise with octaves, and small path, gradient and shadow
 * builders. Blank supplies the premultiplied canvas that Supersampled draws on and Over layers
 * onto, while Opaque and FlattenOnWhite turn layered artwork into opaque pictures. No state is
 * kept between calls, so noise depends only on coordinates and seed.
 */
#include "media/Art.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace media {

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Each channel is interpolated and rounded separately, e.g. x = 100, y = 200, t = 0.25 gives
    // 125.
    const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor Shade(const QColor& c, double factor) {
    const auto f = [factor](int x) {
        // Clamping lets factors above 1 saturate: 200 × 1.5 = 300 becomes 255; alpha is left
        // unchanged.
        return std::clamp(static_cast<int>(std::lround(x * factor)), 0, 255);
    };
    return QColor(f(c.red()), f(c.green()), f(c.blue()), c.alpha());
}

namespace {

QFont MakeFont(const char* family, double pixelSize, bool bold) {
    QFont font(QString::fromUtf8(family));
    // The size is rounded and kept at least 1 pixel, so a request of 0.4 gives 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

QFont SansFont(double pixelSize, bool bold) {
    return MakeFont("Noto Sans CJK JP", pixelSize, bold);
}

QFont SerifFont(double pixelSize, bool bold) {
    return MakeFont("Noto Serif CJK JP", pixelSize, bold);
}

QPainterPath CenteredText(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    // The text is laid at the origin baseline; only its outline's bounding box matters for the
    // move that follows.
    path.addText(0, 0, font, text);
    // Centre on the ink itself, not on the font's line box, so that kanji and digits both sit
    // in the middle of their badges.
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    return path;
}

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Supersampled(int width, int height, const Drawing& draw, int scale) {
    QImage big = Blank(width * scale, height * scale);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaling the painter lets `draw` use the final image's coordinates.
        p.scale(scale, scale);
        draw(p);
    }
    QImage small = Blank(width, height);
    // Each output pixel averages n samples; with scale 4, n = 16.
    const int n = scale * scale;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < scale; ++j) {
                const auto* in = reinterpret_cast<const QRgb*>(big.constScanLine(y * scale + j));
                for (int i = 0; i < scale; ++i) {
                    const QRgb px = in[x * scale + i];
                    a += qAlpha(px);
                    r += qRed(px);
                    g += qGreen(px);
                    b += qBlue(px);
                }
            }
            // Adding n / 2 rounds to nearest: a sum of 2008 over 16 gives 126. Averaging
            // premultiplied samples keeps the result premultiplied.
            out[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return small;
}

void Over(QImage& bottom, const QImage& top, QPoint at) {
    QPainter p(&bottom);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(at, top);
}

QImage Opaque(const QImage& image) {
    // RGB32 has no alpha, so the white fill is what shows wherever the image is transparent.
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    Over(out, image);
    return out;
}

QImage FlattenOnWhite(const QImage& art, const QColor& under) {
    const QImage src = art.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb px = in[x];
            const int a = qAlpha(px);
            // A faint fringe would show as a pale halo around the artwork; it is left out.
            if (a < 72) {
                line[x] = qRgb(255, 255, 255);
                continue;
            }
            // The pixel is blended over `under` by its coverage; alpha 128 gives t ≈ 0.5.
            const double t = a / 255.0;
            int r = static_cast<int>(std::lround(qRed(px) * t + under.red() * (1 - t)));
            int g = static_cast<int>(std::lround(qGreen(px) * t + under.green() * (1 - t)));
            int b = static_cast<int>(std::lround(qBlue(px) * t + under.blue() * (1 - t)));
            // A blend that lands on pure white would be left out when drawn, so it becomes 254.
            if (r == 255 && g == 255 && b == 255) r = g = b = 254;
            line[x] = qRgb(r, g, b);
        }
    }
    return out;
}

QImage MaskFrom(const QImage& coverage) {
    const QImage src = coverage.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Alpha 128 or more means at least half coverage.
        for (int x = 0; x < src.width(); ++x)
            line[x] = qAlpha(in[x]) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return out;
}

namespace {

double Lattice(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps modulo 2^32, so negative lattice coordinates hash as well.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits are scaled into [0, 1].
    return (h & 0xFFFFFFu) / static_cast<double>(0xFFFFFFu);
}

double Smooth(double t) {
    // Smoothstep: 0 at 0, 1 at 1, 0.5 at 0.5, with zero slope at both ends so neighbouring cells
    // join without creases.
    return t * t * (3 - 2 * t);
}

} // namespace

double Noise(double x, double y, unsigned seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    // Bilinear blend of the cell's four corner values, weighted by the smoothed fractions.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fractal(double x, double y, unsigned seed, int octaves) {
    double sum = 0, weight = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave halves the amplitude, doubles the frequency and uses its own seed, seed + i.
        sum += amplitude * Noise(x * frequency, y * frequency, seed + static_cast<unsigned>(i));
        weight += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    // Dividing by the summed amplitudes (1.875 for four octaves) keeps the result in [0, 1].
    return sum / weight;
}

QPainterPath RoundedRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath Circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QRadialGradient Brass(QPointF light, double radius, double middle) {
    QRadialGradient brass(light, radius);
    brass.setColorAt(0, ink::BrassLight);
    brass.setColorAt(middle, ink::Brass);
    brass.setColorAt(1, ink::BrassDark);
    return brass;
}

void SoftShadow(QPainter& p, const QPainterPath& path, QPointF offset, double spread, int alpha) {
    // save and restore keep the offset, pen and brush from reaching the caller's later drawing.
    p.save();
    p.translate(offset);
    const int rings = 6;
    for (int i = 0; i < rings; ++i) {
        // The rings narrow from a pen of 2 × spread down to a sixth of that, so the overlapping
        // fills and strokes grow darker towards the path.
        const double width = 2 * spread * (1.0 - static_cast<double>(i) / rings);
        // Each ring gets an equal share of the alpha, at least 1; for alpha 150 that is 25 per
        // ring.
        QColor c(30, 16, 6, std::max(1, alpha / rings));
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c);
        p.drawPath(path);
    }
    p.restore();
}

} // namespace media
