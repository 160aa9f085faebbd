// The game's one menu bar: the File, Edit, Game and help menus, built in this order when the bar
// is first asked for. The application's menu bar and the main window's are this same bar.
//
// Code finds an item by its name (and, for the two indexed families GameMenuPlayerD and
// GameMenuSoundVol, its index); no item is kept anywhere else. The registry fills the submenus of
// GameMenuTurn0 and GameMenuTurn1 with its players at run time.
#pragma once

#include <memory>

#include "platform/MenuBar.h"

class Menu : public platform::MenuBar {
public:
    Menu();

    void Untitled1(); // the File menu
    void Untitled2(); // the Edit menu
    void Untitled3(); // the Game menu
    void Untitled4(); // the help menu
};

// The one bar, made on first use; the same bar while the application or a window holds it.
std::shared_ptr<class Menu> Menu();
// The File menu's "閉じる", looked up in the application's menu bar at each call; nullptr while
// the application has no bar.
platform::MenuItem* FileClose();
