#include "board/GameField.h"

#include "platform/Random.h"

GameField::GameField() : Game(&platform::Random::Uniform) {
    Game.SoundQueued = [this](BoardSound sound) { QueueSound(sound); };
    Game.GameStarted = [this] {
        if (GameStarted) GameStarted();
    };
    Game.GameEnded = [this](int result) {
        if (GameEnded) GameEnded(result);
    };
}

GameField::~GameField() = default;

void GameField::Initialize() {
    InitializeCursor();
    CursorHold = false;
    MakeMasks();
    MakeStartButton();
    ItsRecordPict = {};
    Game.Initialize();
}

void GameField::GameStep() {
    const GameModel::StepResult step = Game.GameStep();
    const bool refresh =
        step.Refresh || (step.IdleAction && ItsStartButton && ItsStartButton->RefUpdated());
    MouseTrack();
    // Before the offscreen picture exists there is nothing to paint into; making it paints.
    if (refresh && IsOffscreenAveil) {
        PaintOffscreen();
        RefreshPicture(false);
    }
}

void GameField::GameStart() { Game.GameStart(); }

bool GameField::RefActive() const { return Game.RefActive(); }

void GameField::SetCellType(int kind) { Game.SetCellType(kind); }

int GameField::RefPlayerType(int side) const { return Game.RefPlayerType(side); }

void GameField::SetPlayerType(int side, int type) { Game.SetPlayerType(side, type); }

void GameField::SetGameType(int type) { Game.SetGameType(type); }

int GameField::RefGameType() const { return Game.RefGameType(); }

void GameField::GameMove() { Game.GameMove(); }

void GameField::GameCross() { Game.GameCross(); }

void GameField::CellTypeSellect() { Game.CellTypeSellect(); }

void GameField::QueueSound(BoardSound sound) {
    // Wired once App() and the asset catalogue exist: App().ItsSoundPlayer.PushQueue(sound, 5).
    (void)sound;
}
