#include "shell/MainWindow.h"

#include "board/GameField.h"
#include "platform/Application.h"
#include "platform/ApplicationMenuItem.h"
#include "platform/MenuBar.h"
#include "platform/QuitMenuItem.h"
#include "registry/GamePlayerEntryInterface.h"
#include "registry/GamePlayerEntryWindow.h"
#include "shell/Appl.h"
#include "shell/Menu.h"
#include "support/ApplPreferences.h"
#include "support/PeriodicTimer.h"
#include "support/SoundPlayer.h"
#include "support/assets/Assets.h"

#include <memory>
#include <string>

namespace {

constexpr int kSize = 384;
constexpr const char* kDefaultSettings = "0101";

// Never destroyed: the process may end through exit() from inside the event loop, whose handler
// closes the application after the static objects made later than it are gone.
std::shared_ptr<class MainWindow>& Instance() {
    static auto* window = new std::shared_ptr<class MainWindow>;
    return *window;
}

} // namespace

MainWindow::MainWindow() {
    SetMenuBar(Menu());
    Layout();
    CreateControls();
    AddMenuHandlers(*this);
}

void MainWindow::Layout() {
    SetTitle("ヌポラン");
    SetFixedSize(kSize, kSize);
    SetFrameButtons(true, true, false);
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

    // Off until its TimerStart; once started it polls every 20 ms, but sleeps through the polls
    // that come before the next tick is due.
    auto timer = std::make_shared<PeriodicTimer>();
    timer->SetName("GameHeltz");
    timer->SetMode(platform::Timer::ModeOff);
    timer->SetPeriod(20);
    timer->PeriodicAction = [this, t = timer.get()](int load) { GameHeltz_PeriodicAction(*t, load); };
    AddControl(timer);

    auto entry = std::make_shared<GamePlayerEntryInterface>();
    entry->SetName("TheGamePlayerEntry");
    entry->PlayerChanged = [this, e = entry.get()](bool changed) {
        TheGamePlayerEntry_PlayerChanged(*e, changed);
    };
    entry->Created = [this, e = entry.get()](GamePlayerEntryWindow& window) {
        TheGamePlayerEntry_Created(*e, window);
    };
    AddControl(entry);
}

GameField& MainWindow::TheGameField() const {
    return ControlNamed<GameField>("TheGameField");
}

PeriodicTimer& MainWindow::GameHeltz() const {
    return ControlNamed<PeriodicTimer>("GameHeltz");
}

GamePlayerEntryInterface& MainWindow::TheGamePlayerEntry() const {
    return ControlNamed<GamePlayerEntryInterface>("TheGamePlayerEntry");
}

