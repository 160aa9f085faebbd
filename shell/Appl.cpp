#include "shell/Appl.h"

#include "shell/AboutWindow.h"
#include "shell/HelpWindow.h"
#include "shell/Menu.h"
#include "support/ApplPreferences.h"
#include "support/SoundPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// The game's menu bar is the application's from the moment the application object exists, and
// the help menu's two commands answer from then on, whichever window is in front.
Appl::Appl() {
    SetMenuBar(Menu());
    AddMenuHandler("AppleAbout", [this] { return _AppleAbout_Action(); });
    AddMenuHandler("HelpApp", [this] { return _HelpApp_Action(); });
}

Appl::~Appl() = default;

void Appl::Event_Open() {
    // Opening is quick and has nothing to show for itself.
    SetAutoBusyCursor(false);
    ItsPrefs = std::make_shared<ApplPreferences>("ヌポランの設定", "Nupo");
    ItsPrefs->Restore();
    std::cerr << ItsPrefs->RestoreFaultText("settings");
    ItsSoundPlayer = std::make_shared<SoundPlayer>();
    SetAutoQuit(true);
    SetAutoBusyCursor(true);
}

// Save writes only a record that changed since Open restored it.
void Appl::Event_Close() {
    if (ItsPrefs && !ItsPrefs->Save()) std::cerr << ItsPrefs->SaveFaultText("settings");
}

bool Appl::_AppleAbout_Action() {
    AboutWindow().ShowModal();
    return true;
}

bool Appl::_HelpApp_Action() {
    HelpWindow().Show();
    return true;
}

Appl& App() {
    auto* app = dynamic_cast<Appl*>(platform::Application::Current());
    if (!app) {
        std::fputs("ヌポラン: the application object was used before it was made\n", stderr);
        std::abort();
    }
    return *app;
}
