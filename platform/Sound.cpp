#include "platform/Sound.h"

#include <algorithm>
#include <fstream>

namespace platform {

Sound::Sound(std::filesystem::path file) : file_(std::move(file)) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::Open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[4] = {};
    if (!in.read(riff, 4) || std::string_view(riff, 4) != "RIFF") return nullptr;
    return std::shared_ptr<Sound>(new Sound(file));
}

void Sound::SetVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

// Playback comes with the sound output; until then a sound is silent.
void Sound::Play() {}

} // namespace platform
