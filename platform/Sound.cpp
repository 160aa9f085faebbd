/*
 * Reads WAV files into decoded samples and sends each play or beep to the installed SoundOutput,
 * or else to a DeviceSoundOutput that hands the samples to SoundStream's device stream. Open
 * checks the file's kind and size, reads all of its bytes, parses the header, and decodes them
 * once into SoundSamples that the Sound then shares. A RecordingSoundOutput installs itself when
 * built and puts back the output it found when destroyed, so recorders that overlap must be
 * destroyed in the reverse order of their making.
 */
#include "platform/Sound.h"

#include "platform/SoundStream.h"
#include "platform/WavFile.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// Sound effects are short; a larger file is not one of ours.
constexpr std::uintmax_t MaxFileBytes = 64u * 1024 * 1024;

SoundOutput* installedOutput = nullptr;

// The samples of a WAV file, decoded once.
std::shared_ptr<const SoundSamples> Decode(const std::string& bytes, const WavInfo& info) {
    // A header that is not plain is first turned into a plain copy, which is parsed again for its
    // layout; a plain file is read in place with the info already parsed.
    const std::string plain = info.Plain ? std::string() : PlainWav(bytes, info);
    const std::string_view file = info.Plain ? std::string_view(bytes) : std::string_view(plain);
    const std::optional<WavInfo> layout = info.Plain ? info : ParseWav(plain);
    if (!layout) return nullptr;
    // Two bytes per sample, so an odd last byte of the data is left out.
    std::vector<std::int16_t> samples(layout->DataSize / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto lo = static_cast<unsigned char>(file[layout->DataOffset + 2 * i]);
        const auto hi = static_cast<unsigned char>(file[layout->DataOffset + 2 * i + 1]);
        // Little-endian: bytes 0x34 then 0x12 give 0x1234, and a high byte of 0xFF with a low byte
        // of 0 gives 0xFF00, which the cast makes -256.
        samples[i] = static_cast<std::int16_t>(lo | hi << 8);
    }
    return SoundSamples::From16Bit(samples.data(), samples.size(), layout->Channels,
                                   layout->SampleRate);
}

} // namespace

// Plays through the one stream to the sound server. The first play opens it, a silent sound
// included, so that the connection is there before the first sound that is heard.
class DeviceSoundOutput : public SoundOutput {
public:
    void Play(const Sound& sound, int volume) override {
        SoundStream& stream = SoundStream::Device();
        if (!sound.samples_ || sound.samples_->Silent || volume <= 0) return;
        // The volume maps to a linear gain: 50 gives 0.5.
        stream.Play(sound.samples_, static_cast<float>(volume) / 100.0f);
    }

    void Beep() override {
        // Beeps only when the application is a QApplication, not a bare QCoreApplication or none.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    }
};

namespace {

SoundOutput& CurrentOutput() {
    if (installedOutput) return *installedOutput;
    static DeviceSoundOutput device;
    return device;
}

} // namespace

Sound::Sound(std::filesystem::path file, std::shared_ptr<const SoundSamples> samples)
    : file_(std::move(file)), samples_(std::move(samples)) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::Open(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overloads make a missing or unreadable file return nullptr instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MaxFileBytes) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<WavInfo> info = ParseWav(bytes);
    if (!info) return nullptr;
    std::shared_ptr<const SoundSamples> samples = Decode(bytes, *info);
    if (!samples) return nullptr;
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Sound>(new Sound(file, std::move(samples)));
}

void Sound::SetVolume(int volume) {
    // 150 becomes 100 and -5 becomes 0.
    volume_ = std::clamp(volume, 0, 100);
}

void Sound::Play() {
    CurrentOutput().Play(*this, volume_);
}

void Sound::Beep() {
    CurrentOutput().Beep();
}

void Sound::SetOutput(SoundOutput* output) {
    installedOutput = output;
}

SoundOutput* Sound::Output() {
    return installedOutput;
}

// The output in place is kept before this one replaces it, so that the destructor can restore it.
RecordingSoundOutput::RecordingSoundOutput() : previous_(Sound::Output()) {
    Sound::SetOutput(this);
}

RecordingSoundOutput::~RecordingSoundOutput() {
    Sound::SetOutput(previous_);
}

void RecordingSoundOutput::Play(const Sound& sound, int volume) {
    // Source only points at the sound; it is valid only while that Sound lives.
    played_.push_back(PlayedSound{&sound, sound.File(), volume});
}

void RecordingSoundOutput::Clear() {
    played_.clear();
    beeps_ = 0;
}

} // namespace platform
