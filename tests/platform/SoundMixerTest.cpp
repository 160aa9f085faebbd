/*
 * Tests SoundSamples, which turns 16-bit PCM into stereo float frames at the mixer's rate, and
 * SoundMixer, which mixes started voices into interleaved 16-bit stereo. The mixer applies each
 * voice's gain and start offset, limits the sum to its Ceiling, and caps how many voices one sound
 * uses. After Rewind it mixes the same frames again exactly. Constant builds a mono test sound,
 * and Mix returns the left channel after checking that it equals the right.
 */
#include "platform/SoundMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::SoundMixer;
using platform::SoundSamples;

namespace {

std::shared_ptr<const SoundSamples> Constant(int value, std::size_t frames) {
    const std::vector<std::int16_t> samples(frames, static_cast<std::int16_t>(value));
    return SoundSamples::From16Bit(samples.data(), samples.size(), 1, SoundSamples::Rate);
}

// The first channel of the next frames of the mix.
std::vector<int> Mix(SoundMixer& mixer, std::size_t frames) {
    // The output holds two interleaved samples per frame, left then right.
    std::vector<std::int16_t> out(2 * frames);
    mixer.Mix(out.data(), frames);
    std::vector<int> left;
    for (std::size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "a mono sound sounds the same on both sides";
        left.push_back(out[2 * i]);
    }
    return left;
}

TEST(SoundSamples, DecodesChannelsAndRatesToStereoAtTheMixersRate) {
    const std::vector<std::int16_t> stereo = {100, -200, 300, -400};
    const auto s = SoundSamples::From16Bit(stereo.data(), stereo.size(), 2, SoundSamples::Rate);
    ASSERT_EQ(s->FrameCount(), 2u);
    // Frames is interleaved floats scaled by 1/32768. Index 1 is frame 0's right sample, and index
    // 2 is frame 1's left sample.
    EXPECT_FLOAT_EQ(s->Frames[1] * 32768, -200);
    EXPECT_FLOAT_EQ(s->Frames[2] * 32768, 300);
    EXPECT_FALSE(s->Silent);
    // Half the rate: twice the frames, the ones between interpolated.
    const std::vector<std::int16_t> mono = {0, 1000, 2000};
    // Three samples at half rate become six frames. Each new frame lies halfway between two source
    // samples, and the last repeats 2000 because no sample follows it.
    const auto half = SoundSamples::From16Bit(mono.data(), mono.size(), 1, SoundSamples::Rate / 2);
    ASSERT_EQ(half->FrameCount(), 6u);
    const float expected[] = {0, 500, 1000, 1500, 2000, 2000};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(half->Frames[2 * i] * 32768, expected[i], 0.5) << i;
        EXPECT_EQ(half->Frames[2 * i], half->Frames[2 * i + 1]);
    }
    EXPECT_TRUE(Constant(0, 100)->Silent);
}

TEST(SoundMixer, ASingleSoundComesOutAtExactlyItsGain) {
    const std::vector<std::int16_t> ramp = {23197, -23197, 12000, -5, 1};
    const auto s = SoundSamples::From16Bit(ramp.data(), ramp.size(), 1, SoundSamples::Rate);
    for (float gain : {1.0f, 0.7f, 0.35f, 0.06f}) {
        SoundMixer mixer;
        mixer.Start(s, gain);
        // Seven frames are mixed for a five-sample sound: frame 5 must be silent, and the voice
        // must have ended.
        const std::vector<int> out = Mix(mixer, 7);
        for (std::size_t i = 0; i < ramp.size(); ++i)
            EXPECT_NEAR(out[i], ramp[i] * gain, 0.5) << gain << " " << i;
        EXPECT_EQ(out[5], 0);
        EXPECT_EQ(mixer.Active(), 0u);
    }
}

TEST(SoundMixer, SilenceAndNoGainStartNothing) {
    SoundMixer mixer;
    mixer.Start(Constant(0, 100), 1.0f);
    // A silent sound, a zero gain and a null sound each leave no voice active.
    mixer.Start(Constant(1000, 100), 0.0f);
    mixer.Start(nullptr, 1.0f);
    EXPECT_EQ(mixer.Active(), 0u);
}

