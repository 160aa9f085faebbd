// Sounds played through the platform's sound layer on a real sound server: a private PulseAudio
// daemon with a null sink, whose monitor is recorded and searched for what was heard.
#include "platform/Sound.h"
#include "platform/SoundMixer.h"
#include "platform/SoundStream.h"

#include "common/PrivateSoundServer.h"
#include "WavBuilder.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

using platform::Sound;
using platform::SoundMixer;
using platform::SoundStream;
using testsound::Clock;
using testsound::Heard;
using testsound::PrivateSoundServer;
using testsound::Recorder;
using namespace std::chrono_literals;

namespace {

constexpr double Pi = 3.14159265358979323846;

// A sine tone of 16-bit mono PCM at 44.1 kHz, with 1 ms fades at both ends.
std::string Tone(double frequency, double seconds, double amplitude) {
    const int frames = static_cast<int>(std::lround(seconds * 44100));
    const int fade = 44;
    std::string samples;
    for (int i = 0; i < frames; ++i) {
        const double edge = std::min({1.0, static_cast<double>(i) / fade,
                                      static_cast<double>(frames - 1 - i) / fade});
        const double v = amplitude * edge * std::sin(2 * Pi * frequency * i / 44100);
        testwav::Put16(samples, static_cast<std::uint16_t>(
                                    static_cast<std::int16_t>(std::lround(v * 32767))));
    }
    testwav::Format format;
    format.rate = 44100;
    return testwav::Wav(format, samples);
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// What the sink "test" adds before its samples would reach a loudspeaker, as the server says
// (pactl, with PULSE_SERVER set): the monitor hears a piece when the sink mixes it, that much
// ahead of its sounding.
double SinkLatencyMs() {
    FILE* out = popen("pactl list sinks 2>/dev/null", "r");
    if (!out) return -1;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out))
        text += buffer;
    pclose(out);
    const std::size_t at = text.find("configured ");
    if (at == std::string::npos) return -1;
    return std::atof(text.c_str() + at + 11) / 1000.0;
}

// The times of the plays, for the watch to vouch for.
template <typename Requests> std::vector<Clock::time_point> Times(const Requests& requests) {
    std::vector<Clock::time_point> times;
    for (const auto& r : requests)
        times.push_back(r.At);
    return times;
}

// Whether the server holds the game's stream of effects corked, as pactl lists it (with
// PULSE_SERVER set); -1 when it lists no such stream.
int EffectsCorked() {
    FILE* out = popen("pactl list sink-inputs 2>/dev/null", "r");
    if (!out) return -1;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out))
        text += buffer;
    pclose(out);
    // Each stream's entry begins with "Sink Input #"; its corked state comes before its name.
    for (std::size_t at = text.find("Sink Input #"); at != std::string::npos;) {
        const std::size_t next = text.find("Sink Input #", at + 1);
        const std::string entry = text.substr(at, next == std::string::npos ? next : next - at);
        if (entry.find("media.name = \"effects\"") != std::string::npos) {
            const std::size_t corked = entry.find("Corked: ");
            if (corked == std::string::npos) return -1;
            return entry.compare(corked + 8, 3, "yes") == 0 ? 1 : 0;
        }
        at = next;
    }
    return -1;
}

// How long after `from` the effects' stream is seen corked, looking every 10 ms for up to
// `limit`; `limit` when it is not.
Clock::duration CorkedAfter(Clock::time_point from, Clock::duration limit) {
    while (Clock::now() - from < limit) {
        if (EffectsCorked() == 1) return Clock::now() - from;
        std::this_thread::sleep_for(10ms);
    }
    return limit;
}

// Each test has its own server, and the sound layer's stream connects to it from scratch.
class SoundServer : public ::testing::Test {
protected:
    SoundServer() : server_(folder_ / "server") {
        setenv("PULSE_SERVER", server_.Address().c_str(), 1);
        SoundStream::CloseDevice();
    }
    ~SoundServer() override {
        SoundStream::CloseDevice();
        unsetenv("PULSE_SERVER");
    }

    std::shared_ptr<Sound> Open(const std::string& name, const std::string& bytes) {
        testutil::WriteFile(folder_ / name, bytes);
        return Sound::Open(folder_ / name);
    }

