// The rendered media as the game will use them: every picture at the size and with the cells
// that the board and the windows cut from it, masks that hit where something is drawn, pieces
// whose heading shows, overlays that sit on the board without a seam, sounds in the one WAV
// layout the game reads, and cursors with their hot spots.
#include "common/TempFolder.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Resources = NUPORAN_BUILD_RESOURCES;

QImage Load(const std::string& file) {
    return QImage(QString::fromStdString((Resources / file).string()));
}

QImage Picture(const std::string& name) {
    return Load(name + ".png");
}

bool IsWhite(QRgb p) {
    return (p & 0xFFFFFF) == 0xFFFFFF;
}
bool IsBlack(QRgb p) {
    return (p & 0xFFFFFF) == 0;
}

int Luma(QRgb p) {
    return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The top-left corner of square i's 32 x 32 cell on the board.
QPoint SquareAnchor(int i) {
    const int c = i % 5, r = i / 5;
    return {176 + 32 * (c - r), 304 - 32 * (c + r)};
}

bool TouchesASquare(const QRect& r) {
    for (int i = 0; i < 25; ++i)
        if (r.intersects(QRect(SquareAnchor(i), QSize(32, 32)))) return true;
    return false;
}

std::vector<QRect> Cells(const QImage& image, int cellWidth, int cellHeight) {
    std::vector<QRect> cells;
    for (int y = 0; y + cellHeight <= image.height(); y += cellHeight)
        for (int x = 0; x + cellWidth <= image.width(); x += cellWidth)
            cells.emplace_back(x, y, cellWidth, cellHeight);
    return cells;
}

// --- pictures ---------------------------------------------------------------------------------

struct PictureCase {
    const char* Name;
    int Width, Height;
    int CellWidth, CellHeight; // as the game cuts it; one cell when drawn whole
    int Cells;                 // how many distinct cells the game uses
};

// Sizes and cells as the drawing cuts them.
const PictureCase PictureCases[] = {
    {"IconPict", 32, 32, 32, 32, 1},         {"ZentorikPict", 32, 32, 32, 32, 1},
    {"TargetSystemPict", 16, 40, 16, 8, 5},  {"BackPict", 384, 384, 384, 384, 1},
    {"CellTypePict", 30, 150, 30, 30, 5},    {"CellBlockPict", 80, 80, 20, 20, 16},
    {"WheelPict", 80, 560, 80, 80, 7},       {"WheelMaskPict", 80, 80, 80, 80, 1},
    {"WheelCenterPict", 10, 20, 10, 10, 2},  {"PlayerPict", 13, 26, 13, 13, 2},
    {"ResultPict", 50, 200, 50, 50, 4},      {"SelectPict", 100, 60, 100, 60, 1},
    {"SelectMaskPict", 100, 60, 100, 60, 1}, {"TurnPict", 26, 26, 13, 13, 4},
    {"TypePict", 12, 36, 12, 12, 3},         {"HoldPict", 48, 36, 48, 12, 3},
    {"HelpPict", 115, 50, 115, 50, 1},       {"PanelMaskPict", 384, 54, 384, 54, 1},
    {"StartPictN", 46, 46, 46, 46, 1},       {"StartPictR", 46, 46, 46, 46, 1},
    {"StartMaskPict", 46, 46, 46, 46, 1},    {"StartPictD", 46, 46, 46, 46, 1},
    {"GameTypePict", 64, 28, 64, 28, 1},     {"PlayerEntry0Pict", 80, 30, 80, 30, 1},
    {"PlayerEntry1Pict", 80, 30, 80, 30, 1},
};

TEST(MediaPictures, EveryPictureHasItsSizeAndDistinctCells) {
    std::set<std::string> names;
    for (const PictureCase& c : PictureCases) {
        SCOPED_TRACE(c.Name);
        names.insert(c.Name);
        const QImage image = Picture(c.Name);
        ASSERT_FALSE(image.isNull()) << "missing or unreadable";
        EXPECT_EQ(image.width(), c.Width);
        EXPECT_EQ(image.height(), c.Height);
        // The game reads a transparent pixel as white; every picture must be opaque.
        EXPECT_FALSE(image.hasAlphaChannel());
        // A cell that repeats another (a wheel frame drawn twice, a kind without its own face)
        // would show the wrong thing on the board.
        const std::vector<QRect> cells = Cells(image, c.CellWidth, c.CellHeight);
        ASSERT_EQ(static_cast<int>(cells.size()), c.Cells);
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_TRUE(image.copy(cells[i]) != image.copy(cells[j]))
                    << "cells " << i << ", " << j;
    }
    // Exactly the game's pictures: a misspelt name would leave an accessor without its file.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Resources))
        if (entry.path().extension() == ".png" && entry.path().stem() != "contact-sheet")
            files.insert(entry.path().stem().string());
    EXPECT_EQ(files, names);
}

// --- masks --------------------------------------------------------------------------------------

struct MaskCase {
    const char* Name;
    std::vector<QPoint> Hits;   // where a click must act
    std::vector<QPoint> Misses; // where it must not
};

TEST(MediaMasks, AreBlackExactlyWhereAClickActs) {
    // The panel's points are in panel coordinates (board line 330 is its row 0).
    const MaskCase cases[] = {
        {"WheelMaskPict", {{40, 40}, {40, 8}, {10, 40}}, {{0, 0}, {79, 79}, {0, 79}}},
        {"StartMaskPict", {{23, 23}, {23, 8}}, {{0, 0}, {45, 45}, {23, 2}}},
        {"SelectMaskPict", {{16, 16}, {49, 16}, {82, 16}}, {{99, 16}, {99, 0}, {51, 50}, {16, 59}}},
        {"PanelMaskPict",
         // the player-type marks of both sides (63, 337) and (308, 337)
         {{69, 13}, {314, 13}},
         // the two ends between the plates, and the far corners
         {{160, 22}, {224, 22}, {0, 0}, {383, 53}}},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage mask = Picture(c.Name);
        ASSERT_FALSE(mask.isNull());
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb p = mask.pixel(x, y);
                ASSERT_TRUE(IsBlack(p) || IsWhite(p)) << "grey at " << x << ", " << y;
            }
        for (const QPoint& p : c.Hits)
            EXPECT_TRUE(IsBlack(mask.pixel(p))) << p.x() << ", " << p.y();
        for (const QPoint& p : c.Misses)
            EXPECT_TRUE(IsWhite(mask.pixel(p))) << p.x() << ", " << p.y();
    }
}

