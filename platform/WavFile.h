// Reading WAV files for the sound layer.
//
// The sound layer decodes the plain layout: a 16-byte "fmt " chunk of 16-bit PCM followed at once
// by the "data" chunk. Other WAV files (8, 24 or 32-bit PCM, float samples, extensible headers,
// extra chunks such as LIST before the data) are rewritten into that layout first. Anything else
// is not a sound.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WavInfo {
    static constexpr int PcmFormat = 1;
    static constexpr int FloatFormat = 3;

    int Format = 0; // PcmFormat or FloatFormat
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    std::size_t DataOffset = 0; // of the samples, in the file's bytes
    std::size_t DataSize = 0;   // whole frames only; a truncated data chunk is cut to what is there
    bool Plain = false;         // the file already has the plain layout

    int FrameBytes() const { return Channels * (BitsPerSample / 8); }
};

// The layout of a WAV file's bytes, or nothing when they are not a WAV file the sound layer can
// play (mono or stereo, PCM of 8, 16, 24 or 32 bits, or float of 32 or 64 bits).
std::optional<WavInfo> ParseWav(std::string_view bytes);

// The same sound in the plain layout: 16-bit PCM, same channels and rate. Float samples are
// clipped to -1..1.
std::string PlainWav(std::string_view bytes, const WavInfo& info);

} // namespace platform
