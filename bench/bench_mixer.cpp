// The cost of the sound mixer: 10 ms of stereo audio at 44.1 kHz, the piece the audio thread
// writes at a time, with 4 and with 16 voices sounding (the game's busiest moment starts a few
// effects at once; 16 is the most one tick's queue holds).
#include "platform/SoundMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using platform::SoundMixer;
using platform::SoundSamples;

constexpr std::size_t TenMs = SoundSamples::Rate / 100;

// A second of a tone at -3 dBFS, long enough that no voice ends while measured.
std::shared_ptr<const SoundSamples> Tone(double frequency) {
    std::vector<std::int16_t> samples(SoundSamples::Rate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(std::lround(
            23197 * std::sin(2 * 3.14159265358979 * frequency * static_cast<double>(i) /
                             SoundSamples::Rate)));
    }
    return SoundSamples::From16Bit(samples.data(), samples.size(), 1, SoundSamples::Rate);
}

void BM_MixTenMilliseconds(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<const SoundSamples>> tones;
    for (int i = 0; i < voices; ++i)
        tones.push_back(Tone(200.0 + 50.0 * i));
    SoundMixer mixer;
    std::vector<std::int16_t> out(2 * TenMs);
    std::size_t mixed = 0;
    for (auto _ : state) {
        // Every voice starts over before its sound runs out.
        if (mixed % 50 == 0) {
            mixer.StopAll();
            for (const auto& tone : tones)
                mixer.Start(tone, 1.0f);
        }
        mixer.Mix(out.data(), TenMs);
        benchmark::DoNotOptimize(out.data());
        ++mixed;
    }
    if (mixer.Active() != static_cast<std::size_t>(voices)) state.SkipWithError("voices lost");
}
BENCHMARK(BM_MixTenMilliseconds)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
