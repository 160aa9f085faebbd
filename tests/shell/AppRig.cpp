/*
 * Checks what a board shows by painting it, and a freshly made reference board, into white images
 * of the board's size and comparing only the two badge places pixel by pixel. ShowsRecord makes
 * the reference show the given record and reports the first differing pixel, while ShowsBadges
 * makes one with no record and counts any difference as badges shown.
 */
#include "AppRig.h"

#include "support/assets/Assets.h"

#include <QImage>
#include <QPainter>

namespace apptest {

namespace {

// Both boards are painted onto the same white ground the same way, so their images differ only
// where their drawings do.
QImage Painted(GameField& board) {
    QImage image(board::BoardSize, board::BoardSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    board.DeliverPaint(painter);
    return image;
}

// A board of its own, idle, showing the record given or none.
QImage Reference(const std::string* name0, const std::string& name1, int win0, int win1,
                 int draw) {
    platform::Window window;
    auto field = std::make_shared<GameField>();
    field->SetBounds(0, 0, board::BoardSize, board::BoardSize);
    window.AddControl(field);
    window.Open();
    // A null name leaves the reference with no record at all.
    if (name0) field->DisplayRecord(*name0, name1, win0, win1, draw);
    field->CreateOffscreen(8, true);
    return Painted(*field);
}

// The first pixel where the two badge places differ, as text, or the empty text.
std::string BadgeDifference(const QImage& got, const QImage& want) {
    // The badge picture's size bounds the area compared; without it a message is returned, which
    // counts as a difference.
    const platform::PicturePtr badge = PlayerEntry0Pict();
    if (!badge) return "no badge picture";
    // Both sides share BadgeTop; for example, side 1 covers x from 294 to 294 plus the badge
    // width, less one.
    const int lefts[2] = {10, 294};
    for (int side = 0; side < 2; ++side) {
        for (int y = board::BadgeTop; y < board::BadgeTop + badge->Height(); ++y) {
            for (int x = lefts[side]; x < lefts[side] + badge->Width(); ++x) {
                if (got.pixel(x, y) != want.pixel(x, y)) {
                    return "side " + std::to_string(side) + " differs at (" + std::to_string(x) +
                           ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    return {};
}

} // namespace

::testing::AssertionResult ShowsRecord(GameField& shown, const std::string& name0,
                                       const std::string& name1, int win0, int win1, int draw) {
    const std::string difference =
        BadgeDifference(Painted(shown), Reference(&name0, name1, win0, win1, draw));
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the badges are not those of " << name0 << " - "
                                         << name1 << " " << win0 << ":" << win1 << ":" << draw
                                         << ": " << difference;
}

// Against a board with no record, any differing badge pixel means a badge is drawn.
bool ShowsBadges(GameField& shown) {
    return !BadgeDifference(Painted(shown), Reference(nullptr, "", 0, 0, 0)).empty();
}

} // namespace apptest