TEST(MediaMasks, ChoiceMaskHitsEachOfTheThreeKindsAndNeverAFourth) {
    const QImage mask = Picture("SelectMaskPict");
    const QImage shown = Picture("SelectPict");
    ASSERT_FALSE(mask.isNull());
    ASSERT_FALSE(shown.isNull());
    int hits[4] = {0, 0, 0, 0};
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!IsBlack(mask.pixel(x, y))) continue;
            ++hits[x / 33]; // the kind a click there picks, less one
            // A click only acts on something the player can see.
            EXPECT_FALSE(IsWhite(shown.pixel(x, y))) << x << ", " << y;
        }
    EXPECT_GT(hits[0], 200);
    EXPECT_GT(hits[1], 200);
    EXPECT_GT(hits[2], 200);
    EXPECT_EQ(hits[3], 0) << "column 99 would pick a kind that does not exist";
}

TEST(MediaMasks, StartButtonMaskCoversTheDrawnButtonOnly) {
    const QImage mask = Picture("StartMaskPict");
    const QImage normal = Picture("StartPictN");
    const QImage pushed = Picture("StartPictR");
    const QImage base = Picture("StartPictD");
    ASSERT_EQ(mask.size(), base.size());
    ASSERT_EQ(normal.size(), base.size());
    ASSERT_EQ(pushed.size(), base.size());
    // The button sits in a brass socket of the base, so a few pixels of its rim may look the
    // same in both; a mask off the button would hit many.
    int black = 0, unchanged = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!IsBlack(mask.pixel(x, y))) continue;
            ++black;
            if (Near(normal.pixel(x, y), base.pixel(x, y), 2)) ++unchanged;
        }
    EXPECT_GT(black, 46 * 46 / 3);
    EXPECT_LT(unchanged, black / 20);
    EXPECT_TRUE(normal != pushed);
}

// --- where the board draws them -----------------------------------------------------------------

