#include "platform/Sound.h"

#include "platform/WavFile.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

// Sound effects are short; a larger file is not one of ours.
constexpr std::uintmax_t MaxFileBytes = 64u * 1024 * 1024;
constexpr std::size_t MaxVoices = 4;

SoundOutput* installedOutput = nullptr;

// Where sounds that had to be rewritten into the plain layout are kept for the effects to read;
// removed when the program ends.
QTemporaryDir* RewrittenFolder() {
    static std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    return folder->isValid() ? folder.get() : nullptr;
}

} // namespace

struct Sound::Voices {
    QUrl source; // empty when the sound cannot be handed to the device
    std::vector<QPointer<QSoundEffect>> effects;
    std::size_t next = 0; // the voice to start over when every voice sounds
};

// Plays through Qt's sound effects on the default audio device. With no device there is nothing
// to do: no effect is made, so Qt has nothing to complain about either.
class DeviceSoundOutput : public SoundOutput {
public:
    void Play(const Sound& sound, int volume) override {
        if (!QCoreApplication::instance()) return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        Sound::Voices& voices = VoicesOf(sound);
        if (voices.source.isEmpty()) return;
        QSoundEffect* effect = FreeVoice(voices);
        if (effect->audioDevice() != device) effect->setAudioDevice(device);
        effect->setVolume(static_cast<float>(volume) / 100.0f);
        effect->play();
    }

    void Beep() override {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    }

private:
    static Sound::Voices& VoicesOf(const Sound& sound) {
        if (sound.voices_) return *sound.voices_;
        sound.voices_ = std::make_unique<Sound::Voices>();
        Sound::Voices& voices = *sound.voices_;
        if (sound.plainBytes_.empty()) {
            voices.source = QUrl::fromLocalFile(QFile::decodeName(sound.file_.c_str()));
        } else if (QTemporaryDir* folder = RewrittenFolder()) {
            static int serial = 0;
            const QString name = folder->filePath(QStringLiteral("sound-%1.wav").arg(++serial));
            std::ofstream out(name.toStdString(), std::ios::binary | std::ios::trunc);
            out.write(sound.plainBytes_.data(),
                      static_cast<std::streamsize>(sound.plainBytes_.size()));
            if (out.flush()) voices.source = QUrl::fromLocalFile(name);
        }
        return voices;
    }

    static QSoundEffect* FreeVoice(Sound::Voices& voices) {
        // Effects go with the application; forget those already gone.
        std::erase_if(voices.effects, [](const QPointer<QSoundEffect>& e) { return e.isNull(); });
        for (const auto& effect : voices.effects) {
            if (!effect->isPlaying()) return effect.data();
        }
        if (voices.effects.size() < MaxVoices) {
            auto* effect = new QSoundEffect(QCoreApplication::instance());
            effect->setSource(voices.source);
            voices.effects.emplace_back(effect);
            return effect;
        }
        QSoundEffect* effect = voices.effects[voices.next++ % voices.effects.size()].data();
        effect->stop();
        return effect;
    }
};

namespace {

SoundOutput& CurrentOutput() {
    if (installedOutput) return *installedOutput;
    static DeviceSoundOutput* device = new DeviceSoundOutput;
    return *device;
}

} // namespace

Sound::Sound(std::filesystem::path file) : file_(std::move(file)) {}

Sound::~Sound() {
    if (!voices_) return;
    for (const auto& effect : voices_->effects)
        delete effect.data();
}

std::shared_ptr<Sound> Sound::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MaxFileBytes) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<WavInfo> info = ParseWav(bytes);
    if (!info) return nullptr;
    std::shared_ptr<Sound> sound(new Sound(file));
    if (!info->Plain) sound->plainBytes_ = PlainWav(bytes, *info);
    return sound;
}

void Sound::SetVolume(int volume) {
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

RecordingSoundOutput::RecordingSoundOutput() : previous_(Sound::Output()) {
    Sound::SetOutput(this);
}

RecordingSoundOutput::~RecordingSoundOutput() {
    Sound::SetOutput(previous_);
}

void RecordingSoundOutput::Play(const Sound& sound, int volume) {
    played_.push_back(PlayedSound{&sound, sound.File(), volume});
}

void RecordingSoundOutput::Clear() {
    played_.clear();
    beeps_ = 0;
}

} // namespace platform
