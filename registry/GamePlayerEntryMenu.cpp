/*
 * Passes the chosen item's side and entry index to its registry window, when still linked.
 */
#include "registry/GamePlayerEntryMenu.h"

#include "registry/GamePlayerEntryWindow.h"

bool GamePlayerEntryMenu::Event_Action() {
    if (ItsOwner) ItsOwner->SelectedMenu(ItsTurn, Index());
    return true;
}

void GamePlayerEntryMenu::Setup(GamePlayerEntryWindow* owner, int turn) {
    ItsOwner = owner;
    ItsTurn = turn;
}
