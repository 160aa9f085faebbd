// Writing a sound as a WAV file the way the game reads it: a RIFF header, the 16-byte 'fmt '
// chunk (PCM, mono, 44.1 kHz, 16 bits) and the 'data' chunk, with nothing in between.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace media {

// The complete file's bytes, little-endian whatever the machine.
std::string WavBytes(const std::vector<std::int16_t>& samples);
bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples);

} // namespace media
