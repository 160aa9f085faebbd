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
// The server holds up to TargetMs of the mix and asks for more in pieces of PieceMs, so that
// the thread wakes only a few times a second while sounds play. A new sound does not wait
// behind what is held: it is placed PlayDelay after its play, and the mix from there on is
// written again over what the server has not played yet. The sink itself keeps only
// (TargetMs - 2 * PieceMs) / 2 ahead of the loudspeaker.
constexpr std::size_t TargetMs = 820;
constexpr std::size_t PieceMs = 400;
constexpr auto PlayDelay = std::chrono::milliseconds(18);
// The nearest to now that a sound is placed: what the sink has in hand stays as it is, and a
// corked stream starts with at least this much silence, so that a server which starts a stream
// a little into its buffer skips silence, not the head of the sound.
constexpr auto Lead = std::chrono::milliseconds(10);
constexpr std::size_t BytesOf(std::size_t ms) {
    return SoundSamples::Rate * ms / 1000 * FrameBytes;
}
// How soon a connection is tried again: often at first, then less often, as each try costs
// the making of a whole connection; still soon enough that a server which comes back is heard
// within two seconds.
constexpr auto RetryAfter = std::chrono::milliseconds(500);
constexpr auto RetryLaterAfter = std::chrono::milliseconds(1500);
constexpr auto RetryOftenFor = std::chrono::seconds(2);
// How long the stream goes on after the last sound has played before it is corked: through the
// short gaps between the clicks of a spinning wheel, not much longer.
constexpr auto IdleTail = std::chrono::milliseconds(200);
// How often the stream's clock is set again by the server's while it plays, and how often
// until the server has been seen to play the stream.
constexpr auto TimingEvery = std::chrono::seconds(1);
constexpr auto FirstTiming = std::chrono::milliseconds(100);
// A server that takes this long to answer a connection is treated as gone.
constexpr auto ConnectLimit = std::chrono::seconds(3);
// The most frames mixed and written at once: more than the server holds.
constexpr std::size_t MixFrames = 40960;

