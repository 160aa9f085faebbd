// The board as it opens, the course (one step from any position and heading), the quarter turn,
// and where squares and ends lie on the board picture.
//
// The course runs over the rows, back and forth, then over the columns; side 1's course is side
// 0's with columns and rows exchanged. Headings 0 and 2 run along the rows, 1 and 3 along the
// columns. The step and the turn are made so that a piece always finishes at the end it was
// heading for, whatever turns it takes: only its remaining distance changes.
#include "board/GameModel.h"

using namespace board;

namespace {

bool IsSquare(int position) { return position >= 0 && position < SquareCount; }

} // namespace

std::optional<Point> board::CellAnchor(int position) {
    if (position == RedEnd) return Point{144, 336};
    if (position == BlueEnd) return Point{208, 336};
    if (!IsSquare(position)) return std::nullopt;
    const int c = position % GridSize;
    const int r = position / GridSize;
    return Point{176 + 32 * (c - r), 304 - 32 * (c + r)};
}

void GameModel::Initialize() {
    NeedsRefresh = false;
    CellTypeArrey.fill(PlainCell);
    for (int i : {2, 10, 12, 14, 22}) CellTypeArrey[i] = MushroomCell;
    for (int i : {7, 11, 13, 17}) CellTypeArrey[i] = DrinkCell;
    PlayerType = {0, 0};
    GameType = StandardGame;
    BlinkPhase = 0;
    BlinkWait = 1;
    GameResult = NoResult;
    WheelIndex = 0;
    PlayerPosition = {OffBoard, OffBoard};
    PlayerDirection = {0, 1};
    PlayerHold = {0, 0};
    PlayerTurn = -1;
    GamePhase = IdlePhase;
}

void GameModel::GameMove() {
    const int t = PlayerTurn;
    if (t < 0 || t >= SideCount) return;
    int& p = PlayerPosition[t];
    int& h = PlayerDirection[t];

    if (!IsSquare(p)) {
        // Only the start heading leaves an end; a piece at its goal, or off the board, stays.
        if ((p == RedEnd && h == 0) || (p == BlueEnd && h == 1)) p = 0;
        return;
    }

    const int c = p % GridSize;
    const int r = p / GridSize;
    const int last = GridSize - 1;
    switch (h) {
    case 0:
        if (c < last) {
            p += 1;
        } else if (r < last) {
            p += (r % 2 == 0) ? GridSize : -GridSize;
            h = 2;
        } else {
            h = 3; // square 24: the step only turns the piece
        }
        break;
    case 1:
        if (r < last) {
            p += GridSize;
        } else if (c < last) {
            p += (c % 2 == 0) ? 1 : -1;
            h = 3;
        } else {
            h = 2;
        }
        break;
    case 2:
        if (c > 0) {
            p -= 1;
        } else if (r > 0) {
            p += (r % 2 == 1) ? GridSize : -GridSize;
            h = 0;
        } else {
            p = RedEnd;
        }
        break;
    case 3:
        if (r > 0) {
            p -= GridSize;
        } else if (c > 0) {
            p += (c % 2 == 1) ? 1 : -1;
            h = 1;
        } else {
            p = BlueEnd;
        }
        break;
    default:
        break;
    }
}

void GameModel::GameCross() {
    const int t = PlayerTurn;
    if (t < 0 || t >= SideCount || !IsSquare(PlayerPosition[t])) return;
    const int p = PlayerPosition[t];
    int& h = PlayerDirection[t];
    // The parity of square and heading picks the one quarter turn that keeps the piece bound for
    // the same end.
    const int parity = (p % GridSize + p / GridSize + h) % 2;
    h = (h + (parity == 1 ? 1 : 3)) % 4;
}