TEST(SoundMixer, OverlappingSoundsAreLimitedNeverClippedAndComeBackToFullLevel) {
    SoundMixer mixer;
    const auto loud = Constant(23197, SoundSamples::Rate / 10); // -3 dBFS for 100 ms
    for (int i = 0; i < 3; ++i) {
        mixer.Start(loud, 1.0f);
        mixer.Start(Constant(23197 - i, SoundSamples::Rate / 10), 1.0f);
    }
    // Six sounds near -3 dBFS add up far past full scale. The +1 allows for rounding at the
    // ceiling.
    const int ceiling = static_cast<int>(SoundMixer::Ceiling * 32768) + 1;
    for (int v : Mix(mixer, SoundSamples::Rate / 10))
        ASSERT_LE(std::abs(v), ceiling);
    // Half a second later a single sound is exact again.
    Mix(mixer, SoundSamples::Rate / 2);
    mixer.Start(Constant(23197, 10), 1.0f);
    EXPECT_NEAR(Mix(mixer, 1)[0], 23197, 2);
}

TEST(SoundMixer, ASoundPlaysInAtMostFourVoicesTheEarliestStartingOver) {
    SoundMixer mixer;
    const auto s = Constant(1000, 100);
    for (int i = 0; i < 4; ++i)
        mixer.Start(s, 1.0f);
    EXPECT_EQ(Mix(mixer, 10)[0], 4000);
    // A fifth start of the same samples restarts its earliest voice, so four stay active. After 10
    // frames the other three have 90 left, so frames 0–89 sum to 4000. From frame 90 only the
    // restarted voice remains, until its 100 frames end.
    mixer.Start(s, 1.0f); // the first voice starts over
    EXPECT_EQ(mixer.Active(), 4u);
    const std::vector<int> out = Mix(mixer, 100);
    EXPECT_EQ(out[0], 4000);
    EXPECT_EQ(out[89], 4000);
    EXPECT_EQ(out[90], 1000); // only the voice that started over still sounds
    EXPECT_EQ(out[99], 1000);
    EXPECT_EQ(mixer.Active(), 0u);
}

TEST(SoundMixer, WhenEveryVoiceSoundsTheEarliestMakesRoom) {
    SoundMixer mixer;
    const auto first = Constant(1, 50);
    mixer.Start(first, 1.0f);
    Mix(mixer, 1);
    for (std::size_t i = 1; i < SoundMixer::Voices; ++i)
        mixer.Start(Constant(1, 100), 1.0f);
    // The first sound takes one voice and the rest fill every other voice, each adding 1.
    EXPECT_EQ(Mix(mixer, 1)[0], static_cast<int>(SoundMixer::Voices));
    mixer.Start(Constant(1000, 10), 1.0f); // takes the first sound's voice
    EXPECT_EQ(mixer.Active(), SoundMixer::Voices);
    // The new sound replaces the earliest voice, so the sum is Voices - 1 ones plus 1000.
    EXPECT_EQ(Mix(mixer, 1)[0], static_cast<int>(SoundMixer::Voices) - 1 + 1000);
}

// Both channels of frames mixed from the mixer's position on.
std::vector<std::int16_t> MixBoth(SoundMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(2 * frames);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, FramesMixedAgainAfterARewindComeOutAsBeforeUpToANewSound) {
    // Loud enough together to keep the limiter at work across the frames mixed again.
    const auto loud = Constant(23197, 3000);
    const auto click = Constant(-9000, 200);
    struct Case {
        // Both Start's third argument and ClickAt are offsets in frames from the mixer's current
        // position, so the click starts at Back + ClickAt.
        std::uint64_t Back;  // where the mix goes back to
        std::size_t ClickAt; // where the click starts, after Back
    };
    // The cases place the click at frames 2200, 2048, 2048 and 4000. For Back 2048 and ClickAt 0,
    // no frame before the click is compared.
    for (const Case c : {Case{1500, 700}, Case{2048, 0}, Case{2047, 1}, Case{3999, 1}}) {
        SoundMixer mixer;
        mixer.Start(loud, 1.0f);
        mixer.Start(Constant(23197, 2500), 1.0f, 300);
        const std::vector<std::int16_t> first = MixBoth(mixer, 5000);
        ASSERT_EQ(mixer.Position(), 5000u);
        mixer.Rewind(c.Back);
        ASSERT_EQ(mixer.Position(), c.Back) << c.Back;
        mixer.Start(click, 1.0f, c.ClickAt);
        const std::vector<std::int16_t> again = MixBoth(mixer, 5000 - c.Back);
        const std::size_t click0 = static_cast<std::size_t>(c.Back) + c.ClickAt;
        // The loop compares 2 * ClickAt samples, which is both channels of each frame before the
        // click.
        for (std::size_t i = 0; i < 2 * c.ClickAt; ++i)
            ASSERT_EQ(again[i], first[2 * c.Back + i]) << "frame " << c.Back + i / 2;
        // Where the click starts the mix differs by it.
        EXPECT_LT(again[2 * c.ClickAt] - first[2 * click0], -4000) << c.Back;
    }
}

