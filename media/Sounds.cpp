// The game's eleven sound effects, synthesised from sines, glides, envelopes and filtered noise.
// Each is short (the wheel's tick plays every 100 ms tick, so it lasts well under that), mono,
// 44.1 kHz, peaking at -3 dBFS with a tiny fade at each end so that nothing clicks.
#include "media/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace media {

namespace {

constexpr double Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

using Wave = std::vector<double>;

Wave Length(double seconds) {
    return Wave(static_cast<std::size_t>(std::lround(seconds * Rate)), 0);
}

// Adds a voice that starts at `at` seconds: frequency and amplitude are functions of the voice's
// own time, and the phase follows the frequency smoothly, so glides have no steps.
void Voice(
    Wave& w, double at, const std::function<double(double)>& frequency,
    const std::function<double(double)>& amplitude,
    const std::function<double(double)>& shape = [](double ph) { return std::sin(ph); }) {
    double phase = 0;
    for (std::size_t i = static_cast<std::size_t>(at * Rate); i < w.size(); ++i) {
        const double t = i / Rate - at;
        w[i] += amplitude(t) * shape(phase);
        phase += 2 * Pi * frequency(t) / Rate;
    }
}

// One partial of a struck tone: its frequency as a multiple of the fundamental, its weight and
// its decay time in seconds.
struct Partial {
    double Ratio, Weight, Decay;
};

// A struck tone: partials at multiples of the fundamental, each with its own weight and decay.
void Strike(Wave& w, double at, double frequency, std::initializer_list<Partial> partials,
            double attack = 0.002) {
    for (const Partial& partial : partials) {
        const double ratio = partial.Ratio, weight = partial.Weight, decay = partial.Decay;
        Voice(
            w, at, [=](double) { return frequency * ratio; },
            [=](double t) { return weight * std::min(1.0, t / attack) * std::exp(-t / decay); });
    }
}

// Band-passed noise (a two-pole resonator), for clicks, clacks and breaths.
void Noise(Wave& w, double at, double centre, double q, const std::function<double(double)>& amp,
           unsigned seed = 1) {
    const double omega = 2 * Pi * centre / Rate;
    const double alpha = std::sin(omega) / (2 * q);
    const double b0 = alpha, b2 = -alpha;
    const double a0 = 1 + alpha, a1 = -2 * std::cos(omega), a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (std::size_t i = static_cast<std::size_t>(at * Rate); i < w.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double x = (state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        const double y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        w[i] += amp(i / Rate - at) * y;
    }
}

// Fades the first 1.5 ms and the last 6 ms, scales to a peak of -3 dBFS and makes 16-bit PCM.
std::vector<std::int16_t> Finish(Wave w) {
    const std::size_t in = static_cast<std::size_t>(0.0015 * Rate);
    const std::size_t out = static_cast<std::size_t>(0.006 * Rate);
    for (std::size_t i = 0; i < w.size(); ++i) {
        double fade = 1;
        if (i < in) fade = static_cast<double>(i) / in;
        if (w.size() - i <= out) fade = std::min(fade, static_cast<double>(w.size() - 1 - i) / out);
        w[i] *= fade;
    }
    double peak = 0;
    for (double s : w)
        peak = std::max(peak, std::abs(s));
    const double gain = peak > 0 ? std::pow(10.0, -3.0 / 20) / peak : 0;
    std::vector<std::int16_t> pcm(w.size());
    for (std::size_t i = 0; i < w.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(w[i] * gain, -1.0, 1.0) * 32767));
    return pcm;
}

double Decay(double t, double tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}

// --- the effects ------------------------------------------------------------------------------

// The wheel's tick while it spins: a dry ratchet click, 45 ms.
std::vector<std::int16_t> Wheel1() {
    Wave w = Length(0.045);
    Noise(
        w, 0, 3200, 2.5, [](double t) { return 2.2 * Decay(t, 0.0035); }, 3);
    Strike(w, 0, 1850, {{1, 0.35, 0.007}, {2.7, 0.12, 0.004}}, 0.0005);
    Strike(w, 0, 620, {{1, 0.25, 0.010}}, 0.0008);
    return Finish(w);
}

// The wheel coming to rest: a wooden clack, then a bright bell for the number.
std::vector<std::int16_t> Wheel2() {
    Wave w = Length(0.42);
    Noise(
        w, 0, 1300, 1.8, [](double t) { return 1.6 * Decay(t, 0.006); }, 5);
    Strike(w, 0, 300, {{1, 0.5, 0.03}, {2.1, 0.2, 0.012}}, 0.0008);
    Strike(w, 0.035, 1318.5,
           {{1, 0.55, 0.13}, {2.0, 0.22, 0.07}, {3.01, 0.10, 0.04}, {4.2, 0.05, 0.025}});
    return Finish(w);
}

// A person stops the wheel: two quick clicks and a falling brake chirp.
std::vector<std::int16_t> Wheel3() {
    Wave w = Length(0.2);
    for (double at : {0.0, 0.028}) {
        Noise(
            w, at, 2600, 2.0, [](double t) { return 1.8 * Decay(t, 0.003); }, 7);
    }
    Voice(
        w, 0.045, [](double t) { return 1400 * std::pow(600.0 / 1400, std::min(1.0, t / 0.13)); },
        [](double t) { return 0.6 * std::min(1.0, t / 0.004) * Decay(t, 0.05); },
        [](double ph) { return std::sin(ph) + 0.25 * std::sin(2 * ph); });
    return Finish(w);
}

// A step of a piece: a soft marimba knock.
std::vector<std::int16_t> Move() {
    Wave w = Length(0.12);
    Voice(
        w, 0, [](double t) { return 587.3 * (1 + 0.04 * Decay(t, 0.006)); },
        [](double t) { return std::min(1.0, t / 0.001) * Decay(t, 0.035); });
    Strike(w, 0, 587.3, {{3.93, 0.28, 0.008}, {9.2, 0.06, 0.003}}, 0.0005);
    Noise(
        w, 0, 900, 1.2, [](double t) { return 0.5 * Decay(t, 0.004); }, 11);
    return Finish(w);
}

// A turn square: a rising, wavering swoop with a breath of air.
std::vector<std::int16_t> Turn() {
    Wave w = Length(0.42);
    const auto env = [](double t) {
        return std::sin(Pi * std::min(1.0, t / 0.40)) * std::min(1.0, t / 0.02);
    };
    for (double ratio : {1.0, 1.5}) {
        Voice(
            w, 0,
            [ratio](double t) {
                return ratio * 330 * std::pow(3.0, std::min(1.0, t / 0.36)) *
                       (1 + 0.02 * std::sin(2 * Pi * 11 * t));
            },
            [env, ratio](double t) { return (ratio == 1 ? 0.55 : 0.25) * env(t); });
    }
    Noise(
        w, 0, 1800, 0.8, [env](double t) { return 0.18 * env(t); }, 13);
    return Finish(w);
}

// A rest of one turn: a hiccup, then a little falling "boop".
std::vector<std::int16_t> Stop1() {
    Wave w = Length(0.38);
    Voice(
        w, 0, [](double t) { return 480 * std::pow(2.3, std::min(1.0, t / 0.05)); },
        [](double t) { return t < 0.07 ? std::min(1.0, t / 0.006) * (1 - t / 0.07) : 0.0; },
        [](double ph) { return std::sin(ph) + 0.3 * std::sin(3 * ph); });
    Noise(
        w, 0, 2200, 1.5, [](double t) { return t < 0.05 ? 0.25 * (1 - t / 0.05) : 0.0; }, 17);
    Voice(
        w, 0.15, [](double t) { return 660 * std::pow(440.0 / 660, std::min(1.0, t / 0.16)); },
        [](double t) { return 0.7 * std::min(1.0, t / 0.01) * Decay(t, 0.08); },
        [](double ph) { return std::sin(ph) + 0.15 * std::sin(2 * ph); });
    return Finish(w);
}

// A rest of two turns: a long dizzy warble that sinks, and a soft bump at the bottom.
std::vector<std::int16_t> Stop2() {
    Wave w = Length(0.58);
    Voice(
        w, 0,
        [](double t) {
            const double depth = 0.09 * std::min(1.0, t / 0.3);
            return 880 * std::pow(0.25, std::min(1.0, t / 0.5)) *
                   (1 + depth * std::sin(2 * Pi * 7 * t));
        },
        [](double t) {
            return std::min(1.0, t / 0.01) * Decay(t, 0.4) * (t < 0.5 ? 1.0 : Decay(t - 0.5, 0.03));
        },
        [](double ph) { return std::sin(ph) + 0.2 * std::sin(3 * ph) + 0.08 * std::sin(5 * ph); });
    Strike(w, 0.47, 110, {{1, 0.8, 0.05}, {2.4, 0.2, 0.02}}, 0.001);
    return Finish(w);
}

// The end of a game: a bright rising arpeggio of bells.
std::vector<std::int16_t> End() {
    Wave w = Length(0.6);
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        const double tail = i == 3 ? 0.22 : 0.12;
        Strike(w, i * 0.075, notes[i],
               {{1, 0.6, tail}, {2, 0.22, tail * 0.5}, {3, 0.08, tail * 0.3}});
    }
    return Finish(w);
}

