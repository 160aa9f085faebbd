// What the square where a move ends does to the side that moved, and the choice of a kind for a
// "?" square, by the computer or by a person.
//
// A rest is set, never added to: a drink rests one turn, a drink and a mushroom on two landings in
// a row (in either order, however long the side rested in between) rest two. LastCellType carries
// the kind of the previous landing for that; turn and "?" squares and the goal record plain.
#include "board/GameModel.h"

using namespace board;

namespace {

int RecordedKind(int kind) { return (kind >= PlainCell && kind < TurnCell) ? kind : PlainCell; }

} // namespace

void GameModel::ActLanding() {
    const int t = PlayerTurn;
    const int other = 1 - t;
    const int p = PlayerPosition[t];

    if (p < 0) {
        // Home. The other side's rest is cancelled, so side 1 always plays its final turn after
        // side 0 arrives; when side 1 arrives the game is over.
        LastCellType[t] = PlainCell;
        PlayerHold[other] = 0;
        if (t == 1) {
            GamePhase = EndPhase;
            StepWait = 2;
        } else {
            GamePhase = NextTurnPhase;
        }
        return;
    }

    const int kind = CellTypeArrey[p];
    if (t == 1 && PlayerPosition[0] < 0) {
        // Side 1's final turn: the square has no effect; the game ends.
        LastCellType[1] = RecordedKind(kind);
        GamePhase = EndPhase;
        StepWait = 2;
        return;
    }

    GamePhase = NextTurnPhase;
    switch (kind) {
    case MushroomCell:
    case DrinkCell: {
        const int partner = kind == MushroomCell ? DrinkCell : MushroomCell;
        if (LastCellType[t] == partner) {
            PlayerHold[t] = 2;
            if (GameType > StandardGame) GameCross();
            Sound(BoardSound::Stop2Snd);
        } else if (kind == DrinkCell) {
            PlayerHold[t] = 1;
            Sound(BoardSound::Stop1Snd);
        }
        break;
    }
    case TurnCell:
        GameCross();
        Sound(BoardSound::TurnSnd);
        break;
    case ChoiceCell: {
        // The choice picture sits over the square, clear of the piece.
        const Point anchor = *CellAnchor(p);
        SelectPosX = anchor.X - 35;
        SelectPosY = anchor.Y - 44;
        GamePhase = ChoicePhase;
        if (PlayerType[t] == 0) StepWait = 3; // the picture shows a while before the pick
        break;
    }
    default:
        break;
    }
    LastCellType[t] = RecordedKind(kind);
}

void GameModel::ActChoice() {
    if (PlayerType[PlayerTurn] != 0) return;
    Sound(BoardSound::ButtonSnd);
    CellTypeSellect();
    GamePhase = NextTurnPhase;
    StepWait = 1;
}

bool GameModel::ChooseCellType(int kind) {
    if (GamePhase != ChoicePhase || PlayerTurn < 0 || PlayerType[PlayerTurn] <= 0) return false;
    // Only the three pictures on offer; anything else would leave a "?" square or no square kind.
    if (kind < MushroomCell || kind > TurnCell) return false;
    Sound(BoardSound::ButtonSnd);
    CellTypeArrey[PlayerPosition[PlayerTurn]] = kind;
    GamePhase = NextTurnPhase;
    StepWait = 1;
    return true;
}

// The computer makes the square a turn square with a chance that grows with the square's column
// (side 0) or row (side 1) while the side is on its first pass, and shrinks with it on its second
// pass; otherwise a drink or a mushroom, evenly. The threshold is held in single precision, so a
// draw equal to its decimal value can fall either side of it (below for 0.2, above for 0.9). The
// second number is drawn only when needed, which a replayed game relies on.
void GameModel::CellTypeSellect() {
    const int t = PlayerTurn;
    if (t < 0 || t >= SideCount) return;
    const int p = PlayerPosition[t];
    if (p < 0 || p >= SquareCount) return;
    const int c = p % GridSize;
    const int r = p / GridSize;
    const int along = t == 0 ? c : r;
    const bool firstPass = PlayerDirection[t] % 2 == t;
    const float threshold =
        static_cast<float>(firstPass ? 0.1 * (along + 1) : 0.9 - 0.1 * along);

    if (Draw() < threshold) {
        CellTypeArrey[p] = TurnCell;
    } else {
        CellTypeArrey[p] = Draw() < 0.5 ? DrinkCell : MushroomCell;
    }
}
