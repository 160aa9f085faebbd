// Where the board draws each picture, in board pixels (the board is 384 x 384). The pictures that
// the board copies whole over its background are rendered on top of the very background patch
// they will cover, so that they sit on the board without a visible seam; these places are what
// tie the two together.
#pragma once

#include <QPoint>
#include <QRect>

namespace media::layout {

inline constexpr int BoardSize = 384;

// The top-left corner of square i's 32 x 32 cell: the 5 x 5 grid stands as a diamond, square 0
// at the bottom corner, square 24 at the top.
inline QPoint SquareAnchor(int i) {
    const int c = i % 5, r = i / 5;
    return {176 + 32 * (c - r), 304 - 32 * (c + r)};
}
inline constexpr int SquareSize = 32;

// The two ends of the course: the cells beyond square 0 in the -column and -row directions.
inline constexpr QPoint RedEnd{144, 336};
inline constexpr QPoint BlueEnd{208, 336};
inline constexpr int PieceInset = 6; // a 20 x 20 piece stands 6 pixels into its cell

inline constexpr QPoint ResultAt{30, 30};
inline constexpr QPoint GameTypeAt{36, 100};
inline constexpr QPoint WheelAt{289, 15};
inline constexpr int WheelSize = 80;
inline constexpr QPoint WheelCentreAt{324, 50}; // the 10 x 10 hub mark in the wheel's middle
inline constexpr QPoint StartAt{333, 100};

// The bottom panel, board lines 330-383; each side has a plate with its marks on it.
inline constexpr int PanelTop = 330;
inline constexpr int PanelHeight = 54;
inline QPoint TurnMarkAt(int side) {
    return side == 0 ? QPoint(106, 337) : QPoint(265, 337);
}
inline QPoint PlayerMarkAt(int side) {
    return side == 0 ? QPoint(63, 337) : QPoint(308, 337);
}
inline QPoint TypeMarkAt(int side) {
    return side == 0 ? QPoint(103, 355) : QPoint(269, 355);
}
inline QPoint HoldMarkAt(int side) {
    return side == 0 ? QPoint(71, 355) : QPoint(287, 355);
}
// Side 1 reads the rest strip from x 18, side 0 from x 0: the two 30-wide views overlap.
inline int HoldReadX(int side) {
    return side == 0 ? 0 : 18;
}
// The plate behind each side's marks; a click on it asks to change that side's player.
inline QRect PlateRect(int side) {
    return side == 0 ? QRect(56, 332, 71, 43) : QRect(257, 332, 71, 43);
}

// The record badges under the board, one per side.
inline QPoint BadgeAt(int side) {
    return side == 0 ? QPoint(10, 300) : QPoint(294, 300);
}

} // namespace media::layout
