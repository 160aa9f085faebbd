/*
 * Tests how SoundPlayer queues, orders, drops and plays sounds, how it turns a volume step into a
 * loudness and a one-letter setting, and when it plays its sacrifice sound. Each test drives a
 * ProbePlayer through PushQueue, PlayQueue, Play and the volume setters, then checks the
 * RecordingSoundOutput, which logs every sound and volume that reached it, and the queue arrays
 * the probe exposes. Time comes from a SettableClock the tests move by hand, so the sacrifice
 * interval can be checked to the microsecond.
 */
#include "support/SoundPlayer.h"

#include "common/TempFolder.h"
#include "platform/Clock.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::SoundPtr;

// The clock and LastPlayTime count in microseconds, so 10 * Second is ten seconds and a sacrifice
// interval of 5 tenths is 500'000.
constexpr double Second = 1'000'000; // microseconds

// Opens the protected queue arrays, their bound and the volume fields to the tests, so they can
// check the queue's layout and not only what was played.
class ProbePlayer : public SoundPlayer {
public:
    using SoundPlayer::LastPlayTime;
    using SoundPlayer::PriorityQueue;
    using SoundPlayer::SoundEnable;
    using SoundPlayer::SoundQueue;
    using SoundPlayer::SoundQueueBound;
    using SoundPlayer::SoundVolume;
};

// A short, plain 16-bit mono WAV file.
std::string TinyWav() {
    // Builds a 44-byte RIFF file: a 12-byte header, a 24-byte fmt chunk and an 8-byte data chunk
    // holding four silent samples, enough for platform::Sound::Open to accept it.
    std::string b = "RIFF";
    const auto put32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>(v >> (8 * i)));
    };
    const auto put16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v));
        b.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size counts everything after its own field: "WAVE" (4), the fmt chunk (8 + 16) and
    // the data chunk header (8), which is 36, plus the 8 bytes of samples.
    put32(36 + 8);
    b += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    // PCM, one channel, 8000 samples a second; at 2 bytes a sample that makes 16000 bytes a second
    // and a block of 2 bytes.
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    b += "data";
    put32(8);
    b += std::string(8, '\0');
    return b;
}

class SoundPlayerTest : public ::testing::Test {
protected:
    // Opens the one file five times, so each SoundPtr is a distinct object and Heard can tell the
    // sounds apart by address.
    void SetUp() override {
        testutil::WriteFile(folder / "s.wav", TinyWav());
        for (SoundPtr* s : {&a, &b, &c, &d, &sacrifice}) {
            *s = platform::Sound::Open(folder / "s.wav");
            ASSERT_TRUE(*s);
        }
    }

    // The sounds that reached the output, in order.
    std::vector<const platform::Sound*> Heard() const {
        std::vector<const platform::Sound*> heard;
        for (const auto& p : output.Played())
            heard.push_back(p.Source);
        return heard;
    }

    std::vector<const platform::Sound*> Of(std::initializer_list<SoundPtr> sounds) const {
        std::vector<const platform::Sound*> list;
        for (const auto& s : sounds)
            list.push_back(s.get());
        return list;
    }

    testutil::TempFolder folder;
    // Starts far from zero, so a player that has never played counts as long quiet; the test at
    // 801 needs this.
    platform::SettableClock clock{100 * Second};
    platform::RecordingSoundOutput output;
    SoundPtr a, b, c, d, sacrifice;
    ProbePlayer player;
};

TEST_F(SoundPlayerTest, QueuePlaysHighestPriorityFirstAndEqualsInTheirOrder) {
    player.PushQueue(a, 5);
    player.PushQueue(b, 5);
    player.PushQueue(c, 9);
    player.PushQueue(d, 5);
    // The bound is the index of the last used entry: four sounds give 3, and an empty queue gives
    // -1.
    EXPECT_EQ(player.SoundQueueBound, 3);
    EXPECT_EQ(player.SoundQueue[0], c);
    player.PlayQueue();
    // The priority-9 sound jumps ahead; the three priority-5 sounds keep the order they were
    // pushed in.
    EXPECT_EQ(Heard(), Of({c, a, b, d}));
    EXPECT_EQ(player.SoundQueueBound, -1);
    for (int i = 0; i < SoundPlayer::QueueSize; ++i) {
        EXPECT_FALSE(player.SoundQueue[i]) << i; // played entries let their sounds go
        EXPECT_EQ(player.PriorityQueue[i], 0) << i;
    }
    output.Clear();
    player.PlayQueue();
    EXPECT_TRUE(Heard().empty());
}

