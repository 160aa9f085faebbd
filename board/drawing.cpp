// The view half of the board: the whole picture redrawn from the game, the start button and the
// record badges.
//
// Each repaint lists every element again from the fields, later elements over earlier ones (the
// pieces over the squares, the choice picture over the pieces, the badges over the bottom panel),
// and draws the list into the offscreen picture where it differs from the last one drawn there.
// Most pictures are strips of equal cells, one cell per value shown. A picture the installation
// lacks is left out, and so is whatever only it would show; the rest of the board is drawn as
// usual.
#include "board/GameField.h"
#include "board/RecordText.h"
#include "support/assets/Assets.h"

#include <cstdint>
#include <optional>

using namespace board;

namespace {

// One cell of a strip, at its own size.
void DrawCell(platform::Graphics& g, const platform::PicturePtr& picture, int x, int y, int width,
              int height, int sourceX, int sourceY) {
    if (picture) g.DrawPicture(*picture, x, y, width, height, sourceX, sourceY, width, height);
}

void DrawWhole(platform::Graphics& g, const platform::PicturePtr& picture, int x, int y) {
    if (picture) g.DrawPicture(*picture, x, y);
}

// The marks of one side in the bottom panel. Side 1's panel mirrors side 0's, but its rests are
// read from column 18 of the rest strip, which holds the mirrored look.
struct PanelPlace {
    int TurnX;
    int TurnColumn;
    int PlayerX;
    int TypeX;
    int HoldX;
    int HoldColumn;
};
constexpr PanelPlace Panels[SideCount] = {{106, 0, 63, 103, 71, 0}, {265, 13, 308, 269, 287, 18}};
constexpr int PanelMarkTop = 337; // the turn and player marks
constexpr int PanelRowTop = 355;  // the last landed kind and the rests

constexpr Point BadgeAt[SideCount] = {{10, BadgeTop}, {294, BadgeTop}};

} // namespace

void GameField::MakeStartButton() {
    ItsStartButton =
        std::make_unique<ButtonPicture>(StartPictD(), StartButtonAt.X, StartButtonAt.Y, 8, true);
    ItsStartButton->AddButton(StartPictN(), StartPictR(), StartMaskPict());
    ItsStartButton->ButtonEnable(0);
}

// The board is listed whole, and drawn where the list differs from the last one drawn: a tick
// that moves one piece redraws and repaints that piece's squares, not the board.
void GameField::PaintOffscreen() {
    if (!IsOffscreenAveil || !OffscreenGraphics) return;
    platform::DrawingList frame(ItsWidth, ItsHeight);
    frame.GetGraphics().UseOldRenderer = OffscreenGraphics->UseOldRenderer;
    DrawBoard(frame.GetGraphics());
    ItsDrawnArea = frame.CarryOut(*OffscreenPicture, ItsLastFrame);
    ItsLastFrame = std::move(frame);
}