void MainWindow::Event_Open() {
    ApplPreferences& prefs = *App().ItsPrefs;
    SoundPlayer& player = *App().ItsSoundPlayer;
    prefs.DefaultData(kDefaultSettings);
    // The registry is made and configured, and both sides' players are on the board, before the
    // game type is applied.
    TheGamePlayerEntry().MakeWindow();
    if (prefs.GetPartData(3, 1) != "0") {
        TheGameField().SetGameType(1);
        TheGamePlayerEntry().ChangeGameType(1);
        // The record shown so far was the standard game's.
        UpdateRecordDisp();
    }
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

// The board's events reach the player registry and the menus: the commands that need an idle
// board are withdrawn while a game runs and offered again once the registry has counted it.
void MainWindow::TheGameField_GameStarted(GameField&) {
    TheGamePlayerEntry().GameStart();
    platform::MenuBar::ForceEnablingPass();
}

void MainWindow::TheGameField_GameEnded(GameField&, int result) {
    TheGamePlayerEntry().GameEnd(result);
    UpdateRecordDisp();
    platform::MenuBar::ForceEnablingPass();
}

// A click on a side's half of the idle panel pops that side's player menu up; its items carry
// out the choice themselves.
void MainWindow::TheGameField_RequestPlayerChange(GameField&, int side) {
    if (side == 0) {
        GameMenuTurn0().PopUp();
    } else if (side == 1) {
        GameMenuTurn1().PopUp();
    }
}

// What the player-entry window changed meanwhile shows on the board once this one is active.
void MainWindow::Event_Activate() { UpdateRecordDisp(); }

void MainWindow::TheGamePlayerEntry_PlayerChanged(GamePlayerEntryInterface&, bool changed) {
    ChangePlayer(changed);
}

// The side menus come last: they offer the players that the records file brought.
void MainWindow::TheGamePlayerEntry_Created(GamePlayerEntryInterface&,
                                            GamePlayerEntryWindow& window) {
    const ApplPreferences& prefs = *App().ItsPrefs;
    window.DefineMacPlayer("Mac");
    window.DefineGameType("標準\r千鳥足");
    window.SetupData("ヌポランの記録", "Nupo");
    window.SetupMenus(GameMenuTurn0(), GameMenuTurn1(), prefs.GetPartInteger(1, 1),
                      prefs.GetPartInteger(2, 1));
}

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

platform::MenuItem& MainWindow::Item(const char* name) const {
    return GetMenuBar()->ItemNamed(name);
}

platform::MenuItem& MainWindow::Item(const char* name, int index) const {
    return GetMenuBar()->ItemNamed(name, index);
}

platform::MenuItem& MainWindow::UntitledMenu0() const { return Item("UntitledMenu0"); }
platform::MenuItem& MainWindow::HelpApp() const { return Item("HelpApp"); }
platform::ApplicationMenuItem& MainWindow::AppleAbout() const {
    return GetMenuBar()->ItemNamed<platform::ApplicationMenuItem>("AppleAbout");
}
platform::MenuItem& MainWindow::UntitledMenu1() const { return Item("UntitledMenu1"); }
platform::MenuItem& MainWindow::GameMenuSound() const { return Item("GameMenuSound"); }
platform::MenuItem& MainWindow::GameMenuSoundVol(int index) const {
    return Item("GameMenuSoundVol", index);
}
platform::MenuItem& MainWindow::UntitledMenu2() const { return Item("UntitledMenu2"); }
platform::MenuItem& MainWindow::GameMenuPlayerEntry() const { return Item("GameMenuPlayerEntry"); }
platform::MenuItem& MainWindow::UntitledMenu3() const { return Item("UntitledMenu3"); }
platform::MenuItem& MainWindow::GameMenuTurnD() const { return Item("GameMenuTurnD"); }
platform::MenuItem& MainWindow::GameMenuPlayerD(int index) const {
    return Item("GameMenuPlayerD", index);
}
platform::MenuItem& MainWindow::GameMenuTurnX() const { return Item("GameMenuTurnX"); }
platform::MenuItem& MainWindow::GameMenuTurn1() const { return Item("GameMenuTurn1"); }
platform::MenuItem& MainWindow::GameMenuTurn0() const { return Item("GameMenuTurn0"); }
platform::MenuItem& MainWindow::UntitledMenu4() const { return Item("UntitledMenu4"); }
platform::MenuItem& MainWindow::GameMenuType() const { return Item("GameMenuType"); }
platform::MenuItem& MainWindow::UntitledMenu5() const { return Item("UntitledMenu5"); }
platform::MenuItem& MainWindow::GameMenuStart() const { return Item("GameMenuStart"); }
platform::MenuItem& MainWindow::UntitledMenu6() const { return Item("UntitledMenu6"); }
platform::MenuItem& MainWindow::EditClear() const { return Item("EditClear"); }
platform::MenuItem& MainWindow::EditPaste() const { return Item("EditPaste"); }
platform::MenuItem& MainWindow::EditCopy() const { return Item("EditCopy"); }
platform::MenuItem& MainWindow::EditCut() const { return Item("EditCut"); }
platform::MenuItem& MainWindow::UntitledMenu7() const { return Item("UntitledMenu7"); }
platform::MenuItem& MainWindow::EditUndo() const { return Item("EditUndo"); }
platform::MenuItem& MainWindow::UntitledMenu8() const { return Item("UntitledMenu8"); }
platform::QuitMenuItem& MainWindow::FileQuit() const {
    return GetMenuBar()->ItemNamed<platform::QuitMenuItem>("FileQuit");
}
platform::MenuItem& MainWindow::UntitledMenu9() const { return Item("UntitledMenu9"); }
platform::MenuItem& MainWindow::FileClose() const { return Item("FileClose"); }

void MainWindow::AddMenuHandlers(platform::Window& window) {
    auto& main = static_cast<class MainWindow&>(window);
    main.AddMenuHandler("GameMenuStart", [&main] { return main._GameMenuStart_Action(); });
    main.AddMenuHandler("GameMenuType", [&main] { return main._GameMenuType_Action(); });
    main.AddMenuHandler("GameMenuTurnX", [&main] { return main._GameMenuTurnX_Action(); });
    main.AddMenuHandler("GameMenuPlayerD",
                        [&main](int index) { return main._GameMenuPlayerD_Action(index); });
    main.AddMenuHandler("GameMenuSoundVol",
                        [&main](int index) { return main._GameMenuSoundVol_Action(index); });
    main.AddMenuHandler("GameMenuPlayerEntry",
                        [&main] { return main._GameMenuPlayerEntry_Action(); });
}

// Every pass starts with all of these items disabled; this enables what the state offers. The
// registry may rebuild its side menus in EnableMenu and force a pass that runs this again inside;
// every step gives the same result when repeated.
void MainWindow::Event_EnableMenuItems() {
    GameField& board = TheGameField();
    GamePlayerEntryInterface& entry = TheGamePlayerEntry();
    const bool idle = !board.RefActive() && !entry.IsGameBusy();
    GameMenuType().SetChecked(board.RefGameType() > 0);
    if (idle) {
        GameMenuStart().SetEnabled(true);
        GameMenuType().SetEnabled(true);
        if (!entry.IsMirrorPlayer()) GameMenuTurnX().SetEnabled(true);
    }
    GameMenuTurn0().SetText("先手：赤（" + entry.CurrentPlayerName(0) + "）");
    GameMenuTurn1().SetText("後手：青（" + entry.CurrentPlayerName(1) + "）");
    entry.EnableMenu();
    for (int i = 0; i < 3; ++i) GameMenuPlayerD(i).SetEnabled(true);
    const std::string players = App().ItsPrefs->GetPartData(1, 2);
    GameMenuPlayerD(0).SetChecked(players == "01");
    GameMenuPlayerD(1).SetChecked(players == "10");
    GameMenuPlayerD(2).SetChecked(players == "00");
    GameMenuPlayerEntry().SetEnabled(idle);
    const int volume = App().ItsSoundPlayer->RefVolume();
    for (int i = 0; i < 10; ++i) {
        GameMenuSoundVol(i).SetChecked(i == volume);
        if (i != volume) GameMenuSoundVol(i).SetEnabled(true);
    }
}

bool MainWindow::_GameMenuStart_Action() {
    TheGameField().GameStart();
    return true;
}

bool MainWindow::_GameMenuType_Action() {
    const int type = (TheGameField().RefGameType() + 1) % 2;
    TheGameField().SetGameType(type);
    TheGamePlayerEntry().ChangeGameType(type);
    App().ItsPrefs->SetPartData(std::to_string(type), 3);
    UpdateRecordDisp();
    return true;
}

bool MainWindow::_GameMenuTurnX_Action() {
    TheGamePlayerEntry().SwapTurns();
    return true;
}

// The start-up players take effect at the next start; the running sides stay as they are.
bool MainWindow::_GameMenuPlayerD_Action(int index) {
    const char* const players[] = {"01", "10", "00"};
    if (index >= 0 && index < 3) App().ItsPrefs->SetPartData(players[index], 1);
    return true;
}

bool MainWindow::_GameMenuSoundVol_Action(int index) {
    SoundPlayer& player = *App().ItsSoundPlayer;
    player.SetVolume(index);
    // The sample is heard at the new volume, or not at all once sound is off.
    if (const auto sample = SoundVolSnd()) player.Play(sample);
    App().ItsPrefs->SetPartData(player.SaveData(), 4);
    return true;
}

bool MainWindow::_GameMenuPlayerEntry_Action() {
    TheGamePlayerEntry().ShowWindow();
    return true;
}

// Only a change of kind reaches the board: SetPlayerType clears the shown result, which another
// person or another computer player on a side leaves in place.
void MainWindow::ChangePlayer(bool changed) {
    if (changed) {
        for (int side = 0; side < 2; ++side) {
            TheGameField().SetPlayerType(side, TheGamePlayerEntry().CurrentPlayerType(side) >= 1
                                                   ? 0
                                                   : 1);
        }
    }
    UpdateRecordDisp();
}

void MainWindow::UpdateRecordDisp() {
    GamePlayerEntryInterface& entry = TheGamePlayerEntry();
    if (entry.IsEntryEnable()) {
        TheGameField().DisplayRecord(entry.CurrentPlayerName(0), entry.CurrentPlayerName(1),
                                     entry.CurrentPlayerWin(0), entry.CurrentPlayerWin(1),
                                     entry.CurrentPlayerDraw());
    } else {
        TheGameField().DisposeRecord();
    }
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
