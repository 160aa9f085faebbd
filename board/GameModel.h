// The rules of the board as plain integers: the squares and their kinds, the two pieces, the
// wheel, rests, the turn sequencer and the landing rules. It knows nothing of pictures, windows or
// sound devices: random numbers come in through a function, sounds and the start and end of a game
// go out through callbacks, and a tick says whether the picture needs repainting. So any game can
// be replayed from a list of numbers and checked tick by tick. GameField holds one and adapts it
// to the canvas.
//
// The course is not stored anywhere: a step is computed from a piece's position and heading alone
// (course.cpp). The sequencer (sequencer.cpp) advances one action per tick, counting every delay in
// StepWait; the landing and the "?" choice (landing.cpp) are two of its phases.
#pragma once

#include <array>
#include <functional>
#include <optional>

// The board's sound effects, named after the sounds of the asset catalogue.
enum class BoardSound {
    Wheel1Snd, // a frame of the spinning wheel
    Wheel2Snd, // the stopping frame
    Wheel3Snd, // a person stops the wheel
    MoveSnd,   // a step, bump steps included
    TurnSnd,   // a turn square turns the piece
    Stop1Snd,  // a rest of one turn begins
    Stop2Snd,  // a rest of two turns begins
    EndSnd,    // the game ends
    ButtonSnd, // a game starts; a kind is picked for a "?" square
};

// Codes shared with the drawing, the input and the shell.
namespace board {

constexpr int SideCount = 2;
constexpr int SquareCount = 25;
constexpr int GridSize = 5;

// Positions that are not squares.
constexpr int RedEnd = -1;  // start of side 0, goal of side 1
constexpr int BlueEnd = -2; // start of side 1, goal of side 0
constexpr int OffBoard = -3;

// Square kinds.
constexpr int PlainCell = 0;
constexpr int MushroomCell = 1;
constexpr int DrinkCell = 2;
constexpr int TurnCell = 3;
constexpr int ChoiceCell = 4;

// Phases of the turn sequencer.
constexpr int IdlePhase = 0;
constexpr int SetupPhase = 1;
constexpr int SpinPhase = 2;
constexpr int NumberPhase = 3;
constexpr int MovePhase = 4;
constexpr int LandingPhase = 5;
constexpr int ChoicePhase = 6;
constexpr int NextTurnPhase = 7;
constexpr int EndPhase = 8;

// Game results.
constexpr int NoResult = -2;
constexpr int DrawResult = -1;

// Game types.
constexpr int StandardGame = 0;
constexpr int StaggeringGame = 1;

// The squares that become "?" squares at every start.
constexpr std::array<int, 8> ChoiceSquares = {1, 3, 5, 9, 15, 19, 21, 23};

// The number each wheel frame 1-6 stands for; frame 0 is the never-spun wheel.
constexpr std::array<int, 7> WheelNumber = {0, 1, 5, 3, 6, 2, 4};

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

// Top-left corner of the 32 x 32 cell of a square or an end on the 384 x 384 board picture, where
// the grid stands as a diamond; nothing for a position off the board.
std::optional<Point> CellAnchor(int position);

} // namespace board

// Everything a game is, and nothing else: two states that compare equal are the same board.
struct GameState {
    std::array<int, board::SideCount> PlayerPosition{};
    int PlayerTurn = 0;
    std::array<int, board::SideCount> PlayerDirection{};
    std::array<int, board::SquareCount> CellTypeArrey{};
    int GamePhase = 0;
    int WheelIndex = 0;
    int MoveRemain = 0;
    int StepWait = 0;
    int WheelWait = 0;
    int GameResult = 0;
    std::array<int, board::SideCount> PlayerHold{};
    std::array<int, board::SideCount> LastCellType{};
    std::array<int, board::SideCount> PlayerType{};
    int BlinkPhase = 0;
    int BlinkWait = 0;
    int SelectPosX = 0;
    int SelectPosY = 0;
    int GameType = 0;
    // Something shown changed outside a phase action; the next tick repaints.
    bool NeedsRefresh = false;

    bool operator==(const GameState&) const = default;
};

class GameModel : public GameState {
public:
    // Uniform numbers in [0, 1); values outside are pulled into that range.
    using RandomSource = std::function<double()>;

    // What one tick asks of the view.
    struct StepResult {
        bool Refresh = false;    // something shown changed: repaint once
        bool IdleAction = false; // the idle phase acted: repaint if the start button's look changed
    };

    // A fresh model is the board as it opens (Initialize).
    explicit GameModel(RandomSource random);

    // Reported out, synchronously, while the operation that causes them runs.
    std::function<void(BoardSound)> SoundQueued;
    std::function<void()> GameStarted;
    std::function<void(int result)> GameEnded;

    // The state of the board as it opens: fixed squares, no pieces, no side to move, no result.
    void Initialize();

    // One tick: the blink, then either one tick of waiting or the action of the current phase.
    StepResult GameStep();
    // Starts a game when idle; ignored while one runs.
    void GameStart();
    bool RefActive() const { return GamePhase > board::IdlePhase; }

    // Idle only. A negative type or a side other than 0 and 1 is ignored.
    void SetPlayerType(int side, int type);
    int RefPlayerType(int side) const;
    // Idle only; any value below 1 is the standard game, anything else the staggering game.
    void SetGameType(int type);
    int RefGameType() const { return GameType; }
    // The square under the piece of the side to move becomes kind; ignored while no side is to
    // move, while that piece stands at an end, and for kinds that are no square kind.
    void SetCellType(int kind);

    // A person's click on the freely spinning wheel: decides the stop. True when it was taken.
    bool StopWheel();
    // A person's pick of a kind (mushroom, drink or turn) for the "?" square. True when taken.
    bool ChooseCellType(int kind);

    // One step of the side to move along the course.
    void GameMove();
    // The quarter turn of the side to move, on its square.
    void GameCross();
    // The computer's pick for the "?" square under the side to move.
    void CellTypeSellect();

private:
    double Draw();
    int DrawSixth(); // floor(6u): 0 to 5, each equally likely
    void Sound(BoardSound sound);

    void ActSetup();
    void ActSpin();
    void ActNumber();
    void ActMove();
    void ActLanding();
    void ActChoice();
    void ActNextTurn();
    void ActEnd();

    RandomSource Random;
};
