// A sound effect read from a WAV file, played at a volume from 0 to 100.
// Play starts the sound and returns at once; a sound that cannot be heard (no audio device) is
// silent, never an error.
#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class Sound {
public:
    // The sound in the file, or nullptr when the file is missing or unreadable.
    static std::shared_ptr<Sound> Open(const std::filesystem::path& file);

    virtual ~Sound();

    int Volume() const { return volume_; }
    void SetVolume(int volume);
    void Play();

    const std::filesystem::path& File() const { return file_; }

private:
    explicit Sound(std::filesystem::path file);

    std::filesystem::path file_;
    int volume_ = 100;
};

using SoundPtr = std::shared_ptr<Sound>;

} // namespace platform
