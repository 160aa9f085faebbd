// The one road of the game's sound effects to the loudspeaker.
//
// During a tick the board only queues its effects (PushQueue); the main loop plays the queue once
// per tick (PlayQueue), so every effect of one step starts together at the current volume. The
// queue holds up to 16 sounds in non-increasing priority from the head, first in first out among
// equals. When a call finds the queue empty, the sacrifice sound plays once more than
// SacrificeInterval tenths of a second have passed since the last sound.
//
// The volume is one of nine steps (index 0 loudest to 8) or off (9, or 99 after SetEnable(false)),
// saved as one letter "A" to "I", or "0" for off.
#pragma once

#include <array>
#include <string>

#include "platform/Sound.h"

class SoundPlayer {
public:
    static constexpr int QueueSize = 16;

    SoundPlayer();

    std::string VersionInfo() const;
    // Plays at SoundVolume while sound is on; does nothing at all while it is off.
    void Play(const platform::SoundPtr& sound);
    void SetEnable(bool flag);
    bool RefEnable() const;
    void Beep();
    // 0-8 the steps of the volume table; any other index turns sound off (index 9).
    void SetVolume(int index);
    int RefVolume() const;
    std::string SaveData() const;
    // The setting letter, in either case; anything else selects the loudest step.
    void RestoreData(const std::string& text);
    void Constructor();
    // Ignored for no sound, a priority below 1, or a full queue.
    void PushQueue(const platform::SoundPtr& sound, int priority);
    void PlayQueue();
    void SetSacrifice(platform::SoundPtr sound, int interval);
    void SetPriorityMode(bool flag);

    // Idle time before the sacrifice sound, in tenths of a second.
    int SacrificeInterval = 0;

protected:
    bool SoundEnable = true;
    int SoundVolume = 100;
    int SoundVolumeIndex = 0;
    std::array<platform::SoundPtr, QueueSize> SoundQueue;
    int SoundQueueBound = -1;
    platform::SoundPtr SacrificeSound;
    double LastPlayTime = 0;
    std::array<int, QueueSize> PriorityQueue{};
    bool PriorityMode = false;

private:
    void Clear(int entry);
};
