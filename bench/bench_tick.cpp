// The cost of the game's heartbeat: a poll of the tick source that finds no tick due (the platform
// timer sleeps through these until the next tick, but not where the schedule is behind or the clock
// stands), and one tick's pass over the sound queue. Neither may allocate; every
// benchmark counts the allocations made while it is measured and fails if there are any.
#include "platform/Sound.h"
#include "support/PeriodicTimer.h"
#include "support/SoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

std::uint64_t allocations = 0;

// Runs the measured loop and reports the allocations it made per iteration.
template <typename Body> void Measure(benchmark::State& state, Body body) {
    const std::uint64_t before = allocations;
    for (auto _ : state)
        body();
    const std::uint64_t made = allocations - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (made != 0) state.SkipWithError("allocated while measured");
}

// Hears nothing and keeps no list, so that playing costs only the player's own work.
class SilentOutput : public platform::SoundOutput {
public:
    SilentOutput() { platform::Sound::SetOutput(this); }
    ~SilentOutput() override { platform::Sound::SetOutput(nullptr); }
    void Play(const platform::Sound&, int volume) override { benchmark::DoNotOptimize(volume); }
    void Beep() override {}
};

std::string TinyWav() {
    std::string b = "RIFF";
    const auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(36 + 4, 4);
    b += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    b += "data";
    put(4, 4);
    b += std::string(4, '\0');
    return b;
}

std::vector<platform::SoundPtr> Sounds(int count) {
    static QTemporaryDir folder;
    const std::string file = QDir(folder.path()).filePath("tick.wav").toStdString();
    std::ofstream(file, std::ios::binary) << TinyWav();
    std::vector<platform::SoundPtr> sounds;
    for (int i = 0; i < count; ++i)
        sounds.push_back(platform::Sound::Open(file));
    return sounds;
}

// The main loop's tick source on the system clock, with no tick due for a long while.
void BM_PollWithNoTickDue(benchmark::State& state) {
    PeriodicTimer timer;
    int ticks = 0;
    timer.PeriodicAction = [&ticks](int) { ++ticks; };
    timer.Setup(20, 1'000'000);
    timer.TimerStart(0);
    Measure(state, [&timer] { timer.Event_Action(); });
    if (ticks != 0) state.SkipWithError("a tick fell due");
}
BENCHMARK(BM_PollWithNoTickDue);

// One tick's sounds: the board queues a few effects, the main loop plays them.
void BM_PushAndPlayQueue(benchmark::State& state) {
    SilentOutput output;
    const auto sounds = Sounds(static_cast<int>(state.range(0)));
    SoundPlayer player;
    player.SetVolume(2);
    Measure(state, [&] {
        for (const auto& sound : sounds)
            player.PushQueue(sound, 5);
        player.PlayQueue();
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PushAndPlayQueue)->Arg(1)->Arg(4)->Arg(16);

// A quiet tick: the queue is empty and the sacrifice sound is not due yet.
void BM_PlayQueueEmpty(benchmark::State& state) {
    SilentOutput output;
    const auto sounds = Sounds(1);
    SoundPlayer player;
    player.SetSacrifice(sounds[0], 20'000);
    player.Play(sounds[0]);
    Measure(state, [&player] { player.PlayQueue(); });
}
BENCHMARK(BM_PlayQueueEmpty);

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    // The tick source stands on a Qt timer, which wants an application to belong to.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
