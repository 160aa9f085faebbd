// A PulseAudio daemon of the test's own, with one null sink "test" whose monitor a Recorder
// hears, on a socket in the test's temporary folder; never the system's server.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

struct pa_simple;

namespace testsound {

using Clock = std::chrono::steady_clock;

class PrivateSoundServer {
public:
    // Starts the daemon and waits until it answers. Fails the test when it cannot.
    explicit PrivateSoundServer(const std::filesystem::path& folder);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // What PULSE_SERVER names for clients of this daemon.
    const std::string& Address() const { return address_; }
    // Starts the daemon again. Its null sink is kept quick unless told otherwise: idle, a null
    // sink renders silence ahead in blocks of up to two seconds, and plays a stream that joins
    // it only when its block has run out.
    bool Start(bool keepSinkQuick = true);
    void Kill();
    // Holds the daemon still (SIGSTOP) and lets it go on (SIGCONT).
    void Pause();
    void Resume();

    // Whether the daemon, or this process's threads that play and take the plays, were held up
    // from `from` to `to`: together they waited at least `limit` for a processor (a busy machine
    // runs them at ordinary priority), or the watch could not look. A play then may have come
    // too late to the server to start on time.
    bool StalledAround(Clock::time_point from, Clock::time_point to,
                       std::chrono::milliseconds limit) const;

private:
    // How long the daemon's threads had waited to run, in all, at a moment.
    struct Waited {
        Clock::time_point At;
        std::int64_t Ns = 0;
    };

    void Watch();

    std::filesystem::path folder_;
    std::string address_;
    pid_t pid_ = -1;
    pa_simple* keeper_ = nullptr;
    mutable std::mutex lock_;
    std::vector<Waited> waited_; // under lock_
    bool stopWatch_ = false;     // under lock_
    std::thread watch_;

    bool KeepSinkQuick();
};

// What the monitor of the sink "test" heard: 16-bit stereo frames at 44.1 kHz, each piece placed
// on the steady clock at the moment it sounded. Reconnects by itself when the server goes away.
//
// Pieces may arrive in bursts, later than they sounded but never earlier, and the sink's clock
// runs with the steady clock: so a connection's frames lie on one line, placed by the read that
// came soonest after its frames sounded.
class Recorder {
public:
    static constexpr int Rate = 44100;

    struct Piece {
        Clock::time_point Start; // when its first frame sounded
        std::vector<std::int16_t> Frames;
    };

    // A span in which the server sent the monitor nothing although it should have: the server
    // (or the recorder) was held up, and what was played then says nothing of the game.
    struct Stall {
        Clock::time_point From;
        Clock::time_point To;
    };

    explicit Recorder(std::string address);
    ~Recorder();
    // Waits until the recording runs; false after the time limit.
    bool WaitUntilRecording(std::chrono::milliseconds limit);
    // Stops and gives what was heard.
    std::vector<Piece> Stop();
    // After Stop: the spans between two reads of one connection more than `gap` apart.
    std::vector<Stall> Stalls(std::chrono::milliseconds gap) const;
    // After Stop: whether any stall of `gap` touches the span from `from` to `to`.
    bool StalledAround(Clock::time_point from, Clock::time_point to,
                       std::chrono::milliseconds gap) const;

private:
    void Run();

    std::string address_;
    std::mutex lock_;
    std::vector<Piece> pieces_;
    // Per piece, its connection and its first frame's number there, and when its connection's
    // frame 0 sounded at the latest, by that piece's read.
    std::vector<std::pair<std::size_t, std::size_t>> placement_;
    std::vector<Clock::time_point> readZero_;
    std::vector<Clock::time_point> readAt_; // per piece, when its read returned
    bool recording_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// A sound heard in a recording: where it began and ended, its peak (of the absolute samples)
// and its length.
struct Heard {
    Clock::time_point Onset;
    Clock::time_point End;
    int Peak = 0;
    // Its frames from the first to the last above the threshold, counted in the recording
    // itself: unlike End - Onset, free of the clock that places the recording's pieces.
    std::size_t Frames = 0;
};

// The sounds in a recording: runs of samples above the threshold, split by at least `gap` of
// silence.
std::vector<Heard> FindSounds(const std::vector<Recorder::Piece>& pieces, int threshold,
                              std::chrono::milliseconds gap);

} // namespace testsound
