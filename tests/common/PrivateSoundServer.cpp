#include "common/PrivateSoundServer.h"

#include <gtest/gtest.h>

#include "platform/SoundStream.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace testsound {

namespace {

constexpr const char* Daemon = "/usr/bin/pulseaudio";

} // namespace

PrivateSoundServer::PrivateSoundServer(const std::filesystem::path& folder)
    : folder_(folder), address_("unix:" + (folder / "native").string()) {
    std::filesystem::create_directories(folder_ / "runtime");
    std::ofstream script(folder_ / "server.pa");
    script << "load-module module-null-sink sink_name=test\n"
           << "load-module module-native-protocol-unix auth-anonymous=1 socket="
           << (folder_ / "native").string() << "\n";
    script.close();
    EXPECT_TRUE(std::filesystem::exists(Daemon))
        << Daemon << " is missing: scripts/setup installs pulseaudio";
    EXPECT_TRUE(Start()) << "the private sound server did not start";
    watch_ = std::thread([this] { Watch(); });
}

PrivateSoundServer::~PrivateSoundServer() {
    {
        std::lock_guard guard(lock_);
        stopWatch_ = true;
    }
    watch_.join();
    Resume();
    Kill();
}

namespace {

// The time that threads of a process have waited on a run queue (the second figure of
// /proc/PID/task/TID/schedstat), in all; only those that `counts` picks.
template <typename Pick> std::int64_t WaitedToRun(pid_t pid, Pick counts) {
    std::int64_t ns = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        if (!counts(task.path())) continue;
        std::ifstream stat(task.path() / "schedstat");
        std::int64_t running = 0, waiting = 0;
        if (stat >> running >> waiting) ns += waiting;
    }
    return ns;
}

// How often the watch looks.
constexpr auto LookEvery = std::chrono::milliseconds(5);

} // namespace

// Every 5 ms, how long the daemon's threads have waited to run, and this process's main thread
// and audio threads (named "sound"), which play and take the plays. (A recorder held up shows
// as a gap between its reads.)
void PrivateSoundServer::Watch() {
    const pid_t self = getpid();
    const auto played = [&](const std::filesystem::path& task) {
        if (task.filename() == std::to_string(self)) return true;
        std::ifstream comm(task / "comm");
        std::string name;
        return std::getline(comm, name) && name == "sound";
    };
    for (;;) {
        pid_t pid;
        {
            std::lock_guard guard(lock_);
            if (stopWatch_) return;
            pid = pid_;
        }
        const std::int64_t ns =
            WaitedToRun(pid, [](const std::filesystem::path&) { return true; }) +
            WaitedToRun(self, played);
        {
            std::lock_guard guard(lock_);
            waited_.push_back(Waited{Clock::now(), ns});
        }
        std::this_thread::sleep_for(LookEvery);
    }
}

Clock::duration PrivateSoundServer::HeldUp(Clock::time_point from, Clock::time_point to) const {
    std::lock_guard guard(lock_);
    // The looks at the daemon from the last before `from` to the first after `to`.
    std::int64_t ns = 0;
    Clock::duration unseen{};
    bool seen = false;
    for (std::size_t i = 1; i < waited_.size(); ++i) {
        if (waited_[i].At < from || waited_[i - 1].At > to) continue;
        seen = true;
        unseen = std::max(unseen, waited_[i].At - waited_[i - 1].At - LookEvery);
        // (A daemon started again has threads of its own: their sum starts anew.)
        ns += std::max<std::int64_t>(0, waited_[i].Ns - waited_[i - 1].Ns);
    }
    if (!seen) return Clock::duration::max();
    return std::max<Clock::duration>(std::chrono::nanoseconds(ns), unseen);
}