TEST(SoundMixer, ARewindBringsBackTheVoicesThatEndedAmongTheFramesMixedAgain) {
    SoundMixer mixer;
    mixer.Start(Constant(1000, 100), 1.0f);
    MixBoth(mixer, 300);
    ASSERT_EQ(mixer.Active(), 0u);
    mixer.Rewind(50);
    EXPECT_EQ(mixer.Active(), 1u);
    // End() gives frame 100, where the restored voice stops.
    EXPECT_EQ(mixer.End(), 100u);
    const std::vector<int> out = Mix(mixer, 60);
    // out[49] is frame 99, the voice's last frame, and out[50] is frame 100, after it.
    EXPECT_EQ(out[49], 1000);
    EXPECT_EQ(out[50], 0);
    // Ahead of the next frame a rewind changes nothing.
    mixer.Rewind(500);
    // Position stays at 110, the 50 rewound to plus the 60 mixed since.
    EXPECT_EQ(mixer.Position(), 110u);
}

TEST(SoundMixer, ARewindFurtherBackThanItKeepsStillMixesTheVoicesThere) {
    SoundMixer mixer;
    mixer.Start(Constant(1000, 2 * SoundMixer::RewindFrames), 1.0f);
    MixBoth(mixer, 2 * SoundMixer::RewindFrames - 10);
    // Rewinding to frame 100 goes back almost 2 * RewindFrames, past what the mixer keeps, yet the
    // voice still sounds there.
    mixer.Rewind(100);
    ASSERT_EQ(mixer.Position(), 100u);
    EXPECT_EQ(Mix(mixer, 1)[0], 1000);
}

TEST(SoundMixer, FramesMixedAgainWhileTheLimiterLetsTheLevelBackUpComeOutAsBefore) {
    // Two loud sounds together turn the mix down; the quieter one after them is heard while the
    // limiter lets the level back up, a little more with every frame.
    for (const std::uint64_t back : {1500u, 2100u, 3333u}) {
        SoundMixer mixer;
        mixer.Start(Constant(23197, 1000), 1.0f);
        mixer.Start(Constant(23197, 1000), 1.0f);
        mixer.Start(Constant(10000, 8000), 1.0f);
        const std::vector<std::int16_t> first = MixBoth(mixer, 6000);
        // Comparing the level at `back` with the level 512 frames later confirms the limiter is
        // still recovering where the mix goes back to.
        ASSERT_LT(first[2 * back], first[2 * back + 2 * 512]) << "the level still comes back up";
        mixer.Rewind(back);
        const std::vector<std::int16_t> again = MixBoth(mixer, 6000 - back);
        for (std::size_t i = 0; i < again.size(); ++i)
            ASSERT_EQ(again[i], first[2 * back + i]) << "frame " << back + i / 2;
    }
}

TEST(SoundMixer, StoppingFromAFrameStopsOnlyTheVoicesThatStartThereOrLater) {
    SoundMixer mixer;
    mixer.Start(Constant(1, 1000), 1.0f);         // started before
    mixer.Start(Constant(10, 1000), 1.0f, 99);    // just before
    mixer.Start(Constant(100, 1000), 1.0f, 100);  // at the frame
    mixer.Start(Constant(1000, 1000), 1.0f, 300); // after it
    Mix(mixer, 50);
    mixer.StopFrom(100);
    // Only the voices starting at frame 100 and frame 300 are stopped.
    EXPECT_EQ(mixer.Active(), 2u);
    const std::vector<int> out = Mix(mixer, 400);
    // out[0] is frame 50, where only the first voice has begun.
    EXPECT_EQ(out[0], 1);
    // Frame 110 is past the start at 99, so the values add to 1 + 10 = 11.
    EXPECT_EQ(out[60], 11);
    // At frame 400 the sum is still 11, because the voice that would have started at frame 300 was
    // stopped.
    EXPECT_EQ(out[350], 11);
}

} // namespace