TEST(MediaPlacement, OverlaysFitTheirPlacesOnTheBoard) {
    const struct {
        const char* Name;
        QPoint At;
        QRect Within;
    } cases[] = {
        // the start button: left of the board's edge and above line 300
        {"StartPictN", {333, 100}, {0, 0, 384, 300}},
        {"GameTypePict", {36, 100}, {0, 0, 384, 330}},
        // the record badges end where the bottom panel begins
        {"PlayerEntry0Pict", {10, 300}, {0, 0, 384, 330}},
        {"PlayerEntry1Pict", {294, 300}, {0, 0, 384, 330}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Picture(c.Name);
        ASSERT_FALSE(image.isNull());
        const QRect placed(c.At, image.size());
        EXPECT_TRUE(c.Within.contains(placed));
        EXPECT_FALSE(TouchesASquare(placed));
    }
    const QImage gameType = Picture("GameTypePict");
    EXPECT_FALSE(QRect(QPoint(36, 100), gameType.size()).intersects(QRect(30, 30, 50, 50)))
        << "the staggering sign would cover the result";
    // A badge's text is centred at x 40 and at most 76 wide.
    EXPECT_GE(Picture("PlayerEntry0Pict").width(), 78);
}

// Pictures the board copies whole over its background: their edges must match the background
// where they lie, or each would show as a box.
TEST(MediaPlacement, OverlaysMatchTheBackgroundAtTheirEdges) {
    const QImage back = Picture("BackPict");
    ASSERT_FALSE(back.isNull());
    const struct {
        const char* Name;
        QRect Cell;
        QPoint At;
    } cases[] = {
        {"ResultPict", {0, 0, 50, 50}, {30, 30}},
        {"ResultPict", {0, 150, 50, 50}, {30, 30}},
        {"WheelPict", {0, 0, 80, 80}, {289, 15}},
        {"WheelPict", {0, 480, 80, 80}, {289, 15}},
        {"GameTypePict", {0, 0, 64, 28}, {36, 100}},
        {"StartPictN", {0, 0, 46, 46}, {333, 100}},
        {"StartPictR", {0, 0, 46, 46}, {333, 100}},
        {"StartPictD", {0, 0, 46, 46}, {333, 100}},
        {"TurnPict", {0, 13, 13, 13}, {106, 337}},
        {"TurnPict", {13, 13, 13, 13}, {265, 337}},
        {"TypePict", {0, 12, 12, 12}, {103, 355}},
        {"TypePict", {0, 24, 12, 12}, {269, 355}},
        // side 0 reads the rest strip from x 0, side 1 from x 18
        {"HoldPict", {0, 24, 30, 12}, {71, 355}},
        {"HoldPict", {18, 24, 30, 12}, {287, 355}},
        {"PlayerEntry0Pict", {0, 0, 80, 30}, {10, 300}},
        {"PlayerEntry1Pict", {0, 0, 80, 30}, {294, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " cell at y " + std::to_string(c.Cell.y()));
        const QImage image = Picture(c.Name);
        ASSERT_FALSE(image.isNull());
        const int w = c.Cell.width(), h = c.Cell.height();
        for (const QPoint& corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            const QRgb mine = image.pixel(c.Cell.topLeft() + corner);
            const QRgb board = back.pixel(c.At + corner);
            EXPECT_TRUE(Near(mine, board, 4)) << "corner " << corner.x() << ", " << corner.y();
        }
    }
}

TEST(MediaPlacement, PlainSquareFaceIsTheBoardsOwn) {
    // Row 0 of the square faces is a plain square, drawn one pixel inside the square's cell;
    // the pictured kinds are cut from the same tile, so it must match every square of the board.
    const QImage back = Picture("BackPict");
    const QImage faces = Picture("CellTypePict");
    ASSERT_FALSE(back.isNull());
    ASSERT_FALSE(faces.isNull());
    for (int square : {0, 4, 12, 20, 24}) {
        SCOPED_TRACE(square);
        const QPoint at = SquareAnchor(square) + QPoint(1, 1);
        long difference = 0;
        for (int y = 2; y < 28; ++y)
            for (int x = 2; x < 28; ++x) {
                const QRgb a = faces.pixel(x, y), b = back.pixel(at + QPoint(x, y));
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(difference / (26 * 26), 3);
    }
}

TEST(MediaPlacement, WheelCentreMarkSitsOnEveryFrame) {
    const QImage wheel = Picture("WheelPict");
    const QImage mark = Picture("WheelCenterPict");
    ASSERT_FALSE(wheel.isNull());
    ASSERT_FALSE(mark.isNull());
    // The mark is drawn at (324, 50), that is (35, 35) inside the wheel, over whichever frame
    // is showing while the wheel spins.
    for (int frame = 1; frame <= 6; ++frame)
        for (int side = 0; side < 2; ++side)
            for (const QPoint& corner : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), QPoint(9, 9)}) {
                EXPECT_TRUE(Near(mark.pixel(corner + QPoint(0, side * 10)),
                                 wheel.pixel(QPoint(35, 35 + frame * 80) + corner), 4))
                    << "frame " << frame << ", side " << side;
            }
}

// --- colours of the sides
// -------------------------------------------------------------------------

struct Tint {
    double Red = 0, Blue = 0;
};

Tint MeanTint(const QImage& image, const QRect& area, bool skipWhite) {
    Tint t;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (skipWhite && IsWhite(p)) continue;
            t.Red += qRed(p);
            t.Blue += qBlue(p);
            ++n;
        }
    if (n > 0) {
        t.Red /= n;
        t.Blue /= n;
    }
    return t;
}

