// The whole application in one process, as a person uses it: the settings and records files
// placed before the start, the main loop driven tick by tick by a settable clock, clicks on the
// board with the pointer where they land, menu commands chosen by name, a stand-in for the person
// in front of a popped-up menu, and quitting. Sounds go to a recording output; every test has its
// own preferences folder.
#pragma once

#include "AppFolders.h"
#include "board/GameField.h"
#include "common/TempFolder.h"
#include "platform/Clock.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/Pointer.h"
#include "platform/QuitMenuItem.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "registry/GamePlayerEntryInterface.h"
#include "registry/GamePlayerEntryWindow.h"
#include "shell/Appl.h"
#include "shell/MainWindow.h"
#include "support/PeriodicTimer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace apptest {

// Where a click stops a person's wheel.
constexpr int WheelX = board::WheelAt.X + 40;
constexpr int WheelY = board::WheelAt.Y + 40;
// Inside the start button, and on each side's half of the bottom panel.
constexpr int StartX = board::StartButtonAt.X + 23;
constexpr int StartY = board::StartButtonAt.Y + 23;
constexpr int PanelY = 350;
constexpr int PanelX[2] = {100, 290};

class AppRig : public AppFolders {
protected:
    AppRig() : AppFolders(20261214) {}

    platform::PointerState pointer;
    std::unique_ptr<Appl> app;
    // Answers a popped-up menu: the item to choose, or nullptr. Unset, nothing is chosen.
    std::function<platform::MenuItem*(platform::MenuItem& menu)> person;
    // The menus popped up, in order.
    std::vector<platform::MenuItem*> poppedUp;

    void SetUp() override {
        AppFolders::SetUp();
        platform::Pointer::SetSource([this](const platform::Window*) { return pointer; });
        platform::MenuItem::SetPopupSeam([this](platform::MenuItem& menu) {
            poppedUp.push_back(&menu);
            return person ? person(menu) : nullptr;
        });
    }

    void TearDown() override {
        if (app) Quit();
        ReleaseMainWindow();
        platform::MenuItem::SetPopupSeam({});
        platform::Pointer::SetSource({});
        AppFolders::TearDown();
    }

    class MainWindow& Start() {
        app = std::make_unique<Appl>();
        app->Open();
        MainWindow();
        // The timer's first action falls due just after the first 100 ms; from here on every
        // tick runs the loop once.
        Tick();
        return MainWindow();
    }
    // The quit command, as Ctrl+Q gives it: every window closes, then the application.
    void Quit() {
        platform::MenuBar::ForceEnablingPass();
        Window().FileQuit().Choose();
        app->Close();
        app.reset();
        ReleaseMainWindow();
    }

    class MainWindow& Window() {
        return MainWindow();
    }
    GameField& Board() { return Window().TheGameField(); }
    GamePlayerEntryInterface& Entry() { return Window().TheGamePlayerEntry(); }
    GamePlayerEntryWindow& Registry() { return *Entry().ItsGamePlayerEntryWindow; }

    // One 100 ms tick of the main loop, as the event loop delivers the timer's polls.
    void Tick() {
        for (int poll = 0; poll < 5; ++poll) {
            clock.Advance(20'000);
            Window().GameHeltz().DeliverAction();
        }
    }
    // A press and its release at one point of the window, as the event loop delivers them.
    void Click(int x, int y) {
        pointer = {x, y, true};
        Board().DeliverMouseDown(x, y);
        pointer.ButtonDown = false;
        Board().DeliverMouseUp(x, y);
    }
    // A menu command chosen from the open menu bar: the pass runs as the menu opens.
    bool Choose(platform::MenuItem& item) {
        platform::MenuBar::ForceEnablingPass();
        return item.Choose();
    }

    // Plays the running game to its end, clicking for the people: the wheel as soon as it spins
    // for them, the choice picture's cell of the given kind (1 to 3) when they choose. Returns
    // the number of ticks, or -1 when the game did not end.
    int PlayOut(int kind = 1) {
        for (int ticks = 0; ticks < 20000; ++ticks) {
            if (!Board().RefActive()) return ticks;
            const GameState& s = Board().RefGame();
            const bool person =
                s.PlayerTurn >= 0 && s.PlayerTurn < 2 && s.PlayerType[s.PlayerTurn] > 0;
            if (person && s.GamePhase == board::SpinPhase && s.WheelWait == -1) {
                Click(WheelX, WheelY);
            } else if (person && s.GamePhase == board::ChoicePhase) {
                Click(s.SelectPosX + board::SelectCellWidth * (kind - 1) + 10, s.SelectPosY + 10);
            }
            Tick();
        }
        return -1;
    }
};

// The badge at a side's place on a board painted as the window shows it, against a board that
// shows only the given record: the same pixels, or where they differ.
::testing::AssertionResult ShowsRecord(GameField& shown, const std::string& name0,
                                       const std::string& name1, int win0, int win1, int draw);
// Whether the board shows record badges at all.
bool ShowsBadges(GameField& shown);

} // namespace apptest
