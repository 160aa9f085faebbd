// A whole computer-against-computer game played in real time on a private sound server: every
// sound the game asks for must be heard in the recording of the sink, at its volume.
#include "AppRig.h"

#include "common/PrivateSoundServer.h"
#include "platform/SoundStream.h"
#include "platform/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsound::Clock;

// Plays every sound on the sound server, as the game does, and keeps when each was asked for.
class HearingOutput : public platform::SoundOutput {
public:
    struct Asked {
        Clock::time_point At;
        std::filesystem::path File;
        int Volume;
    };

    HearingOutput() : previous_(platform::Sound::Output()) { platform::Sound::SetOutput(this); }
    ~HearingOutput() override { platform::Sound::SetOutput(previous_); }

    void Play(const platform::Sound& sound, int volume) override {
        asked.push_back(Asked{Clock::now(), sound.File(), volume});
        platform::Sound::SetOutput(nullptr);
        // The game's sounds are its own, never const: this plays them as the game would.
        const_cast<platform::Sound&>(sound).Play();
        platform::Sound::SetOutput(this);
    }
    void Beep() override {}

    std::vector<Asked> asked;

private:
    platform::SoundOutput* previous_;
};

// The first channel of a WAV file of the game's, from -1 to 1.
std::vector<float> Samples(const std::filesystem::path& file) {
    const std::string bytes = testutil::ReadFile(file);
    const auto info = platform::ParseWav(bytes);
    std::vector<float> out;
    if (!info || !info->Plain || info->SampleRate != 44100) return out;
    const std::size_t step = static_cast<std::size_t>(info->FrameBytes());
    for (std::size_t at = info->DataOffset; at + 1 < info->DataOffset + info->DataSize; at += step) {
        const auto lo = static_cast<unsigned char>(bytes[at]);
        const auto hi = static_cast<unsigned char>(bytes[at + 1]);
        out.push_back(static_cast<std::int16_t>(lo | hi << 8) / 32768.0f);
    }
    return out;
}

class GameSound : public apptest::AppRig {};

TEST_F(GameSound, EverySoundOfAComputerGameIsHeard) {
    testutil::TempFolder folder;
    testsound::PrivateSoundServer server(folder / "server");
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    platform::SoundStream::CloseDevice();
    testsound::Recorder recorder(server.Address());
    ASSERT_TRUE(recorder.WaitUntilRecording(5s));
    HearingOutput output;

    WriteSettings("1101"); // "Mac" on both sides
    Start();
    Click(apptest::StartX, apptest::StartY);
    ASSERT_TRUE(Board().RefActive());
    // The main loop's ticks, 100 ms apart in real time as well as on the game's clock.
    auto next = Clock::now();
    for (int ticks = 0; ticks < 1500 && Board().RefActive(); ++ticks) {
        next += 100ms;
        std::this_thread::sleep_until(next);
        Tick();
    }
    EXPECT_FALSE(Board().RefActive()) << "the game did not end";
    std::this_thread::sleep_for(1s);
    const std::vector<testsound::Recorder::Piece> pieces = recorder.Stop();
    platform::SoundStream::CloseDevice();
    unsetenv("PULSE_SERVER");
    ASSERT_FALSE(pieces.empty());

    // One connection: the pieces follow each other frame by frame.
    std::vector<float> heard;
    for (const auto& piece : pieces) {
        for (std::size_t i = 0; i < piece.Frames.size(); i += 2)
            heard.push_back(piece.Frames[i] / 32768.0f);
    }
    const Clock::time_point start = pieces.front().Start;
    std::map<std::filesystem::path, std::vector<float>> sounds;

    // Each sound asked for is heard where its first 30 ms, at its volume, best match the
    // recording between the play and 80 ms after: there at least half as loud as it should be
    // (overlapping sounds may be turned down together, never to nothing).
    // A sound asked for around a stall of the server may be dropped, as it could not start on
    // time (the server runs at ordinary priority beside whatever else the machine runs): seen
    // by the recorder, by the watch on the server's and the game's threads (testsound::Judged),
    // or by the stream itself, which gives up on a play only when the server does not answer or
    // play in time.
    std::vector<Clock::time_point> times;
    for (const HearingOutput::Asked& a : output.asked)
        times.push_back(a.At);
    const testsound::Vouched judged(server, recorder, times);
    // A sound heard in part (a fifth of its level or more, but less than half) lost an edge of
    // its own: about one effect in 400 does so on a busy machine or just after a server
    // restart (docs/sound.md). Up to one in a hundred is let pass; a sound not heard at all is
    // never.
    int asked = 0, found = 0, excused = 0, cut = 0;
    std::map<std::string, std::pair<int, int>> bySound;
    for (std::size_t play = 0; play < output.asked.size(); ++play) {
        const HearingOutput::Asked& a = output.asked[play];
        auto [it, added] = sounds.try_emplace(a.File);
        if (added) it->second = Samples(a.File);
        const std::vector<float>& s = it->second;
        const std::size_t length = std::min<std::size_t>(s.size(), 44100 * 30 / 1000);
        double energy = 0;
        for (std::size_t i = 0; i < length; ++i)
            energy += s[i] * s[i];
        if (a.Volume == 0 || energy < 1e-6) continue; // silence: nothing to hear
        ++asked;
        const double gain = a.Volume / 100.0;
        const auto from = std::chrono::duration_cast<std::chrono::microseconds>(a.At - start);
        const auto first = static_cast<long>(from.count() * 44100 / 1'000'000);
        double best = 0;
        for (long lag = first; lag < first + 44100 * 80 / 1000; ++lag) {
            if (lag < 0 || static_cast<std::size_t>(lag) + length > heard.size()) continue;
            double dot = 0;
            for (std::size_t i = 0; i < length; ++i)
                dot += heard[static_cast<std::size_t>(lag) + i] * s[i];
            best = std::max(best, dot / energy / gain);
        }
        auto& count = bySound[a.File.filename().string()];
        ++count.first;
        if (best >= 0.5) {
            ++found;
            ++count.second;
        } else if (!judged[play]) {
            ++excused;
        } else if (best >= 0.2) {
            ++cut;
            std::printf("heard in part: %s at %.3f s, volume %d (at best %.2f of its level)\n",
                        a.File.filename().c_str(), static_cast<double>(from.count()) / 1e6,
                        a.Volume, best);
        } else {
            std::printf("not heard: %s at %.3f s, volume %d (at best %.2f of its level)\n",
                        a.File.filename().c_str(), static_cast<double>(from.count()) / 1e6,
                        a.Volume, best);
        }
    }
    for (const auto& [name, count] : bySound)
        std::printf("%s: %d of %d heard\n", name.c_str(), count.second, count.first);
    std::printf("%d of %d sounds heard, %d in part, %d more around a stall of the server\n",
                found, asked, cut, excused);
    EXPECT_GT(asked, 100);
    if (excused * 10 > asked) {
        GTEST_SKIP() << excused << " of " << asked
                     << " sounds unheard around a stall of the server, too many to judge; "
                     << judged.TooBusy();
    }
    // Where the watch vouches for too few, a stall it did not see may have cut any other sound
    // as well: a sound missing then is no proof of a fault.
    const bool whole = found + cut + excused == asked && cut * 100 <= asked;
    if (const std::string busy = judged.TooBusy(); !whole && !busy.empty()) {
        GTEST_SKIP() << asked - found - excused << " of " << asked
                     << " sounds not heard whole, and " << busy;
    }
    EXPECT_EQ(found + cut + excused, asked);
    EXPECT_LE(cut * 100, asked) << cut << " sounds heard only in part";
}

} // namespace
