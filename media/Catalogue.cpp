/*
 * Holds the fixed table of every picture the tool renders, each entry giving its name, full size,
 * the cell grid the game cuts from it, how the game uses its pixels, the function that draws it
 * and a note on what fixes those numbers. Pictures() hands the table out read-only, and the
 * contact sheet pairs the i-th rendered image with the i-th entry, so the entry order is also the
 * order in which rendered images must arrive. The cell sizes set where the sheet draws grid lines:
 * SelectPict is 100 wide with 33-pixel cells, so its grid shows three cells and a one-pixel last
 * column. A Whole entry with a single cell has the same numbers for size and cell.
 */
#include "media/Catalogue.h"

#include "media/Pictures.h"

namespace media {

namespace {

// Every picture with the size and cells that the game cuts from it. A picture that the game
// copies whole has one cell of its own size.
const PictureSpec PictureTable[] = {
    {"IconPict", 32, 32, 32, 32, Use::Whole, IconPict,
     "the About window's 32 x 32 icon canvas shows it whole"},
    {"ZentorikPict", 32, 32, 32, 32, Use::Whole, ZentorikPict,
     "replaces the icon while the pointer is over that 32 x 32 canvas: the maker's logo"},
    {"TargetSystemPict", 16, 40, 16, 8, Use::Whole, TargetSystemPict,
     "five 16 x 8 badges in a column; the 16 x 8 badge control shows the one at y 32, this "
     "build's (Linux on x86-64)"},
    {"BackPict", 384, 384, 384, 384, Use::Whole, BackPict,
     "the whole 384 x 384 board under everything else, with the 25 squares at their anchors "
     "(176 + 32 (c - r), 304 - 32 (c + r)), the ends at (144, 336) and (208, 336) and the "
     "bottom panel from line 330"},
    {"CellTypePict", 30, 150, 30, 30, Use::Whole, CellTypePict,
     "a 30 x 30 face per square kind in one column, row = kind; row 0 (plain) is never drawn "
     "but keeps the rows where the kinds are; drawn one pixel inside the square's cell"},
    {"CellBlockPict", 80, 80, 20, 20, Use::ClearWhite, CellBlockPict,
     "20 x 20 pieces: column = side x 2 + blink frame, row = heading; white is left out"},
    {"WheelPict", 80, 560, 80, 80, Use::Whole, WheelPict,
     "seven 80 x 80 frames: the wheel before its first spin, then the frames of 1, 5, 3, 6, "
     "2, 4; drawn at (289, 15)"},
    {"WheelMaskPict", 80, 80, 80, 80, Use::Mask, WheelMaskPict,
     "the wheel's 80 x 80 hit mask: black on the wheel"},
    {"WheelCenterPict", 10, 20, 10, 10, Use::Whole, WheelCenterPict,
     "a 10 x 10 mark per side (row = side to move) at (324, 50), the middle of the wheel"},
    {"PlayerPict", 13, 26, 13, 13, Use::ClearWhite, PlayerPict,
     "13 x 13 player-type marks, row 0 the computer, row 1 a person; white is left out"},
    {"ResultPict", 50, 200, 50, 50, Use::Whole, ResultPict,
     "four 50 x 50 rows at (30, 30): no result, draw, red won, blue won (result code + 2)"},
    {"SelectPict", 100, 60, 33, 60, Use::ClearWhite, SelectPict,
     "the 100 x 60 choice picture, three 33-pixel cells (mushroom, drink, turn) and a last "
     "unused column; 35 left of and 44 above the square's anchor; white is left out"},
    {"SelectMaskPict", 100, 60, 33, 60, Use::Mask, SelectMaskPict,
     "the choice picture's hit mask: a click's cell is its x offset / 33, so column 99, which "
     "would give a fourth kind, stays white"},
    {"TurnPict", 26, 26, 13, 13, Use::Whole, TurnPict,
     "13 x 13 turn lamps: column = side, row 1 for the side to move, row 0 otherwise"},
    {"TypePict", 12, 36, 12, 12, Use::Whole, TypePict,
     "12 x 12 marks of the last landed kind: nothing, mushroom, drink"},
    {"HoldPict", 48, 36, 12, 12, Use::Whole, HoldPict,
     "three 12-pixel rows of rests 0-2; side 0 reads 30 wide from x 0 and side 1 from x 18, "
     "hence 48 wide (its grid is drawn in 12-pixel slots)"},
    {"HelpPict", 115, 50, 115, 50, Use::Whole, HelpPict,
     "the help window's first tab shows it whole in a 115 x 50 canvas"},
    {"PanelMaskPict", 384, 54, 384, 54, Use::Mask, PanelMaskPict,
     "the bottom panel's hit mask, board lines 330-383: black on the two side plates"},
    {"StartPictN", 46, 46, 46, 46, Use::Whole, StartPictN,
     "the start button's normal look at (333, 100): 46 wide ends left of 384, 46 high ends "
     "above line 300 and above the right corner square"},
    {"StartPictR", 46, 46, 46, 46, Use::Whole, StartPictR, "the start button pushed"},
    {"StartMaskPict", 46, 46, 46, 46, Use::Mask, StartMaskPict, "the start button's hit mask"},
    {"StartPictD", 46, 46, 46, 46, Use::Whole, StartPictD,
     "the base under the start button: the empty socket"},
    {"GameTypePict", 64, 28, 64, 28, Use::Whole, GameTypePict,
     "the staggering-mode sign at (36, 100), between the result medal and the squares"},
    {"PlayerEntry0Pict", 80, 30, 80, 30, Use::Whole, PlayerEntry0Pict,
     "side 0's record badge at (10, 300): names centred at x 40 and at most 76 wide, two "
     "lines of 10-point text, ending at the panel's line 330"},
    {"PlayerEntry1Pict", 80, 30, 80, 30, Use::Whole, PlayerEntry1Pict,
     "side 1's record badge at (294, 300), as side 0's"},
};

} // namespace

// Callers index this span by position, so adding, removing or reordering entries in the table
// shifts which rendered image matches which spec.
std::span<const PictureSpec> Pictures() {
    // The array has static storage and converts to a span over all its entries, so the span stays
    // valid for the life of the program.
    return PictureTable;
}

} // namespace media
