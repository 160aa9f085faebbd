/*
 * Builds a complete WAV file image in memory: a RIFF header, the format chunk for mono 16-bit 44.1
 * kHz PCM, then the samples, each number stored little-endian through Put16 and Put32. WriteWav
 * writes WavBytes' result to a file and reports the stream's state.
 */
#include "media/Wav.h"

#include <fstream>

namespace media {

namespace {

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::string WavBytes(const std::vector<std::int16_t>& samples) {
    constexpr std::uint32_t rate = 44100, channels = 1, bits = 16;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    // Counts the bytes after this field: 4 for "WAVE", 24 for the fmt chunk and 8 for the data
    // header, so 36 plus dataSize.
    Put32(out, 36 + dataSize);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Byte rate: 44100 * 1 * 16 / 8 = 88200.
    Put32(out, rate * channels * bits / 8);
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    out += "data";
    Put32(out, dataSize);
    for (std::int16_t s : samples)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
    const std::string bytes = WavBytes(samples);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False when opening or writing the file failed.
    return static_cast<bool>(out);
}

} // namespace media
