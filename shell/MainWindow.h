// The game's one document window: 384 x 384, fixed, titled "ヌポラン", filled by the board.
//
// It holds the board (TheGameField) and the tick source (GameHeltz). Its Open applies the
// settings record and starts the main loop; every 100 ms tick steps the board, draws what the
// step changed at once and then plays the sounds the step queued. Closing it stops the main loop
// and closes every other window, and so ends the application.
//
// The settings record (the record of App().ItsPrefs), one byte per position, default "0101":
//   1, 2  start-up player of side 0 and side 1 ("0" the person at the head of the side menu,
//         n > 0 the n-th computer player, so "1" is "Mac"); read at the next start only
//   3     game type: "0" standard, any other byte the staggering game
//   4     the sound player's setting letter ("A" to "I", "0" off; anything else the loudest)
// Bytes after the fourth are kept as they are.
#pragma once

#include "platform/Window.h"

class GameField;
class PeriodicTimer;

class MainWindow : public platform::Window {
public:
    MainWindow();

    // The controls, found by name.
    GameField& TheGameField() const;
    PeriodicTimer& GameHeltz() const;

    void TheGameField_GameEnded(GameField& board, int result);
    void TheGameField_GameStarted(GameField& board);
    void TheGameField_Created(GameField& board);
    void TheGameField_RequestPlayerChange(GameField& board, int side);
    void GameHeltz_PeriodicAction(PeriodicTimer& timer, int load);

    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void Event_Open() override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};

// The main window, made and opened on first use; the same window while it is open.
class MainWindow& MainWindow();
// Drops the accessor's hold on the window at the end of the process.
void ReleaseMainWindow();
