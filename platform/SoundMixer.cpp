/*
 * Turns 16-bit input into float stereo frames at 44100 Hz and mixes up to 32 voices into 16-bit
 * output through a peak limiter. Start picks a slot for the new voice; Mix calls MixBlock
 * repeatedly, and each call stops at a 512-frame boundary, so at each block's first frame the
 * limiter's gain is stored in a ring of 128 marks. Rewind uses a mark to restore that gain and
 * mixes silently from the block's start up to the frame asked for, so frames mixed again match the
 * first pass. position_ is the next frame to mix; mixed_ only ever grows.
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// How far the limiter's gain comes back towards 1 each frame: a time constant of 50 ms.
const float Release = 1.0f - std::exp(-1.0f / (0.05f * SoundSamples::Rate));

} // namespace

std::shared_ptr<const SoundSamples> SoundSamples::From16Bit(const std::int16_t* samples,
                                                             std::size_t count, int channels,
                                                             int rate) {
    auto out = std::make_shared<SoundSamples>();
    // Channel counts other than one or two, or a rate below 1, give empty samples that stay
    // Silent, which Start ignores.
    if (channels < 1 || channels > 2 || rate < 1) return out;
    const std::size_t inFrames = count / static_cast<std::size_t>(channels);
    const auto at = [&](std::size_t frame, int channel) {
        // A mono source feeds both output channels from its single channel.
        const std::size_t c = channels == 2 ? static_cast<std::size_t>(channel) : 0;
        return static_cast<float>(samples[frame * static_cast<std::size_t>(channels) + c]) /
               32768.0f;
    };
    // For 22050 Hz the step is 0.5: 1000 input frames become 2000 output frames.
    const double step = static_cast<double>(rate) / Rate; // input frames per output frame
    const std::size_t outFrames =
        rate == Rate ? inFrames
                     : static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / step));
    out->Frames.resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        for (int c = 0; c < 2; ++c) {
            float v;
            if (rate == Rate) {
                v = at(i, c);
            } else {
                // Linear interpolation between the two input frames around this one.
                const double x = static_cast<double>(i) * step;
                const auto a = static_cast<std::size_t>(x);
                // The last output frames take the last input frame as their second neighbour
                // instead of reading past it.
                const std::size_t b = std::min(a + 1, inFrames - 1);
                // For i=3 at step 0.5, x is 1.5, so frames 1 and 2 are weighted 0.5 each.
                const auto f = static_cast<float>(x - static_cast<double>(a));
                v = at(a, c) * (1 - f) + at(b, c) * f;
            }
            out->Frames[2 * i + static_cast<std::size_t>(c)] = v;
            if (v != 0) out->Silent = false;
        }
    }
    return out;
}

void SoundMixer::Start(std::shared_ptr<const SoundSamples> samples, float gain,
                       std::size_t delay) {
    // Written as !(gain > 0) so that a NaN gain is refused too.
    if (!samples || samples->Silent || samples->FrameCount() == 0 || !(gain > 0)) return;
    Voice* chosen = nullptr;
    Voice* earliestOfSound = nullptr;
    Voice* earliest = nullptr;
    std::size_t ofSound = 0;
    for (Voice& v : voices_) {
        // A slot is free when it never held a sound or its sound ended before the next frame; the
        // first free one is taken.
        if (!v.Samples || v.End() <= position_) {
            if (!chosen) chosen = &v;
            continue;
        }
        if (!earliest || v.Serial < earliest->Serial) earliest = &v;
        if (v.Samples == samples) {
            ++ofSound;
            if (!earliestOfSound || v.Serial < earliestOfSound->Serial) earliestOfSound = &v;
        }
    }
    // A sound with four voices still sounding restarts its earliest one, even when other slots are
    // free.
    if (ofSound >= VoicesPerSound) chosen = earliestOfSound;
    // With no free slot, the earliest sounding voice of any sound gives way.
    if (!chosen) chosen = earliest;
    chosen->Samples = std::move(samples);
    chosen->First = position_ + delay;
    chosen->Gain = gain;
    chosen->Serial = ++serial_;
}

std::size_t SoundMixer::MixBlock(std::int16_t* out, std::size_t frames) {
    const std::size_t into = static_cast<std::size_t>(position_ % Block);
    // The mark's slot is the block number modulo 128, overwriting the block from 128 blocks back.
    if (into == 0) marks_[(position_ / Block) % Marks] = Mark{position_ / Block, limiterGain_};
    // From position 1000 with 100 frames asked, 488 frames are into the block, so only 24 are
    // mixed now.
    const std::size_t n = std::min(frames, Block - into);
    const std::uint64_t end = position_ + n;
    std::fill_n(mix_.begin(), 2 * n, 0.0f);
    for (const Voice& v : voices_) {
        if (!v.Samples || v.First >= end || v.End() <= position_) continue;
        const std::uint64_t from = std::max(v.First, position_);
        const std::uint64_t to = std::min(v.End(), end);
        // The voice's samples are read from the frame it had reached by from: from - First frames
        // in.
        const float* src = v.Samples->Frames.data() + 2 * (from - v.First);
        float* dst = mix_.data() + 2 * (from - position_);
        for (std::size_t i = 0; i < 2 * (to - from); ++i)
            dst[i] += src[i] * v.Gain;
    }
    position_ = end;
    mixed_ = std::max(mixed_, end);
    float peak = 0;
    for (std::size_t i = 0; i < 2 * n; ++i)
        peak = std::max(peak, std::abs(mix_[i]));
    // In the fast path no sample passes the ceiling, so rounding needs no clamp.
    if (limiterGain_ == 1.0f && peak <= Ceiling) {
        // Nothing for the limiter to do: the mix as it is, and its gain stays at 1.
        if (out) {
            for (std::size_t i = 0; i < 2 * n; ++i)
                out[i] = static_cast<std::int16_t>(std::lrint(mix_[i] * 32768.0f));
        }
        return n;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float l = mix_[2 * i], r = mix_[2 * i + 1];
        const float p = std::max(std::abs(l), std::abs(r)) * limiterGain_;
        // The gain drops at once so that this frame's peak lands on the ceiling: a peak of 1.2 at
        // gain 1 leaves 0.7427.
        if (p > Ceiling) limiterGain_ *= Ceiling / p;
        if (out) {
            for (int c = 0; c < 2; ++c) {
                const float v = mix_[2 * i + static_cast<std::size_t>(c)] * limiterGain_;
                out[2 * i + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(
                    std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L));
            }
        }
        // After each frame the gain moves by Release, about 0.00045, of its distance back towards
        // 1.
        limiterGain_ += (1.0f - limiterGain_) * Release;
        // Within a hundred-thousandth of 1 the gain is 1, as it would never quite reach it.
        if (limiterGain_ > 0.99999f) limiterGain_ = 1.0f;
    }
    return n;
}

// MixBlock stops at block boundaries, so the loop moves the output on by two samples per frame
// until every frame is mixed.
void SoundMixer::Mix(std::int16_t* out, std::size_t frames) {
    while (frames > 0) {
        const std::size_t n = MixBlock(out, frames);
        out += 2 * n;
        frames -= n;
    }
}

void SoundMixer::Rewind(std::uint64_t frame) {
    if (frame >= position_) return;
    // Back to the start of the frame's block, where the limiter's gain is known, then through
    // the block up to the frame, unheard.
    const Mark& mark = marks_[(frame / Block) % Marks];
    // The mark belongs to a different block when it was overwritten, lies over 128 blocks back or
    // was never set; then only the position moves and the limiter keeps its current gain.
    if (mark.Block != frame / Block) {
        position_ = frame;
        return;
    }
    // For frame 1300, block 2 starts at 1024; its gain is restored and frames 1024 to 1299 are
    // mixed unheard, leaving 1300 as the next frame.
    position_ = frame / Block * Block;
    limiterGain_ = mark.Gain;
    MixBlock(nullptr, static_cast<std::size_t>(frame - position_));
}

std::uint64_t SoundMixer::End() const {
    std::uint64_t end = 0;
    for (const Voice& v : voices_) {
        // Voices that have ended still count until StopAll or StopFrom clears their samples.
        if (v.Samples) end = std::max(end, v.End());
    }
    return end;
}

std::size_t SoundMixer::Active() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.Samples && v.End() > position_;
    }));
}

void SoundMixer::StopAll() {
    for (Voice& v : voices_)
        v.Samples.reset();
}

void SoundMixer::StopFrom(std::uint64_t frame) {
    for (Voice& v : voices_) {
        // Voices that started before frame keep their samples and go on sounding.
        if (v.First >= frame) v.Samples.reset();
    }
}

} // namespace platform
