// A colour as the game's drawing code sees it: red, green and blue from 0 to 255.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

struct Color {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    // The value component of the colour (the brightest channel), from 0 to 1.
    double Value() const { return std::max({Red, Green, Blue}) / 255.0; }

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color RGB(int red, int green, int blue) { return Color{red, green, blue}; }

} // namespace platform
