// A drawing kept as the list of its steps (pictures, fills, strings) instead of done at once, so
// that it can be compared with the drawing carried out before it on the same picture and carried
// out only where the two differ.
//
// A step differs from the one at the same place in the earlier list when its kind, destination,
// source, colour, renderer or text differ, or when it draws another picture, or the same picture
// after its pixels or its transparency changed. Outside the destinations of the steps that differ,
// both lists draw the same steps in the same order, so the picture already holds what the new list
// would draw there; inside the smallest rectangle that holds them, every step of the new list is
// drawn again, clipped to that rectangle. A string's step counts as covering the whole picture,
// since its pixels may reach past its box.
#pragma once

#include <QFont>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Graphics.h"

class QPainter;

namespace platform {

class Picture;

// A rectangle of a picture, in its pixels; empty when its width or height is 0.
struct DrawnArea {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

class DrawingList {
public:
    // A list for a picture of that size; its Graphics records and draws nothing.
    DrawingList(int width, int height);
    ~DrawingList();
    DrawingList(DrawingList&&) noexcept;
    DrawingList& operator=(DrawingList&&) noexcept;

    Graphics& GetGraphics() { return *graphics_; }

    // Carries the list out on the target where it differs from last, the list carried out on it
    // before; all of it when last was carried out elsewhere or the target was drawn on since.
    // Answers the smallest rectangle that holds all that was drawn again (empty when nothing).
    DrawnArea CarryOut(Picture& target, const DrawingList& last);

    // The steps as Graphics hands them over.
    void AddPicture(const Picture& picture, const QRect& dest, const QRect& source,
                    bool oldRenderer);
    void AddFill(const QRect& dest, Color color);
    void AddText(const std::string& text, const QFont& font, Color color, int x, int y,
                 bool oldRenderer);

private:
    struct Step;
    static void Draw(QPainter& p, const Step& step);

    int width_;
    int height_;
    std::vector<Step> steps_;
    std::unique_ptr<Graphics> graphics_;
    // Where the list was carried out, and the version that left the target at.
    std::weak_ptr<const Picture> carriedOn_;
    std::uint64_t carriedVersion_ = 0;
};

} // namespace platform
