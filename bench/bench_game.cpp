// What the board's rules cost: a whole computer-against-computer game played tick by tick
// without a window, and a single tick.
#include "board/GameModel.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A game from its start until the board is idle again; returns the ticks it took.
int PlayGame(GameModel& game) {
    game.GameStart();
    int ticks = 0;
    while (game.RefActive()) {
        benchmark::DoNotOptimize(game.GameStep());
        ++ticks;
    }
    return ticks;
}

void WholeComputerGame(benchmark::State& state) {
    std::mt19937 generator(1);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    GameModel game([&] { return uniform(generator); });
    game.SetGameType(static_cast<int>(state.range(0)));
    long ticks = 0;
    for (auto _ : state) ticks += PlayGame(game);
    state.counters["ticks/game"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeComputerGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void OneTick(benchmark::State& state) {
    std::mt19937 generator(2);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    GameModel game([&] { return uniform(generator); });
    for (auto _ : state) {
        if (!game.RefActive()) game.GameStart();
        benchmark::DoNotOptimize(game.GameStep());
    }
}
BENCHMARK(OneTick);

} // namespace

BENCHMARK_MAIN();