    testutil::TempFolder folder_;
    PrivateSoundServer server_;
};

// A played sound: when Play was called, and at what volume.
struct Request {
    Clock::time_point At;
    int Volume;
};

Request PlayNow(Sound& sound, int volume) {
    sound.SetVolume(volume);
    const Request r{Clock::now(), volume};
    sound.Play();
    return r;
}

// Every heard sound belongs to the request just before it, at most `late` after it. Gives the
// request matched to each heard sound (an index into `requests`), or -1.
std::vector<int> Match(const std::vector<Request>& requests, const std::vector<Heard>& heard,
                       std::chrono::milliseconds late) {
    std::vector<int> matched;
    for (const Heard& h : heard) {
        int best = -1;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // The recording's clock may place a sound up to a few ms before its request.
            if (requests[i].Volume > 0 && requests[i].At - 5ms <= h.Onset &&
                h.Onset - requests[i].At <= late) {
                best = static_cast<int>(i);
            }
        }
        matched.push_back(best);
    }
    return matched;
}

TEST_F(SoundServer, EveryEffectIsHeardOnItsTickAtItsStepsLevel) {
    const double amplitude = 0.5;
    const auto tone = Open("tone.wav", Tone(1000, 0.04, amplitude));
    ASSERT_TRUE(tone);
    Recorder recorder(server_.Address());
    ASSERT_TRUE(recorder.WaitUntilRecording(5s));

    std::vector<Request> requests;
    requests.push_back(PlayNow(*tone, 100)); // the first play also connects
    // Long enough for the stream to cork: the first tick starts it again.
    std::this_thread::sleep_for(1500ms);
    // The volume table from loudest to softest, then silence; three times, one play per 100 ms
    // tick, the stream corked before each round.
    const int steps[] = {100, 70, 50, 35, 25, 17, 12, 8, 6, 0};
    for (int round = 0; round < 3; ++round) {
        auto tick = Clock::now();
        for (int volume : steps) {
            std::this_thread::sleep_until(tick);
            requests.push_back(PlayNow(*tone, volume));
            tick += 100ms;
        }
        std::this_thread::sleep_for(600ms);
    }
    const double sinkLatency = SinkLatencyMs();
    ASSERT_GE(sinkLatency, 0) << "pactl (pulseaudio-utils) gave no sink latency";
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 20ms);

    // A play that the watch does not vouch for may have been cut, made late or dropped by a busy
    // machine: it is not judged.
    const testsound::Vouched judged(server_, recorder, Times(requests), [&](std::size_t i) {
        return i > 0 && requests[i].Volume > 0;
    });
    // Where the watch vouches for too few, a stall it did not see may have moved or cut any
    // other play as well: the timing is not judged at all.
    if (const std::string busy = judged.TooBusy(); !busy.empty()) GTEST_SKIP() << busy;
    const std::vector<int> matched = Match(requests, heard, 100ms);
    std::vector<bool> found(requests.size(), false);
    std::vector<double> latencies;
    // About one effect in 400 loses an edge to a moment the server's thread lost (docs/sound.md):
    // one such tone a run is let pass, a second fails.
    int shortTones = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (matched[i] < 0) {
            // (A sound late past every tick: judged by the plays just before it.)
            bool vouched = true;
            for (std::size_t j = 0; j < requests.size(); ++j) {
                const auto before = heard[i].Onset - requests[j].At;
                if (before >= 0ms && before <= 300ms && !judged[j]) vouched = false;
            }
            EXPECT_FALSE(vouched) << "sound " << i << " heard on no tick";
            continue;
        }
        const auto m = static_cast<std::size_t>(matched[i]);
        const Request& r = requests[m];
        const bool twice = found[m];
        found[m] = true;
        if (!judged[m]) continue;
        // Each sound is heard once, in the order played.
        EXPECT_FALSE(twice) << "play " << m << " heard twice";
        // The tone's peak at the step's volume: 0.2 dB covers the rounding to 16 bits at the
        // softest step.
        const double expected = amplitude * 32767 * r.Volume / 100.0;
        EXPECT_NEAR(20 * std::log10(heard[i].Peak / expected), 0.0, 0.2) << "volume " << r.Volume;
        // Whole, its edges not lost where the stream starts or stops (it may come out longer
        // where a busy server let it run dry for a moment).
        if (heard[i].Frames * 1000.0 / Recorder::Rate < 39.5) {
            ++shortTones;
            std::printf("play %zu heard %.1f ms long\n", m,
                        heard[i].Frames * 1000.0 / Recorder::Rate);
        }
        if (m > 0) latencies.push_back(Milliseconds(heard[i].Onset - r.At) + sinkLatency);
    }
    EXPECT_LE(shortTones, 1) << "tones cut short";
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].Volume > 0 && judged[i]) {
            EXPECT_TRUE(found[i]) << "play " << i << " at volume " << requests[i].Volume
                                  << " not heard";
        }
    }
    ASSERT_GE(latencies.size(), 10u);
    std::size_t unjudged = 0;
    for (std::size_t i = 1; i < requests.size(); ++i)
        unjudged += requests[i].Volume > 0 && !judged[i];
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies[latencies.size() / 2];
    const double spread = latencies[latencies.size() * 9 / 10] - latencies[latencies.size() / 10];
    std::printf("latency from play to sound: median %.1f ms, 10th to 90th percentile %.1f to "
                "%.1f ms, from %.1f to %.1f ms (the sink's own %.1f ms included; %zu plays "
                "the watch did not vouch for left out)\n",
                median, latencies[latencies.size() / 10], latencies[latencies.size() * 9 / 10],
                latencies.front(), latencies.back(), sinkLatency, unjudged);
    // Each sound is placed 18 ms after its play, by the server's word on where the stream is
    // and what the sink adds: never behind what the stream holds ahead (most of a second), nor
    // by a clock that is off.
    EXPECT_NEAR(median, 18.0, 2.5);
    EXPECT_LT(spread, 5.0) << "jitter on the ticks";
}

