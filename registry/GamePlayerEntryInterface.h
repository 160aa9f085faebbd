// The player registry's front object: the main window's one way to the registry. It sits on the
// main window as the non-visual control TheGamePlayerEntry, holds the registry's hidden window,
// forwards the window's commands and queries to it and carries the registry's events back.
//
// While it holds no registry window, every query has a neutral answer ("?", 0 or false) and every
// command does nothing. The front object owns the window; the window's link back does not own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Control.h"

class GamePlayerEntryWindow;

class GamePlayerEntryInterface : public platform::Control {
public:
    GamePlayerEntryInterface();
    ~GamePlayerEntryInterface() override;

    // The registry window; empty until it is made.
    std::shared_ptr<GamePlayerEntryWindow> ItsGamePlayerEntryWindow;

    // Events, raised only when a handler is attached. PlayerChanged tells whether a side's
    // player type changed.
    std::function<void(bool changed)> PlayerChanged;
    std::function<void(GamePlayerEntryWindow& window)> Created;

    // Raises PlayerChanged.
    void PlayerChange(bool changed);
    // Makes the hidden registry window, once at start: its Open sets the defaults, then Created
    // lets the handler configure it, then PlayerChanged(true) reports both sides' players.
    void MakeWindow();
    void GameStart();
    void GameEnd(int result);
    void ShowWindow();
    void SwapTurns();
    // Whether both sides have the same current player.
    bool IsMirrorPlayer() const;
    std::string CurrentPlayerName(int side) const;
    // The check marks and enabled states of the side menus' player items.
    void EnableMenu();
    int CurrentPlayerType(int side) const;
    int CurrentPlayerWin(int side) const;
    int CurrentPlayerDraw() const;
    // Whether a game runs, from GameStart to GameEnd.
    bool IsGameBusy() const;
    // Whether the registry is switched on.
    bool IsEntryEnable() const;
    void ChangeGameType(int type);
};
