// The rectangle control: a filled rectangle with a border whose top and left edges may differ in
// colour from its bottom and right edges (a raised or sunken frame). It is decoration only: it
// takes no events, and a press on it goes on to what lies beneath.
#pragma once

#include "platform/Color.h"
#include "platform/WidgetControl.h"

namespace platform {

class Rectangle : public WidgetControl {
public:
    Rectangle();

    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color color);
    // In pixels; 0 draws no border.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    Color TopLeftColor() const { return topLeftColor_; }
    void SetTopLeftColor(Color color);
    Color BottomRightColor() const { return bottomRightColor_; }
    void SetBottomRightColor(Color color);

private:
    friend class RectangleWidget;

    Color fillColor_{255, 255, 255};
    int borderWidth_ = 1;
    Color topLeftColor_{0, 0, 0};
    Color bottomRightColor_{0, 0, 0};
};

} // namespace platform