TEST_F(SoundServer, OverlappingLoudEffectsNeverClip) {
    // Sixteen different effects, each peaking at -3 dBFS like the game's own, all at once.
    std::vector<std::shared_ptr<Sound>> sounds;
    for (int i = 0; i < 16; ++i) {
        sounds.push_back(Open("loud" + std::to_string(i) + ".wav",
                              Tone(220.0 * (1 + i * 0.37), 0.2, 0.708)));
        ASSERT_TRUE(sounds.back());
    }
    Recorder recorder(server_.Address());
    ASSERT_TRUE(recorder.WaitUntilRecording(5s));
    for (int round = 0; round < 3; ++round) {
        for (const auto& s : sounds)
            PlayNow(*s, 100);
        std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(400ms);
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 20ms);
    ASSERT_FALSE(heard.empty());
    int peak = 0;
    for (const Heard& h : heard)
        peak = std::max(peak, h.Peak);
    EXPECT_LE(peak, static_cast<int>(SoundMixer::Ceiling * 32768) + 1);
    EXPECT_GT(peak, static_cast<int>(0.7 * 32768)); // loud, not turned down to nothing
}

// Plays a tone on 100 ms ticks for a while, at a volume, and keeps each play.
class Ticker {
public:
    explicit Ticker(Sound& sound) : sound_(sound), tick_(Clock::now()) {}

    // `between` runs after each play.
    void PlayFor(Clock::duration span, int volume, const std::function<void()>& between = {}) {
        const auto until = Clock::now() + span;
        while (tick_ < until) {
            std::this_thread::sleep_until(tick_);
            requests.push_back(PlayNow(sound_, volume));
            slowestPlay = std::max(slowestPlay, Clock::now() - requests.back().At);
            if (between) between();
            tick_ += 100ms;
        }
    }

    std::vector<Request> requests;
    Clock::duration slowestPlay{};

private:
    Sound& sound_;
    Clock::time_point tick_;
};

// The whole tones of `seconds` heard at about the level of a tone of `amplitude` played at
// `volume`. (A tone cut where a stall of the server began may come out at any level.)
std::size_t HeardAt(const std::vector<Heard>& heard, double seconds, double amplitude, int volume) {
    const double expected = amplitude * 32767 * volume / 100.0;
    return static_cast<std::size_t>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
        return std::abs(20 * std::log10(h.Peak / expected)) < 1.0 &&
               h.Frames >= 0.9 * seconds * Recorder::Rate;
    }));
}

