// A drawing context: into a picture, onto a control while it paints, or into a DrawingList, which
// keeps the steps to carry them out later.
//
// Coordinates are pixels from the top-left corner. Strings are UTF-8; DrawString puts the text's
// baseline at y. UseOldRenderer selects the plain drawing engine: no anti-aliasing and no
// smoothing when a picture is stretched, so that pixels land exactly where they are drawn.
#pragma once

#include <QFont>

#include <string>

#include "platform/Color.h"

class QPainter;

namespace platform {

class DrawingList;
class Picture;

class Graphics {
public:
    // Draws into a picture (the picture owns the context).
    explicit Graphics(Picture& target);
    // Draws through a painter that the platform opened on a control (for the Paint event).
    Graphics(QPainter& painter, int width, int height);
    // Records every step into the list (which owns the context) and draws nothing.
    Graphics(DrawingList& list, int width, int height);

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color color) { foreColor_ = color; }

    int TextSize() const { return textSize_; }
    void SetTextSize(int size);
    const std::string& TextFont() const { return textFont_; }
    void SetTextFont(const std::string& family);

    bool UseOldRenderer = false;

    // The whole picture at (x, y), pixel for pixel.
    void DrawPicture(const Picture& picture, int x, int y);
    // The source rectangle of the picture stretched into the destination rectangle.
    void DrawPicture(const Picture& picture, int x, int y, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight);
    void FillRect(int x, int y, int width, int height);
    void DrawString(const std::string& text, int x, int y);

    // In pixels, with the fraction the font's advances give: a caller that compares a width
    // against a limit must see a text a quarter pixel too wide as too wide.
    double StringWidth(const std::string& text) const;
    int TextAscent() const;
    // The colour at (x, y) of the target picture; white outside it or on a control.
    Color Pixel(int x, int y) const;

private:
    template <typename Draw> void Paint(const QRect& area, Draw&& draw);
    void UpdateFont();

    Picture* picture_ = nullptr;
    QPainter* painter_ = nullptr;
    DrawingList* list_ = nullptr;
    int width_;
    int height_;
    Color foreColor_{0, 0, 0};
    int textSize_ = 12;
    std::string textFont_ = "System";
    QFont font_;
};

} // namespace platform
