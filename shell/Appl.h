// The application object: owner of the two services that live for the whole run, the settings
// store and the sound-effect player, which every other part reaches through App().
//
// Both are made in the Open event; the Close event writes the settings file if the record changed.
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

    // The settings store on the settings file; empty until Open.
    std::shared_ptr<ApplPreferences> ItsPrefs;
    // The one sound-effect player; empty until Open.
    std::shared_ptr<SoundPlayer> ItsSoundPlayer;
};

// The application object made at start-up, the same one for the whole run. Asking before it
// exists is a fault of the program, which ends it with a report.
Appl& App();
