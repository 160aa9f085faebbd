// The turn sequencer: one action per tick, each followed by a delay counted down in StepWait
// (a delay of k makes the next action come k + 1 ticks later). A game runs setup, then for each
// turn spin, number, move, landing, perhaps a choice, and the hand-over, until the end phase.
#include "board/GameModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace board;

GameModel::GameModel(RandomSource random) : Random(std::move(random)) { Initialize(); }

double GameModel::Draw() {
    double u = Random ? Random() : 0.0;
    if (!(u >= 0.0)) u = 0.0; // also catches NaN
    if (u >= 1.0) u = std::nextafter(1.0, 0.0);
    return u;
}

int GameModel::DrawSixth() {
    return std::min(5, static_cast<int>(std::floor(Draw() * 6.0)));
}

void GameModel::Sound(BoardSound sound) {
    if (SoundQueued) SoundQueued(sound);
}

GameModel::StepResult GameModel::GameStep() {
    StepResult result;
    result.Refresh = NeedsRefresh;
    NeedsRefresh = false;

    // The blink runs through the waiting ticks too, so it keeps an even pace.
    if (GamePhase > IdlePhase) {
        if (BlinkWait >= 1) {
            --BlinkWait;
        } else {
            BlinkPhase = (BlinkPhase + 1) % 2;
            BlinkWait = 2;
            result.Refresh = true;
        }
    }

    if (StepWait > 0) {
        --StepWait;
        return result;
    }

    switch (GamePhase) {
    case IdlePhase:
        result.IdleAction = true;
        return result;
    case SetupPhase:
        ActSetup();
        break;
    case SpinPhase:
        ActSpin();
        break;
    case NumberPhase:
        ActNumber();
        break;
    case MovePhase:
        ActMove();
        break;
    case LandingPhase:
        ActLanding();
        break;
    case ChoicePhase:
        // No repaint: the computer's pick lands under the choice picture, and the hand-over two
        // ticks later repaints; a person's side only waits for the click.
        ActChoice();
        return result;
    case NextTurnPhase:
        ActNextTurn();
        break;
    case EndPhase:
        ActEnd();
        break;
    default:
        return result;
    }
    result.Refresh = true;
    return result;
}

void GameModel::GameStart() {
    if (GamePhase != IdlePhase) return;
    Sound(BoardSound::ButtonSnd);
    for (int i : ChoiceSquares) CellTypeArrey[i] = ChoiceCell;
    GamePhase = SetupPhase;
    StepWait = 0;
    if (GameStarted) GameStarted();
}

void GameModel::ActSetup() {
    GameResult = NoResult;
    PlayerPosition = {RedEnd, BlueEnd};
    PlayerDirection = {0, 1};
    PlayerHold = {0, 0};
    PlayerTurn = 0;
    LastCellType = {0, 0};
    MoveRemain = 0;
    WheelWait = -1;
    GamePhase = SpinPhase;
    StepWait = 4;
}

// The wheel turns a frame per tick, then slows: the frame after which WheelWait is 1 is followed
// two ticks later by one more, and the stopping frame comes three ticks after that. The computer
// draws its stop N (8 to 13) on its first frame and so turns N + 2 frames in all; a person's
// click draws 3 to 8 and the wheel turns N + 1 more. Six consecutive values of N land on six
// different frames, so the number is fair whatever frame the wheel started from.
void GameModel::ActSpin() {
    WheelIndex = (WheelIndex < 1 || WheelIndex >= 6) ? 1 : WheelIndex + 1;

    if (WheelWait >= 1) {
        Sound(BoardSound::Wheel1Snd);
        --WheelWait;
        if (WheelWait == 1) StepWait = 1;
        else if (WheelWait == 0) StepWait = 2;
    } else if (WheelWait == 0) {
        Sound(BoardSound::Wheel2Snd);
        GamePhase = NumberPhase;
        StepWait = 1;
    } else {
        Sound(BoardSound::Wheel1Snd);
        if (PlayerType[PlayerTurn] == 0) WheelWait = 8 + DrawSixth();
        StepWait = 0;
    }
}

bool GameModel::StopWheel() {
    if (GamePhase != SpinPhase || PlayerTurn < 0 || PlayerType[PlayerTurn] <= 0 ||
        WheelWait != -1)
        return false;
    Sound(BoardSound::Wheel3Snd);
    WheelWait = 3 + DrawSixth();
    return true;
}

void GameModel::ActNumber() {
    MoveRemain = (WheelIndex >= 1 && WheelIndex <= 6) ? WheelNumber[WheelIndex] : 0;
    GamePhase = MovePhase;
    StepWait = 2;
}

// Each step is one action. When the number is used up and the piece shares its square with the
// other piece, it is bumped on a step at a time until they differ; the test itself is one more
// action.
void GameModel::ActMove() {
    const int t = PlayerTurn;
    if (MoveRemain >= 1) {
        GameMove();
        Sound(BoardSound::MoveSnd);
        if (PlayerPosition[t] < 0) {
            MoveRemain = 0; // home: the rest of the number is dropped
        } else {
            --MoveRemain;
        }
    } else if (PlayerPosition[0] == PlayerPosition[1]) {
        GameMove();
        Sound(BoardSound::MoveSnd);
    } else {
        GamePhase = LandingPhase;
    }
    StepWait = 2;
}

// A resting side is given the turn only to sit it out: it shows as the side to move for five
// ticks, and then the turn passes on.
void GameModel::ActNextTurn() {
    PlayerTurn = (PlayerTurn + 1) % SideCount;
    if (PlayerHold[PlayerTurn] > 0) {
        --PlayerHold[PlayerTurn];
        StepWait = 4;
    } else {
        WheelWait = -1;
        GamePhase = SpinPhase;
        StepWait = 2;
    }
}

void GameModel::ActEnd() {
    const bool home0 = PlayerPosition[0] < 0;
    const bool home1 = PlayerPosition[1] < 0;
    GameResult = home0 ? (home1 ? DrawResult : 0) : 1;
    Sound(BoardSound::EndSnd);
    PlayerTurn = -1;
    GamePhase = IdlePhase;
    if (GameEnded) GameEnded(GameResult);
}

void GameModel::SetPlayerType(int side, int type) {
    if (RefActive() || side < 0 || side >= SideCount || type < 0) return;
    PlayerType[side] = type;
    GameResult = NoResult;
    NeedsRefresh = true;
}

int GameModel::RefPlayerType(int side) const {
    return (side >= 0 && side < SideCount) ? PlayerType[side] : 0;
}

void GameModel::SetGameType(int type) {
    if (RefActive()) return;
    GameType = type < 1 ? StandardGame : StaggeringGame;
    NeedsRefresh = true;
}

void GameModel::SetCellType(int kind) {
    if (PlayerTurn < 0 || PlayerTurn >= SideCount) return;
    const int p = PlayerPosition[PlayerTurn];
    if (p < 0 || p >= SquareCount || kind < PlainCell || kind > ChoiceCell) return;
    CellTypeArrey[p] = kind;
}
