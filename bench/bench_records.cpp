// What the registry's records cost: reading and writing the records text of a large registry,
// with and without the records file on disk, and counting a finished game among many records.
#include "registry/PlayerRegistry.h"
#include "support/ApplPreferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string RecordsName = "ヌポランの記録";

// A records text of players registered players and lines record lines, every line a record of
// its own: game types 0 and 1 of pairs among the players and the computer player.
std::string RecordsText(int players, int lines, int types = 2) {
    std::string text = "0\t1\t" + std::to_string(players) + "\r1\t0\t権兵衛\t0\r";
    for (int id = 1; id <= players; ++id)
        text += "1\t" + std::to_string(id) + "\tプレイヤー " + std::to_string(id) + "\t" +
                (id % 3 ? "1" : "3") + "\r";
    for (int k = 0; k < lines; ++k) {
        const int pair = k / types;
        const int id0 = pair % (players + 1);
        const int id1 = pair / (players + 1) - 1;
        text += "2\t" + std::to_string(id0) + "\t" + std::to_string(id1) + "\t" +
                std::to_string(k % types) + "\t" + std::to_string(k % 17) + "\t" +
                std::to_string(k % 5) + "\t" + std::to_string(k % 3) + "\r";
    }
    return text;
}

PlayerRegistry Loaded(const std::string& text) {
    PlayerRegistry registry;
    registry.DefineMacPlayer("Mac");
    registry.DefineGameType("標準\r千鳥足");
    registry.SetupRecords(text);
    return registry;
}

void LoadRecordsText(benchmark::State& state) {
    const std::string text =
        RecordsText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
    for (auto _ : state) {
        PlayerRegistry registry = Loaded(text);
        benchmark::DoNotOptimize(registry.RefGameRecordArrey().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LoadRecordsText)
    ->Args({1000, 100000, 2})
    ->Args({1000, 1000000, 10})
    ->Unit(benchmark::kMillisecond);

void SaveRecordsText(benchmark::State& state) {
    const PlayerRegistry registry = Loaded(RecordsText(1000, 100000));
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.MakeRecordsText());
}
BENCHMARK(SaveRecordsText)->Unit(benchmark::kMillisecond);

// The whole start and end of a run as the registry window does them: the file read from disk and
// taken in, then the text built and the file written (flushed to disk) through the store.
void LoadRecordsFile(benchmark::State& state) {
    ApplPreferences writer(RecordsName, "Nupo");
    writer.SetData(RecordsText(1000, 100000));
    writer.SetSaveMode(1);
    writer.Save();
    for (auto _ : state) {
        ApplPreferences store(RecordsName, "Nupo");
        store.Restore();
        PlayerRegistry registry = Loaded(store.GetData());
        benchmark::DoNotOptimize(registry.RefGameRecordArrey().size());
    }
}
BENCHMARK(LoadRecordsFile)->Unit(benchmark::kMillisecond);

void SaveRecordsFile(benchmark::State& state) {
    const PlayerRegistry registry = Loaded(RecordsText(1000, 100000));
    ApplPreferences store(RecordsName, "Nupo");
    store.Restore();
    store.SetSaveMode(1);
    for (auto _ : state) {
        store.SetData(registry.MakeRecordsText());
        store.Save();
    }
}
BENCHMARK(SaveRecordsFile)->Unit(benchmark::kMillisecond);

// A game counted into a registry of 100,000 records, with the record list of the main player
// shown (range 1) or no player selected (range 0).
void CountGame(benchmark::State& state) {
    PlayerRegistry registry = Loaded(RecordsText(1000, 100000));
    registry.MakePlayerSet();
    registry.CurrentPlayerIndex = {1, 2};
    registry.SelectedPlayerRow = state.range(0) ? 0 : -1;
    for (auto _ : state) {
        registry.GameStart();
        registry.GameEnd(0);
    }
    state.counters["listed"] = static_cast<double>(registry.RefGameRecordRows().size());
}
BENCHMARK(CountGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The records file goes to a folder of its own, removed at the end.
    char folder[] = "/tmp/nuporan-bench-XXXXXX";
    if (!mkdtemp(folder)) return 2;
    setenv("XDG_CONFIG_HOME", folder, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