// The frames that sound in a span of time, and the time that frames take to sound.
std::int64_t Frames(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count() * SoundSamples::Rate /
           1'000'000;
}
std::chrono::steady_clock::duration Duration(std::int64_t frames) {
    return std::chrono::microseconds(frames * 1'000'000 / SoundSamples::Rate);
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
    bool Corked = true; // the stream starts corked
    // The mix's frame at the server's write index.
    std::uint64_t Written = 0;
    // The stream's clock: frame ZeroFrame sounds at ZeroTime, and the frames after it at the
    // mix's rate.
    std::uint64_t ZeroFrame = 0;
    Clock::time_point ZeroTime{};
    Clock::time_point NextTiming{};
    // Until the server has been seen to play the stream at its pace: the server's read index
    // and when it said so.
    bool Settled = false;
    std::int64_t LastRead = 0;
    Clock::time_point LastTiming{};
    Clock::duration SinkLatency{}; // as the server said last
    bool Lost = false;     // the connection failed in a callback; closed after dispatch
    bool Reported = false; // this outage has been reported
    Clock::time_point OutageStarted{};
    Clock::time_point NextTry{};
    Clock::time_point ConnectStarted{};
    SoundMixer Mixer;
    std::vector<std::int16_t> Buffer;
    std::array<Request, QueueSize> Taken; // the requests being taken into the mixer

    // The frame that sounds at a time.
    std::uint64_t FrameAt(Clock::time_point t) const {
        const std::int64_t frame = static_cast<std::int64_t>(ZeroFrame) + Frames(t - ZeroTime);
        return static_cast<std::uint64_t>(std::max<std::int64_t>(0, frame));
    }
    Clock::time_point TimeOf(std::uint64_t frame) const {
        return ZeroTime + Duration(static_cast<std::int64_t>(frame) - static_cast<std::int64_t>(ZeroFrame));
    }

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
        pa_stream_set_underflow_callback(Stream, &Connection::OnUnderflow, this);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(BytesOf(TargetMs));
        attr.prebuf = static_cast<std::uint32_t>(BytesOf(10));
        attr.minreq = static_cast<std::uint32_t>(BytesOf(PieceMs));
        attr.fragsize = static_cast<std::uint32_t>(-1);
        Corked = true;
        Settled = false;
        LastRead = 0;
        SinkLatency = {};
        if (pa_stream_connect_playback(Stream, nullptr, &attr,
                                       static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                                      PA_STREAM_START_CORKED),
                                       nullptr, nullptr) < 0) {
            Fail(pa_strerror(pa_context_errno(Context)));
        }
    }

    void Fail(const char* why) {
        if (!Reported) {
            OutageStarted = Clock::now();
            std::fprintf(stderr, "ヌポラン: no sound server (%s); the game is silent until one "
                                 "is there\n",
                         why);
            Reported = true;
        }
        Lost = true;
    }

    // Closes what a failure left and sets the time of the next try.
    void Close() {
        if (Stream) {
            pa_stream_set_state_callback(Stream, nullptr, nullptr);
            pa_stream_set_write_callback(Stream, nullptr, nullptr);
            pa_stream_set_underflow_callback(Stream, nullptr, nullptr);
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
        // The next stream starts where the mixer is, whatever this one was given.
        Written = Mixer.Position();
        Now = State::Waiting;
        Lost = false;
        const auto now = Clock::now();
        NextTry = now + (now - OutageStarted < RetryOftenFor ? RetryAfter : RetryLaterAfter);
    }

    // Takes the waiting requests: into the mixer while the stream is ready, dropped while there
    // is no server, and left waiting while a connection is being made. Each sound is placed
    // PlayDelay after its play, so that sounds played on a steady beat are heard on it, and
    // never nearer to now than Lead: the mixer goes back to it when the frames there were
    // written already, and Feed writes them again.
    void TakeRequests() {
        if (Now == State::Connecting) return;
        const auto now = Clock::now();
        if (Corked) {
            ZeroFrame = Written;
            ZeroTime = now + SinkLatency;
        }
        // The queue is emptied under the lock, and the mixer takes the sounds after it, so that
        // a play never waits on the mixer.
        std::size_t taken = 0;
        {
            std::lock_guard guard(Owner.lock_);
            while (Owner.queueCount_ > 0) {
                Taken[taken++] = std::move(Owner.queue_[Owner.queueHead_]);
                Owner.queueHead_ = (Owner.queueHead_ + 1) % QueueSize;
                --Owner.queueCount_;
            }
        }
        const std::uint64_t earliest = FrameAt(now + Lead);
        for (std::size_t i = 0; i < taken; ++i) {
            Request& r = Taken[i];
            if (Now == State::Ready) {
                const std::uint64_t at = std::max(FrameAt(r.At + PlayDelay), earliest);
                Mixer.Rewind(at);
                Mixer.Start(std::move(r.Samples), r.Gain,
                            static_cast<std::size_t>(at - std::min(at, Mixer.Position())));
            }
            r.Samples.reset();
        }
    }

    // Writes the frames in Buffer that the mixer has just mixed, from the frame `from` on.
    bool Write(std::uint64_t from, std::size_t frames) {
        const auto offset = static_cast<std::int64_t>(from) - static_cast<std::int64_t>(Written);
        if (pa_stream_write(Stream, Buffer.data(), frames * FrameBytes, nullptr,
                            offset * static_cast<std::int64_t>(FrameBytes), PA_SEEK_RELATIVE) < 0) {
            Fail(pa_strerror(pa_context_errno(Context)));
            return false;
        }
        Written = from + frames;
        return true;
    }

    // Writes again what changed of the frames written already, then keeps the server's buffer
    // full while sounds play and for a moment after; then corks the stream and drops the
    // silence it holds, so that an idle stream costs nothing and the next sound starts at the
    // head of the buffer. A stream that ran dry instead would lose the edges of the sounds that
    // start it again.
    void Feed() {
        if (Now != State::Ready) return;
        const auto now = Clock::now();
        const bool sounding = Mixer.Active() > 0;
        if (Corked && !sounding) return;
        if (!Corked && !sounding && now > TimeOf(Mixer.End()) + IdleTail) {
            Operation(pa_stream_cork(Stream, 1, nullptr, nullptr));
            Operation(pa_stream_flush(Stream, nullptr, nullptr));
            Corked = true;
            // The flush takes the server's write index back to what it played: the next frame
            // mixed is written there.
            Written = Mixer.Position();
            return;
        }
        std::size_t room = pa_stream_writable_size(Stream);
        if (room == static_cast<std::size_t>(-1)) return;
        // What new sounds changed of the frames written: all of them up to the write index,
        // in one piece, so that the server finds as much written as before and asks for no
        // more.
        while (Mixer.Position() < Mixer.Mixed()) {
            const std::uint64_t from = Mixer.Position();
            const auto frames =
                static_cast<std::size_t>(std::min<std::uint64_t>(Mixer.Mixed() - from, MixFrames));
            Mixer.Mix(Buffer.data(), frames);
            if (!Write(from, frames)) return;
        }
        bool wrote = false;
        while (room >= FrameBytes) {
            const std::uint64_t from = Mixer.Position();
            const std::size_t frames = std::min(room / FrameBytes, MixFrames);
            Mixer.Mix(Buffer.data(), frames);
            if (!Write(from, frames)) return;
            room -= frames * FrameBytes;
            wrote = true;
        }
        if (Corked && wrote) {
            Operation(pa_stream_cork(Stream, 0, nullptr, nullptr));
            Corked = false;
            // A server just started may take its time to start the stream: until it plays, the
            // word on the clock comes often.
            NextTiming = now + (Settled ? TimingEvery : FirstTiming);
        }
        if (!Corked && now >= NextTiming) {
            Operation(pa_stream_update_timing_info(Stream, &Connection::OnTiming, this));
            NextTiming = now + TimingEvery;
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

    // The server's word on how much of the stream it holds, and on the sink's own latency, sets
    // the stream's clock again: the sink's clock and ours may drift apart over a long game. A
    // server may wait a while before it plays a new stream (as a sink that was idle finishes
    // what it had in hand): until it has been seen to play at its pace, its word is asked for
    // often.
    static void OnTiming(pa_stream* s, int success, void* self) {
        auto& me = *static_cast<Connection*>(self);
        const pa_timing_info* info = pa_stream_get_timing_info(s);
        if (!success || me.Corked || !info || info->write_index_corrupt ||
            info->read_index_corrupt || info->write_index < info->read_index) {
            return;
        }
        const auto now = Clock::now();
        const auto held = static_cast<std::int64_t>(info->write_index - info->read_index) /
                          static_cast<std::int64_t>(FrameBytes);
        const Clock::duration sink = std::chrono::microseconds(info->sink_usec);
        me.ZeroFrame = me.Written;
        me.ZeroTime = now + Duration(held) + sink;
        if (!me.Settled) {
            const auto read = static_cast<std::int64_t>(info->read_index);
            const std::int64_t played = (read - me.LastRead) / static_cast<std::int64_t>(FrameBytes);
            me.Settled = me.LastRead > 0 && played >= Frames(now - me.LastTiming) / 2;
            me.LastRead = read;
            me.LastTiming = now;
            if (!me.Settled) me.NextTiming = now + FirstTiming;
        }
        me.SinkLatency = sink;
    }

    // The stream ran dry and stopped: what is written next starts it again, about now.
    static void OnUnderflow(pa_stream*, void* self) {
        auto& me = *static_cast<Connection*>(self);
        me.ZeroFrame = me.Written;
        me.ZeroTime = Clock::now() + me.SinkLatency;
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
    // A sound is placed only some milliseconds ahead of the loudspeaker: where the system allows
    // it, the thread runs before ordinary work, so that a busy machine does not cut the head off
    // a sound. It sleeps whenever it has nothing to write, and writes seldom.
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
                           : !c.Corked                              ? c.NextTiming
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
