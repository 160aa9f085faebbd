// A sound effect read from a WAV file, played at a volume from 0 to 100.
//
// The file is decoded once, when it is opened. Play starts the sound and returns at once, never
// waiting on the sound server; a sound that cannot be heard (no sound server) is silent, never an
// error. Each sound has a few voices: playing it again while it still sounds starts another
// voice, and once all of them sound, the one started earliest starts over.
//
// Where played sounds go is replaceable: the sound server by default, through the one stream of
// SoundStream, or any SoundOutput that a program installs (a RecordingSoundOutput in the tests,
// which hears nothing and keeps a list).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Sound;
struct SoundSamples;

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

    // Installs where sounds go from now on; nullptr restores the sound server. The output is not
    // owned and must stay while it is installed.
    static void SetOutput(SoundOutput* output);
    static SoundOutput* Output();

private:
    friend class DeviceSoundOutput;

    Sound(std::filesystem::path file, std::shared_ptr<const SoundSamples> samples);

    std::filesystem::path file_;
    int volume_ = 100;
    // The decoded sound; shared with the voices that still play it.
    std::shared_ptr<const SoundSamples> samples_;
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
