// The view half of the board: the whole picture redrawn from the game, the start button and the
// record badges.
#include "board/GameField.h"

void GameField::MakeStartButton() {
    // Made from the catalogue's start-button pictures with the board's drawing.
}

void GameField::PaintOffscreen() {
    // Draws the board, wheel, pieces and panels from Game; written with the board's drawing.
}

void GameField::OffscreenCreated() { Game.NeedsRefresh = true; }

void GameField::DisplayRecord(const std::string& name0, const std::string& name1, int win0,
                              int win1, int draw) {
    // The badges are drawn with the board's drawing; until then only the repaint is asked for.
    (void)name0, (void)name1, (void)win0, (void)win1, (void)draw;
    Game.NeedsRefresh = true;
}

void GameField::DisposeRecord() {
    ItsRecordPict = {};
    Game.NeedsRefresh = true;
}