// Every audible play from `from` on that the watch vouches for is heard on its tick.
void ExpectHeardFrom(const testsound::Vouched& judged, const std::vector<Request>& requests,
                     const std::vector<Heard>& heard, Clock::time_point from) {
    const std::vector<int> matched = Match(requests, heard, 100ms);
    std::vector<bool> found(requests.size(), false);
    // (Around a restart the recording's clock may misplace a sound: one heard on no tick
    // proves nothing either way.)
    for (int m : matched) {
        if (m >= 0) found[static_cast<std::size_t>(m)] = true;
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].At < from || requests[i].Volume == 0 || !judged[i]) continue;
        EXPECT_TRUE(found[i]) << "play " << i;
    }
}

// The sounds heard at about the level of a tone of `amplitude` played at `volume`.
std::vector<Heard> AtLevel(const std::vector<Heard>& heard, double amplitude, int volume) {
    const double expected = amplitude * 32767 * volume / 100.0;
    std::vector<Heard> at;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(at), [&](const Heard& h) {
        return std::abs(20 * std::log10(h.Peak / expected)) < 1.0;
    });
    return at;
}

TEST_F(SoundServer, AServerThatComesBackIsUsedAgainWithinTwoSecondsOfAFreshClientAndNoEarlierPlayIsHeard) {
    // A server that has just started may play a new stream only after a while (a fresh null
    // sink, about two seconds): the game's stream is measured against a fresh client of the
    // platform's own, started on the server's return, which plays a tone of its own between the
    // game's ticks. From its first sound on, the game's stream may take one try at a connection
    // more (at most a second and a half) and the connection itself.
    const double amplitude = 0.5;
    const double referenceAmplitude = 0.2;
    const auto tone = Open("tone.wav", Tone(800, 0.03, amplitude));
    ASSERT_TRUE(tone);
    std::vector<std::int16_t> referenceTone;
    for (int i = 0; i < 44100 * 20 / 1000; ++i) {
        const double edge = std::min({1.0, i / 44.0, (44100 * 20 / 1000 - 1 - i) / 44.0});
        referenceTone.push_back(static_cast<std::int16_t>(
            std::lround(referenceAmplitude * edge * std::sin(2 * Pi * 1300 * i / 44100) * 32767)));
    }
    const auto referenceSamples = platform::SoundSamples::From16Bit(
        referenceTone.data(), referenceTone.size(), 1, 44100);
    Recorder recorder(server_.Address());
    ASSERT_TRUE(recorder.WaitUntilRecording(5s));
    Ticker ticker(*tone);
    ticker.PlayFor(1s, 100);
    server_.Kill();
    const std::size_t playedBefore = ticker.requests.size();
    // Nobody hears these, then or later: each has a level of its own.
    ticker.PlayFor(1s, 30);
    ASSERT_TRUE(server_.Start());
    const auto back = Clock::now();
    std::vector<Request> referencePlays;
    {
        SoundStream reference;
        ticker.PlayFor(6s, 100, [&] {
            // Halfway between the game's ticks.
            std::this_thread::sleep_for(50ms);
            referencePlays.push_back(Request{Clock::now(), 100});
            reference.Play(referenceSamples, 1);
        });
        std::this_thread::sleep_for(200ms);
    }
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 10ms);
    const std::vector<Heard> game = AtLevel(heard, amplitude, 100);
    const std::vector<Heard> referenceHeard = AtLevel(heard, referenceAmplitude, 100);

    // A play that waited on the server would wait for the whole outage.
    EXPECT_LT(Milliseconds(ticker.slowestPlay), 500.0) << "a play waited on the server";
    EXPECT_EQ(HeardAt(heard, 0.03, amplitude, 30), 0u) << "a play of the outage heard after it";
    // The fresh client's first play heard: from then on the server plays what it is given.
    const std::vector<int> referenceMatched = Match(referencePlays, referenceHeard, 100ms);
    const auto firstHeard = std::find_if(referenceMatched.begin(), referenceMatched.end(),
                                         [](int m) { return m >= 0; });
    const auto serverPlays = firstHeard == referenceMatched.end()
                                 ? Clock::time_point::max() - 10s
                                 : referencePlays[static_cast<std::size_t>(*firstHeard)].At;
    // The recorder itself stops a moment before the kill; the last ticks may be lost with it.
    const std::vector<Request> before(ticker.requests.begin(),
                                      ticker.requests.begin() +
                                          static_cast<std::ptrdiff_t>(playedBefore - 3));
    const testsound::Vouched judged(server_, recorder, Times(ticker.requests), [&](std::size_t i) {
        return i < before.size() || ticker.requests[i].At >= serverPlays + 2s;
    });
    if (const std::string busy = judged.TooBusy(); !busy.empty()) GTEST_SKIP() << busy;
    ExpectHeardFrom(judged, before, game, before.front().At);
    if (firstHeard == referenceMatched.end()) {
        GTEST_SKIP() << "the fresh client was not heard in the 6 s after the server's return; "
                     << judged.TooBusy();
    }
    const auto firstGame =
        std::find_if(game.begin(), game.end(), [&](const Heard& h) { return h.Onset > back; });
    std::printf("after the server's return: a fresh client heard from its play %.0f ms after it, "
                "the game's stream from %.0f ms\n",
                Milliseconds(serverPlays - back),
                firstGame == game.end() ? -1.0 : Milliseconds(firstGame->Onset - back));
    ExpectHeardFrom(judged, ticker.requests, game, serverPlays + 2s);
}