// A button: a short round pop.
std::vector<std::int16_t> Button() {
    Wave w = Length(0.08);
    Voice(
        w, 0, [](double t) { return 700 + 600 * Decay(t, 0.008); },
        [](double t) { return std::min(1.0, t / 0.001) * Decay(t, 0.018); });
    Noise(
        w, 0, 4000, 2, [](double t) { return 0.25 * Decay(t, 0.002); }, 19);
    return Finish(w);
}

// The volume sample: one clear, gentle chime.
std::vector<std::int16_t> SoundVol() {
    Wave w = Length(0.3);
    Strike(w, 0, 880, {{1, 0.7, 0.09}, {2, 0.15, 0.05}, {3, 0.05, 0.03}}, 0.004);
    return Finish(w);
}

// A short true silence: every sample zero.
std::vector<std::int16_t> Silence() {
    return std::vector<std::int16_t>(4410, 0);
}

const SoundSpec SoundTable[] = {
    {"SoundVolSnd", SoundVol, "the volume sample, played when a new volume is chosen"},
    {"Wheel1Snd", Wheel1, "a tick of the spinning wheel, every 100 ms: kept to 45 ms"},
    {"Wheel2Snd", Wheel2, "the wheel coming to rest on its number"},
    {"Wheel3Snd", Wheel3, "a person stopping the wheel with a click"},
    {"MoveSnd", Move, "each step of a piece"},
    {"TurnSnd", Turn, "a turn square turning the piece"},
    {"Stop1Snd", Stop1, "a rest of one turn begins"},
    {"Stop2Snd", Stop2, "a rest of two turns begins"},
    {"EndSnd", End, "the end of a game"},
    {"ButtonSnd", Button, "a game starts, or a kind is chosen for a question square"},
    {"SilenceSnd", Silence, "silence, played to keep the sound output awake"},
};

} // namespace

std::span<const SoundSpec> Sounds() {
    return SoundTable;
}

} // namespace media
