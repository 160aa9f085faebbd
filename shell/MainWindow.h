// The game's one document window: 384 x 384, fixed, titled "ヌポラン", filled by the board.
//
// It holds the board (TheGameField), the tick source (GameHeltz) and the registry's front object
// (TheGamePlayerEntry), and shows the game's menu bar, whose Game menu it answers. Its Open
// applies the settings record and starts the main loop; every 100 ms tick steps the board, draws
// what the step changed at once and then plays the sounds the step queued. Closing it stops the
// main loop and closes every other window, and so ends the application.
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
class GamePlayerEntryInterface;
class GamePlayerEntryWindow;
class PeriodicTimer;

namespace platform {
class ApplicationMenuItem;
class MenuItem;
class QuitMenuItem;
} // namespace platform

class MainWindow : public platform::Window {
public:
    MainWindow();

    // The controls, found by name.
    GameField& TheGameField() const;
    PeriodicTimer& GameHeltz() const;
    GamePlayerEntryInterface& TheGamePlayerEntry() const;

    void TheGameField_GameEnded(GameField& board, int result);
    void TheGameField_GameStarted(GameField& board);
    void TheGameField_Created(GameField& board);
    void TheGameField_RequestPlayerChange(GameField& board, int side);
    void GameHeltz_PeriodicAction(PeriodicTimer& timer, int load);
    void TheGamePlayerEntry_PlayerChanged(GamePlayerEntryInterface& entry, bool changed);
    // Configures the registry window just made: the computer player, the game types, the records
    // file, then the side menus with the start-up players of the settings record.
    void TheGamePlayerEntry_Created(GamePlayerEntryInterface& entry,
                                    GamePlayerEntryWindow& window);

    // The items of the window's menu bar, looked up by name (and index) at every call.
    platform::MenuItem& UntitledMenu0() const;
    platform::MenuItem& HelpApp() const;
    platform::ApplicationMenuItem& AppleAbout() const;
    platform::MenuItem& UntitledMenu1() const;
    platform::MenuItem& GameMenuSound() const;
    platform::MenuItem& GameMenuSoundVol(int index) const;
    platform::MenuItem& UntitledMenu2() const;
    platform::MenuItem& GameMenuPlayerEntry() const;
    platform::MenuItem& UntitledMenu3() const;
    platform::MenuItem& GameMenuTurnD() const;
    platform::MenuItem& GameMenuPlayerD(int index) const;
    platform::MenuItem& GameMenuTurnX() const;
    platform::MenuItem& GameMenuTurn1() const;
    platform::MenuItem& GameMenuTurn0() const;
    platform::MenuItem& UntitledMenu4() const;
    platform::MenuItem& GameMenuType() const;
    platform::MenuItem& UntitledMenu5() const;
    platform::MenuItem& GameMenuStart() const;
    platform::MenuItem& UntitledMenu6() const;
    platform::MenuItem& EditClear() const;
    platform::MenuItem& EditPaste() const;
    platform::MenuItem& EditCopy() const;
    platform::MenuItem& EditCut() const;
    platform::MenuItem& UntitledMenu7() const;
    platform::MenuItem& EditUndo() const;
    platform::MenuItem& UntitledMenu8() const;
    platform::QuitMenuItem& FileQuit() const;
    platform::MenuItem& UntitledMenu9() const;
    platform::MenuItem& FileClose() const;
    // Attaches the Game menu's six actions to their item names on the window.
    void AddMenuHandlers(platform::Window& window);

    void Event_Activate() override;
    void Event_EnableMenuItems() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void Event_Open() override;

    // The Game menu's commands; each answers that it handled the command.
    bool _GameMenuStart_Action();
    bool _GameMenuType_Action();
    bool _GameMenuTurnX_Action();
    bool _GameMenuPlayerD_Action(int index);
    bool _GameMenuSoundVol_Action(int index);
    bool _GameMenuPlayerEntry_Action();

    // Sets the board's player types from the registry's when they changed (a computer player
    // plays as the computer, every other as a person), and shows the record of the new pair.
    void ChangePlayer(bool changed);
    // Shows the current pair's record on the board, or removes it while the registry is off.
    void UpdateRecordDisp();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    platform::MenuItem& Item(const char* name) const;
    platform::MenuItem& Item(const char* name, int index) const;
};

// The main window, made and opened on first use; the same window while it is open.
class MainWindow& MainWindow();
// Drops the accessor's hold on the window at the end of the process.
void ReleaseMainWindow();
