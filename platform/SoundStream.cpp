#include "platform/SoundStream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <vector>

#include <pthread.h>
#include <sys/time.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Every stream of the process notes here the plays it gives up on; kept short, so that a long
// run with a server that keeps stalling costs no more than a few kilobytes.
struct DroppedLog {
    static constexpr std::size_t Kept = 256;
    std::mutex Lock;
    std::vector<SoundStream::Span> Spans; // under Lock, oldest first

    void Note(Clock::time_point from, Clock::time_point to) {
        std::lock_guard guard(Lock);
        if (Spans.size() == Kept) Spans.erase(Spans.begin());
        Spans.push_back({from, to});
    }
};

DroppedLog& Dropped() {
    static DroppedLog log;
    return log;
}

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
// A sound that cannot start this soon after its play is dropped: late is worse than not at all.
// It is also how long a server may take to answer where the stream is, or to start playing a
// stream just uncorked, before it counts as stalled.
constexpr auto OnTime = std::chrono::milliseconds(100);
// How often the server is asked where the stream is until it has been seen to play it.
constexpr auto AskWhileStarting = std::chrono::milliseconds(30);
// How far the server may fall behind in playing the stream (against the time passed since it
// was first seen where it was) before the stream counts as stalled: as far as a sound placed
// PlayDelay after its play may come late and still start within OnTime of it.
constexpr auto MaxBehind = OnTime - PlayDelay;
constexpr auto RejudgeAfter = std::chrono::seconds(10);
// A stream that is not seen to play for this long after its start is corked all the same. (An
// idle sink may finish the silence it rendered ahead, up to two seconds, before it plays a new
// stream: the stream stays open through that wait, so that the sounds after it are on time.)
constexpr auto GiveUpStarting = std::chrono::seconds(3);
constexpr std::size_t BytesOf(std::size_t ms) {
    return SoundSamples::Rate * ms / 1000 * FrameBytes;
}
// How soon a connection is tried again: often at first, then less often, as each try costs
// the making of a whole connection.
constexpr auto RetryAfter = std::chrono::milliseconds(500);
constexpr auto RetryLaterAfter = std::chrono::milliseconds(1500);
constexpr auto RetryOftenFor = std::chrono::seconds(2);
// How long the stream goes on after the last sound has played before it is corked: through the
// short gaps between the clicks of a spinning wheel, not much longer.
constexpr auto IdleTail = std::chrono::milliseconds(200);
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

// Everything the audio thread owns: the connection and the mixer.
struct SoundStream::Connection {
    enum class State { Waiting, Connecting, Ready };

    Connection(SoundStream& owner, pa_mainloop* loop)
        : Owner(owner), Loop(loop), Buffer(2 * MixFrames) {}