// Pushes ten sounds with repeated priorities and checks that PlayQueue gives the same order as a
// stable sort by falling priority.
TEST_F(SoundPlayerTest, InsertionKeepsPrioritiesNonIncreasing) {
    const int priorities[] = {3, 7, 1, 7, 5, 9, 3, 2, 8, 5};
    std::vector<SoundPtr> pushed;
    for (int p : priorities) {
        pushed.push_back(platform::Sound::Open(folder / "s.wav"));
        player.PushQueue(pushed.back(), p);
    }
    ASSERT_EQ(player.SoundQueueBound, 9);
    // Expected: by priority, then by push order.
    std::vector<std::pair<int, int>> order; // (-priority, push index)
    for (int i = 0; i < 10; ++i)
        order.push_back({-priorities[i], i});
    // Sorting on the negated priority, then the push index, gives 9, 8, 7 (pushed 2nd), 7 (pushed
    // 4th), 5, 5, 3, 3, 2, 1.
    std::sort(order.begin(), order.end());
    std::vector<const platform::Sound*> expected;
    for (const auto& [p, i] : order)
        expected.push_back(pushed[i].get());
    player.PlayQueue();
    EXPECT_EQ(Heard(), expected);
}

// The queue holds QueueSize entries, so the bound stops at 15. A sound pushed onto a full queue is
// lost whatever its priority, and none already there gives way to it.
TEST_F(SoundPlayerTest, TheSeventeenthSoundIsDropped) {
    std::vector<SoundPtr> sounds;
    for (int i = 0; i < 17; ++i) {
        sounds.push_back(platform::Sound::Open(folder / "s.wav"));
        player.PushQueue(sounds.back(), i == 16 ? 9 : 5); // even a louder one
    }
    EXPECT_EQ(player.SoundQueueBound, 15);
    player.PlayQueue();
    std::vector<const platform::Sound*> expected;
    for (int i = 0; i < 16; ++i)
        expected.push_back(sounds[i].get());
    EXPECT_EQ(Heard(), expected);
}

TEST_F(SoundPlayerTest, NoSoundOrAPriorityBelowOneIsNotQueued) {
    player.PushQueue(a, 5);
    struct Case {
        SoundPtr sound;
        int priority;
    };
    // Each rejected push leaves the bound at 0, the single entry for a.
    for (const Case& cs : {Case{b, 0}, Case{b, -3}, Case{nullptr, 5}}) {
        player.PushQueue(cs.sound, cs.priority);
        EXPECT_EQ(player.SoundQueueBound, 0) << cs.priority;
    }
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a}));
}

// In priority mode one PlayQueue plays the head and every sound loud enough to follow it. Quieter
// ones it keeps for later calls, and the quietest it drops. Each later call plays one kept sound.
TEST_F(SoundPlayerTest, PriorityModePlaysLoudOnesKeepsMiddleOnesAndDropsQuietOnes) {
    player.SetPriorityMode(true);
    player.PushQueue(a, 8);
    player.PushQueue(b, 5);
    player.PushQueue(c, 5);
    player.PushQueue(d, 3);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a}));
    // The two kept priority-5 sounds move to the front, so the bound falls from 3 to 1.
    EXPECT_EQ(player.SoundQueueBound, 1);
    EXPECT_EQ(player.SoundQueue[0], b);
    EXPECT_EQ(player.SoundQueue[1], c);
    EXPECT_FALSE(player.SoundQueue[2]); // the places they left are cleared
    EXPECT_FALSE(player.SoundQueue[3]);
    EXPECT_EQ(player.PriorityQueue[3], 0);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a, b}));
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a, b, c}));
    EXPECT_EQ(player.SoundQueueBound, -1);
}