TEST_F(SoundServer, AServerThatIsBackSoonIsUsedAgainAtItsNextTry) {
    // While an outage is young, a connection is tried every half second: the try a second
    // after the server went finds the one there then, where a try only every second and a half
    // would not. The server that comes back is a second one, started beforehand (as a daemon
    // may take seconds to start on a busy machine), whose socket takes the name of the first.
    PrivateSoundServer second(folder_ / "second");
    const auto socket = folder_ / "socket";
    std::filesystem::create_symlink(server_.Address().substr(5), socket);
    setenv("PULSE_SERVER", ("unix:" + socket.string()).c_str(), 1);
    const auto tone = Open("tone.wav", Tone(800, 0.03, 0.5));
    ASSERT_TRUE(tone);
    Recorder recorder(second.Address());
    ASSERT_TRUE(recorder.WaitUntilRecording(5s));
    Ticker ticker(*tone);
    ticker.PlayFor(500ms, 100); // connects
    server_.Kill();
    const auto gone = Clock::now();
    ticker.PlayFor(700ms, 100); // the try half a second after fails
    std::filesystem::remove(socket);
    std::filesystem::create_symlink(second.Address().substr(5), socket);
    ticker.PlayFor(1500ms, 100);
    std::this_thread::sleep_for(200ms);
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 20ms);
    const testsound::Vouched judged(second, recorder, Times(ticker.requests), [&](std::size_t i) {
        return ticker.requests[i].At >= gone + 1300ms;
    });
    if (const std::string busy = judged.TooBusy(); !busy.empty()) GTEST_SKIP() << busy;
    ExpectHeardFrom(judged, ticker.requests, heard, gone + 1300ms);
}

TEST_F(SoundServer, NoEffectPlayedWhileTheServerIsHeldStillIsHeardAfterIt) {
    const double amplitude = 0.5;
    const auto tone = Open("tone.wav", Tone(900, 0.03, amplitude));
    ASSERT_TRUE(tone);
    Recorder recorder(server_.Address());
    ASSERT_TRUE(recorder.WaitUntilRecording(5s));
    Ticker ticker(*tone);
    ticker.PlayFor(1s, 100);
    // Held still once the last tone has played: a sound the server holds when it is held still
    // is heard when it goes on, whatever the stream does.
    std::this_thread::sleep_for(70ms);
    server_.Pause();
    const std::size_t playedBefore = ticker.requests.size();
    // Long enough for the stream to give the server up and cork; each with a level of its own.
    ticker.PlayFor(3500ms, 30);
    server_.Resume();
    const auto back = Clock::now();
    ticker.PlayFor(2s, 100);
    std::this_thread::sleep_for(200ms);
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 20ms);

    EXPECT_LT(Milliseconds(ticker.slowestPlay), 500.0) << "a play waited on the server";
    EXPECT_EQ(HeardAt(heard, 0.03, amplitude, 30), 0u)
        << "a play made while the server stood still";
    // Every sound heard is heard on time (but the last one before the server stood still, when
    // a busy machine kept the server from playing it by then), and those played a moment after
    // the server went on are all heard.
    const testsound::Vouched judged(server_, recorder, Times(ticker.requests), [&](std::size_t i) {
        return ticker.requests[i].At >= back + 500ms;
    });
    if (const std::string busy = judged.TooBusy(); !busy.empty()) GTEST_SKIP() << busy;
    const std::vector<int> matched = Match(ticker.requests, heard, 100ms);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (matched[i] < 0 && !judged[playedBefore - 1]) continue;
        EXPECT_GE(matched[i], 0) << "a sound heard late, " << heard[i].Peak;
    }
    ExpectHeardFrom(judged, ticker.requests, heard, back + 500ms);
}

