#include "support/SoundPlayer.h"

#include "platform/Clock.h"

#include <cstdint>

namespace {

// The volume of each step; the letters "A" to "I" name the same steps.
constexpr std::array<int, 9> StepVolumes = {100, 70, 50, 35, 25, 17, 12, 8, 6};
constexpr int OffIndex = 9;
constexpr int DisabledIndex = 99;

// PriorityMode: from entry 1 on, a priority above KeepMost plays at once, one below KeepLeast is
// dropped, and those between wait for a later call.
constexpr int KeepMost = 6;
constexpr int KeepLeast = 4;

char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

SoundPlayer::SoundPlayer() {
    Constructor();
}

std::string SoundPlayer::VersionInfo() const {
    return "2012-05-19,1";
}

void SoundPlayer::Play(const platform::SoundPtr& sound) {
    // Nothing to play is not worth a crash, and is no sound to date LastPlayTime by.
    if (!SoundEnable || !sound) return;
    sound->SetVolume(SoundVolume);
    sound->Play();
    LastPlayTime = platform::Clock::Microseconds();
}

void SoundPlayer::SetEnable(bool flag) {
    SoundEnable = flag;
    SoundVolume = flag ? 100 : 0;
    SoundVolumeIndex = flag ? 0 : DisabledIndex;
}

bool SoundPlayer::RefEnable() const {
    return SoundEnable;
}

void SoundPlayer::Beep() {
    if (SoundEnable) platform::Sound::Beep();
}

void SoundPlayer::SetVolume(int index) {
    if (index >= 0 && index < static_cast<int>(StepVolumes.size())) {
        SoundVolume = StepVolumes[static_cast<std::size_t>(index)];
        SoundEnable = true;
        SoundVolumeIndex = index;
    } else {
        SoundVolume = 0;
        SoundEnable = false;
        SoundVolumeIndex = OffIndex;
    }
}

int SoundPlayer::RefVolume() const {
    return SoundVolumeIndex;
}

std::string SoundPlayer::SaveData() const {
    if (SoundVolumeIndex >= 0 && SoundVolumeIndex < static_cast<int>(StepVolumes.size())) {
        return std::string(1, static_cast<char>('A' + SoundVolumeIndex));
    }
    return "0";
}

void SoundPlayer::RestoreData(const std::string& text) {
    int index = 0;
    if (text.size() == 1) {
        const char c = ToUpperAscii(text[0]);
        if (c >= 'A' && c <= 'I') {
            index = c - 'A';
        } else if (c == '0') {
            index = OffIndex;
        }
    }
    SetVolume(index);
}

void SoundPlayer::Constructor() {
    SoundEnable = true;
    SoundVolume = 100;
    SoundVolumeIndex = 0;
    PriorityMode = false;
    SoundQueueBound = -1;
    // An empty queue holds no sounds, so none is kept alive by a stale entry.
    for (int i = 0; i < QueueSize; ++i)
        Clear(i);
}

void SoundPlayer::PushQueue(const platform::SoundPtr& sound, int priority) {
    if (!sound || priority <= 0 || SoundQueueBound >= QueueSize - 1) return;
    int i = SoundQueueBound;
    // Make room behind every waiting sound of equal or higher priority.
    while (i >= 0 && PriorityQueue[i] < priority) {
        SoundQueue[i + 1] = std::move(SoundQueue[i]);
        PriorityQueue[i + 1] = PriorityQueue[i];
        --i;
    }
    SoundQueue[i + 1] = sound;
    PriorityQueue[i + 1] = priority;
    ++SoundQueueBound;
}

void SoundPlayer::PlayQueue() {
    if (SoundQueueBound >= 0) {
        Play(SoundQueue[0]);
        Clear(0);
        if (SoundQueueBound == 0) {
            SoundQueueBound = -1;
            return;
        }
        int kept = 0;
        for (int i = 1; i <= SoundQueueBound; ++i) {
            const int priority = PriorityQueue[i];
            if (!PriorityMode || priority > KeepMost) {
                Play(SoundQueue[i]);
            } else if (priority >= KeepLeast) {
                SoundQueue[kept] = std::move(SoundQueue[i]);
                PriorityQueue[kept] = priority;
                ++kept;
            }
            Clear(i);
        }
        SoundQueueBound = kept - 1;
        return;
    }
    if (!SacrificeSound) return;
    // In 64 bits: in 32, an interval above 21,474 tenths would wrap round and play at every call.
    const std::int64_t idle = std::int64_t{SacrificeInterval} * 100'000;
    if (platform::Clock::Microseconds() - LastPlayTime > static_cast<double>(idle)) {
        Play(SacrificeSound);
    }
}

void SoundPlayer::SetSacrifice(platform::SoundPtr sound, int interval) {
    SacrificeSound = std::move(sound);
    SacrificeInterval = interval;
}

void SoundPlayer::SetPriorityMode(bool flag) {
    PriorityMode = flag;
}

void SoundPlayer::Clear(int entry) {
    SoundQueue[entry].reset();
    PriorityQueue[entry] = 0;
}