void GameField::DrawBoard(platform::Graphics& g) {
    const GameState& s = Game;

    if (const platform::PicturePtr back = BackPict()) {
        g.DrawPicture(*back, 0, 0);
    } else {
        // Without a background the last picture would show through.
        g.SetForeColor(platform::RGB(255, 255, 255));
        g.FillRect(0, 0, ItsWidth, ItsHeight);
    }

    DrawCell(g, ResultPict(), 30, 30, 50, 50, 0, (s.GameResult + 2) * 50);
    if (s.GameType > StandardGame) DrawWhole(g, GameTypePict(), 36, 100);

    DrawCell(g, WheelPict(), WheelAt.X, WheelAt.Y, WheelSize, WheelSize, 0,
             s.WheelIndex * WheelSize);
    // The centre mark says whose wheel spins, while it still waits for its stop.
    if (s.GamePhase == SpinPhase && s.WheelWait == -1)
        DrawCell(g, WheelCenterPict(), 324, 50, 10, 10, 0, s.PlayerTurn * 10);

    if (s.GamePhase == IdlePhase && ItsStartButton) ItsStartButton->PaintButton(g);

    const platform::PicturePtr turn = TurnPict();
    const platform::PicturePtr player = PlayerPict();
    const platform::PicturePtr type = TypePict();
    const platform::PicturePtr hold = HoldPict();
    for (int side = 0; side < SideCount; ++side) {
        const PanelPlace& at = Panels[side];
        DrawCell(g, turn, at.TurnX, PanelMarkTop, 13, 13, at.TurnColumn,
                 side == s.PlayerTurn ? 13 : 0);
        // Every person shows the one person's mark, whatever type number the shell gave.
        DrawCell(g, player, at.PlayerX, PanelMarkTop, 13, 13, 0, s.PlayerType[side] > 0 ? 13 : 0);
        DrawCell(g, type, at.TypeX, PanelRowTop, 12, 12, 0, s.LastCellType[side] * 12);
        DrawCell(g, hold, at.HoldX, PanelRowTop, 30, 12, at.HoldColumn, s.PlayerHold[side] * 12);
    }

    const platform::PicturePtr cells = CellTypePict();
    for (int i = 0; i < SquareCount; ++i) {
        const int kind = s.CellTypeArrey[i];
        if (kind <= PlainCell) continue;
        const Point anchor = *CellAnchor(i);
        DrawCell(g, cells, anchor.X + 1, anchor.Y + 1, 30, 30, 0, kind * 30);
    }

    // The side to move is drawn second, on top (side 1 between games); only that piece blinks,
    // and only while it waits for its wheel or its choice.
    const platform::PicturePtr pieces = CellBlockPict();
    const bool blinking = s.GamePhase == SpinPhase || s.GamePhase == ChoicePhase;
    for (int k = 0; k < SideCount; ++k) {
        const int side = s.PlayerTurn == 0 ? (k + 1) % SideCount : k;
        const std::optional<Point> anchor = CellAnchor(s.PlayerPosition[side]);
        if (!anchor) continue;
        const int frame = blinking ? k * s.BlinkPhase : 0;
        DrawCell(g, pieces, anchor->X + 6, anchor->Y + 6, 20, 20, side * 40 + frame * 20,
                 s.PlayerDirection[side] * 20);
    }

    if (s.GamePhase == ChoicePhase) DrawWhole(g, SelectPict(), s.SelectPosX, s.SelectPosY);

    for (int side = 0; side < SideCount; ++side)
        DrawWhole(g, ItsRecordPict[side], BadgeAt[side].X, BadgeAt[side].Y);
}

void GameField::OffscreenCreated() {
    Game.NeedsRefresh = true;
}

void GameField::DisplayRecord(const std::string& name0, const std::string& name1, int win0,
                              int win1, int draw) {
    const std::string* names[SideCount] = {&name0, &name1};
    const int wins[SideCount] = {win0, win1};
    const std::int64_t total = std::int64_t{win0} + win1 + draw;

    for (int side = 0; side < SideCount; ++side) {
        const platform::PicturePtr background = side == 0 ? PlayerEntry0Pict() : PlayerEntry1Pict();
        platform::PicturePtr& badge = ItsRecordPict[side];
        if (!badge) {
            // A badge takes its background's size; without a background there is no badge.
            if (!background) continue;
            badge = platform::Picture::Create(background->Width(), background->Height(), 8);
            if (!badge) continue;
            badge->GetGraphics().UseOldRenderer = true;
        }
        platform::Graphics& g = badge->GetGraphics();
        DrawWhole(g, background, 0, 0);
        g.SetTextSize(10);
        g.SetForeColor(platform::RGB(238, 238, 238));
        const auto width = [&g](const std::string& text) { return g.StringWidth(text); };

        const std::string name = FitRecordName(*names[side], width);
        g.DrawString(name, 40 - WholeWidth(width(name)) / 2, 2 + g.TextAscent());
        const std::string score = RecordScoreLine(wins[side], total);
        g.DrawString(score, 40 - WholeWidth(width(score)) / 2, 15 + g.TextAscent());
    }
    Game.NeedsRefresh = true;
}

void GameField::DisposeRecord() {
    ItsRecordPict = {};
    Game.NeedsRefresh = true;
}