TEST_F(SoundServer, AnEffectPlayedWhileTheServerIsHeldBrieflyIsNeverHeardLate) {
    // The server held still for less than the stream waits before it gives a server up: a play
    // made meanwhile is answered only when the server goes on, too late to start on time, and
    // is not heard at all rather than late. Held a little longer each round, with the stream
    // corked before some and playing before others.
    const auto tone = Open("tone.wav", Tone(750, 0.03, 0.5));
    ASSERT_TRUE(tone);
    Recorder recorder(server_.Address());
    ASSERT_TRUE(recorder.WaitUntilRecording(5s));
    PlayNow(*tone, 100); // connects
    std::this_thread::sleep_for(500ms);
    struct Hold {
        bool playingBefore; // a play 60 ms before the hold keeps the stream playing
        std::chrono::milliseconds length;
    };
    const Hold holds[] = {{false, 150ms}, {true, 150ms}, {false, 200ms},
                          {true, 200ms},  {false, 250ms}, {true, 250ms}};
    std::vector<Request> requests;
    std::vector<std::size_t> heldPlays;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> held;
    for (const Hold& hold : holds) {
        if (hold.playingBefore) {
            requests.push_back(PlayNow(*tone, 100));
            std::this_thread::sleep_for(60ms);
        }
        server_.Pause();
        const auto from = Clock::now();
        std::this_thread::sleep_for(30ms);
        heldPlays.push_back(requests.size());
        requests.push_back(PlayNow(*tone, 100));
        std::this_thread::sleep_until(from + hold.length);
        server_.Resume();
        held.emplace_back(from, Clock::now());
        // A play once the server has gone on again is heard.
        std::this_thread::sleep_for(300ms);
        requests.push_back(PlayNow(*tone, 100));
        std::this_thread::sleep_for(500ms); // corked again
    }
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 20ms);

    // The latest play before each sound heard: the sound may come at most 110 ms after it (a
    // play answered 100 ms after it is placed 10 ms ahead). Later than that, only a machine that
    // held up the server or the threads that play and record it for as long could explain it.
    std::size_t late = 0;
    for (const Heard& h : heard) {
        const auto play = std::find_if(requests.rbegin(), requests.rend(),
                                       [&](const Request& r) { return r.At - 5ms <= h.Onset; });
        if (play == requests.rend()) continue;
        const auto after = h.Onset - play->At;
        if (after <= 115ms) continue;
        const auto heldUp = server_.HeldUp(play->At, h.Onset);
        if (heldUp != Clock::duration::max() && heldUp < after - 110ms) {
            ADD_FAILURE() << "a sound heard " << Milliseconds(after)
                          << " ms after its play; the watch saw the threads held up for "
                          << Milliseconds(heldUp) << " ms";
        } else {
            ++late;
        }
    }
    // The plays around the holds that the watch vouches for are heard. (The recorder misses the
    // sink while it is held: only the watch vouches for the plays after the holds.)
    std::vector<Request> after;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const bool wasHeld = std::find(heldPlays.begin(), heldPlays.end(), i) != heldPlays.end();
        if (!wasHeld) after.push_back(requests[i]);
    }
    std::vector<bool> judged;
    for (const Request& r : after)
        judged.push_back(server_.HeldUp(r.At - 5ms, r.At + 100ms) < 20ms);
    const std::vector<int> matched = Match(after, heard, 100ms);
    std::vector<bool> found(after.size(), false);
    for (int m : matched) {
        if (m >= 0) found[static_cast<std::size_t>(m)] = true;
    }
    std::size_t unjudged = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (judged[i]) {
            EXPECT_TRUE(found[i]) << "play " << i << " around the holds not heard";
        } else {
            ++unjudged;
        }
    }
    if (late > 0 || unjudged * 2 > after.size()) {
        GTEST_SKIP() << "the machine was too busy to judge: " << late
                     << " sounds heard late where the watch saw the threads held up as long, "
                     << unjudged << " of " << after.size()
                     << " plays around the holds held up 20 ms or more";
    }
}

