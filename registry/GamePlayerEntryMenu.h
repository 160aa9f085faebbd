// One player of a side menu: the registry window fills the submenus of "先手：赤" and "後手：青"
// with one such item per player-set entry, and choosing it tells the window which side chose
// which entry (its Index).
//
// The item is held by its submenu, and the window that made it empties both submenus before it
// goes, so the link to the window does not own it and never outlives it.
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
