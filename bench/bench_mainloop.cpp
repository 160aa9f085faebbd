// What one tick of the main loop costs in the real window: the board's step, the immediate redraw
// of what it changed, and the pass over the sound queue, during computer-against-computer games.
// The sounds go to a recording output, so no audio device is needed; the window is drawn on Qt's
// offscreen platform.
#include "board/GameField.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "shell/Appl.h"
#include "shell/MainWindow.h"
#include "support/PeriodicTimer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

void MainLoopTick(benchmark::State& state) {
    platform::RecordingSoundOutput sounds;
    std::mt19937 generator(7);
    platform::Random::SetSource(
        [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); });
    Appl app;
    app.Open();
    class MainWindow& window = MainWindow();
    GameField& board = window.TheGameField();
    long games = 0;
    for (auto _ : state) {
        if (!board.RefActive()) {
            board.GameStart();
            ++games;
        }
        window.GameHeltz_PeriodicAction(window.GameHeltz(), 0);
    }
    state.counters["games"] = static_cast<double>(games);
    platform::Random::SetSource({});
    window.Close();
    ReleaseMainWindow();
}
BENCHMARK(MainLoopTick);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
    platform::Runtime runtime(argc, argv);
    const std::filesystem::path built = std::filesystem::path(argv[0]).parent_path().parent_path() /
                                        "resources";
    if (std::filesystem::exists(built)) platform::ResourcesFolder::SetFolder(built);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