TEST(MediaSides, RedAndBlueWhereTheSidesAreShown) {
    const struct {
        const char* Name;
        QRect Red, Blue; // a part that shows side 0 and one that shows side 1
        bool SkipWhite;
    } cases[] = {
        {"CellBlockPict", {0, 0, 40, 80}, {40, 0, 40, 80}, true},
        {"WheelCenterPict", {3, 3, 4, 4}, {3, 13, 4, 4}, false},
        {"TurnPict", {3, 16, 7, 7}, {16, 16, 7, 7}, false},
        {"ResultPict", {15, 115, 20, 15}, {15, 165, 20, 15}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Picture(c.Name);
        ASSERT_FALSE(image.isNull());
        const Tint red = MeanTint(image, c.Red, c.SkipWhite);
        const Tint blue = MeanTint(image, c.Blue, c.SkipWhite);
        EXPECT_GT(red.Red, red.Blue + 30);
        EXPECT_GT(blue.Blue, blue.Red + 30);
    }
}

TEST(MediaSides, RecordBadgesAreDarkUnderTheirLightText) {
    // The game writes names and scores in RGB (238, 238, 238) over the badge's middle.
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const QImage badge = Picture(side == 0 ? "PlayerEntry0Pict" : "PlayerEntry1Pict");
        ASSERT_FALSE(badge.isNull());
        int brightest = 0;
        for (int y = 4; y < badge.height() - 4; ++y)
            for (int x = 4; x < badge.width() - 4; ++x)
                brightest = std::max(brightest, Luma(badge.pixel(x, y)));
        EXPECT_LT(brightest, 238 - 110);
        const Tint tint =
            MeanTint(badge, QRect(4, 4, badge.width() - 8, badge.height() - 8), false);
        if (side == 0)
            EXPECT_GT(tint.Red, tint.Blue + 30);
        else
            EXPECT_GT(tint.Blue, tint.Red + 30);
    }
}

// --- pictures whose white is left out -----------------------------------------------------------

// White pixels that cannot be reached from the cell's edge through white: holes through which the
// board would show inside the artwork.
int EnclosedWhite(const QImage& image, const QRect& cell) {
    std::vector<char> seen(static_cast<std::size_t>(cell.width() * cell.height()), 0);
    std::vector<QPoint> todo;
    const auto index = [&](QPoint p) {
        return static_cast<std::size_t>((p.y() - cell.top()) * cell.width() + p.x() - cell.left());
    };
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if ((x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom()) &&
                IsWhite(image.pixel(x, y)))
                todo.emplace_back(x, y);
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!cell.contains(p) || seen[index(p)] || !IsWhite(image.pixel(p))) continue;
        seen[index(p)] = 1;
        for (const QPoint& d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            todo.push_back(p + d);
    }
    int enclosed = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (IsWhite(image.pixel(x, y)) && !seen[index({x, y})]) ++enclosed;
    return enclosed;
}

