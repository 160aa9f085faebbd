#include "platform/SoundStream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t FrameBytes = 2 * sizeof(std::int16_t);
// What the server holds ahead of the loudspeaker, and the pieces it asks for: a new sound is
// heard within about TargetMs of its play.
constexpr std::size_t TargetMs = 24;
constexpr std::size_t PieceMs = 10;
constexpr std::size_t PrerollMs = 10;
constexpr std::size_t BytesOf(std::size_t ms) {
    return SoundSamples::Rate * ms / 1000 * FrameBytes;
}
constexpr auto RetryAfter = std::chrono::milliseconds(500);
// How long the stream goes on after the last sound before it is corked: through the short gaps
// between the clicks of a spinning wheel, not much longer, as every piece written wakes the
// thread.
constexpr auto IdleTail = std::chrono::milliseconds(200);
// A server that takes this long to answer a connection is treated as gone.
constexpr auto ConnectLimit = std::chrono::seconds(3);
constexpr std::size_t MixFrames = 4096;

// The time that frames take to sound.
Clock::duration Duration(std::size_t frames) {
    return std::chrono::microseconds(static_cast<std::int64_t>(frames) * 1'000'000 /
                                     SoundSamples::Rate);
}

std::unique_ptr<SoundStream> device;
std::mutex deviceLock;

} // namespace

// Everything the audio thread owns: the main loop, the connection and the mixer.
struct SoundStream::Connection {
    enum class State { Waiting, Connecting, Ready };

    explicit Connection(SoundStream& owner) : Owner(owner), Buffer(2 * MixFrames) {}

    SoundStream& Owner;
    pa_mainloop* Loop = nullptr;
    pa_io_event* WakeEvent = nullptr;
    pa_context* Context = nullptr;
    pa_stream* Stream = nullptr;
    State Now = State::Waiting;
    bool Corked = true;      // the stream starts corked
    Clock::time_point LastSound{};
    Clock::time_point Uncorked{}; // when the stream last started to play
    std::size_t Written = 0;      // frames written since
    bool Lost = false;       // the connection failed in a callback; closed after dispatch
    bool Reported = false;   // this outage has been reported
    Clock::time_point NextTry{};
    Clock::time_point ConnectStarted{};
    SoundMixer Mixer;
    std::vector<std::int16_t> Buffer;

    void Connect() {
        Now = State::Connecting;
        ConnectStarted = Clock::now();
        Context = pa_context_new(pa_mainloop_get_api(Loop), "ヌポラン");
        if (!Context) {
            Fail("cannot make a connection");
            return;
        }
        pa_context_set_state_callback(Context, &Connection::OnContext, this);
        if (pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            Fail(pa_strerror(pa_context_errno(Context)));
        }
    }

