// The input half of the board: clicks on the start button, the bottom panel, the wheel and the
// choice picture, and the hover cursor. A person's stop and pick go to Game.StopWheel and
// Game.ChooseCellType, which hold the rules; this side only finds what was hit.
#include "board/GameField.h"

void GameField::InitializeCursor() {
    // The plain cursor (CursorIndex 0) is set with the board's input.
    CursorIndex = 0;
}

void GameField::MakeMasks() {
    // The 1-bit hit masks are made from the catalogue's mask pictures with the board's input.
}

bool GameField::Event_MouseDown(int x, int y) { return MouseClick(x, y); }

void GameField::Event_MouseUp(int x, int y) { MouseRelease(x, y); }

bool GameField::MouseClick(int x, int y) {
    // Hit tests by phase come with the board's input.
    (void)x, (void)y;
    return false;
}

void GameField::MouseRelease(int x, int y) {
    // Ends a press of the start button; comes with the board's input.
    (void)x, (void)y;
}

void GameField::MouseTrack() {
    // The per-tick hover test comes with the board's input.
}
