#include "support/assets/Assets.h"

#include "platform/Application.h"
#include "platform/FolderItem.h"
#include "platform/ResourcesFolder.h"

#include <string>

namespace {

struct PictureCache {
    bool firstCallDone = false;
    platform::PicturePtr pic;
    // Its file was there but did not load: it stays missing for the rest of the run.
    bool failed = false;
};

struct SoundCache {
    bool loaded = false;
    platform::SoundPtr permaSound;
};

struct CursorCache {
    platform::MouseCursorPtr _permacursor;
};

// Pictures are looked for while they are missing: a file that appears later is still found. A
// file that is there but does not load (damaged, a folder, a pipe) is not read again: pictures
// are asked for at every drawing, and reading a damaged file each time would cost the game a
// core.
platform::PicturePtr LoadPicture(PictureCache& cache, const char* name, bool whiteIsClear) {
    if (!cache.firstCallDone) {
        cache.firstCallDone = true;
        cache.pic = nullptr;
    }
    if (!cache.pic && !cache.failed) {
        if (const auto folder = platform::ResourcesFolder::Locate()) {
            const std::filesystem::path file = *folder / (std::string(name) + ".png");
            cache.pic = platform::Picture::Open(file);
            if (cache.pic && whiteIsClear) cache.pic->SetTransparent(1);
            if (!cache.pic) cache.failed = platform::FolderItem::At(file)->Exists();
        }
    }
    return cache.pic;
}

// A sound is looked for at its first use only; what that finds, none included, is kept.
platform::SoundPtr LoadSound(SoundCache& cache, const char* name) {
    if (!cache.loaded) {
        cache.loaded = true;
        if (const auto folder = platform::ResourcesFolder::Locate()) {
            cache.permaSound = platform::Sound::Open(*folder / (std::string(name) + ".wav"));
        }
    }
    return cache.permaSound;
}

// Cursors come from the application's resource file and, like pictures, are asked for again
// while they are missing. Without an application object there is no resource file to ask.
platform::MouseCursorPtr LoadCursor(CursorCache& cache, int number) {
    if (!cache._permacursor) {
        if (const platform::Application* app = platform::Application::Current()) {
            cache._permacursor = app->GetResourceFile().GetCursor(number);
        }
    }
    return cache._permacursor;
}

void Release(SoundCache& cache) {
    cache = SoundCache{};
}
void Release(CursorCache& cache) {
    cache = CursorCache{};
}

} // namespace

// Each accessor with its own cache, named after it.
#define NUPORAN_PICTURE(name, whiteIsClear)                                                        \
    static PictureCache name##Cache;                                                               \
    platform::PicturePtr name() {                                                                  \
        return LoadPicture(name##Cache, #name, whiteIsClear);                                      \
    }

#define NUPORAN_SOUND(name)                                                                        \
    static SoundCache name##Cache;                                                                 \
    platform::SoundPtr name() {                                                                    \
        return LoadSound(name##Cache, #name);                                                      \
    }

#define NUPORAN_CURSOR(name, number)                                                               \
    static CursorCache name##Cache;                                                                \
    platform::MouseCursorPtr name() {                                                              \
        return LoadCursor(name##Cache, number);                                                    \
    }

// The catalogue in the order the game declares its assets; the releases follow that order.
NUPORAN_SOUND(SoundVolSnd)
NUPORAN_PICTURE(IconPict, false)
NUPORAN_PICTURE(ZentorikPict, false)
NUPORAN_PICTURE(TargetSystemPict, false)
NUPORAN_PICTURE(BackPict, false)
NUPORAN_PICTURE(CellTypePict, false)
NUPORAN_PICTURE(CellBlockPict, true)
NUPORAN_PICTURE(WheelPict, false)
NUPORAN_PICTURE(WheelMaskPict, false)
NUPORAN_PICTURE(WheelCenterPict, false)
NUPORAN_PICTURE(PlayerPict, true)
NUPORAN_SOUND(Wheel1Snd)
NUPORAN_SOUND(Wheel2Snd)
NUPORAN_SOUND(Wheel3Snd)
NUPORAN_SOUND(MoveSnd)
NUPORAN_SOUND(TurnSnd)
NUPORAN_SOUND(Stop1Snd)
NUPORAN_SOUND(Stop2Snd)
NUPORAN_PICTURE(ResultPict, false)
NUPORAN_PICTURE(SelectPict, true)
NUPORAN_PICTURE(SelectMaskPict, false)
NUPORAN_PICTURE(TurnPict, false)
NUPORAN_PICTURE(TypePict, false)
NUPORAN_PICTURE(HoldPict, false)
NUPORAN_PICTURE(HelpPict, false)
NUPORAN_PICTURE(PanelMaskPict, false)
NUPORAN_SOUND(EndSnd)
NUPORAN_PICTURE(StartPictN, false)
NUPORAN_PICTURE(StartPictR, false)
NUPORAN_PICTURE(StartMaskPict, false)
NUPORAN_PICTURE(StartPictD, false)
NUPORAN_PICTURE(GameTypePict, false)
NUPORAN_PICTURE(PlayerEntry0Pict, false)
NUPORAN_PICTURE(PlayerEntry1Pict, false)
NUPORAN_SOUND(ButtonSnd)
NUPORAN_SOUND(SilenceSnd)
NUPORAN_CURSOR(ButtonCursor, 168)
NUPORAN_CURSOR(NopCursor, 169)

#undef NUPORAN_PICTURE
#undef NUPORAN_SOUND
#undef NUPORAN_CURSOR

void ReleaseAssets() {
    for (SoundCache* sound : {&SoundVolSndCache, &Wheel1SndCache, &Wheel2SndCache, &Wheel3SndCache,
                              &MoveSndCache, &TurnSndCache, &Stop1SndCache, &Stop2SndCache,
                              &EndSndCache, &ButtonSndCache, &SilenceSndCache}) {
        Release(*sound);
    }
    Release(ButtonCursorCache);
    Release(NopCursorCache);
}