TEST_F(SoundServer, EachOutageIsSaidOnce) {
    // A server that goes away, comes back and goes away again: each outage is said once on
    // standard error, however many tries at a connection it takes.
    const auto tone = Open("tone.wav", Tone(800, 0.03, 0.5));
    ASSERT_TRUE(tone);
    ::testing::internal::CaptureStderr();
    PlayNow(*tone, 100); // connects
    // The stream is there, corked or not, once pactl lists it.
    const auto connected = [](Clock::duration limit) {
        const auto until = Clock::now() + limit;
        while (EffectsCorked() < 0 && Clock::now() < until)
            std::this_thread::sleep_for(20ms);
        return EffectsCorked() >= 0;
    };
    bool connections[3] = {connected(10s), false, false};
    for (int outage = 1; outage <= 2; ++outage) {
        server_.Kill();
        std::this_thread::sleep_for(1s); // a few tries fail
        if (!server_.Start()) break;
        connections[outage] = connected(10s);
    }
    SoundStream::CloseDevice();
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(connections[0] && connections[1] && connections[2])
        << "the stream did not connect within 10 s (" << connections[0] << connections[1]
        << connections[2] << ")";
    std::size_t lines = 0;
    for (std::size_t at = said.find("no sound server"); at != std::string::npos;
         at = said.find("no sound server", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 2u) << said;
}

TEST_F(SoundServer, AServerThatWaitsBeforeItPlaysIsFollowedByItsClock) {
    // An idle null sink plays a stream that joins it only when the silence it rendered ahead has
    // run out, up to two seconds later: the stream, started on its own clock, must follow the
    // server's, or every sound is heard that much after its tick. Each play has a level of its
    // own, so that a sound heard on another's tick shows.
    server_.Kill();
    ASSERT_TRUE(server_.Start(false));
    const double amplitude = 0.5;
    const auto tone = Open("tone.wav", Tone(700, 0.03, amplitude));
    ASSERT_TRUE(tone);
    // The recorder's own stream waits for the sink as well: the plays start meanwhile.
    Recorder recorder(server_.Address());
    std::vector<Request> requests;
    const auto start = Clock::now();
    for (auto tick = start; tick < start + 4500ms; tick += 100ms) {
        std::this_thread::sleep_until(tick);
        requests.push_back(PlayNow(*tone, 40 + 5 * static_cast<int>(requests.size() % 13)));
    }
    ASSERT_TRUE(recorder.WaitUntilRecording(1s));
    std::this_thread::sleep_for(200ms);
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 20ms);
    const testsound::Vouched judged(server_, recorder, Times(requests), [&](std::size_t i) {
        return requests[i].At >= start + 2500ms;
    });
    if (const std::string busy = judged.TooBusy(); !busy.empty()) GTEST_SKIP() << busy;
    const std::vector<int> matched = Match(requests, heard, 60ms);
    std::vector<bool> found(requests.size(), false);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (matched[i] < 0) continue;
        const Request& r = requests[static_cast<std::size_t>(matched[i])];
        const double expected = amplitude * 32767 * r.Volume / 100.0;
        if (std::abs(20 * std::log10(heard[i].Peak / expected)) < 0.3) {
            found[static_cast<std::size_t>(matched[i])] = true;
        }
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].At >= start + 2500ms && judged[i]) {
            EXPECT_TRUE(found[i]) << "play " << i << " not heard on its tick at its level";
        }
    }
}

