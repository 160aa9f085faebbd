// The board control: the owner of the whole game, driven one tick at a time by the main window.
//
// The rules live in the GameModel it holds (Game); this class adapts them to the canvas: it draws
// the game into its offscreen picture (drawing.cpp), turns clicks into a person's stop of the
// wheel or pick on a "?" square (input.cpp), queues the model's sounds into the application's
// sound player, and raises the model's start and end of a game as its own events.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "board/GameModel.h"
#include "platform/DrawingList.h"
#include "platform/Picture.h"
#include "support/ButtonPicture.h"
#include "support/OffscreenCanvas.h"

// Where the view's parts lie on the 384 x 384 board picture, for the drawing and the clicks.
namespace board {

constexpr int BoardSize = 384;
constexpr Point WheelAt{289, 15}; // the wheel and its hit mask, 80 x 80
constexpr int WheelSize = 80;
constexpr Point StartButtonAt{333, 100};
constexpr int BadgeTop = 300; // the record badges; the start button is pressed above it
constexpr int PanelTop = 330; // the bottom panel and its hit mask, 384 x 54
constexpr int PanelHeight = 54;
constexpr int SelectWidth = 100; // the choice picture and its hit mask
constexpr int SelectHeight = 60;
constexpr int SelectCellWidth = 33; // one pictured kind of the choice picture

} // namespace board

class GameField : public OffscreenCanvas {
public:
    GameField();
    ~GameField() override;

    // Raised after the board has entered play.
    std::function<void()> GameStarted;
    // Raised after the board has returned to idle, with the result: 0 or 1 the winning side,
    // -1 a draw.
    std::function<void(int result)> GameEnded;
    // A click on a side's half of the bottom panel while idle: the shell offers that side's
    // players.
    std::function<void(int side)> RequestPlayerChange;

    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

    // One tick of the game; repaints at most once, and only when something shown changed.
    virtual void GameStep();
    // Starts a game when the board is idle.
    virtual void GameStart();
    // True while a game runs.
    virtual bool RefActive() const;
    // The kind of the square under the piece of the side to move (see GameModel::SetCellType).
    virtual void SetCellType(int kind);
    virtual int RefPlayerType(int side) const;
    // Idle only: 0 the computer, 1 a person. Clears the shown result.
    virtual void SetPlayerType(int side, int type);
    // Idle only: 0 the standard game, 1 the staggering game.
    virtual void SetGameType(int type);
    virtual int RefGameType() const;
    // The record badges of the current pair, shown under the board from the next repaint.
    virtual void DisplayRecord(const std::string& name0, const std::string& name1, int win0,
                               int win1, int draw);
    virtual void DisposeRecord();

    // The game as it stands, for whoever needs to look without changing it.
    const GameModel& RefGame() const { return Game; }

protected:
    void Initialize() override;
    void PaintOffscreen() override;
    virtual bool MouseClick(int x, int y);
    // The hover test of every tick: the button cursor over whatever can be clicked now.
    virtual void MouseTrack();
    virtual void MouseRelease(int x, int y);
    void OffscreenCreated() override;

    GameModel Game;

    // Hit masks: a pixel that is exactly black is clickable.
    platform::PicturePtr WheelMask;  // 80 x 80, over the wheel at (289, 15)
    platform::PicturePtr SelectMask; // 100 x 60, over the choice picture
    platform::PicturePtr PanelMask;  // 384 x 54, over the bottom panel from board line 330
    std::unique_ptr<ButtonPicture> ItsStartButton;
    // 1 while the button cursor is set, 0 while the plain one is.
    int CursorIndex = 0;
    // The start button is pressed and not yet released.
    bool CursorHold = false;
    // Each side's record badge; empty while not shown.
    std::array<platform::PicturePtr, board::SideCount> ItsRecordPict;
    // The board as last drawn into the offscreen picture, and the area that drawing changed.
    platform::DrawingList ItsLastFrame{0, 0};
    platform::DrawnArea ItsDrawnArea;

private:
    // The view's part of Initialize: the first cursor, the hit masks, the start button.
    void InitializeCursor();
    void MakeMasks();
    void MakeStartButton();
    // Every element of the board, later ones over earlier ones.
    void DrawBoard(platform::Graphics& g);

    // Hit tests in board coordinates; a mask the installation lacks is never hit.
    bool PanelHit(int x, int y) const;
    bool WheelHit(int x, int y) const;
    // The kind (mushroom, drink or turn) pictured at that point of the choice picture, or 0.
    int ChoiceKindAt(int x, int y) const;
    // Whether a click on the wheel or the choice picture would be a person's move now.
    bool PersonMayStopWheel() const;
    bool PersonMayChoose() const;

    void QueueSound(BoardSound sound);
};
