// The pictures of the About and help windows: the application icon, the maker's logo, the
// target-system badges and the legend of the squares under the rules.
#include "media/Art.h"
#include "media/Drawings.h"
#include "media/Pictures.h"
#include "shell/HelpTexts.h"

#include <map>

namespace media {

QImage IconPict() {
    // A walnut tile with two squares of the board touching at a corner, the red and the blue
    // piece on them facing each other, on the About window's white.
    return Opaque(Supersampled(32, 32, [](QPainter& p) {
        const QRectF plate(0.5, 0.5, 31, 31);
        QLinearGradient wood(0, 0, 32, 32);
        wood.setColorAt(0, QColor(150, 94, 56));
        wood.setColorAt(1, QColor(84, 46, 24));
        p.setPen(QPen(ink::Ink, 1));
        p.setBrush(wood);
        p.drawPath(RoundedRect(plate, 6));
        p.setPen(QPen(ink::Brass, 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawPath(RoundedRect(plate.adjusted(1.6, 1.6, -1.6, -1.6), 4.5));
        const QRectF red(2.5, 15.5, 14, 14), blue(15.5, 2.5, 14, 14);
        for (const QRectF& tile : {red, blue}) {
            SoftShadow(p, RoundedRect(tile, 2.5), {0.6, 1.0}, 1, 120);
            p.setPen(QPen(ink::TileEdge, 0.8));
            QLinearGradient face(0, tile.top(), 0, tile.bottom());
            face.setColorAt(0, ink::IvoryLight);
            face.setColorAt(1, ink::IvoryShade);
            p.setBrush(face);
            p.drawPath(RoundedRect(tile, 2.5));
        }
        DrawPiece(p, red.center(), 0, 0, false, 0.78);
        DrawPiece(p, blue.center(), 1, 2, false, 0.78);
    }));
}

QImage ZentorikPict() {
    // The maker's mark of this build: a teal seal with the course winding through it, from a
    // red start to a blue goal.
    return Opaque(Supersampled(32, 32, [](QPainter& p) {
        const QPointF c(16, 16);
        QRadialGradient seal(c + QPointF(-4, -5), 20);
        seal.setColorAt(0, QColor(70, 170, 170));
        seal.setColorAt(1, QColor(16, 86, 96));
        p.setPen(QPen(ink::BrassDark, 1.2));
        p.setBrush(seal);
        p.drawPath(Circle(c, 15));
        p.setPen(QPen(ink::Brass, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Circle(c, 13));
        // The course: three passes back and forth.
        QPainterPath course;
        course.moveTo(8, 21);
        course.lineTo(8, 11);
        course.quadTo(8, 8, 11, 8);
        course.quadTo(14, 8, 14, 11);
        course.lineTo(14, 21);
        course.quadTo(14, 24, 17, 24);
        course.quadTo(20, 24, 20, 21);
        course.lineTo(20, 11);
        course.quadTo(20, 8, 23, 8);
        course.quadTo(25.5, 8, 25.5, 11);
        course.lineTo(25.5, 17);
        p.setPen(QPen(ink::IvoryLight, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(course);
        p.setPen(Qt::NoPen);
        p.setBrush(ink::Red);
        p.drawPath(Circle(QPointF(8, 22.5), 2.6));
        p.setBrush(ink::Blue);
        p.drawPath(Circle(QPointF(25.5, 19), 2.6));
    }));
}

namespace {

// A 3 x 5 pixel font for the badges, which are too small for any outline font.
const std::map<char, const char*>& Glyphs() {
    static const std::map<char, const char*> glyphs = {
        {'P', "XX.X.XXX.X..X.."}, {'C', ".XXX..X..X...XX"}, {'3', "XX...X.XX..XXX."},
        {'8', ".X.X.X.X.X.X.X."}, {'6', ".XXX..XX.X.X.X."}, {'A', ".X.X.XXXXX.XX.X"},
        {'R', "XX.X.XXX.X.XX.X"}, {'M', "X.XXXXX.XX.XX.X"}, {'W', "X.XX.XX.XXXXX.X"},
        {'I', "XXX.X..X..X.XXX"}, {'N', "X.XXXXXXXX.XX.X"}, {'4', "X.XX.XXXX..X..X"},
    };
    return glyphs;
}

void PixelText(QImage& image, int x, int y, const char* text, QRgb colour) {
    for (; *text; ++text, x += 4) {
        const auto found = Glyphs().find(*text);
        if (found == Glyphs().end()) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (found->second[row * 3 + col] == 'X') image.setPixel(x + col, y + row, colour);
    }
}

void PixelBadge(QImage& image, int top, QRgb fill, QRgb edge) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool corner = (x == 0 || x == 15) && (y == 0 || y == 7);
            if (corner) continue;
            const bool border = x == 0 || x == 15 || y == 0 || y == 7;
            image.setPixel(x, top + y, border ? edge : fill);
        }
}

} // namespace

QImage TargetSystemPict() {
    // Five 16 x 8 badges in one column; the fifth is this build's: Linux on x86-64, a penguin
    // and "64".
    QImage pic(16, 40, QImage::Format_RGB32);
    pic.fill(Qt::white);
    const struct {
        const char* text;
        QRgb fill, edge, ink;
    } others[] = {
        {"PPC", qRgb(214, 214, 206), qRgb(120, 120, 112), qRgb(60, 60, 56)},
        {"386", qRgb(206, 218, 230), qRgb(100, 116, 136), qRgb(40, 52, 70)},
        {"ARM", qRgb(222, 214, 236), qRgb(118, 100, 140), qRgb(60, 46, 80)},
        {"WIN", qRgb(210, 228, 214), qRgb(96, 130, 104), qRgb(38, 70, 46)},
    };
    for (int i = 0; i < 4; ++i) {
        PixelBadge(pic, i * 8, others[i].fill, others[i].edge);
        PixelText(pic, 2, i * 8 + 1, others[i].text, others[i].ink);
    }
    PixelBadge(pic, 32, qRgb(150, 200, 240), qRgb(36, 70, 120));
    // The penguin: black back, white front, yellow beak and feet.
    const char* penguin[6] = {".KK.", "KWWK", "KYWK", "KWWK", "KWWK", "Y..Y"};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 4; ++col) {
            const char c = penguin[row][col];
            const QRgb colour = c == 'K'   ? qRgb(20, 20, 24)
                                : c == 'W' ? qRgb(250, 250, 246)
                                : c == 'Y' ? qRgb(250, 190, 20)
                                           : 0;
            if (colour) pic.setPixel(2 + col, 33 + row, colour);
        }
    PixelText(pic, 8, 33, "64", qRgb(20, 40, 90));
    return pic;
}

QImage HelpPict() {
    // Under the rules: the four pictured squares, each with the name the texts give it, in two
    // rows on the window's white. The long name takes the wide left column.
    const auto& names = HelpTexts::kSquareNames;
    constexpr double kTile = 22;
    const auto tileAt = [&](int kind) {
        const int column = (kind - 1) % 2, row = (kind - 1) / 2;
        return QRectF(column == 0 ? 2 : 78, row == 0 ? 1.5 : 26.5, kTile, kTile);
    };
    QImage pic = Opaque(Supersampled(115, 50, [&](QPainter& p) {
        for (int kind = 1; kind <= 4; ++kind) {
            const QRectF tile = tileAt(kind);
            SoftShadow(p, RoundedRect(tile, 3), {0.8, 1.2}, 1.0, 90);
            DrawTile(p, tile, FaceColor(kind));
            DrawKind(p, kind, tile.adjusted(2.5, 2.5, -2.5, -2.5));
        }
    }));
    // The names are drawn at their own size, 12 pixels like the window's texts, with the font's
    // hinting, to stay crisp.
    QPainter p(&pic);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = SansFont(12);
    font.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(font);
    p.setPen(ink::Ink);
    for (int kind = 1; kind <= 4; ++kind) {
        // The question mark sits small in its square of the font: it is drawn larger, to stand
        // about as tall as the other names.
        font.setPixelSize(kind == 4 ? 16 : 12);
        p.setFont(font);
        const QRectF tile = tileAt(kind);
        const double left = tile.right() + 2;
        const double right = kind % 2 == 1 ? 76 : 115;
        p.drawText(QRectF(left, tile.top() - 2, right - left, tile.height() + 4),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(names[static_cast<std::size_t>(kind - 1)]));
    }
    p.end();
    return pic;
}

} // namespace media
