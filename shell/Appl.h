// The application object: owner of the two services that live for the whole run, the settings
// store and the sound-effect player, which every other part reaches through App().
//
// Both are made in the Open event; the Close event writes the settings file if the record changed.
// A settings file that cannot be read or written is told on standard error.
// The application also answers the two commands of the help menu, whichever window is in front.
#pragma once

#include <memory>

#include "platform/Application.h"

class ApplPreferences;
class SoundPlayer;

class Appl : public platform::Application {
public:
    Appl();
    ~Appl() override;

    void Event_Close() override;
    void Event_Open() override;

    // "ヌポランについて...": the About window, shown modally. Handled: true.
    bool _AppleAbout_Action();
    // "ヌポランの説明...": the help window, made or brought to the front as it is. Handled: true.
    bool _HelpApp_Action();

    // The settings store on the settings file; empty until Open.
    std::shared_ptr<ApplPreferences> ItsPrefs;
    // The one sound-effect player; empty until Open.
    std::shared_ptr<SoundPlayer> ItsSoundPlayer;
};

// The application object made at start-up, the same one for the whole run. Asking before it
// exists is a fault of the program, which ends it with a report.
Appl& App();
