#include "registry/GamePlayerEntryInterface.h"

// The answers below are those without a registry window; forwarding to the window comes with it.

GamePlayerEntryInterface::GamePlayerEntryInterface() = default;

GamePlayerEntryInterface::~GamePlayerEntryInterface() = default;

void GamePlayerEntryInterface::PlayerChange(bool changed) {
    if (PlayerChanged) PlayerChanged(changed);
}

void GamePlayerEntryInterface::GameStart() {}

void GamePlayerEntryInterface::GameEnd(int) {}

void GamePlayerEntryInterface::ShowWindow() {}

void GamePlayerEntryInterface::SwapTurns() {}

bool GamePlayerEntryInterface::IsMirrorPlayer() const { return false; }

std::string GamePlayerEntryInterface::CurrentPlayerName(int) const { return "?"; }

void GamePlayerEntryInterface::EnableMenu() {}

int GamePlayerEntryInterface::CurrentPlayerType(int) const { return 0; }

int GamePlayerEntryInterface::CurrentPlayerWin(int) const { return 0; }

int GamePlayerEntryInterface::CurrentPlayerDraw() const { return 0; }

bool GamePlayerEntryInterface::IsGameBusy() const { return false; }

bool GamePlayerEntryInterface::IsEntryEnable() const { return false; }

void GamePlayerEntryInterface::ChangeGameType(int) {}
