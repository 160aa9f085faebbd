// Builds WAV files byte by byte, in the plain layout or in any of the others, for the tests of
// the sound layer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace testwav {

inline void Put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void Put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}

inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string b = id;
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b += body;
    if (body.size() % 2) b.push_back('\0');
    return b;
}

struct Format {
    int tag = 1; // 1 PCM, 3 float, 0xFFFE extensible
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int subTag = 1;      // the real format of an extensible header
    int blockAlign = -1; // -1: the right one
};

inline std::string FmtBody(const Format& f) {
    std::string b;
    const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
    Put16(b, static_cast<std::uint16_t>(f.tag));
    Put16(b, static_cast<std::uint16_t>(f.channels));
    Put32(b, static_cast<std::uint32_t>(f.rate));
    Put32(b, static_cast<std::uint32_t>(f.rate * align));
    Put16(b, static_cast<std::uint16_t>(align));
    Put16(b, static_cast<std::uint16_t>(f.bits));
    if (f.tag == 0xFFFE) {
        Put16(b, 22);
        Put16(b, static_cast<std::uint16_t>(f.bits));
        Put32(b, 0);
        Put16(b, static_cast<std::uint16_t>(f.subTag));
        b += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return b;
}

// RIFF header (with a size field that matches) around the chunks.
inline std::string Riff(const std::string& chunks) {
    std::string b = "RIFF";
    Put32(b, static_cast<std::uint32_t>(4 + chunks.size()));
    return b + "WAVE" + chunks;
}

inline std::string Wav(const Format& f, const std::string& samples) {
    return Riff(Chunk("fmt ", FmtBody(f)) + Chunk("data", samples));
}

inline std::string Samples16(std::initializer_list<int> values) {
    std::string b;
    for (int v : values)
        Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    return b;
}

inline std::string SamplesFloat(std::initializer_list<float> values) {
    std::string b;
    for (float v : values) {
        char raw[4];
        std::memcpy(raw, &v, 4);
        b.append(raw, 4);
    }
    return b;
}

} // namespace testwav
