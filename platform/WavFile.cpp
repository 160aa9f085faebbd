/*
 * Checks a RIFF WAVE buffer and rewrites a sound as plain 16-bit PCM. ParseWav walks the chunks
 * from byte 12, keeps the fields of the last "fmt " chunk it meets, and stops at the first "data"
 * chunk, where it checks format, channels, rate and block alignment. PlainWav takes the WavInfo
 * that ParseWav gave for the same bytes, writes a 44-byte header, and turns each sample into 16
 * bits through Sample16.
 */
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Little-endian; callers check first that the four bytes from at lie inside b.
std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

constexpr std::uint16_t ExtensibleFormat = 0xFFFE;
// Keeps the rate inside int and keeps rate × channels × 2 inside the 32-bit byte-rate field.
constexpr std::uint32_t MaxSampleRate = 1'000'000;

bool Supported(int format, int bits) {
    if (format == WavInfo::PcmFormat) return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (format == WavInfo::FloatFormat) return bits == 32 || bits == 64;
    return false;
}

// One sample as 16-bit PCM.
std::int16_t Sample16(const char* p, const WavInfo& info) {
    const auto byte = [p](int i) { return static_cast<unsigned char>(p[i]); };
    if (info.Format == WavInfo::FloatFormat) {
        // memcpy reads the sample even when it sits at an odd offset in the file's bytes.
        double v;
        if (info.BitsPerSample == 32) {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
        } else {
            std::memcpy(&v, p, 8);
        }
        if (std::isnan(v)) return 0;
        v = std::clamp(v, -1.0, 1.0);
        // Scaled unevenly so both ends fit: -1.0 gives -32768 and 1.0 gives 32767; 0.5 gives
        // lround(16383.5) = 16384.
        return static_cast<std::int16_t>(std::lround(v < 0 ? v * 32768.0 : v * 32767.0));
    }
    switch (info.BitsPerSample) {
    case 8: // unsigned, centred on 128
        // 0 gives -32768, 128 gives 0 and 255 gives 32512.
        return static_cast<std::int16_t>((byte(0) - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(byte(0) | byte(1) << 8);
    case 24:
        // Wider samples keep only their two high bytes: the low byte of 24 bits and the low two of
        // 32 bits are dropped.
        return static_cast<std::int16_t>(byte(1) | byte(2) << 8);
    default:
        return static_cast<std::int16_t>(byte(2) | byte(3) << 8);
    }
}

} // namespace

std::optional<WavInfo> ParseWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    int blockAlign = 0;
    std::size_t at = 12;
    int chunkIndex = 0;
    // A chunk header takes 8 bytes; a tail shorter than that ends the walk without a data chunk.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Le32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (id == "fmt ") {
            // A fmt chunk that runs past the end of the bytes is rejected, so all of its fields
            // can be read.
            if (size < 16 || size > available) return std::nullopt;
            int format = Le16(bytes, body);
            info.Channels = Le16(bytes, body + 2);
            const std::uint32_t rate = Le32(bytes, body + 4);
            if (rate > MaxSampleRate) return std::nullopt;
            info.SampleRate = static_cast<int>(rate);
            blockAlign = Le16(bytes, body + 12);
            info.BitsPerSample = Le16(bytes, body + 14);
            if (format == ExtensibleFormat) {
                // The real format is the first two bytes of the sub-format GUID.
                if (size < 40) return std::nullopt;
                // The sub-format comes after cbSize, valid bits and channel mask, at offset 24.
                format = Le16(bytes, body + 24);
            }
            info.Format = format;
            haveFormat = true;
            // Tested on the raw tag, so an extensible header is never plain, even when its
            // sub-format is PCM.
            info.Plain =
                size == 16 && Le16(bytes, body) == WavInfo::PcmFormat && info.BitsPerSample == 16;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            if (!Supported(info.Format, info.BitsPerSample)) return std::nullopt;
            if (info.Channels < 1 || info.Channels > 2 || info.SampleRate < 1) return std::nullopt;
            // For example stereo 24-bit needs a blockAlign of 2 × 3 = 6.
            if (blockAlign != info.FrameBytes()) return std::nullopt;
            info.DataOffset = body;
            const std::size_t inFile = std::min(size, available);
            // A chunk that says 1000 bytes but has only 998 in the file, with 4-byte frames, gives
            // 996.
            info.DataSize = inFile - inFile % info.FrameBytes();
            // Plain only right behind a plain fmt chunk that came first.
            info.Plain = info.Plain && chunkIndex == 1 && info.DataSize == size;
            return info;
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
        ++chunkIndex;
    }
    return std::nullopt;
}

std::string PlainWav(std::string_view bytes, const WavInfo& info) {
    const std::size_t frames = info.FrameBytes() > 0 ? info.DataSize / info.FrameBytes() : 0;
    const std::size_t samples = frames * static_cast<std::size_t>(info.Channels);
    // For example 1000 stereo frames give 2000 samples and 4000 bytes; the RIFF size is then 36 +
    // 4000.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples * 2);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, WavInfo::PcmFormat);
    Put16(out, static_cast<std::uint16_t>(info.Channels));
    Put32(out, static_cast<std::uint32_t>(info.SampleRate));
    Put32(out, static_cast<std::uint32_t>(info.SampleRate) * info.Channels * 2);
    Put16(out, static_cast<std::uint16_t>(info.Channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataSize);
    // Channels are interleaved, so stepping one sample at a time walks through every frame in
    // order.
    const int step = info.BitsPerSample / 8;
    const char* p = bytes.data() + info.DataOffset;
    for (std::size_t i = 0; i < samples; ++i, p += step) {
        Put16(out, static_cast<std::uint16_t>(Sample16(p, info)));
    }
    return out;
}

} // namespace platform