TEST(MediaClearWhite, ArtworkStandsOnWhiteWithoutHoles) {
    const struct {
        const char* Name;
        int CellWidth, CellHeight;
    } cases[] = {{"CellBlockPict", 20, 20}, {"PlayerPict", 13, 13}, {"SelectPict", 100, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Picture(c.Name);
        ASSERT_FALSE(image.isNull());
        for (const QRect& cell : Cells(image, c.CellWidth, c.CellHeight)) {
            SCOPED_TRACE("cell at " + std::to_string(cell.x()) + ", " + std::to_string(cell.y()));
            int white = 0, art = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    (IsWhite(image.pixel(x, y)) ? white : art)++;
            EXPECT_GT(white, 0) << "no background left out";
            EXPECT_GT(art, cell.width() * cell.height() / 5) << "hardly anything drawn";
            EXPECT_EQ(EnclosedWhite(image, cell), 0);
        }
    }
}

TEST(MediaClearWhite, EachPieceShowsItsHeadingAndBlinksBrighter) {
    const QImage pieces = Picture("CellBlockPict");
    ASSERT_FALSE(pieces.isNull());
    // Where the heading points on the diamond: 0 up-right, 1 up-left, 2 down-left, 3 down-right.
    const QPoint towards[4] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    for (int side = 0; side < 2; ++side) {
        for (int heading = 0; heading < 4; ++heading) {
            double luma[2] = {0, 0};
            for (int frame = 0; frame < 2; ++frame) {
                SCOPED_TRACE("side " + std::to_string(side) + ", frame " + std::to_string(frame) +
                             ", heading " + std::to_string(heading));
                const QRect cell(side * 40 + frame * 20, heading * 20, 20, 20);
                // The nose is the piece's one golden-yellow part; it must lie towards the
                // heading, well away from the middle.
                double sx = 0, sy = 0, lumaSum = 0;
                int nose = 0, art = 0;
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 20; ++x) {
                        const QRgb p = pieces.pixel(cell.topLeft() + QPoint(x, y));
                        if (IsWhite(p)) continue;
                        ++art;
                        lumaSum += Luma(p);
                        const bool golden = qRed(p) > 170 && qGreen(p) > 0.45 * qRed(p) &&
                                            qBlue(p) < 0.5 * qGreen(p);
                        if (golden) {
                            sx += x - 9.5;
                            sy += y - 9.5;
                            ++nose;
                        }
                    }
                ASSERT_GE(nose, 6) << "a nose too small to see";
                ASSERT_GT(art, 0);
                luma[frame] = lumaSum / art;
                EXPECT_GT(sx / nose * towards[heading].x(), 2.0);
                EXPECT_GT(sy / nose * towards[heading].y(), 2.0);
            }
            EXPECT_GT(luma[1], luma[0] + 15) << "the blink frame must be brighter";
        }
    }
}

// The legend under the rules: beside each of the four squares its name, in letters that read
// at the picture's own size: dark ink standing at least 11 pixels tall, as a 12-pixel font's
// letters stand (a 10-pixel font's stand 10).
TEST(MediaLegend, EachSquareHasItsNameBesideItInLegibleLetters) {
    const QImage pict = Picture("HelpPict");
    ASSERT_EQ(pict.size(), QSize(115, 50));
    // Where each name stands: right of its square, in the two rows of the legend.
    const QRect names[4] = {QRect(25, 0, 51, 25), QRect(101, 0, 14, 25), QRect(25, 25, 51, 25),
                            QRect(101, 25, 14, 25)};
    for (const QRect& area : names) {
        int top = area.bottom() + 1, bottom = area.top() - 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (Luma(pict.pixel(x, y)) < 90) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(bottom - top + 1, 11) << area.x() << "," << area.y();
    }
}

TEST(MediaBadges, OnlyTheFifthTargetBadgeIsThisBuilds) {
    const QImage badges = Picture("TargetSystemPict");
    ASSERT_FALSE(badges.isNull());
    const QImage mine = badges.copy(0, 32, 16, 8);
    std::set<QRgb> colours;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            colours.insert(mine.pixel(x, y));
    EXPECT_GE(colours.size(), 4u) << "a badge, not a blank";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(badges.copy(0, i * 8, 16, 8) != mine) << i;
}

// --- sounds -------------------------------------------------------------------------------------

std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      static_cast<std::uint8_t>(b[at + 1]) << 8);
}

struct SoundCase {
    const char* Name;
    double MaxSeconds;
    bool Silent;
};