    void OpenStream() {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16LE;
        spec.rate = SoundSamples::Rate;
        spec.channels = 2;
        Stream = pa_stream_new(Context, "effects", &spec, nullptr);
        if (!Stream) {
            Fail(pa_strerror(pa_context_errno(Context)));
            return;
        }
        pa_stream_set_state_callback(Stream, &Connection::OnStream, this);
        pa_stream_set_write_callback(Stream, &Connection::OnWritable, this);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(BytesOf(TargetMs));
        attr.prebuf = static_cast<std::uint32_t>(BytesOf(PieceMs));
        attr.minreq = static_cast<std::uint32_t>(BytesOf(PieceMs));
        attr.fragsize = static_cast<std::uint32_t>(-1);
        Corked = true;
        if (pa_stream_connect_playback(Stream, nullptr, &attr,
                                       static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                                      PA_STREAM_START_CORKED),
                                       nullptr, nullptr) < 0) {
            Fail(pa_strerror(pa_context_errno(Context)));
        }
    }

    void Fail(const char* why) {
        if (!Reported) {
            std::fprintf(stderr, "ヌポラン: no sound server (%s); the game is silent until one "
                                 "is there\n",
                         why);
            Reported = true;
        }
        Lost = true;
    }

    // Closes what a failure left; the next try comes after RetryAfter.
    void Close() {
        if (Stream) {
            pa_stream_set_state_callback(Stream, nullptr, nullptr);
            pa_stream_set_write_callback(Stream, nullptr, nullptr);
            pa_stream_disconnect(Stream);
            pa_stream_unref(Stream);
            Stream = nullptr;
        }
        if (Context) {
            pa_context_set_state_callback(Context, nullptr, nullptr);
            pa_context_disconnect(Context);
            pa_context_unref(Context);
            Context = nullptr;
        }
        Mixer.StopAll();
        Now = State::Waiting;
        Lost = false;
        NextTry = Clock::now() + RetryAfter;
    }

    // Takes the waiting requests: into the mixer while the stream is ready, dropped while there
    // is no server, and left waiting while a connection is being made.
    void TakeRequests() {
        if (Now == State::Connecting) return;
        // When the next frame written will sound: the stream plays on from its uncorking as
        // the frames were written, within what the server can hold; a corked stream starts with
        // the silence put before its first sound.
        const auto now = Clock::now();
        Clock::time_point next = now + Duration(PrerollMs * SoundSamples::Rate / 1000);
        if (!Corked) {
            next = std::clamp(Uncorked + Duration(Written), now,
                              now + Duration(TargetMs * SoundSamples::Rate / 1000));
        }
        std::lock_guard guard(Owner.lock_);
        while (Owner.queueCount_ > 0) {
            Request& r = Owner.queue_[Owner.queueHead_];
            if (Now == State::Ready) {
                const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(
                    r.At + std::chrono::milliseconds(TargetMs) - next);
                const std::size_t delay =
                    wait.count() > 0 ? static_cast<std::size_t>(wait.count()) *
                                           SoundSamples::Rate / 1'000'000
                                     : 0;
                Mixer.Start(std::move(r.Samples), r.Gain, delay);
            }
            r.Samples.reset();
            Owner.queueHead_ = (Owner.queueHead_ + 1) % QueueSize;
            --Owner.queueCount_;
        }
    }

    // Keeps the server's buffer full while sounds play and for a moment after, then corks the
    // stream and drops the silence it holds, so that an idle stream costs nothing and the next
    // sound starts at the head of the buffer. A stream that ran dry instead would lose the
    // edges of the sounds that start it again.
    void Feed() {
        if (Now != State::Ready) return;
        const auto now = Clock::now();
        const bool sounding = Mixer.Active() > 0;
        if (sounding) LastSound = now;
        if (Corked && !sounding) return;
        if (!Corked && !sounding && now - LastSound > IdleTail) {
            Operation(pa_stream_cork(Stream, 1, nullptr, nullptr));
            Operation(pa_stream_flush(Stream, nullptr, nullptr));
            Corked = true;
            return;
        }
        std::size_t room = pa_stream_writable_size(Stream);
        if (room == static_cast<std::size_t>(-1)) return;
        bool wrote = false;
        if (Corked) {
            Uncorked = now;
            Written = 0;
        }
        if (Corked && room >= BytesOf(PrerollMs)) {
            // The server may start a stream that it uncorks a little into its buffer: let it
            // skip silence, not the head of the sound.
            std::fill_n(Buffer.begin(), BytesOf(PrerollMs) / sizeof(std::int16_t), 0);
            if (pa_stream_write(Stream, Buffer.data(), BytesOf(PrerollMs), nullptr, 0,
                                PA_SEEK_RELATIVE) < 0) {
                Fail(pa_strerror(pa_context_errno(Context)));
                return;
            }
            room -= BytesOf(PrerollMs);
            Written += BytesOf(PrerollMs) / FrameBytes;
        }
        while (room >= FrameBytes) {
            const std::size_t frames = std::min(room / FrameBytes, MixFrames);
            Mixer.Mix(Buffer.data(), frames);
            if (pa_stream_write(Stream, Buffer.data(), frames * FrameBytes, nullptr, 0,
                                PA_SEEK_RELATIVE) < 0) {
                Fail(pa_strerror(pa_context_errno(Context)));
                return;
            }
            room -= frames * FrameBytes;
            Written += frames;
            wrote = true;
        }
        if (Corked && wrote) {
            Operation(pa_stream_cork(Stream, 0, nullptr, nullptr));
            Corked = false;
        }
    }

    void Operation(pa_operation* o) {
        if (o) {
            pa_operation_unref(o);
        } else {
            Fail(pa_strerror(pa_context_errno(Context)));
        }
    }

    static void OnContext(pa_context* c, void* self) {
        auto& me = *static_cast<Connection*>(self);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            me.OpenStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            me.Fail(pa_strerror(pa_context_errno(c)));
            break;
        default:
            break;
        }
    }

    static void OnStream(pa_stream* s, void* self) {
        auto& me = *static_cast<Connection*>(self);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            me.Now = State::Ready;
            me.Reported = false;
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            me.Fail(pa_strerror(pa_context_errno(me.Context)));
            break;
        default:
            break;
        }
    }

    static void OnWritable(pa_stream*, std::size_t, void* self) {
        static_cast<Connection*>(self)->Feed();
    }

    static void OnWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*) {
        std::uint64_t count;
        [[maybe_unused]] const ssize_t n = read(fd, &count, sizeof count);
    }
};