TEST_F(SoundPlayerTest, PriorityModeSortsEachWaitingSoundByItsPriority) {
    struct Case {
        int priority;
        bool played;
        bool kept;
    };
    // The cases place the cuts between 7 and 6 (played or kept) and between 4 and 3 (kept or
    // dropped).
    const Case cases[] = {{9, true, false}, {7, true, false},  {6, false, true},
                          {4, false, true}, {3, false, false}, {1, false, false}};
    for (const Case& cs : cases) {
        ProbePlayer p;
        p.SetPriorityMode(true);
        p.PushQueue(a, 10); // the head plays in any case
        p.PushQueue(b, cs.priority);
        output.Clear();
        p.PlayQueue();
        EXPECT_EQ(Heard(), cs.played ? Of({a, b}) : Of({a})) << cs.priority;
        EXPECT_EQ(p.SoundQueueBound, cs.kept ? 0 : -1) << cs.priority;
    }
}

// Priority mode sorts only the sounds behind the head, so a head of priority 2 still plays; the 1
// behind it is dropped.
TEST_F(SoundPlayerTest, PriorityModeStillPlaysAQuietHead) {
    player.SetPriorityMode(true);
    player.PushQueue(a, 2);
    player.PushQueue(b, 1);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a}));
    EXPECT_EQ(player.SoundQueueBound, -1);
}

TEST_F(SoundPlayerTest, KeptSoundsGiveWayToLouderOnesThatArrive) {
    player.SetPriorityMode(true);
    player.PushQueue(a, 9);
    player.PushQueue(b, 5);
    player.PlayQueue();
    // A priority-9 sound pushed after the kept 5 is placed ahead of it by the usual insertion and
    // plays first.
    player.PushQueue(c, 9);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a, c}));
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a, c, b}));
}

// Volume index 9 means sound off. PlayQueue then empties the queue without output and leaves
// LastPlayTime alone, so the time since the last sound keeps growing.
TEST_F(SoundPlayerTest, SoundOffEmptiesTheQueueSilentlyAndLeavesLastPlayTime) {
    player.PushQueue(a, 5);
    player.PlayQueue();
    const double last = player.LastPlayTime;
    ASSERT_EQ(last, clock.Now());
    player.SetVolume(9);
    clock.Advance(10 * Second);
    player.PushQueue(b, 5);
    player.PushQueue(c, 8);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a}));
    EXPECT_EQ(player.SoundQueueBound, -1);
    EXPECT_EQ(player.LastPlayTime, last);
    player.Beep();
    // Beep counts as sound too and stays silent while sound is off.
    EXPECT_EQ(output.Beeps(), 0);
    player.SetVolume(0);
    player.Beep();
    EXPECT_EQ(output.Beeps(), 1);
}

// The volume is taken when each sound plays: index 3 gives 35 for both queued sounds, index 8
// gives 6 for the direct Play, and that volume is also set on the sound object itself.
TEST_F(SoundPlayerTest, EverySoundPlaysAtTheCurrentVolume) {
    player.SetVolume(3);
    player.PushQueue(a, 5);
    player.PushQueue(b, 5);
    player.PlayQueue();
    player.SetVolume(8);
    player.Play(c);
    ASSERT_EQ(output.Played().size(), 3u);
    EXPECT_EQ(output.Played()[0].Volume, 35);
    EXPECT_EQ(output.Played()[1].Volume, 35);
    EXPECT_EQ(output.Played()[2].Volume, 6);
    EXPECT_EQ(c->Volume(), 6);
}

TEST_F(SoundPlayerTest, PlayingNoSoundIsIgnored) {
    const double before = player.LastPlayTime;
    player.Play(nullptr);
    EXPECT_TRUE(output.Played().empty());
    EXPECT_EQ(player.LastPlayTime, before);
}

