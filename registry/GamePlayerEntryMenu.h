// One player of a side menu: the registry window fills the submenus of "先手：赤" and "後手：青"
// with one such item per player-set entry, and choosing it tells the window which side chose
// which entry (its Index).
//
// The item is held by its submenu, and the link to the window does not own it. A removed item
// lives on until the event loop is back in charge (its menu may be open), and so may outlive the
// window: the window drops the link before it removes an item, and an item without one does
// nothing when chosen.
#pragma once

#include "platform/MenuItem.h"

class GamePlayerEntryWindow;

class GamePlayerEntryMenu : public platform::MenuItem {
public:
    // Reports the choice to the owner: side ItsTurn, player-set entry Index().
    bool Event_Action() override;
    void Setup(GamePlayerEntryWindow* owner, int turn);

    int RefTurn() const { return ItsTurn; }
    GamePlayerEntryWindow* RefOwner() const { return ItsOwner; }

protected:
    GamePlayerEntryWindow* ItsOwner = nullptr;
    int ItsTurn = 0;
};
