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
//
// The mix is a timeline of frames numbered from 0: every voice starts at a frame of its own, and
// the mixer can go back over the frames it mixed lately (Rewind) to mix them again with a sound
// that starts among them. Frames mixed again come out exactly as before up to where the new
// sound starts, so a stream can replace what it wrote ahead without a seam.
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

    // How far back Rewind can go and still mix the frames exactly as before.
    static constexpr std::size_t RewindFrames = 128 * 512;

    // Starts the samples at a gain (1 is as recorded), `delay` frames after the next frame to be
    // mixed. Silent samples and a gain of 0 start nothing.
    void Start(std::shared_ptr<const SoundSamples> samples, float gain, std::size_t delay = 0);
    // Writes the next frames of the mix (interleaved stereo) and moves on past them.
    void Mix(std::int16_t* out, std::size_t frames);
    // Makes `frame`, one already mixed, the next to be mixed again. Further back than
    // RewindFrames the limiter starts from where it is now; ahead of the next frame nothing
    // changes.
    void Rewind(std::uint64_t frame);
    // The frame after the furthest one mixed: after a rewind, the frames from Position() up to
    // it are the ones to mix again.
    std::uint64_t Mixed() const { return mixed_; }
    // The number of the next frame to be mixed.
    std::uint64_t Position() const { return position_; }
    // The frame after the last one that a voice sounds in, one that ended included (0 before
    // any sound).
    std::uint64_t End() const;
    // Voices that still sound from the next frame on.
    std::size_t Active() const;
    // Stops every voice at once.
    void StopAll();
    // Stops the voices that start at `frame` or after it; those that started before go on.
    void StopFrom(std::uint64_t frame);

private:
    struct Voice {
        std::shared_ptr<const SoundSamples> Samples;
        std::uint64_t First = 0; // the frame of the mix it starts at
        float Gain = 0;
        std::uint64_t Serial = 0; // when it started: the lower, the earlier

        std::uint64_t End() const { return First + Samples->FrameCount(); }
    };
    // The limiter's gain where a block of the timeline began.
    struct Mark {
        std::uint64_t Block = ~std::uint64_t{0};
        float Gain = 1;
    };

    static constexpr std::size_t Block = 512; // frames mixed at a time, on multiples of it
    static constexpr std::size_t Marks = RewindFrames / Block;

    // Mixes the frames from position_ up to the end of its block at most; `out` may be null.
    std::size_t MixBlock(std::int16_t* out, std::size_t frames);

    std::array<Voice, Voices> voices_;
    std::uint64_t serial_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t mixed_ = 0;
    std::array<float, 2 * Block> mix_{};
    float limiterGain_ = 1;
    std::array<Mark, Marks> marks_{};
};

} // namespace platform