    SoundStream& Owner;
    pa_mainloop* Loop;
    pa_context* Context = nullptr;
    pa_stream* Stream = nullptr;
    State Now = State::Waiting;
    bool Corked = true; // the stream starts corked
    // The mix's frame at the server's write index. A new stream after an outage takes it over
    // as it is: the mixer is never past it (every frame mixed is written at once, and Feed
    // writes only to a ready stream, the one kind a write never fails on), and when a stall
    // judged on the lost connection took the mixer back, the new stream's first write seeks
    // back from it to the mixer and lands before the stream's start, which the server drops.
    std::uint64_t Written = 0;
    // The stream's clock: frame ZeroFrame sounds at ZeroTime, and the frames after it at the
    // mix's rate.
    std::uint64_t ZeroFrame = 0;
    Clock::time_point ZeroTime{};
    // The server has been asked where the stream is, at AskedAt, and has not answered yet.
    bool Asking = false;
    Clock::time_point AskedAt{};
    // How the server plays the stream since it was uncorked at StartedAt: not seen yet, at its
    // pace, or not (held still, or slow to start the stream). The pace is judged against the
    // server's read index at FirstTiming, the first word after the uncork or the stall.
    enum class Pace { Starting, Playing, Stalled };
    Pace Going = Pace::Starting;
    Clock::time_point StartedAt{};
    std::int64_t FirstRead = -1;
    Clock::time_point FirstTiming{};
    Clock::time_point LastTiming{};
    Clock::duration SinkLatency{}; // as the server said last
    bool Lost = false;     // the connection failed in a callback; closed after dispatch
    bool Reported = false; // this outage has been reported
    Clock::time_point OutageStarted{};
    Clock::time_point NextTry{};
    Clock::time_point ConnectStarted{};
    SoundMixer Mixer;
    std::vector<std::int16_t> Buffer;
    // The plays taken from the queue that wait for the server's word on where the stream is,
    // the earliest first.
    std::array<Request, QueueSize> Pending;
    std::size_t PendingCount = 0;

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
        Asking = false;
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
        Now = State::Waiting;
        Lost = false;
        const auto now = Clock::now();
        NextTry = now + (now - OutageStarted < RetryOftenFor ? RetryAfter : RetryLaterAfter);
    }

    // Takes the plays from the queue into Pending: the queue is emptied under the lock, and the
    // mixer takes the sounds later, so that a play never waits on the mixer. Plays that can no
    // longer start on time are dropped, and all of them while there is no server. While some
    // wait, the server is asked where the stream is: its answer places them (Place).
    void TakeRequests() {
        const auto now = Clock::now();
        {
            std::lock_guard guard(Owner.lock_);
            while (Owner.queueCount_ > 0) {
                if (PendingCount == QueueSize) Drop(1); // the oldest gives way
                Pending[PendingCount++] = std::move(Owner.queue_[Owner.queueHead_]);
                Owner.queueHead_ = (Owner.queueHead_ + 1) % QueueSize;
                --Owner.queueCount_;
            }
        }
        std::size_t late = 0;
        while (late < PendingCount && (Now == State::Waiting || now - Pending[late].At > OnTime)) {
            ++late;
        }
        Drop(late);
        if (PendingCount > 0 && Now == State::Ready && !Asking) Ask();
    }

    // Drops the first `count` waiting plays.
    void Drop(std::size_t count) {
        if (count == 0) return;
        Dropped().Note(Pending[0].At, Clock::now());
        std::move(Pending.begin() + static_cast<std::ptrdiff_t>(count),
                  Pending.begin() + static_cast<std::ptrdiff_t>(PendingCount), Pending.begin());
        for (std::size_t i = PendingCount - count; i < PendingCount; ++i)
            Pending[i].Samples.reset();
        PendingCount -= count;
    }

    void Ask() {
        Asking = true;
        AskedAt = Clock::now();
        Operation(pa_stream_update_timing_info(Stream, &Connection::OnTiming, this));
    }

    // Puts the waiting plays into the mixer, on the server's word just given, as of `answered`.
    // Each sound is placed PlayDelay after its play, so that sounds played on a steady beat are
    // heard on it, and never nearer to now than Lead: the mixer goes back to it when the frames
    // there were written already, and Feed writes them again. While the server does not play
    // the stream, a sound could not start on time, and is dropped. Only the plays made before
    // the server gave its word are placed by it: the server may have been held still since, and
    // a sound handed to it then would be heard when it goes on, however late. The plays after it
    // wait for the next word, asked for at once.
    void Place(Clock::time_point answered) {
        const auto now = Clock::now();
        std::uint64_t earliest = FrameAt(now + Lead);
        if (Corked) {
            ZeroFrame = Written;
            ZeroTime = now + SinkLatency;
            earliest = Written + static_cast<std::uint64_t>(Frames(Lead));
        }
        std::size_t count = 0;
        while (count < PendingCount && Pending[count].At <= answered) {
            ++count;
        }
        const bool onTime = Corked || Going != Pace::Stalled;
        if (count > 0 && (!onTime || now - Pending[0].At > OnTime)) {
            Dropped().Note(Pending[0].At, now);
        }
        for (std::size_t i = 0; i < count; ++i) {
            Request& r = Pending[i];
            if (onTime && now - r.At <= OnTime) {
                const std::uint64_t at = std::max(FrameAt(r.At + PlayDelay), earliest);
                Mixer.Rewind(at);
                Mixer.Start(std::move(r.Samples), r.Gain,
                            static_cast<std::size_t>(at - std::min(at, Mixer.Position())));
            }
            r.Samples.reset();
        }
        std::move(Pending.begin() + static_cast<std::ptrdiff_t>(count),
                  Pending.begin() + static_cast<std::ptrdiff_t>(PendingCount), Pending.begin());
        PendingCount -= count;
        if (PendingCount > 0 && !Asking) Ask();
    }

    // The server has not played the stream since `since` as it should have (it was held
    // still, or is slow to start the stream): the sounds that were to start after it are written
    // over with silence, so that none of them is heard late when it goes on. (Those that started
    // go on: a server that was only slow plays them whole.)
    void Stalled(Clock::time_point since) {
        Going = Pace::Stalled;
        FirstRead = -1;
        Dropped().Note(since - PlayDelay, Clock::now());
        const std::uint64_t from = FrameAt(since);
        Mixer.StopFrom(from);
        Mixer.Rewind(from);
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
        if (!Corked && !sounding && now > TimeOf(Mixer.End()) + IdleTail &&
            (Going == Pace::Playing || now - StartedAt > GiveUpStarting)) {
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
            StartedAt = now;
            Going = Pace::Starting;
            FirstRead = -1;
            if (!Asking) Ask();
        }
        // Until the server has been seen to play the stream, its word comes often: the clock
        // follows a server that takes its time to start the stream.
        if (!Corked && Going != Pace::Playing && !Asking && now >= LastTiming + AskWhileStarting) {
            Ask();
        }
    }

    void Operation(pa_operation* o) {
        if (o) {
            pa_operation_unref(o);
        } else {
            Fail(pa_strerror(pa_context_errno(Context)));
        }
    }

    // When the thread must wake at the latest, whatever the server does: for what the time alone
    // calls for in Check, TakeRequests and Feed.
    Clock::time_point WakeAt() const {
        switch (Now) {
        case State::Waiting:
            return NextTry;
        case State::Connecting:
            return ConnectStarted + ConnectLimit;
        case State::Ready:
            break;
        }
        Clock::time_point at = Clock::time_point::max();
        if (PendingCount > 0) at = Pending[0].At + OnTime;
        if (Corked) return at;
        if (Asking && Going != Pace::Stalled) at = std::min(at, AskedAt + OnTime);
        if (Going == Pace::Playing) return std::min(at, TimeOf(Mixer.End()) + IdleTail);
        if (!Asking) at = std::min(at, LastTiming + AskWhileStarting);
        return std::min(at, StartedAt + GiveUpStarting);
    }

    // The checks that time alone calls for: a connection that takes too long, and a server that
    // does not answer in time while the stream plays.
    void Check() {
        const auto now = Clock::now();
        if (Now == State::Connecting && now - ConnectStarted > ConnectLimit) Fail("no answer");
        if (Now == State::Ready && !Corked && Asking && Going != Pace::Stalled &&
            now - AskedAt > OnTime) {
            Stalled(AskedAt);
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

    // The server's word on how much of the stream it holds, and on the sink's own latency, as
    // of the moment it measured them (its timestamp, not the moment the answer was read: a busy
    // thread may read it late), sets the stream's clock again; then the waiting plays are
    // placed by it. The answers while the stream starts tell whether the server plays it.
    static void OnTiming(pa_stream* s, int success, void* self) {
        auto& me = *static_cast<Connection*>(self);
        me.Asking = false;
        const auto now = Clock::now();
        // An answer that came late, whatever it says, ends a stall: the plays made during it are
        // not heard after it.
        if (now - me.AskedAt > OnTime) me.Drop(me.PendingCount);
        const pa_timing_info* info = pa_stream_get_timing_info(s);
        if (!success || !info || info->write_index_corrupt || info->read_index_corrupt ||
            info->write_index < info->read_index) {
            me.LastTiming = now; // asked again a moment later, not at once
            return;
        }
        timeval wall{};
        gettimeofday(&wall, nullptr);
        const auto age = std::clamp<Clock::duration>(
            std::chrono::microseconds(pa_timeval_diff(&wall, &info->timestamp)),
            Clock::duration::zero(), now - me.AskedAt);
        const auto measured = now - age;
        const Clock::duration sink = std::chrono::microseconds(info->sink_usec);
        me.SinkLatency = sink;
        if (!me.Corked) {
            const auto held = static_cast<std::int64_t>(info->write_index - info->read_index) /
                              static_cast<std::int64_t>(FrameBytes);
            me.ZeroFrame = me.Written;
            me.ZeroTime = measured + Duration(held) + sink;
            me.Follow(static_cast<std::int64_t>(info->read_index) /
                          static_cast<std::int64_t>(FrameBytes),
                      measured);
        }
        me.LastTiming = measured;
        me.Place(measured);
        me.Feed();
    }

    // Judges, by the server's read index at a moment, whether it plays the stream at its pace.
    void Follow(std::int64_t read, Clock::time_point measured) {
        if (FirstRead < 0 || (Going == Pace::Stalled && read <= FirstRead)) {
            FirstRead = read;
            FirstTiming = measured;
            return;
        }
        if (Going == Pace::Stalled) {
            // It plays again: judged from here on.
            Going = Pace::Playing;
            FirstRead = read;
            FirstTiming = measured;
            return;
        }
        const std::int64_t behind = Frames(measured - FirstTiming) - (read - FirstRead);
        if (behind > Frames(MaxBehind)) {
            Stalled(measured - MaxBehind);
        } else if (read > FirstRead) {
            Going = Pace::Playing;
            // Judged afresh now and then, so that the sink's clock may drift from ours.
            if (measured - FirstTiming > RejudgeAfter) {
                FirstRead = read;
                FirstTiming = measured;
            }
        }
    }

    // The stream ran dry and stopped: what is written next starts it again, about now.
    static void OnUnderflow(pa_stream*, void* self) {
        auto& me = *static_cast<Connection*>(self);
        me.ZeroFrame = me.Written;
        me.ZeroTime = Clock::now() + me.SinkLatency;
    }
};

SoundStream::SoundStream() {
    loop_ = pa_mainloop_new();
    if (loop_) thread_ = std::thread([this] { Run(); });
}

SoundStream::~SoundStream() {
    stopping_ = true;
    if (loop_) pa_mainloop_wakeup(loop_);
    if (thread_.joinable()) thread_.join();
    if (loop_) pa_mainloop_free(loop_);
}

void SoundStream::Play(std::shared_ptr<const SoundSamples> samples, float gain) {
    if (!loop_) return;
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
    pa_mainloop_wakeup(loop_);
}

void SoundStream::Run() {
    // Signals are for the main thread: the game's handlers of the ending signals run there.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    pthread_setname_np(pthread_self(), "sound");

    Connection c(*this, loop_);
    while (!stopping_) {
        if (c.Now == Connection::State::Waiting && Clock::now() >= c.NextTry) c.Connect();
        c.Check();
        if (c.Lost) c.Close();
        c.TakeRequests();
        c.Feed();
        if (c.Lost) c.Close();

        // Sleep until the server or a play wakes the thread, or until the time calls for a look.
        int timeoutUs = -1;
        const auto until = c.WakeAt();
        if (until != Clock::time_point::max()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now());
            timeoutUs = static_cast<int>(std::max<std::int64_t>(0, left.count()) + 1000);
        }
        if (pa_mainloop_prepare(c.Loop, timeoutUs) < 0) break;
        // Preparing empties the loop's wake-up pipe: a play or the end that came since the
        // requests were taken wakes the loop again, or the poll would sleep through it.
        bool woken = stopping_;
        {
            std::lock_guard guard(lock_);
            woken = woken || queueCount_ > 0;
        }
        if (woken) pa_mainloop_wakeup(c.Loop);
        if (pa_mainloop_poll(c.Loop) < 0) break;
        if (pa_mainloop_dispatch(c.Loop) < 0) break;
    }
    c.Close();
}

SoundStream& SoundStream::Device() {
    std::lock_guard guard(deviceLock);
    if (!device) device = std::make_unique<SoundStream>();
    return *device;
}

std::vector<SoundStream::Span> SoundStream::DroppedSpans() {
    std::lock_guard guard(Dropped().Lock);
    return Dropped().Spans;
}

void SoundStream::CloseDevice() {
    std::lock_guard guard(deviceLock);
    device.reset();
}

} // namespace platform
