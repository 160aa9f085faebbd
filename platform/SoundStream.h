// The one long-lived output stream to the sound server (PulseAudio, or PipeWire's PulseAudio
// service), fed by a mixer of the sounds that play.
//
// An audio thread of its own owns the connection: Play only hands the samples over through a
// small queue and wakes the thread, so the caller never waits on the server. While sounds play,
// the server holds most of a second of the mix and asks for more a few times a second, so the
// thread seldom wakes. A new sound does not wait behind what the server holds: it is placed in
// the mix 18 ms after its play, whatever was written there, and the mix from there on is
// written again over what the server has not played yet; so sounds played on a steady beat are
// heard on it.
//
// A sound is heard on time or not at all. Before a new sound is written, the server is asked
// where the stream is, and the answer places the sound; a server that gives no answer within
// 100 ms of the play (held still, gone, or still starting the stream) drops the sound, and the
// sounds not yet heard are written over with silence, so that after a stall or an outage the
// first sound heard is one played after the server came back. A moment after the last sound
// has played the thread corks the stream and sleeps until the next play. When the server is
// missing or goes away, the thread closes the stream and tries again every half second at
// first, then every second and a half; it says so once on standard error per outage.
#pragma once

#include "platform/SoundMixer.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct pa_mainloop;

namespace platform {

class SoundStream {
public:
    SoundStream();
    // Stops the audio thread and closes the connection; never waits on the server.
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Starts the samples at a gain as soon as the stream can take them. Returns at once.
    void Play(std::shared_ptr<const SoundSamples> samples, float gain);

    // The process's stream, started on first use.
    static SoundStream& Device();
    // Ends the process's stream (the runtime's teardown); a later Device() starts a new one.
    static void CloseDevice();

    // The spans of time whose plays the process's streams dropped, or silenced before they were
    // heard, because the server could not start them on time (held still, gone, slow to start
    // the stream); the last few hundred, oldest first. They tell a sound that a stall of the
    // server cost from one that was lost.
    struct Span {
        std::chrono::steady_clock::time_point From, To;
    };
    static std::vector<Span> DroppedSpans();

private:
    struct Request {
        std::shared_ptr<const SoundSamples> Samples;
        float Gain = 0;
        std::chrono::steady_clock::time_point At;
    };
    struct Connection; // the audio thread's own state

    void Run();

    static constexpr std::size_t QueueSize = 64;

    std::mutex lock_;
    std::array<Request, QueueSize> queue_; // under lock_
    std::size_t queueHead_ = 0;            // under lock_
    std::size_t queueCount_ = 0;           // under lock_
    std::atomic<bool> stopping_{false};
    // The audio thread's main loop, made before the thread starts, so that Play and the end
    // can always wake it (pa_mainloop_wakeup); without one there is no thread and no sound.
    pa_mainloop* loop_ = nullptr;
    std::thread thread_;
};

} // namespace platform