TEST(MediaSounds, AreShortPcmWavesWithTheDataRightAfterTheFormat) {
    const SoundCase cases[] = {
        {"SoundVolSnd", 0.6, false}, {"Wheel1Snd", 0.06, false}, // played every 100 ms tick
        {"Wheel2Snd", 0.6, false},   {"Wheel3Snd", 0.6, false},  {"MoveSnd", 0.6, false},
        {"TurnSnd", 0.6, false},     {"Stop1Snd", 0.6, false},   {"Stop2Snd", 0.6, false},
        {"EndSnd", 0.6, false},      {"ButtonSnd", 0.6, false},  {"SilenceSnd", 0.6, true},
    };
    std::set<std::string> bodies, names, files;
    for (const SoundCase& c : cases)
        names.insert(c.Name);
    for (const auto& entry : std::filesystem::directory_iterator(Resources))
        if (entry.path().extension() == ".wav") files.insert(entry.path().stem().string());
    EXPECT_EQ(files, names);
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string b = testutil::ReadFile(Resources / (std::string(c.Name) + ".wav"));
        ASSERT_GE(b.size(), 46u) << "missing or empty";
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(b.substr(8, 4), "WAVE");
        EXPECT_EQ(b.substr(12, 4), "fmt ");
        EXPECT_EQ(U32(b, 16), 16u);
        EXPECT_EQ(U16(b, 20), 1) << "PCM";
        EXPECT_EQ(U16(b, 22), 1) << "mono";
        EXPECT_EQ(U32(b, 24), 44100u);
        EXPECT_EQ(U32(b, 28), 88200u) << "byte rate";
        EXPECT_EQ(U16(b, 32), 2) << "block align";
        EXPECT_EQ(U16(b, 34), 16) << "bits";
        ASSERT_EQ(b.substr(36, 4), "data") << "nothing may stand between the format and the data";
        const std::uint32_t size = U32(b, 40);
        ASSERT_EQ(size, b.size() - 44);
        ASSERT_EQ(size % 2, 0u);
        const std::size_t samples = size / 2;
        EXPECT_GT(samples, 0u);
        EXPECT_LE(samples / 44100.0, c.MaxSeconds);

        int peak = 0;
        for (std::size_t i = 0; i < samples; ++i)
            peak = std::max(
                peak, std::abs(static_cast<int>(static_cast<std::int16_t>(U16(b, 44 + 2 * i)))));
        if (c.Silent) {
            EXPECT_EQ(peak, 0) << "a true silence";
        } else {
            const double dbfs = 20 * std::log10(peak / 32768.0);
            EXPECT_GT(dbfs, -6.0) << "too quiet";
            EXPECT_LT(dbfs, -1.0) << "too close to clipping";
            // Each effect starts and ends at rest, so it does not click.
            EXPECT_LT(std::abs(static_cast<std::int16_t>(U16(b, 44))), 200);
            EXPECT_LT(std::abs(static_cast<std::int16_t>(U16(b, 44 + 2 * (samples - 1)))), 200);
        }
        EXPECT_TRUE(bodies.insert(b.substr(44)).second) << "the same as another sound";
    }
}

// --- cursors ------------------------------------------------------------------------------------

TEST(MediaCursors, HaveAHotSpotOnTheirShapeAndClearSurroundings) {
    std::vector<QImage> images;
    for (int number : {168, 169}) {
        SCOPED_TRACE(number);
        const QImage cursor = Load("cursors/" + std::to_string(number) + ".png");
        ASSERT_FALSE(cursor.isNull());
        EXPECT_TRUE(cursor.size() == QSize(16, 16) || cursor.size() == QSize(32, 32));
        ASSERT_TRUE(cursor.hasAlphaChannel());
        const QStringList spot = cursor.text("hotspot").split(',');
        ASSERT_EQ(spot.size(), 2) << cursor.text("hotspot").toStdString();
        bool okX = false, okY = false;
        const QPoint hot(spot[0].toInt(&okX), spot[1].toInt(&okY));
        ASSERT_TRUE(okX && okY);
        ASSERT_TRUE(cursor.rect().contains(hot));
        EXPECT_GT(qAlpha(cursor.pixel(hot)), 64) << "the hot spot must be on the drawn tip";
        int clear = 0, solid = 0;
        for (int y = 0; y < cursor.height(); ++y)
            for (int x = 0; x < cursor.width(); ++x) {
                const int a = qAlpha(cursor.pixel(x, y));
                clear += a == 0;
                solid += a == 255;
            }
        EXPECT_GT(clear, cursor.width() * cursor.height() / 3);
        EXPECT_GT(solid, 40);
        images.push_back(cursor);
    }
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(images[0] != images[1]);
}

} // namespace
