// A PulseAudio daemon of the test's own, with one null sink "test" whose monitor a Recorder
// hears, on a socket in the test's temporary folder; never the system's server.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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

    // How long the daemon, or this process's threads that play and take the plays (the main
    // thread and those named "sound"), were held up from `from` to `to`: the time
    // they waited for a processor in all (a busy machine runs them at ordinary priority), or the
    // longest span in which the watch itself was held up and could not look, whichever is more;
    // Clock::duration::max() when it did not look at all.
    Clock::duration HeldUp(Clock::time_point from, Clock::time_point to) const;
    // Whether they were held up at least `limit`: a play then may have come too late to the
    // server to start on time.
    bool StalledAround(Clock::time_point from, Clock::time_point to,
                       std::chrono::milliseconds limit) const {
        return HeldUp(from, to) >= limit;
    }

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
    // After Stop: whether any stall of `gap` touches the span from `from` to `to`, or the
    // recording stopped before its end.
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

// Whether the timing of a play at `at` can be judged: neither the server nor the threads that
// play and take it were held up 20 ms or more in all, from just before the play until it must
// have started (100 ms after), and the recorder heard the sink all along. Else a busy machine may
// have cut it, or made it late or dropped it, whatever the game does. (The stream places a sound
// 10 ms ahead of what the sink has in hand at the nearest; a play's way to the sink passes the
// stream's thread and the server's twice, and the waits of threads that do other work meanwhile
// add to the figure, so 20 ms in all is the least that may cost a sound its edge.)
bool Judged(const PrivateSoundServer& server, const Recorder& recorder, Clock::time_point at);

// Which of a test's plays the watch vouches for (Judged) and the stream did not give up on for a
// late server (SoundStream::DroppedSpans, the stream's own note). A test judges the plays it
// vouches for; where it vouches for fewer than nine plays in ten, the machine was too busy to judge the
// timing at all, and the test skips with the figures the watch saw.
class Vouched {
public:
    // Only the plays that `counts` picks (all when empty) count for TooBusy: those the test
    // judges.
    Vouched(const PrivateSoundServer& server, const Recorder& recorder,
            const std::vector<Clock::time_point>& plays,
            const std::function<bool(std::size_t)>& counts = {});
    bool operator[](std::size_t play) const { return judged_[play]; }
    // Empty when the watch vouches for nine plays in ten or more; else why the timing cannot be
    // judged, with the figures.
    std::string TooBusy() const;

private:
    std::vector<bool> judged_;
    std::vector<double> heldUpMs_; // of each play not vouched for; -1 where the watch saw nothing
    std::size_t recorderStalls_ = 0;
    std::size_t droppedByTheStream_ = 0;
    std::size_t counted_ = 0;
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
