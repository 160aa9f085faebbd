// The input half of the board: clicks on the start button, the bottom panel, the wheel and the
// choice picture, and the hover cursor. A person's stop and pick go to Game.StopWheel and
// Game.ChooseCellType, which hold the rules; this side only finds what was hit.
//
// What can be clicked depends on the phase: while idle the start button (above the record
// badges) and the bottom panel; in the spin phase the wheel, for a person's side until its stop
// is decided; in the choice phase the choice picture, for a person's side. Each area has a 1-bit
// mask, made once when the board opens, whose exactly black pixels are the clickable ones.
#include "board/GameField.h"
#include "support/assets/Assets.h"

using namespace board;

namespace {

// A 1-bit copy of a mask picture, so that a hit test reads one pixel; none without the picture.
platform::PicturePtr MakeMask(const platform::PicturePtr& source, int width, int height) {
    if (!source) return nullptr;
    platform::PicturePtr mask = platform::Picture::Create(width, height, 1);
    if (!mask) return nullptr;
    platform::Graphics& g = mask->GetGraphics();
    g.UseOldRenderer = true;
    g.DrawPicture(*source, 0, 0);
    return mask;
}

// (x, y) local to the mask, which covers width x height.
bool IsBlack(const platform::PicturePtr& mask, int x, int y, int width, int height) {
    if (!mask || x < 0 || x >= width || y < 0 || y >= height) return false;
    return mask->Pixel(x, y) == platform::RGB(0, 0, 0);
}

} // namespace

void GameField::InitializeCursor() {
    CursorIndex = 0;
    SetMouseCursor(NopCursor());
}

void GameField::MakeMasks() {
    WheelMask = MakeMask(WheelMaskPict(), WheelSize, WheelSize);
    SelectMask = MakeMask(SelectMaskPict(), SelectWidth, SelectHeight);
    PanelMask = MakeMask(PanelMaskPict(), BoardSize, PanelHeight);
}

bool GameField::PanelHit(int x, int y) const {
    return IsBlack(PanelMask, x, y - PanelTop, BoardSize, PanelHeight);
}

bool GameField::WheelHit(int x, int y) const {
    return IsBlack(WheelMask, x - WheelAt.X, y - WheelAt.Y, WheelSize, WheelSize);
}

int GameField::ChoiceKindAt(int x, int y) const {
    const int dx = x - Game.SelectPosX;
    const int dy = y - Game.SelectPosY;
    if (!IsBlack(SelectMask, dx, dy, SelectWidth, SelectHeight)) return 0;
    // Three cells of 33 pixels: the last column of the 100-pixel picture belongs to none.
    const int kind = dx / SelectCellWidth + 1;
    return kind <= TurnCell ? kind : 0;
}

bool GameField::PersonMayStopWheel() const {
    const int t = Game.PlayerTurn;
    return Game.GamePhase == SpinPhase && t >= 0 && t < SideCount && Game.PlayerType[t] > 0 &&
           Game.WheelWait == -1;
}

bool GameField::PersonMayChoose() const {
    const int t = Game.PlayerTurn;
    return Game.GamePhase == ChoicePhase && t >= 0 && t < SideCount && Game.PlayerType[t] > 0;
}

bool GameField::Event_MouseDown(int x, int y) {
    return MouseClick(x, y);
}

void GameField::Event_MouseUp(int x, int y) {
    MouseRelease(x, y);
}

// True only for a press that wants its release (the start button) and for a request from the
// panel; a stop or a pick is done with the press.
bool GameField::MouseClick(int x, int y) {
    switch (Game.GamePhase) {
    case IdlePhase:
        // Which area is meant follows the pointer's window line, as the hover does.
        if (MouseY() < BadgeTop) {
            if (!ItsStartButton || ItsStartButton->MouseDown(x, y) != 0) return false;
            CursorHold = true;
            PaintOffscreen(); // the pushed look shows at once
            RefreshPicture(false);
            return true;
        }
        if (!PanelHit(x, y)) return false;
        if (RequestPlayerChange) RequestPlayerChange(x < BoardSize / 2 ? 0 : 1);
        return true;
    case SpinPhase:
        if (PersonMayStopWheel() && WheelHit(x, y)) Game.StopWheel();
        return false;
    case ChoicePhase:
        if (PersonMayChoose()) {
            if (const int kind = ChoiceKindAt(x, y)) Game.ChooseCellType(kind);
        }
        return false;
    default:
        return false;
    }
}

void GameField::MouseRelease(int x, int y) {
    if (!CursorHold) return;
    CursorHold = false;
    if (ItsStartButton && ItsStartButton->MouseUp(x, y) == 0) GameStart();
    PaintOffscreen();
    RefreshPicture(false);
}

void GameField::MouseTrack() {
    const int lx = GetMouseLocalX();
    const int ly = GetMouseLocalY();
    bool hot = false;
    switch (Game.GamePhase) {
    case IdlePhase:
        // During a press the button answers wherever the pointer is, so the cursor stays.
        if (MouseY() < BadgeTop || CursorHold) {
            hot = ItsStartButton && ItsStartButton->MouseMove(lx, ly) >= 0;
        } else {
            hot = PanelHit(lx, ly);
        }
        break;
    case SpinPhase:
        hot = PersonMayStopWheel() && WheelHit(lx, ly);
        break;
    case ChoicePhase:
        hot = PersonMayChoose() && ChoiceKindAt(lx, ly) > 0;
        break;
    default:
        break;
    }
    const int index = hot ? 1 : 0;
    if (index == CursorIndex) return;
    CursorIndex = index;
    SetMouseCursor(hot ? ButtonCursor() : NopCursor());
}