TEST_F(SoundServer, AnEffectThatTheServerIsSlowToStartIsNeverHeardLate) {
    // An idle null sink plays a stream that joins it only when the silence it rendered ahead
    // has run out, up to two seconds later: a lone effect that starts the stream then is not
    // heard at all rather than late.
    server_.Kill();
    ASSERT_TRUE(server_.Start(false));
    const auto tone = Open("tone.wav", Tone(700, 0.03, 0.5));
    ASSERT_TRUE(tone);
    Recorder recorder(server_.Address());
    std::vector<Request> requests;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(PlayNow(*tone, 100));
        std::this_thread::sleep_for(1500ms); // the stream corks between them
    }
    ASSERT_TRUE(recorder.WaitUntilRecording(1s));
    const std::vector<Heard> heard = testsound::FindSounds(recorder.Stop(), 30, 20ms);
    const testsound::Vouched judged(server_, recorder, Times(requests));
    const std::vector<int> matched = Match(requests, heard, 100ms);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // (The latest play before it, when the watch does not vouch for it, may have been made
        // late by a busy machine.)
        const auto play = std::find_if(requests.rbegin(), requests.rend(),
                                       [&](const Request& r) { return r.At <= heard[i].Onset; });
        if (play != requests.rend() && !judged[static_cast<std::size_t>(requests.rend() - play - 1)])
            continue;
        EXPECT_GE(matched[i], 0) << "a sound heard late";
    }
}

TEST_F(SoundServer, TheStreamIsCorkedSoonAfterALoneEffect) {
    // A stream is corked once its last sound and a short tail have played, but only once the
    // server has been seen to play it since the uncork: so the server is asked often until
    // then, and a lone 40 ms effect leaves the stream corked about a quarter of a second after
    // its play. A stream whose start were seen only at a later answer would stay open that much
    // longer, writing silence. The best of three rounds is taken: a busy machine may hold up
    // one round, not all of them.
    const auto tone = Open("tone.wav", Tone(650, 0.04, 0.5));
    ASSERT_TRUE(tone);
    PlayNow(*tone, 100); // connects
    ASSERT_LT(Milliseconds(CorkedAfter(Clock::now(), 5s)), 5000.0) << "the stream never corked";
    Clock::duration best = Clock::duration::max();
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(300ms);
        const Request r = PlayNow(*tone, 100);
        const auto corked = CorkedAfter(r.At, 3s);
        std::printf("round %d: corked %.0f ms after the play\n", round, Milliseconds(corked));
        best = std::min(best, corked);
        // Corked again before the next round, so that each round starts the stream afresh.
        ASSERT_LT(Milliseconds(CorkedAfter(Clock::now(), 5s)), 5000.0);
    }
    EXPECT_LT(Milliseconds(best), 650.0);
}

TEST_F(SoundServer, PlayAndTheEndNeverWaitOnAServerThatHangs) {
    const auto tone = Open("tone.wav", Tone(600, 0.05, 0.5));
    ASSERT_TRUE(tone);
    PlayNow(*tone, 100); // connects
    std::this_thread::sleep_for(300ms);
    server_.Pause();
    const auto start = Clock::now();
    for (int i = 0; i < 200; ++i)
        PlayNow(*tone, 100);
    const auto played = Clock::now();
    std::this_thread::sleep_for(200ms);
    const auto closing = Clock::now();
    SoundStream::CloseDevice();
    const auto closed = Clock::now();
    server_.Resume();
    // Waiting on the server would mean waiting for ever: the bounds leave room for a busy machine.
    EXPECT_LT(Milliseconds(played - start), 1000.0);
    EXPECT_LT(Milliseconds(closed - closing), 2000.0);
}

TEST(SoundWithoutServer, PlaysSilentlyAndSaysSoOnce) {
    testutil::TempFolder folder;
    testutil::WriteFile(folder / "tone.wav", Tone(500, 0.05, 0.5));
    const auto tone = Sound::Open(folder / "tone.wav");
    ASSERT_TRUE(tone);
    setenv("PULSE_SERVER", ("unix:" + (folder / "nobody-here").string()).c_str(), 1);
    SoundStream::CloseDevice();
    ::testing::internal::CaptureStderr();
    // Long enough for three tries at a connection.
    const auto start = Clock::now();
    for (int i = 0; i < 16; ++i) {
        tone->Play();
        std::this_thread::sleep_for(100ms);
    }
    const auto played = Clock::now();
    SoundStream::CloseDevice();
    const std::string said = ::testing::internal::GetCapturedStderr();
    unsetenv("PULSE_SERVER");
    EXPECT_LT(Milliseconds(played - start), 1600 + 1000.0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no sound server"), std::string::npos) << said;
}

} // namespace
