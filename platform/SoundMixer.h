// Mixes the voices of the sounds that play into one stream of 16-bit stereo samples.
//
// Every sound is decoded once, when it is opened, into SoundSamples at the mixer's rate. A voice
// is one sound playing at a gain; the mixer has a fixed number of them and allocates nothing
// while it mixes. Each sound has a few voices: playing it again while it still sounds starts
// another voice, and once all of them sound, the one started earliest starts over; when every
// voice of the mixer sounds, the one started earliest makes room.
//
// Voices add up in floating point. A single sound comes out at exactly its gain; where voices
// together would pass the limiter's ceiling (-1 dBFS), the limiter turns the whole mix down at
// once and lets it back up over some 50 ms, so that overlapping sounds never clip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct SoundSamples {
    static constexpr int Rate = 44100;

    // Interleaved stereo frames at Rate, from -1 to 1.
    std::vector<float> Frames;
    // Every sample is zero: nothing to hear.
    bool Silent = true;

    std::size_t FrameCount() const { return Frames.size() / 2; }

    // From 16-bit samples of one or two channels at any rate; other rates are resampled.
    static std::shared_ptr<const SoundSamples> From16Bit(const std::int16_t* samples,
                                                         std::size_t count, int channels,
                                                         int rate);
};

class SoundMixer {
public:
    static constexpr std::size_t Voices = 32;
    static constexpr std::size_t VoicesPerSound = 4;
    // The limiter's ceiling, -1 dBFS.
    static constexpr float Ceiling = 0.891251f;

    // Starts the samples at a gain (1 is as recorded), `delay` frames into the next mix. Silent
    // samples and a gain of 0 start nothing.
    void Start(std::shared_ptr<const SoundSamples> samples, float gain, std::size_t delay = 0);
    // Writes the next frames of the mix (interleaved stereo) and moves every voice on.
    void Mix(std::int16_t* out, std::size_t frames);
    // Voices that still sound.
    std::size_t Active() const;
    // Stops every voice at once.
    void StopAll();

private:
    struct Voice {
        std::shared_ptr<const SoundSamples> Samples;
        std::size_t Position = 0;
        std::size_t Delay = 0; // frames of silence before the first
        float Gain = 0;
        std::uint64_t Serial = 0; // when it started: the lower, the earlier
    };

    static constexpr std::size_t Block = 512; // frames mixed at a time

    std::array<Voice, Voices> voices_;
    std::uint64_t serial_ = 0;
    std::array<float, 2 * Block> mix_{};
    float limiterGain_ = 1;
};

} // namespace platform
