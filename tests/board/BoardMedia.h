// Fixture media for the board's drawing and input, and a board opened on them.
//
// Every picture the board uses has the geometry the drawing cuts from it, and every cell is a
// solid colour of its own, so that one pixel of the board tells which picture and which cell was
// drawn there. The pictures drawn with their white left out (pieces, player marks, the choice
// picture) have a white frame around each cell. The masks have known black and white areas.
#pragma once

#include "board/GameField.h"
#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/Pointer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace boardtest {

enum class Art {
    Back,
    Result,
    GameType,
    Wheel,
    WheelCenter,
    Turn,
    Player,
    Type,
    Hold,
    CellType,
    CellBlock,
    Select,
    StartBase,
    StartNormal,
    StartPushed,
    Entry0,
    Entry1,
};

// The file (without ".png") of a picture.
const char* FileOf(Art art);

// The colour of the fixture picture at (x, y) of that picture.
platform::Color FixturePixel(Art art, int x, int y);

// The fixture masks' white areas; everything else in them is black.
// Wheel mask: its top-left 20 x 20 corner. Choice mask: its rows 50-59. Panel mask: columns
// 0-49. Start-button mask: its 3-pixel border.
bool WheelMaskWhite(int x, int y);
bool SelectMaskWhite(int x, int y);
bool PanelMaskWhite(int x, int y);

// Every fixture picture and the two cursors, written into the folder, except the files named
// (such as "WheelMaskPict" or "cursors/169").
void WriteBoardMedia(const std::filesystem::path& folder,
                     const std::set<std::string>& leftOut = {});

// The process-wide folder with the whole fixture set, made on first use and made the resources
// folder. The catalogue keeps what it loaded for the whole process, so every test of this
// program that loads pictures loads these.
void UseBoardMedia();

// A point of the board and the fixture pixel expected there.
struct Shows {
    int X;
    int Y;
    Art Of;
    int SourceX;
    int SourceY;
};
void PrintTo(const Shows& s, std::ostream* os);

// Points inside a cell of `art` drawn at (x, y), each with its source pixel: the centre and two
// corners, kept 3 pixels inside so that the white frame of a cell is not among them.
std::vector<Shows> CellAt(Art art, int x, int y, int width, int height, int sourceX, int sourceY);

// The pointer as the board reads it, in window coordinates; the system's pointer again when the
// object goes.
class ScriptedPointer {
public:
    ScriptedPointer();
    ~ScriptedPointer();
    ScriptedPointer(const ScriptedPointer&) = delete;
    ScriptedPointer& operator=(const ScriptedPointer&) = delete;

    void MoveTo(int x, int y) { State.X = x, State.Y = y; }
    platform::PointerState State;
};

// A board opened as the main window opens it: 384 x 384 at the window's origin, Initialize, then
// its 8-bit picture made and painted. Its protected parts are open to the tests, its sounds are
// recorded, and its repaints counted.
class OpenBoard : public GameField {
public:
    OpenBoard();

    using GameField::CursorHold;
    using GameField::CursorIndex;
    using GameField::Game;
    using GameField::ItsRecordPict;
    using GameField::ItsStartButton;
    using GameField::MouseClick;
    using GameField::MouseRelease;
    using GameField::MouseTrack;
    using GameField::OffscreenPicture;

    void PaintOffscreen() override {
        ++Paints;
        GameField::PaintOffscreen();
    }
    void Repaint() { PaintOffscreen(); }
    platform::Color At(int x, int y) const { return OffscreenPicture->Pixel(x, y); }

    int Paints = 0;
    std::vector<BoardSound> Sounds;
    std::vector<int> Requests; // sides of RequestPlayerChange
    int Starts = 0;            // GameStarted
};

// The board shows what each point expects.
::testing::AssertionResult BoardShows(const OpenBoard& board, const std::vector<Shows>& points);

// What every test of the board's view needs: the fixture media, an application object (the
// cursors come through it), the scripted pointer away from every clickable area.
class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::Application App;
    ScriptedPointer Pointer;
};

} // namespace boardtest
