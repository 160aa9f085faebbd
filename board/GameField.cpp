/*
 * Adapts the rules model to the board canvas. The constructor routes the model's sounds into the
 * application's sound queue and passes its game start and end on to this control's own callbacks.
 * Each GameStep runs one model tick, updates the hover cursor, and repaints at most once. The
 * setters and queries forward straight to the model.
 */
#include "board/GameField.h"

#include "platform/Random.h"
#include "shell/Appl.h"
#include "support/SoundPlayer.h"
#include "support/assets/Assets.h"

// The model draws its random numbers from platform::Random::Uniform; a start or end callback that
// is left empty is simply skipped.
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
    // An idle tick counts as a change only when the start button's look has updated; other idle
    // ticks paint nothing.
    const bool refresh =
        step.Refresh || (step.IdleAction && ItsStartButton && ItsStartButton->RefUpdated());
    // The hover test runs on every tick, even one with no repaint, so the cursor always matches
    // what can be clicked now.
    MouseTrack();
    // Before the offscreen picture exists there is nothing to paint into; making it paints.
    if (refresh && IsOffscreenAveil) {
        PaintOffscreen();
        // Only the area the new drawing changed is pushed to the screen, not the whole 384 x 384
        // picture.
        RefreshPictureArea(ItsDrawnArea);
    }
}

void GameField::GameStart() { Game.GameStart(); }

bool GameField::RefActive() const { return Game.RefActive(); }

void GameField::SetCellType(int kind) { Game.SetCellType(kind); }

int GameField::RefPlayerType(int side) const { return Game.RefPlayerType(side); }

void GameField::SetPlayerType(int side, int type) { Game.SetPlayerType(side, type); }

void GameField::SetGameType(int type) { Game.SetGameType(type); }

int GameField::RefGameType() const { return Game.RefGameType(); }

// Every effect of the board goes into the application's sound queue at priority 5; the main loop
// plays the queue right after the step that filled it.
void GameField::QueueSound(BoardSound sound) {
    platform::SoundPtr effect;
    switch (sound) {
    case BoardSound::Wheel1Snd: effect = Wheel1Snd(); break;
    case BoardSound::Wheel2Snd: effect = Wheel2Snd(); break;
    case BoardSound::Wheel3Snd: effect = Wheel3Snd(); break;
    case BoardSound::MoveSnd: effect = MoveSnd(); break;
    case BoardSound::TurnSnd: effect = TurnSnd(); break;
    case BoardSound::Stop1Snd: effect = Stop1Snd(); break;
    case BoardSound::Stop2Snd: effect = Stop2Snd(); break;
    case BoardSound::EndSnd: effect = EndSnd(); break;
    case BoardSound::ButtonSnd: effect = ButtonSnd(); break;
    }
    App().ItsSoundPlayer->PushQueue(effect, 5);
}