SoundStream::SoundStream() {
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { Run(); });
}

SoundStream::~SoundStream() {
    stopping_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    if (wakeFd_ >= 0) close(wakeFd_);
}

void SoundStream::Play(std::shared_ptr<const SoundSamples> samples, float gain) {
    {
        std::lock_guard guard(lock_);
        if (queueCount_ == QueueSize) { // the oldest request gives way
            queue_[queueHead_] = Request{};
            queueHead_ = (queueHead_ + 1) % QueueSize;
            --queueCount_;
        }
        queue_[(queueHead_ + queueCount_) % QueueSize] =
            Request{std::move(samples), gain, Clock::now()};
        ++queueCount_;
    }
    Wake();
}

void SoundStream::Wake() {
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0) [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
}

void SoundStream::Run() {
    // Signals are for the main thread: the game's handlers of SIGTERM and SIGHUP run there.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    // The stream holds only a few milliseconds ahead: where the system allows it, the thread
    // that refills it runs before ordinary work, so a busy machine does not break up a sound.
    // The thread sleeps whenever no sound plays, so it takes nothing from anyone then.
    sched_param realtime{};
    realtime.sched_priority = 5;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &realtime);

    Connection c(*this);
    c.Loop = pa_mainloop_new();
    if (!c.Loop) return;
    pa_mainloop_api* api = pa_mainloop_get_api(c.Loop);
    if (wakeFd_ >= 0) {
        c.WakeEvent = api->io_new(api, wakeFd_, PA_IO_EVENT_INPUT, &Connection::OnWake, &c);
    }
    while (!stopping_) {
        const auto now = Clock::now();
        if (c.Now == Connection::State::Waiting && now >= c.NextTry) c.Connect();
        if (c.Now == Connection::State::Connecting && now - c.ConnectStarted > ConnectLimit) {
            c.Fail("no answer");
        }
        if (c.Lost) c.Close();
        c.TakeRequests();
        c.Feed();
        if (c.Lost) c.Close();

        // Sleep until the server or a play wakes the thread; while there is no server, until
        // the next try.
        int timeoutUs = -1;
        const auto until = c.Now == Connection::State::Waiting      ? c.NextTry
                           : c.Now == Connection::State::Connecting ? c.ConnectStarted + ConnectLimit
                                                                    : Clock::time_point::max();
        if (until != Clock::time_point::max()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now());
            timeoutUs = static_cast<int>(std::max<std::int64_t>(0, left.count()) + 1000);
        }
        if (pa_mainloop_prepare(c.Loop, timeoutUs) < 0) break;
        if (pa_mainloop_poll(c.Loop) < 0) break;
        if (pa_mainloop_dispatch(c.Loop) < 0) break;
    }
    c.Close();
    if (c.WakeEvent) api->io_free(c.WakeEvent);
    pa_mainloop_free(c.Loop);
}

SoundStream& SoundStream::Device() {
    std::lock_guard guard(deviceLock);
    if (!device) device = std::make_unique<SoundStream>();
    return *device;
}

void SoundStream::CloseDevice() {
    std::lock_guard guard(deviceLock);
    device.reset();
}

} // namespace platform