// The sacrifice interval is in tenths of a second: 5 gives 500'000 microseconds. At exactly that
// gap it still waits; one microsecond more and it plays. Playing it resets the last play time.
TEST_F(SoundPlayerTest, TheSacrificeSoundNeedsStrictlyMoreThanItsIntervalOfQuiet) {
    player.SetSacrifice(sacrifice, 5);
    player.Play(a);
    const double last = clock.Now();
    struct Step {
        double after; // microseconds since the last sound
        bool plays;
    };
    for (const Step& step :
         {Step{0, false}, Step{499'999, false}, Step{500'000, false}, Step{500'001, true}}) {
        clock.Set(last + step.after);
        output.Clear();
        player.PlayQueue();
        EXPECT_EQ(Heard(), step.plays ? Of({sacrifice}) : Of({})) << step.after;
    }
    // Having played, it waits its interval again.
    clock.Advance(400'000);
    output.Clear();
    player.PlayQueue();
    EXPECT_TRUE(Heard().empty());
}

// A call that found sounds waiting never plays the sacrifice, even when sound is off and the queue
// is emptied silently.
TEST_F(SoundPlayerTest, TheSacrificeSoundNeverPlaysInACallThatFoundSoundsWaiting) {
    player.SetSacrifice(sacrifice, 5);
    player.PushQueue(a, 5);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({a}));

    player.SetVolume(9); // even when nothing sounds
    clock.Advance(10 * Second);
    player.PushQueue(b, 5);
    output.Clear();
    player.PlayQueue();
    player.SetVolume(0);
    EXPECT_TRUE(Heard().empty());
    // Ten seconds have passed since a, and the silent call did not count as a sound.
    player.PlayQueue(); // the next call, with the queue empty, may
    EXPECT_EQ(Heard(), Of({sacrifice}));
}

// Each reading moves the clock a second, so the interval is long past before a call ends. The
// output must still hold exactly the queued sounds, ending with a.
TEST_F(SoundPlayerTest, TheSacrificeSoundWaitsForTheNextCallEvenWhenPlayingTakesLong) {
    // A clock that moves a second at every reading: by the end of the call the last sound is
    // long past, but the call found sounds waiting.
    double now = 1000 * Second;
    platform::Clock::SetSource([&now] { return now += Second; });
    player.SetSacrifice(sacrifice, 5);
    for (int waiting : {1, 3}) {
        output.Clear();
        for (int i = 0; i < waiting; ++i)
            player.PushQueue(a, 5);
        player.PlayQueue();
        EXPECT_EQ(output.Played().size(), static_cast<std::size_t>(waiting));
        EXPECT_EQ(Heard().back(), a.get());
    }
    // Points the clock back at the fixture's clock, so later tests are not left with this counting
    // lambda.
    platform::Clock::SetSource([this] { return clock.Now(); });
}

TEST_F(SoundPlayerTest, TheFirstQuietCallPlaysTheSacrificeSoundUnlessTheClockIsNearItsZero) {
    player.SetSacrifice(sacrifice, 5);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({sacrifice}));

    // A clock at 0.3 seconds is closer to zero than the 0.5-second interval, so a fresh player
    // whose last play time is zero is not yet past it.
    platform::SettableClock early{300'000};
    ProbePlayer fresh;
    fresh.SetSacrifice(sacrifice, 5);
    output.Clear();
    fresh.PlayQueue();
    EXPECT_TRUE(Heard().empty());
}

TEST_F(SoundPlayerTest, WithoutASacrificeSoundQuietCallsPlayNothing) {
    player.SetSacrifice(sacrifice, 5);
    // Passing nullptr takes the sacrifice sound away, so even a minute of quiet plays nothing.
    player.SetSacrifice(nullptr, 5);
    clock.Advance(60 * Second);
    player.PlayQueue();
    EXPECT_TRUE(Heard().empty());
}

// 30'000 tenths is 3'000 seconds, or 3,000,000,000 microseconds. After 10 minutes it must still
// wait; at 50 minutes plus one microsecond it plays.
TEST_F(SoundPlayerTest, ALongSacrificeIntervalIsWaitedInFull) {
    // 30,000 tenths (50 minutes) in microseconds does not fit in 32 bits.
    player.SetSacrifice(sacrifice, 30'000);
    player.Play(a);
    output.Clear();
    clock.Advance(10 * 60 * Second);
    player.PlayQueue();
    EXPECT_TRUE(Heard().empty());
    clock.Advance(40 * 60 * Second + 1);
    player.PlayQueue();
    EXPECT_EQ(Heard(), Of({sacrifice}));
}

TEST_F(SoundPlayerTest, VolumeTable) {
    struct Row {
        int index;
        int volume;
        bool enable;
        int refVolume;
        std::string letter;
    };
    // Indexes 0 to 8 map to falling loudness and the letters A to I. Index 9, and any index
    // outside 0 to 9, means sound off, reported as index 9 with the letter "0".
    const Row rows[] = {
        {0, 100, true, 0, "A"}, {1, 70, true, 1, "B"},  {2, 50, true, 2, "C"},
        {3, 35, true, 3, "D"},  {4, 25, true, 4, "E"},  {5, 17, true, 5, "F"},
        {6, 12, true, 6, "G"},  {7, 8, true, 7, "H"},   {8, 6, true, 8, "I"},
        {9, 0, false, 9, "0"},  {-1, 0, false, 9, "0"}, {10, 0, false, 9, "0"},
        {99, 0, false, 9, "0"},
    };
    for (const Row& row : rows) {
        player.SetVolume(row.index);
        EXPECT_EQ(player.SoundVolume, row.volume) << row.index;
        EXPECT_EQ(player.RefEnable(), row.enable) << row.index;
        EXPECT_EQ(player.RefVolume(), row.refVolume) << row.index;
        EXPECT_EQ(player.SaveData(), row.letter) << row.index;
    }
}

TEST_F(SoundPlayerTest, SettingLetterRoundTrip) {
    struct Case {
        std::string text;
        int index;
    };
    const Case cases[] = {
        {"A", 0}, {"a", 0}, {"B", 1},  {"e", 4}, {"I", 8},  {"i", 8}, {"0", 9},
        {"1", 0}, {"", 0},  {"AB", 0}, {"J", 0}, {" A", 0}, {"9", 0}, {"00", 0},
    };
    for (const Case& cs : cases) {
        ProbePlayer p;
        p.SetVolume(5);
        p.RestoreData(cs.text);
        EXPECT_EQ(p.RefVolume(), cs.index) << '"' << cs.text << '"';
        EXPECT_EQ(p.RefEnable(), cs.index != 9) << '"' << cs.text << '"';
    }
    // Every index from 0 to 9 survives a save and restore unchanged.
    for (int index = 0; index <= 9; ++index) {
        ProbePlayer saved, restored;
        saved.SetVolume(index);
        restored.RestoreData(saved.SaveData());
        EXPECT_EQ(restored.RefVolume(), index);
    }
}

TEST_F(SoundPlayerTest, SetEnableTurnsSoundOffAsIndex99AndOnAtTheLoudestStep) {
    player.SetVolume(6);
    player.SetEnable(false);
    EXPECT_FALSE(player.RefEnable());
    // Turning sound off this way reports index 99, yet it saves as "0" and comes back as 9.
    EXPECT_EQ(player.RefVolume(), 99);
    EXPECT_EQ(player.SoundVolume, 0);
    EXPECT_EQ(player.SaveData(), "0");
    player.RestoreData(player.SaveData());
    EXPECT_EQ(player.RefVolume(), 9);

    player.SetVolume(6);
    player.SetEnable(true);
    // Turning sound on does not restore the earlier index 6; it jumps to index 0, volume 100.
    EXPECT_EQ(player.RefVolume(), 0);
    EXPECT_EQ(player.SoundVolume, 100);
    player.Play(a);
    ASSERT_EQ(output.Played().size(), 1u);
    EXPECT_EQ(output.Played()[0].Volume, 100);
}

// Constructor resets a player in use: it clears the queue and its entries, turns sound on at index
// 0 and ends priority mode.
TEST_F(SoundPlayerTest, ConstructorEmptiesTheQueueAndTurnsSoundOn) {
    player.SetVolume(9);
    player.SetPriorityMode(true);
    player.PushQueue(a, 5);
    player.PushQueue(b, 5);
    player.Constructor();
    EXPECT_EQ(player.SoundQueueBound, -1);
    EXPECT_FALSE(player.SoundQueue[0]);
    EXPECT_FALSE(player.SoundQueue[1]);
    EXPECT_EQ(player.RefVolume(), 0);
    EXPECT_TRUE(player.RefEnable());
    player.PushQueue(c, 5);
    player.PushQueue(d, 5);
    player.PlayQueue(); // the whole queue again: no priority mode
    EXPECT_EQ(Heard(), Of({c, d}));
}

} // namespace
