#include "registry/GamePlayerEntryInterface.h"

#include "registry/GamePlayerEntryWindow.h"

// Every operation asks the registry window when there is one and otherwise gives the neutral
// answer or does nothing.

GamePlayerEntryInterface::GamePlayerEntryInterface() = default;

GamePlayerEntryInterface::~GamePlayerEntryInterface() {
    // The window may be held elsewhere a while longer; it must not report to a front object
    // that is gone.
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->SetGamePlayerEntryInterface(nullptr);
}

void GamePlayerEntryInterface::PlayerChange(bool changed) {
    if (PlayerChanged) PlayerChanged(changed);
}

void GamePlayerEntryInterface::MakeWindow() {
    auto window = std::make_shared<GamePlayerEntryWindow>();
    // Its Open sets the registry's defaults; the window stays hidden.
    window->Open();
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->SetGamePlayerEntryInterface(nullptr);
    ItsGamePlayerEntryWindow = window;
    window->SetGamePlayerEntryInterface(this);
    // The handler configures the window completely before both sides' players are reported.
    if (Created) Created(*window);
    PlayerChange(true);
}

void GamePlayerEntryInterface::GameStart() {
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->GameStart();
}

void GamePlayerEntryInterface::GameEnd(int result) {
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->GameEnd(result);
}

void GamePlayerEntryInterface::ShowWindow() {
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->Show();
}

void GamePlayerEntryInterface::SwapTurns() {
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->SwapTurns();
}

// The same entry of the player set on both sides; two entries are never the same player.
bool GamePlayerEntryInterface::IsMirrorPlayer() const {
    if (!ItsGamePlayerEntryWindow) return false;
    return ItsGamePlayerEntryWindow->RefCurrentPlayerIndex(0) ==
           ItsGamePlayerEntryWindow->RefCurrentPlayerIndex(1);
}

std::string GamePlayerEntryInterface::CurrentPlayerName(int side) const {
    if (!ItsGamePlayerEntryWindow) return "?";
    return ItsGamePlayerEntryWindow->RefCurrentPlayerName(side);
}

void GamePlayerEntryInterface::EnableMenu() {
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->EnableMenus();
}

int GamePlayerEntryInterface::CurrentPlayerType(int side) const {
    if (!ItsGamePlayerEntryWindow) return 0;
    return ItsGamePlayerEntryWindow->RefCurrentPlayerType(side);
}

int GamePlayerEntryInterface::CurrentPlayerWin(int side) const {
    if (!ItsGamePlayerEntryWindow) return 0;
    if (side == 0) return ItsGamePlayerEntryWindow->RefCurrentWin0();
    if (side == 1) return ItsGamePlayerEntryWindow->RefCurrentWin1();
    return 0;
}

int GamePlayerEntryInterface::CurrentPlayerDraw() const {
    if (!ItsGamePlayerEntryWindow) return 0;
    return ItsGamePlayerEntryWindow->RefCurrentDraw();
}

bool GamePlayerEntryInterface::IsGameBusy() const {
    return ItsGamePlayerEntryWindow && ItsGamePlayerEntryWindow->RefGameBusy();
}

bool GamePlayerEntryInterface::IsEntryEnable() const {
    return ItsGamePlayerEntryWindow && ItsGamePlayerEntryWindow->RefEntryEnable();
}

void GamePlayerEntryInterface::ChangeGameType(int type) {
    if (ItsGamePlayerEntryWindow) ItsGamePlayerEntryWindow->ChangeGameType(type);
}
