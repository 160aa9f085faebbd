#include "shell/MainWindow.h"

#include "board/GameField.h"
#include "platform/Application.h"
#include "shell/Appl.h"
#include "support/ApplPreferences.h"
#include "support/PeriodicTimer.h"
#include "support/SoundPlayer.h"
#include "support/assets/Assets.h"

#include <memory>

namespace {

constexpr int kSize = 384;
constexpr const char* kDefaultSettings = "0101";

std::shared_ptr<class MainWindow>& Instance() {
    static std::shared_ptr<class MainWindow> window;
    return window;
}

} // namespace

MainWindow::MainWindow() {
    Layout();
    CreateControls();
}

void MainWindow::Layout() {
    SetTitle("ヌポラン");
    SetFixedSize(kSize, kSize);
    SetFrameButtons(true, true);
    CenterOnScreen();
}

void MainWindow::CreateControls() { _CreateControls0(); }

void MainWindow::_CreateControls0() {
    auto field = std::make_shared<GameField>();
    field->SetName("TheGameField");
    field->SetBounds(0, 0, kSize, kSize);
    field->GameEnded = [this, board = field.get()](int result) {
        TheGameField_GameEnded(*board, result);
    };
    field->GameStarted = [this, board = field.get()] { TheGameField_GameStarted(*board); };
    field->Created = [this, board = field.get()] { TheGameField_Created(*board); };
    field->RequestPlayerChange = [this, board = field.get()](int side) {
        TheGameField_RequestPlayerChange(*board, side);
    };
    AddControl(field);

    // Off until its TimerStart; it polls every 20 ms once started.
    auto timer = std::make_shared<PeriodicTimer>();
    timer->SetName("GameHeltz");
    timer->SetMode(platform::Timer::ModeOff);
    timer->SetPeriod(20);
    timer->PeriodicAction = [this, t = timer.get()](int load) { GameHeltz_PeriodicAction(*t, load); };
    AddControl(timer);
}

GameField& MainWindow::TheGameField() const {
    return static_cast<GameField&>(*ControlByName("TheGameField"));
}

PeriodicTimer& MainWindow::GameHeltz() const {
    return static_cast<PeriodicTimer&>(*ControlByName("GameHeltz"));
}

void MainWindow::Event_Open() {
    ApplPreferences& prefs = *App().ItsPrefs;
    SoundPlayer& player = *App().ItsSoundPlayer;
    prefs.DefaultData(kDefaultSettings);
    if (prefs.GetPartData(3, 1) != "0") TheGameField().SetGameType(1);
    player.RestoreData(prefs.GetPartData(4, 1));
    player.SetSacrifice(SilenceSnd(), 5);
    GameHeltz().Setup(20, 100);
    GameHeltz().TimerStart(0);
}

// The main loop: one step of the game, what it changed on screen now, then its sounds.
void MainWindow::GameHeltz_PeriodicAction(PeriodicTimer&, int) {
    TheGameField().GameStep();
    UpdateNow();
    App().ItsSoundPlayer->PlayQueue();
}

void MainWindow::TheGameField_Created(GameField& board) { board.CreateOffscreen(8, true); }

// The board's events reach the player registry and the menus; while the game has neither, the
// board alone keeps what a game changes (its result stays on show until the next start).
void MainWindow::TheGameField_GameStarted(GameField&) {}

void MainWindow::TheGameField_GameEnded(GameField&, int) {}

// A click on a side's half of the idle panel offers that side's players, which come with the
// registry's side menus.
void MainWindow::TheGameField_RequestPlayerChange(GameField&, int) {}

// Activation shows the current pair's record anew, once the registry keeps records.
void MainWindow::Event_Activate() {}

bool MainWindow::Event_CancelClose(bool appQuitting) {
    if (appQuitting) return false;
    // Every other open window closes first, hidden ones included, so this one is the last.
    if (WindowCount() >= 2) {
        std::vector<platform::Window*> others;
        for (int i = 0; i < WindowCount(); ++i) {
            if (WindowAt(i) != this) others.push_back(WindowAt(i));
        }
        for (platform::Window* window : others) window->Close();
    }
    return false;
}

// The tick source goes with the window: a closed board is not stepped any more.
void MainWindow::Event_Close() { GameHeltz().TimerStop(); }

class MainWindow& MainWindow() {
    auto& window = Instance();
    if (!window || window->IsClosed()) {
        window = std::make_shared<class MainWindow>();
        window->Open();
        window->Show();
    }
    return *window;
}

void ReleaseMainWindow() { Instance().reset(); }