bool PrivateSoundServer::Start(bool keepSinkQuick) {
    if (!std::filesystem::exists(Daemon)) return false;
    std::filesystem::remove(folder_ / "native");
    const std::string home = folder_.string();
    const std::string runtime = (folder_ / "runtime").string();
    const std::string script = (folder_ / "server.pa").string();
    const std::string log = (folder_ / "server.log").string();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", runtime.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        freopen(log.c_str(), "a", stderr);
        freopen("/dev/null", "w", stdout);
        execl(Daemon, Daemon, "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
              "--use-pid-file=no", "--log-target=stderr", "--log-level=error", "-F",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    {
        std::lock_guard guard(lock_);
        pid_ = pid;
    }
    if (pid_ < 0) return false;
    // Ready when a client gets an answer. The probe only listens: a playback stream with the
    // server's default latency would set the fresh sink to render seconds ahead, and the first
    // client after it would wait for that silence to play out.
    for (int i = 0; i < 100; ++i) {
        pa_sample_spec spec{PA_SAMPLE_S16LE, Recorder::Rate, 2};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = 441 * 4;
        int error = 0;
        if (pa_simple* s = pa_simple_new(address_.c_str(), "probe", PA_STREAM_RECORD,
                                         "test.monitor", "probe", &spec, nullptr, &attr, &error)) {
            pa_simple_free(s);
            return !keepSinkQuick || KeepSinkQuick();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A stream that connects to an idle null sink is silent for up to two seconds, which no
// desktop's sink does. A stream of the fixture's own, asking for a short latency and kept for
// the server's life, keeps the sink's blocks short; the server is ready once a piece of it has
// played.
bool PrivateSoundServer::KeepSinkQuick() {
    pa_sample_spec spec{PA_SAMPLE_S16LE, Recorder::Rate, 2};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = 441 * 4 * 2; // 20 ms
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    keeper_ = pa_simple_new(address_.c_str(), "keeper", PA_STREAM_PLAYBACK, "test", "keeper",
                            &spec, nullptr, &attr, &error);
    if (!keeper_) return false;
    const std::vector<std::int16_t> silence(441 * 2, 0);
    return pa_simple_write(keeper_, silence.data(), silence.size() * 2, &error) == 0 &&
           pa_simple_drain(keeper_, &error) == 0;
}

void PrivateSoundServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    std::lock_guard guard(lock_);
    pid_ = -1;
    if (keeper_) pa_simple_free(keeper_);
    keeper_ = nullptr;
}

void PrivateSoundServer::Pause() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void PrivateSoundServer::Resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

Recorder::Recorder(std::string address) : address_(std::move(address)) {
    thread_ = std::thread([this] { Run(); });
}

Recorder::~Recorder() {
    Stop();
}

bool Recorder::WaitUntilRecording(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        {
            std::lock_guard guard(lock_);
            if (recording_ && !pieces_.empty()) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<Recorder::Piece> Recorder::Stop() {
    {
        std::lock_guard guard(lock_);
        stop_ = true;
    }
    if (thread_.joinable()) thread_.join();
    std::lock_guard guard(lock_);
    // Each piece is placed by the soonest read within a second around it: the server may hand
    // the monitor a few frames twice or not at all where it rewinds, so one line for a whole
    // connection would slip.
    constexpr std::size_t Around = 100;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const auto [connection, frame] = placement_[i];
        Clock::time_point zero = Clock::time_point::max();
        for (std::size_t j = i > Around ? i - Around : 0;
             j < std::min(pieces_.size(), i + Around); ++j) {
            if (placement_[j].first == connection) zero = std::min(zero, readZero_[j]);
        }
        pieces_[i].Start = zero + std::chrono::microseconds(static_cast<std::int64_t>(frame) *
                                                            1'000'000 / Rate);
    }
    return pieces_;
}

std::vector<Recorder::Stall> Recorder::Stalls(std::chrono::milliseconds gap) const {
    std::vector<Stall> stalls;
    for (std::size_t i = 1; i < readAt_.size(); ++i) {
        if (placement_[i].first == placement_[i - 1].first && readAt_[i] - readAt_[i - 1] > gap) {
            stalls.push_back(Stall{readAt_[i - 1], readAt_[i]});
        }
    }
    return stalls;
}

bool Recorder::StalledAround(Clock::time_point from, Clock::time_point to,
                             std::chrono::milliseconds gap) const {
    for (const Stall& s : Stalls(gap)) {
        if (s.From < to && s.To > from) return true;
    }
    // A recording whose last read came before the span ended, held up in its reads when it was
    // stopped, did not hear all of it.
    return readAt_.empty() || readAt_.back() < to;
}

void Recorder::Run() {
    constexpr std::size_t PieceFrames = Rate / 200; // 5 ms
    const auto stopped = [this] {
        std::lock_guard guard(lock_);
        return stop_;
    };
    std::size_t connections = 0;
    while (!stopped()) {
        pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 2};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = PieceFrames * 4;
        int error = 0;
        pa_simple* s = pa_simple_new(address_.c_str(), "recorder", PA_STREAM_RECORD,
                                     "test.monitor", "monitor", &spec, nullptr, &attr, &error);
        if (!s) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        const std::size_t connection = connections++;
        std::size_t frames = 0;
        while (!stopped()) {
            Piece piece;
            piece.Frames.resize(PieceFrames * 2);
            if (pa_simple_read(s, piece.Frames.data(), PieceFrames * 4, &error) < 0) break;
            const auto now = Clock::now();
            frames += PieceFrames;
            // The last frame read sounded now at the latest. (The server's own latency figure is
            // left out: it comes in late with the first reads, so the timeline would slip.)
            const auto start = now - std::chrono::microseconds(static_cast<std::int64_t>(frames) *
                                                         1'000'000 / Rate);
            std::lock_guard guard(lock_);
            recording_ = true;
            readZero_.push_back(start);
            readAt_.push_back(now);
            placement_.emplace_back(connection, frames - PieceFrames);
            pieces_.push_back(std::move(piece));
        }
        {
            std::lock_guard guard(lock_);
            recording_ = false;
        }
        pa_simple_free(s);
    }
}

bool Judged(const PrivateSoundServer& server, const Recorder& recorder, Clock::time_point at) {
    using namespace std::chrono_literals;
    return server.HeldUp(at - 5ms, at + 100ms) < 20ms &&
           !recorder.StalledAround(at - 20ms, at + 160ms, 40ms);
}

Vouched::Vouched(const PrivateSoundServer& server, const Recorder& recorder,
                 const std::vector<Clock::time_point>& plays,
                 const std::function<bool(std::size_t)>& counts) {
    using namespace std::chrono_literals;
    // The stream notes the plays it gave up on because the server could not start them on
    // time; its note is taken a moment after the play's.
    const std::vector<platform::SoundStream::Span> dropped = platform::SoundStream::DroppedSpans();
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const Clock::time_point at = plays[i];
        const bool droppedByTheStream =
            std::any_of(dropped.begin(), dropped.end(),
                        [&](const auto& span) { return span.From - 5ms <= at && at <= span.To; });
        const bool judged = !droppedByTheStream && Judged(server, recorder, at);
        judged_.push_back(judged);
        if (counts && !counts(i)) continue;
        ++counted_;
        if (judged) continue;
        droppedByTheStream_ += droppedByTheStream;
        const auto held = server.HeldUp(at - 5ms, at + 100ms);
        heldUpMs_.push_back(held == Clock::duration::max()
                                ? -1.0
                                : std::chrono::duration<double, std::milli>(held).count());
        if (recorder.StalledAround(at - 20ms, at + 160ms, 40ms)) ++recorderStalls_;
    }
}

std::string Vouched::TooBusy() const {
    const std::size_t plays = counted_;
    if (heldUpMs_.size() * 10 <= plays) return {};
    std::vector<double> held = heldUpMs_;
    std::sort(held.begin(), held.end());
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    char figures[500];
    std::snprintf(figures, sizeof figures,
                  "the machine was too busy to judge the timing: around %zu of %zu plays the "
                  "server and the threads that play were held up 20 ms or more in all "
                  "(%.1f to %.1f ms, median %.1f; -1 where the watch could not look), or the "
                  "recorder missed the sink for 40 ms or more (%zu plays), or the stream gave "
                  "them up for a late server (%zu plays); load average %.1f",
                  held.size(), plays, held.front(), held.back(), held[held.size() / 2],
                  recorderStalls_, droppedByTheStream_, load);
    return figures;
}

std::vector<Heard> FindSounds(const std::vector<Recorder::Piece>& pieces, int threshold,
                              std::chrono::milliseconds gap) {
    std::vector<Heard> found;
    bool within = false;
    std::size_t frame = 0, first = 0, last = 0; // frames counted through the recording
    for (const Recorder::Piece& piece : pieces) {
        for (std::size_t i = 0; 2 * i + 1 < piece.Frames.size(); ++i, ++frame) {
            const int level = std::max(std::abs(int{piece.Frames[2 * i]}),
                                       std::abs(int{piece.Frames[2 * i + 1]}));
            if (level <= threshold) continue;
            const auto t = piece.Start + std::chrono::microseconds(static_cast<std::int64_t>(i) *
                                                                   1'000'000 / Recorder::Rate);
            if (!within || t - found.back().End > gap) {
                found.push_back(Heard{t, t, 0, 0});
                first = frame;
                within = true;
            }
            last = frame;
            found.back().End = t;
            found.back().Peak = std::max(found.back().Peak, level);
            found.back().Frames = last - first + 1;
        }
    }
    return found;
}

} // namespace testsound
