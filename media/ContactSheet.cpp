// The contact sheet: three boards put together from the rendered pictures the way the game draws
// them (before the first game, a choice in the staggering mode, a finished game), then every
// picture enlarged, pixel for pixel, with its cell grid, name and size.
#include "media/Art.h"
#include "media/BoardLayout.h"
#include "media/Catalogue.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace media {

namespace {

// Puts pictures together on a 384 x 384 board by name; the board's pixels start undefined, so
// BackPict has to be drawn first to cover them all.
class Board {
public:
    explicit Board(const std::map<std::string, QImage>& pictures)
        : pictures_(pictures), image_(384, 384, QImage::Format_RGB32) {}

    // A cell of a picture copied to the board; `clearWhite` leaves the picture's white out.
    void Draw(const char* name, QPoint at, QRect cell = {}, bool clearWhite = false) {
        // at() throws if the name is missing, for example when fewer images were rendered than the
        // table lists.
        const QImage& picture = pictures_.at(name);
        // A default cell is null, which stands for the whole picture.
        if (cell.isNull()) cell = picture.rect();
        // Converting to ARGB32 gives the part an alpha channel, so pixels set to zero below become
        // fully transparent and drawImage leaves the board under them.
        QImage part = picture.copy(cell).convertToFormat(QImage::Format_ARGB32);
        if (clearWhite) {
            for (int y = 0; y < part.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
                for (int x = 0; x < part.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
            }
        }
        QPainter p(&image_);
        p.drawImage(at, part);
    }

    // The record badge with the player's name and score, as the game writes them.
    void Badge(int side, const QString& name, const QString& score) {
        // Any side other than 0 gets side 1's badge.
        const char* picture = side == 0 ? "PlayerEntry0Pict" : "PlayerEntry1Pict";
        // The copy detaches from the stored picture once painted, so the map's badge stays blank
        // for later moments.
        QImage badge = pictures_.at(picture);
        {
            // This painter lives in its own block so it finishes on the badge before the badge is
            // drawn onto the board.
            QPainter p(&badge);
            QFont font = SansFont(10, false);
            p.setFont(font);
            p.setPen(QColor(238, 238, 238));
            const QFontMetrics m(font);
            // Both lines are centred on x 40, the middle of the 80-wide badge: a name 30 pixels
            // wide starts at x 25; the baselines put the text tops at y 2 and y 15.
            p.drawText(40 - m.horizontalAdvance(name) / 2, 2 + m.ascent(), name);
            p.drawText(40 - m.horizontalAdvance(score) / 2, 15 + m.ascent(), score);
        }
        QPainter p(&image_);
        p.drawImage(layout::BadgeAt(side), badge);
    }

    const QImage& Image() const { return image_; }

private:
    // Only a reference is kept, so the map must outlive the board.
    const std::map<std::string, QImage>& pictures_;
    QImage image_;
};

// One moment of a game, holding the values the drawing code uses to pick rows and columns of the
// pictures.
struct Moment {
    const char* Title;
    // Result -2 to 1 picks ResultPict row Result + 2, so the default shows row 0; Phase 0 shows
    // the start button, Phase 2 and 6 let a piece blink and Phase 6 adds the choice picture; Turn
    // -1 lights neither turn lamp.
    int Result = -2, GameType = 0, WheelIndex = 0, Phase = 0, Turn = -1, Blink = 0;
    bool CentreMark = false;
    int PlayerType[2] = {0, 0}, LastType[2] = {0, 0}, Hold[2] = {0, 0};
    // Position 0-24 is a square, -1 the red end, -2 the blue end, and any other value, like the
    // default -3, leaves the piece off the board.
    int Position[2] = {-3, -3}, Heading[2] = {0, 1};
    // A nonzero kind here overrides the fixed kind of that square; 0 keeps the fixed one.
    int Chosen[25] = {};
    QString Names[2], Scores[2];
};

QImage DrawMoment(const std::map<std::string, QImage>& pictures, const Moment& m) {
    Board b(pictures);
    b.Draw("BackPict", {0, 0});
    // Result 0 reads the cell at y 100, the third row.
    b.Draw("ResultPict", layout::ResultAt, QRect(0, (m.Result + 2) * 50, 50, 50));
    if (m.GameType > 0) b.Draw("GameTypePict", layout::GameTypeAt);
    // WheelIndex 4 reads the frame at y 320, the fifth of seven.
    b.Draw("WheelPict", layout::WheelAt, QRect(0, m.WheelIndex * 80, 80, 80));
    if (m.CentreMark)
        b.Draw("WheelCenterPict", layout::WheelCentreAt, QRect(0, m.Turn * 10, 10, 10));
    if (m.Phase == 0) b.Draw("StartPictN", layout::StartAt);
    for (int side = 0; side < 2; ++side) {
        b.Draw("TurnPict", layout::TurnMarkAt(side),
               QRect(side * 13, m.Turn == side ? 13 : 0, 13, 13));
        b.Draw("PlayerPict", layout::PlayerMarkAt(side), QRect(0, m.PlayerType[side] * 13, 13, 13),
               true);
        b.Draw("TypePict", layout::TypeMarkAt(side), QRect(0, m.LastType[side] * 12, 12, 12));
        // A 30-wide strip is read from the side's own x offset, at row Hold x 12.
        b.Draw("HoldPict", layout::HoldMarkAt(side),
               QRect(layout::HoldReadX(side), m.Hold[side] * 12, 30, 12));
    }
    // Square kinds used wherever Chosen is 0; kind 0 is plain and not drawn.
    static const int fixed[25] = {0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 1, 2, 1,
                                  2, 1, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 25; ++i) {
        const int kind = m.Chosen[i] ? m.Chosen[i] : fixed[i];
        if (kind > 0)
            b.Draw("CellTypePict", layout::SquareAnchor(i) + QPoint(1, 1),
                   QRect(0, kind * 30, 30, 30));
    }
    for (int k = 0; k < 2; ++k) {
        // With Turn 0 the order is side 1 then side 0, otherwise side 0 then side 1, so for Turn 0
        // or 1 the side to move is drawn last and lies on top when both share a square.
        const int side = m.Turn == 0 ? (k + 1) % 2 : k;
        const int pos = m.Position[side];
        QPoint anchor;
        if (pos >= 0)
            anchor = layout::SquareAnchor(pos);
        else if (pos == -1)
            anchor = layout::RedEnd;
        else if (pos == -2)
            anchor = layout::BlueEnd;
        else
            continue;
        // Only the piece drawn second can blink, and only in phases 2 and 6; Blink 1 moves the
        // cell 20 pixels right, so side 1 blinking reads column x 60.
        const int blink = (m.Phase == 2 || m.Phase == 6) ? k * m.Blink : 0;
        b.Draw("CellBlockPict", anchor + QPoint(layout::PieceInset, layout::PieceInset),
               QRect(side * 40 + blink * 20, m.Heading[side] * 20, 20, 20), true);
    }
    if (m.Phase == 6) {
        // Position 15 gives c 0 and r 3, placing the choice picture at (45, 164), which is 35 left
        // of and 44 above that square's anchor (80, 208).
        const int p = m.Position[m.Turn], c = p % 5, r = p / 5;
        b.Draw("SelectPict", QPoint(141 + 32 * c - 32 * r, 260 - 32 * c - 32 * r), {}, true);
    }
    for (int side = 0; side < 2; ++side)
        if (!m.Names[side].isNull()) b.Badge(side, m.Names[side], m.Scores[side]);
    return b.Image();
}

// The three moments shown side by side at the top of the sheet.
std::vector<Moment> Moments() {
    std::vector<Moment> moments(3);
    Moment& idle = moments[0];
    idle.Title = "Before the first game";
    idle.PlayerType[0] = 1;
    idle.Names[0] = QString::fromUtf8("権兵衛");
    idle.Names[1] = QString::fromUtf8("Mac");
    idle.Scores[0] = idle.Scores[1] = QString::fromUtf8("-");

    Moment& choice = moments[1];
    choice.Title = "A person chooses on a question square (staggering mode)";
    choice.GameType = 1;
    choice.WheelIndex = 4;
    choice.Phase = 6;
    choice.Turn = 0;
    choice.Blink = 1;
    choice.PlayerType[0] = 1;
    choice.LastType[0] = 2;
    choice.LastType[1] = 1;
    choice.Hold[1] = 2;
    choice.Position[0] = 15;
    choice.Heading[0] = 2;
    choice.Position[1] = 8;
    choice.Heading[1] = 3;
    // The eight question squares get kind 4 first; the next three lines then give three of them
    // other kinds.
    for (int i : {1, 3, 5, 9, 15, 19, 21, 23})
        choice.Chosen[i] = 4;
    choice.Chosen[3] = 3;
    choice.Chosen[9] = 2;
    choice.Chosen[19] = 1;
    choice.Names[0] = QString::fromUtf8("権兵衛");
    choice.Names[1] = QString::fromUtf8("Mac");
    choice.Scores[0] = QString::fromUtf8("3勝・60%");
    choice.Scores[1] = QString::fromUtf8("2勝・40%");

    Moment& end = moments[2];
    end.Title = "Red has won; the wheel is spinning in another game's colours";
    end.Result = 0;
    end.WheelIndex = 2;
    end.CentreMark = true;
    end.Turn = 1;
    end.Phase = 2;
    end.Blink = 0;
    end.PlayerType[1] = 1;
    end.Position[0] = -2;
    end.Heading[0] = 3;
    end.Position[1] = 12;
    end.Heading[1] = 0;
    end.LastType[1] = 2;
    end.Hold[0] = 1;
    for (int i : {1, 3, 5, 9, 15, 19, 21, 23})
        end.Chosen[i] = 1 + i % 3;
    return moments;
}

// A picture enlarged pixel for pixel, on a chequer where the game leaves its white out, with
// its cell grid over it.
QImage Enlarged(const QImage& picture, const PictureSpec& spec, int scale) {
    // ARGB32 keeps pixel() and setPixel() working on 32-bit values whatever the rendered format
    // was.
    QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    if (spec.Usage == Use::ClearWhite) {
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if ((source.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    source.setPixel(
                        x, y, ((x / 2 + y / 2) % 2) ? qRgb(255, 200, 230) : qRgb(230, 170, 210));
    }
    // FastTransformation repeats pixels without blending, so each source pixel becomes a scale x
    // scale block.
    QImage big = source.scaled(source.width() * scale, source.height() * scale,
                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter p(&big);
    p.setPen(QPen(QColor(0, 200, 220, 200), 1));
    // Lines fall only on inner cell borders, so a one-cell picture gets none; SelectPict gets
    // lines at 33, 66 and 99.
    for (int x = spec.CellWidth; x < spec.Width; x += spec.CellWidth)
        p.drawLine(x * scale, 0, x * scale, big.height());
    for (int y = spec.CellHeight; y < spec.Height; y += spec.CellHeight)
        p.drawLine(0, y * scale, big.width(), y * scale);
    p.setPen(QPen(QColor(0, 140, 160), 1));
    p.setBrush(Qt::NoBrush);
    // The border ends at width - 1 and height - 1 so it stays inside the image.
    p.drawRect(0, 0, big.width() - 1, big.height() - 1);
    return big;
}

// Smaller pictures are enlarged more: 46 gives 6, 80 and 115 give 4, 150 gives 3, and 384 or 560
// give 2.
int ScaleFor(const PictureSpec& spec) {
    const int longest = std::max(spec.Width, spec.Height);
    if (longest <= 60) return 6;
    if (longest <= 120) return 4;
    if (longest <= 200) return 3;
    return 2;
}

// A cursor enlarged on a chequer, with a cross on its hot spot.
QImage EnlargedCursor(const QImage& cursor, QPoint hotSpot, int scale) {
    QImage big(cursor.width() * scale, cursor.height() * scale, QImage::Format_RGB32);
    QPainter p(&big);
    for (int y = 0; y < cursor.height(); ++y)
        for (int x = 0; x < cursor.width(); ++x)
            p.fillRect(x * scale, y * scale, scale, scale,
                       ((x / 2 + y / 2) % 2) ? QColor(190, 200, 210) : QColor(150, 160, 172));
    // The cursor is stretched over the whole enlarged image, on top of the chequer that fills
    // every block.
    p.drawImage(big.rect(), cursor);
    p.setPen(QPen(QColor(230, 0, 60), 1));
    // The cross is centred in the hot spot's enlarged pixel: hot spot (3, 5) at scale 6 lands at
    // (21, 33), with arms one scale long.
    const QPoint c = hotSpot * scale + QPoint(scale / 2, scale / 2);
    p.drawLine(c - QPoint(scale, 0), c + QPoint(scale, 0));
    p.drawLine(c - QPoint(0, scale), c + QPoint(0, scale));
    return big;
}

// The length and peak of a sound, for the list of sounds.
QString SoundFacts(const std::vector<std::int16_t>& pcm) {
    int peak = 0;
    for (std::int16_t v : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    const QString level =
        peak > 0 ? QString("peak %1 dBFS").arg(20 * std::log10(peak / 32768.0), 0, 'f', 1)
                 : QString("silent");
    // The length assumes 44100 samples a second and truncates: 22050 samples give 500 ms; a peak
    // of 16384 gives -6.0 dBFS.
    return QString("%1 ms, %2").arg(pcm.size() * 1000 / 44100).arg(level);
}

} // namespace

QImage ContactSheet(const std::vector<QImage>& rendered) {
    std::map<std::string, QImage> pictures;
    const auto specs = Pictures();
    // Images and specs are paired by position, and extra entries on either side are skipped.
    for (std::size_t i = 0; i < specs.size() && i < rendered.size(); ++i)
        pictures[specs[i].Name] = rendered[i];

    constexpr int margin = 24, boardScale = 2;
    const std::vector<Moment> moments = Moments();
    // Three boards doubled to 768 with margins between make the sheet 24 + 3 x 792 = 2400 wide.
    const int width = margin + static_cast<int>(moments.size()) * (384 * boardScale + margin);

    // Everything enlarged, with a label above and a note below.
    struct Item {
        QImage Image;
        QString Label, Note;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < specs.size() && i < rendered.size(); ++i) {
        const int scale = ScaleFor(specs[i]);
        items.push_back({Enlarged(rendered[i], specs[i], scale),
                         QString("%1  %2x%3, cells %4x%5  (x%6)")
                             .arg(specs[i].Name)
                             .arg(specs[i].Width)
                             .arg(specs[i].Height)
                             .arg(specs[i].CellWidth)
                             .arg(specs[i].CellHeight)
                             .arg(scale),
                         QString::fromUtf8(specs[i].Why)});
    }
    for (const CursorSpec& cursor : Cursors()) {
        // Each cursor is rendered here and enlarged six times.
        items.push_back({EnlargedCursor(cursor.Render(), cursor.HotSpot, 6),
                         QString("cursor %1  (x6, hot spot %2,%3)")
                             .arg(cursor.Number)
                             .arg(cursor.HotSpot.x())
                             .arg(cursor.HotSpot.y()),
                         QString::fromUtf8(cursor.What)});
    }

    // Lay the items out in rows first, to know the sheet's height.
    const QFont labelFont = SansFont(12, false);
    const QFont noteFont = SansFont(11, false);
    const QFontMetrics labelMetrics(labelFont), noteMetrics(noteFont);
    struct Placed {
        const Item* What;
        QRect Box; // the image's place; the label above, the note below
        int NoteHeight;
    };
    std::vector<Placed> placed;
    // The first item row starts under the boards, at 90 + 768 + 40 = 898.
    int x = margin, y = 90 + 384 * boardScale + 40, rowHeight = 0;
    for (const Item& item : items) {
        // Each slot is as wide as the image, its label plus 8, or 200, whichever is widest; the
        // note wraps to this width.
        const int w =
            std::max({item.Image.width(), labelMetrics.horizontalAdvance(item.Label) + 8, 200});
        const int noteHeight =
            noteMetrics.boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, item.Note).height();
        // An item that would pass the right margin starts a new row 30 below the tallest item of
        // the row before.
        if (x + w > width - margin) {
            x = margin;
            y += rowHeight + 30;
            rowHeight = 0;
        }
        // The image sits 22 below the row top, leaving room for its label.
        placed.push_back({&item, QRect(QPoint(x, y + 22), item.Image.size()), noteHeight});
        x += w + margin;
        // A row is as tall as its tallest item: 22 for the label, the image, 6 of gap and the
        // note.
        rowHeight = std::max(rowHeight, 22 + item.Image.height() + 6 + noteHeight);
    }
    y += rowHeight + 40;
    const int soundsTop = y;
    const auto sounds = Sounds();
    // The sheet's height is measured before any drawing: a title line, 26 down to the first sound,
    // then 20 per sound.
    const int height = soundsTop + 30 + static_cast<int>(sounds.size()) * 20 + margin;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(250, 246, 238));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(ink::Ink);
    p.setFont(SansFont(26));
    p.drawText(margin, 48, QString::fromUtf8("ヌポラン  media contact sheet"));
    p.setFont(SansFont(13, false));
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const int left = margin + static_cast<int>(i) * (384 * boardScale + margin);
        p.drawText(left, 80, QString::fromUtf8(moments[i].Title));
        // Each board is drawn at 384 and doubled without blending, so its pixels stay sharp.
        const QImage board = DrawMoment(pictures, moments[i]);
        p.drawImage(QPoint(left, 90), board.scaled(384 * boardScale, 384 * boardScale,
                                                   Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    for (const Placed& item : placed) {
        p.setPen(ink::Ink);
        p.setFont(labelFont);
        // The label's baseline sits 7 above the image.
        p.drawText(item.Box.left(), item.Box.top() - 7, item.What->Label);
        p.drawImage(item.Box.topLeft(), item.What->Image);
        p.setPen(QColor(110, 90, 70));
        p.setFont(noteFont);
        // This must match the width used in the layout loop, or the note would wrap differently
        // from the height measured for it.
        const int w =
            std::max({item.Box.width(), labelMetrics.horizontalAdvance(item.What->Label) + 8, 200});
        p.drawText(QRect(item.Box.left(), item.Box.bottom() + 6, w, item.NoteHeight),
                   Qt::TextWordWrap, item.What->Note);
    }
    p.setPen(ink::Ink);
    p.setFont(SansFont(15));
    p.drawText(margin, soundsTop, QString::fromUtf8("Sounds (44.1 kHz, 16-bit mono PCM)"));
    p.setFont(labelFont);
    int row = soundsTop + 26;
    for (const SoundSpec& sound : sounds) {
        p.drawText(margin, row, QString::fromUtf8(sound.Name));
        // Every sound is rendered again here only to measure its length and peak.
        p.drawText(margin + 140, row, SoundFacts(sound.Render()));
        p.drawText(margin + 360, row, QString::fromUtf8(sound.What));
        row += 20;
    }
    return sheet;
}

} // namespace media
