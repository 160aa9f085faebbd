// What one tick of the main loop costs in the real window: the board's step, the immediate redraw
// of what it changed, and the pass over the sound queue, during computer-against-computer games.
// The sounds go to a recording output, so no audio device is needed; the window is drawn on Qt's
// offscreen platform.
//
// RunningMainLoop leaves the event loop to run the window's own tick source on the real clock, a
// slice of real time per iteration, idle (argument 0) or in a game (1, a new one whenever the last
// has ended). Its counters give the main thread's CPU in per cent of one core and its wakeups per
// second (voluntary context switches, one of them each slice's own end): every wakeup costs the
// kernel a sleep and a wake, which on a virtual machine is most of what an idle program spends.
#include "board/GameField.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "shell/Appl.h"
#include "shell/MainWindow.h"
#include "support/PeriodicTimer.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

namespace {

// The application open with its main window, on scripted random numbers and a recording output.
struct RunningApp {
    RunningApp() {
        platform::Random::SetSource(
            [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); });
        app.Open();
        window = &MainWindow();
    }
    ~RunningApp() {
        platform::Random::SetSource({});
        window->Close();
        ReleaseMainWindow();
    }

    platform::RecordingSoundOutput sounds;
    std::mt19937 generator{7};
    Appl app;
    class MainWindow* window = nullptr;
};

void MainLoopTick(benchmark::State& state) {
    RunningApp running;
    class MainWindow& window = *running.window;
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
}
BENCHMARK(MainLoopTick);

constexpr int SliceMs = 250; // one iteration: this much real time of the running loop

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long ThreadWakeups() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

void RunningMainLoop(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    RunningApp running;
    GameField& board = running.window->TheGameField();
    double cpu = 0;
    long wakeups = 0;
    int slices = 0;
    for (auto _ : state) {
        if (playing && !board.RefActive()) board.GameStart();
        running.sounds.Clear();
        QEventLoop loop;
        QTimer::singleShot(SliceMs, &loop, &QEventLoop::quit);
        const double cpuBefore = ThreadCpuSeconds();
        const long wakeupsBefore = ThreadWakeups();
        loop.exec();
        cpu += ThreadCpuSeconds() - cpuBefore;
        wakeups += ThreadWakeups() - wakeupsBefore;
        ++slices;
    }
    const double seconds = slices * SliceMs / 1000.0;
    state.counters["cpu%"] = 100 * cpu / seconds;
    state.counters["wakeups/s"] = static_cast<double>(wakeups) / seconds;
}
BENCHMARK(RunningMainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
