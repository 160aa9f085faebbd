// The list of everything the tool renders: 25 pictures with the cell grid that the game cuts
// from each, 11 sounds and 2 cursors.
#pragma once

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <span>
#include <vector>

namespace media {

// How the game uses a picture's pixels.
enum class Use {
    Whole,      // drawn as it is, every pixel
    ClearWhite, // drawn with its pure white left out: white is background, art avoids it
    Mask,       // never shown: pure black where a click acts, pure white elsewhere
};

struct PictureSpec {
    const char* Name; // the file is Name + ".png"
    int Width, Height;
    int CellWidth, CellHeight; // the grid the game cuts; the whole picture when it is one cell
    Use Usage;
    QImage (*Render)();
    const char* Why; // what fixes the size and the cells
};

std::span<const PictureSpec> Pictures();

struct SoundSpec {
    const char* Name; // the file is Name + ".wav"
    std::vector<std::int16_t> (*Render)();
    const char* What;
};

std::span<const SoundSpec> Sounds();

struct CursorSpec {
    int Number; // the file is cursors/<Number>.png
    QPoint HotSpot;
    QImage (*Render)();
    const char* What;
};

std::span<const CursorSpec> Cursors();

// The contact sheet for people to review the look: the board put together in three moments of a
// game, then every picture enlarged with its cell grid and name. `rendered` holds the pictures
// in the order of Pictures().
QImage ContactSheet(const std::vector<QImage>& rendered);

} // namespace media
