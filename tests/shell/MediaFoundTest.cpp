// The game's own media, as the build renders them, are what the catalogue asks for: every
// accessor finds its file under the name it looks for.
#include "shell/Appl.h"

#include "platform/ResourcesFolder.h"
#include "support/assets/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(MediaFound, EveryAccessorFindsTheBuildsRenderedAsset) {
    // The resources folder is pointed at the build's rendered media before the application object
    // is made, so everything the test loads comes from that folder.
    const std::filesystem::path media(NUPORAN_BUILD_RESOURCES);
    platform::ResourcesFolder::SetFolder(media);
    Appl app;

    // Each accessor is paired with its own name, so a failed check reports which accessor found no
    // file.
    struct Picture {
        platform::PicturePtr (*Get)();
        const char* Name;
    };
    // EXPECT_TRUE rather than ASSERT_TRUE keeps the loop going past a missing picture, so one run
    // reports every missing file at once.
    for (const Picture& p : {
             Picture{IconPict, "IconPict"},
             Picture{ZentorikPict, "ZentorikPict"},
             Picture{TargetSystemPict, "TargetSystemPict"},
             Picture{BackPict, "BackPict"},
             Picture{CellTypePict, "CellTypePict"},
             Picture{CellBlockPict, "CellBlockPict"},
             Picture{WheelPict, "WheelPict"},
             Picture{WheelMaskPict, "WheelMaskPict"},
             Picture{WheelCenterPict, "WheelCenterPict"},
             Picture{PlayerPict, "PlayerPict"},
             Picture{ResultPict, "ResultPict"},
             Picture{SelectPict, "SelectPict"},
             Picture{SelectMaskPict, "SelectMaskPict"},
             Picture{TurnPict, "TurnPict"},
             Picture{TypePict, "TypePict"},
             Picture{HoldPict, "HoldPict"},
             Picture{HelpPict, "HelpPict"},
             Picture{PanelMaskPict, "PanelMaskPict"},
             Picture{StartPictN, "StartPictN"},
             Picture{StartPictR, "StartPictR"},
             Picture{StartMaskPict, "StartMaskPict"},
             Picture{StartPictD, "StartPictD"},
             Picture{GameTypePict, "GameTypePict"},
             Picture{PlayerEntry0Pict, "PlayerEntry0Pict"},
             Picture{PlayerEntry1Pict, "PlayerEntry1Pict"},
         }) {
        // A null result fails the check, with the accessor's name streamed into the failure
        // message.
        EXPECT_TRUE(p.Get()) << p.Name;
    }

    // Sounds get the same pairing of accessor and name as pictures.
    struct Sound {
        platform::SoundPtr (*Get)();
        const char* Name;
    };
    for (const Sound& s : {
             Sound{SoundVolSnd, "SoundVolSnd"},
             Sound{Wheel1Snd, "Wheel1Snd"},
             Sound{Wheel2Snd, "Wheel2Snd"},
             Sound{Wheel3Snd, "Wheel3Snd"},
             Sound{MoveSnd, "MoveSnd"},
             Sound{TurnSnd, "TurnSnd"},
             Sound{Stop1Snd, "Stop1Snd"},
             Sound{Stop2Snd, "Stop2Snd"},
             Sound{EndSnd, "EndSnd"},
             Sound{ButtonSnd, "ButtonSnd"},
             Sound{SilenceSnd, "SilenceSnd"},
         }) {
        EXPECT_TRUE(s.Get()) << s.Name;
    }

    // The two cursors are checked directly, without a table.
    EXPECT_TRUE(ButtonCursor());
    EXPECT_TRUE(NopCursor());

    // Assets are released first, then the default folder is restored, so later tests do not read
    // from the build's media folder.
    ReleaseAssets();
    platform::ResourcesFolder::UseDefault();
}
