// A sound effect read from a WAV file, played at a volume from 0 to 100.
//
// Play starts the sound and returns at once; a sound that cannot be heard (no audio device) is
// silent, never an error. Each sound has a few voices: playing it again while it still sounds
// starts another voice, and once all of them sound, the one started earliest starts over.
//
// Where played sounds go is replaceable: the audio device by default, or any SoundOutput that a
// program installs (a RecordingSoundOutput in the tests, which hears nothing and keeps a list).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Sound;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Play(const Sound& sound, int volume) = 0;
    virtual void Beep() = 0;
};

class Sound {
public:
    // The sound in the file, or nullptr when the file is missing or unreadable, or is not a WAV
    // file of a kind that can be played.
    static std::shared_ptr<Sound> Open(const std::filesystem::path& file);

    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    int Volume() const { return volume_; }
    // Values outside 0-100 are brought into it.
    void SetVolume(int volume);
    // Starts the sound at its volume through the current output.
    void Play();

    const std::filesystem::path& File() const { return file_; }

    // The system's short alert sound, through the current output.
    static void Beep();

    // Installs where sounds go from now on; nullptr restores the audio device. The output is not
    // owned and must stay while it is installed.
    static void SetOutput(SoundOutput* output);
    static SoundOutput* Output();

private:
    friend class DeviceSoundOutput;
    struct Voices;

    explicit Sound(std::filesystem::path file);

    std::filesystem::path file_;
    int volume_ = 100;
    // The sound in the plain WAV layout, for a file that is not in it, until it is first played.
    std::string plainBytes_;
    // What the audio device made for this sound; made on first play.
    mutable std::unique_ptr<Voices> voices_;
};

using SoundPtr = std::shared_ptr<Sound>;

// One sound started through a RecordingSoundOutput.
struct PlayedSound {
    const Sound* Source;
    std::filesystem::path File;
    int Volume;
};

// An output that hears nothing and records what was played, at what volume, and how many beeps.
// While it lives it is the installed output; when it goes, the output before it comes back.
class RecordingSoundOutput : public SoundOutput {
public:
    RecordingSoundOutput();
    ~RecordingSoundOutput() override;
    RecordingSoundOutput(const RecordingSoundOutput&) = delete;
    RecordingSoundOutput& operator=(const RecordingSoundOutput&) = delete;

    void Play(const Sound& sound, int volume) override;
    void Beep() override { ++beeps_; }

    const std::vector<PlayedSound>& Played() const { return played_; }
    int Beeps() const { return beeps_; }
    void Clear();

private:
    SoundOutput* previous_;
    std::vector<PlayedSound> played_;
    int beeps_ = 0;
};

} // namespace platform
