// What the board's view costs: a full repaint of the 384 x 384 board picture, an idle tick (which
// should repaint nothing), and a tick of a running game with its repaint.
//
// The board draws the media rendered by the build when they are found beside the build's
// programs, else plain stand-ins of the same sizes, which cost the same to copy.
#include "board/GameField.h"
#include "platform/Pointer.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

class Board : public GameField {
public:
    Board() {
        // No sound player here: the sounds a tick queues cost nothing to the view.
        Game.SoundQueued = [](BoardSound) {};
        SetBounds(0, 0, 384, 384);
        Event_Open();
        CreateOffscreen(8, true);
    }
    void PaintOffscreen() override {
        ++Paints;
        GameField::PaintOffscreen();
    }
    // The whole board: a dot drawn on the picture behind the board's back leaves nothing of the
    // last drawing to keep.
    void PaintAll() {
        OffscreenPicture->GetGraphics().FillRect(0, 0, 1, 1);
        PaintOffscreen();
    }
    GameState& State() { return Game; }
    long Paints = 0;
};

// A busy picture: both pieces on the board, a choice on offer, every panel mark, the badges.
void BusyState(Board& board) {
    GameState& s = board.State();
    s.GamePhase = 6, s.PlayerTurn = 1, s.BlinkPhase = 1, s.GameType = 1, s.GameResult = 0;
    s.WheelIndex = 3, s.PlayerPosition = {12, 9}, s.PlayerDirection = {3, 2};
    s.PlayerType = {1, 1}, s.PlayerHold = {2, 1}, s.LastCellType = {1, 2};
    s.SelectPosX = 237, s.SelectPosY = 100;
    for (int i : board::ChoiceSquares)
        s.CellTypeArrey[i] = board::ChoiceCell;
    board.DisplayRecord("権兵衛", "Mac", 12, 7, 3);
}

void FullPaint(benchmark::State& state) {
    Board board;
    BusyState(board);
    for (auto _ : state)
        board.PaintAll();
}
BENCHMARK(FullPaint)->Unit(benchmark::kMicrosecond);

void IdleTick(benchmark::State& state) {
    Board board;
    board.GameStep(); // the repaint that making the picture asked for
    const long before = board.Paints;
    for (auto _ : state)
        board.GameStep();
    state.counters["repaints"] = static_cast<double>(board.Paints - before);
    if (board.Paints != before)
        state.SkipWithError("an idle tick with nothing to change repainted");
}
BENCHMARK(IdleTick);

void GameTick(benchmark::State& state) {
    std::mt19937 generator(3);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    platform::Random::SetSource([&] { return uniform(generator); });
    Board board;
    for (auto _ : state) {
        if (!board.RefActive()) board.GameStart();
        board.GameStep();
    }
    state.counters["repaints/tick"] =
        benchmark::Counter(static_cast<double>(board.Paints), benchmark::Counter::kAvgIterations);
    platform::Random::SetSource({});
}
BENCHMARK(GameTick)->Unit(benchmark::kMicrosecond);

struct StandIn {
    const char* Name;
    int Width;
    int Height;
};

// Every picture the board draws, at the size the drawing cuts from.
constexpr StandIn StandIns[] = {
    {"BackPict", 384, 384},    {"ResultPict", 50, 200},      {"GameTypePict", 64, 28},
    {"WheelPict", 80, 560},    {"WheelMaskPict", 80, 80},    {"WheelCenterPict", 10, 20},
    {"TurnPict", 26, 26},      {"PlayerPict", 13, 26},       {"TypePict", 12, 36},
    {"HoldPict", 48, 36},      {"CellTypePict", 30, 150},    {"CellBlockPict", 80, 80},
    {"SelectPict", 100, 60},   {"SelectMaskPict", 100, 60},  {"PanelMaskPict", 384, 54},
    {"StartPictD", 46, 46},    {"StartPictN", 46, 46},       {"StartPictR", 46, 46},
    {"StartMaskPict", 46, 46}, {"PlayerEntry0Pict", 80, 30}, {"PlayerEntry1Pict", 80, 30},
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    QTemporaryDir standIns;
    const std::filesystem::path built =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
        "resources";
    if (std::filesystem::exists(built / "BackPict.png")) {
        platform::ResourcesFolder::SetFolder(built);
    } else {
        for (const StandIn& s : StandIns) {
            QImage image(s.Width, s.Height, QImage::Format_RGB32);
            image.fill(qRgb(90, 140, 60));
            image.save(standIns.filePath(QString::fromLatin1(s.Name) + ".png"), "PNG");
        }
        platform::ResourcesFolder::SetFolder(std::filesystem::path(standIns.path().toStdString()));
    }
    // The pointer rests away from everything clickable.
    platform::Pointer::SetSource([](const platform::Window*) {
        return platform::PointerState{5, 5, false};
    });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
