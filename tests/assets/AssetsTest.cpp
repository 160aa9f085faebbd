// The catalogue's caches are program-wide: each picture accessor is exercised by one test only,
// and the sound and cursor tests start from the release at the end, which empties their caches.
#include "support/assets/Assets.h"

#include "platform/Application.h"
#include "platform/ResourcesFolder.h"

#include "common/TempFolder.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using platform::ResourcesFolder;

namespace {

struct PictureAsset {
    platform::PicturePtr (*Get)();
    const char* Name;
    int Transparent;
};

// Every picture, with the transparency mode it has when it comes from the catalogue.
const PictureAsset Pictures[] = {
    {IconPict, "IconPict", 0},
    {ZentorikPict, "ZentorikPict", 0},
    {TargetSystemPict, "TargetSystemPict", 0},
    {BackPict, "BackPict", 0},
    {CellTypePict, "CellTypePict", 0},
    {CellBlockPict, "CellBlockPict", 1},
    {WheelPict, "WheelPict", 0},
    {WheelMaskPict, "WheelMaskPict", 0},
    {WheelCenterPict, "WheelCenterPict", 0},
    {PlayerPict, "PlayerPict", 1},
    {ResultPict, "ResultPict", 0},
    {SelectPict, "SelectPict", 1},
    {SelectMaskPict, "SelectMaskPict", 0},
    {TurnPict, "TurnPict", 0},
    {TypePict, "TypePict", 0},
    {HoldPict, "HoldPict", 0},
    {HelpPict, "HelpPict", 0},
    {PanelMaskPict, "PanelMaskPict", 0},
    {StartPictN, "StartPictN", 0},
    {StartPictR, "StartPictR", 0},
    {StartMaskPict, "StartMaskPict", 0},
    {StartPictD, "StartPictD", 0},
    {GameTypePict, "GameTypePict", 0},
    {PlayerEntry0Pict, "PlayerEntry0Pict", 0},
    {PlayerEntry1Pict, "PlayerEntry1Pict", 0},
};

struct SoundAsset {
    platform::SoundPtr (*Get)();
    const char* Name;
};

const SoundAsset Sounds[] = {
    {SoundVolSnd, "SoundVolSnd"}, {Wheel1Snd, "Wheel1Snd"},   {Wheel2Snd, "Wheel2Snd"},
    {Wheel3Snd, "Wheel3Snd"},     {MoveSnd, "MoveSnd"},       {TurnSnd, "TurnSnd"},
    {Stop1Snd, "Stop1Snd"},       {Stop2Snd, "Stop2Snd"},     {EndSnd, "EndSnd"},
    {ButtonSnd, "ButtonSnd"},     {SilenceSnd, "SilenceSnd"},
};

void WritePicture(const std::filesystem::path& file, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 120, 40));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;
}

// A short, valid WAV: 16-bit mono PCM at 44.1 kHz, the header followed by the data.
void WriteSound(const std::filesystem::path& file) {
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const std::uint32_t samples = 64;
    bytes += "RIFF";
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);         // PCM
    put(1, 2);         // mono
    put(44100, 4);     // sample rate
    put(44100 * 2, 4); // bytes per second
    put(2, 2);         // block size
    put(16, 2);        // bits per sample
    bytes += "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        put(i % 2 ? 0x0400 : 0xFC00, 2);
    testutil::WriteFile(file, bytes);
}

void WriteCursor(const std::filesystem::path& file, int size, const char* hotspot) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    image.setText(QStringLiteral("hotspot"), QString::fromLatin1(hotspot));
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;
}

class AssetsTest : public ::testing::Test {
protected:
    void TearDown() override { ResourcesFolder::UseDefault(); }
};

} // namespace

TEST_F(AssetsTest, PicturesAreLookedForWhileMissingThenKeptForGood) {
    // No resources folder at all, then an empty one, then files that are not pictures.
    ResourcesFolder::SetFolder(std::nullopt);
    for (const auto& p : Pictures)
        EXPECT_FALSE(p.Get()) << p.Name << " without a folder";

    testutil::TempFolder media;
    ResourcesFolder::SetFolder(media.Path());
    for (const auto& p : Pictures)
        EXPECT_FALSE(p.Get()) << p.Name << " without its file";

    // Half of them (every other one) get files that are not pictures; the other half stay
    // missing a while longer.
    auto damaged = [](std::size_t i) { return i % 2 == 0; };
    for (std::size_t i = 0; i < std::size(Pictures); ++i)
        if (damaged(i))
            testutil::WriteFile(media / (std::string(Pictures[i].Name) + ".png"), "junk");
    for (const auto& p : Pictures)
        EXPECT_FALSE(p.Get()) << p.Name << " with a damaged file";

    // Each accessor reads the file named after it: the widths tell the files apart. A picture
    // whose file was damaged is not read again: it stays missing for the run, good file or not.
    for (std::size_t i = 0; i < std::size(Pictures); ++i)
        WritePicture(media / (std::string(Pictures[i].Name) + ".png"), 10 + int(i), 3);
    std::vector<platform::PicturePtr> loaded;
    std::vector<std::size_t> loadedIndex;
    for (std::size_t i = 0; i < std::size(Pictures); ++i) {
        const PictureAsset& p = Pictures[i];
        const platform::PicturePtr picture = p.Get();
        if (damaged(i)) {
            EXPECT_FALSE(picture) << p.Name << " was damaged at its first reading";
            continue;
        }
        ASSERT_TRUE(picture) << p.Name;
        EXPECT_EQ(picture->Width(), 10 + int(i)) << p.Name;
        EXPECT_EQ(picture->Transparent(), p.Transparent) << p.Name;
        EXPECT_EQ(p.Get(), picture) << p.Name << " is the same object at every call";
        loaded.push_back(picture);
        loadedIndex.push_back(i);
    }

    // Loaded pictures are never read again, whatever becomes of their files or the folder.
    for (const auto& p : Pictures)
        WritePicture(media / (std::string(p.Name) + ".png"), 5, 5);
    for (size_t i = 0; i < loaded.size(); ++i) {
        const PictureAsset& p = Pictures[loadedIndex[i]];
        EXPECT_EQ(p.Get(), loaded[i]) << p.Name;
        EXPECT_EQ(loaded[i]->Width(), 10 + static_cast<int>(loadedIndex[i])) << p.Name;
    }
    ResourcesFolder::SetFolder(std::nullopt);
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(Pictures[loadedIndex[i]].Get(), loaded[i]);

    // The release at the end leaves the pictures where they are.
    ReleaseAssets();
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(Pictures[loadedIndex[i]].Get(), loaded[i]);
}

TEST_F(AssetsTest, SoundIsLookedForOnceAndWhatThatFindsIsKept) {
    ReleaseAssets();
    testutil::TempFolder media;

    // First use without a resources folder, or with a damaged file: none, even once the file is
    // sound; then first use with the file there: that sound for good.
    struct Round {
        const char* what;
        bool folder;
        bool damaged;
        bool loads;
    };
    for (const Round& round :
         {Round{"no folder", false, false, false}, Round{"empty folder", true, false, false},
          Round{"damaged files", true, true, false}, Round{"sound files", true, false, true}}) {
        ReleaseAssets();
        for (const auto& s : Sounds)
            std::filesystem::remove(media / (std::string(s.Name) + ".wav"));
        for (const auto& s : Sounds) {
            if (round.damaged)
                testutil::WriteFile(media / (std::string(s.Name) + ".wav"), "RIF");
            else if (round.loads)
                WriteSound(media / (std::string(s.Name) + ".wav"));
        }
        if (round.folder)
            ResourcesFolder::SetFolder(media.Path());
        else
            ResourcesFolder::SetFolder(std::nullopt);

        std::vector<platform::SoundPtr> first;
        for (const auto& s : Sounds)
            first.push_back(s.Get());

        // Whatever happens to the files and the folder now, the answer stays.
        ResourcesFolder::SetFolder(media.Path());
        for (const auto& s : Sounds)
            WriteSound(media / (std::string(s.Name) + ".wav"));
        for (size_t i = 0; i < std::size(Sounds); ++i) {
            const SoundAsset& s = Sounds[i];
            EXPECT_EQ(first[i] != nullptr, round.loads) << s.Name << ", " << round.what;
            EXPECT_EQ(s.Get(), first[i]) << s.Name << ", " << round.what;
            if (first[i]) {
                EXPECT_EQ(first[i]->File(), media / (std::string(s.Name) + ".wav")) << s.Name;
            }
        }
    }
    ReleaseAssets();
}

TEST_F(AssetsTest, CursorsAreReadByNumberFromTheApplicationsResourceFile) {
    ReleaseAssets();
    testutil::TempFolder media;
    ResourcesFolder::SetFolder(media.Path());
    WriteCursor(media / "cursors" / "168.png", 16, "1,2");

    // No application object, no resource file to read from.
    ASSERT_EQ(platform::Application::Current(), nullptr);
    EXPECT_FALSE(ButtonCursor());

    platform::Application app;
    const platform::MouseCursorPtr button = ButtonCursor();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->HotY(), 2);
    EXPECT_EQ(button->Width(), 16);

    // 169 is missing: asked for again at every call, and found once its file is there.
    EXPECT_FALSE(NopCursor());
    EXPECT_FALSE(NopCursor());
    WriteCursor(media / "cursors" / "169.png", 24, "5,6");
    const platform::MouseCursorPtr nop = NopCursor();
    ASSERT_TRUE(nop);
    EXPECT_EQ(nop->HotX(), 5);
    EXPECT_EQ(nop->Width(), 24);

    // Once loaded, a cursor is kept.
    std::filesystem::remove_all(media / "cursors");
    EXPECT_EQ(ButtonCursor(), button);
    EXPECT_EQ(NopCursor(), nop);
    ReleaseAssets();
}

TEST_F(AssetsTest, ReleaseAtTheEndLetsGoOfSoundsAndCursorsAndKeepsPictures) {
    ReleaseAssets();
    testutil::TempFolder media;
    ResourcesFolder::SetFolder(media.Path());
    WriteSound(media / "MoveSnd.wav");
    WriteSound(media / "SilenceSnd.wav");
    WriteCursor(media / "cursors" / "168.png", 16, "0,0");
    WritePicture(media / "BackPict.png", 384, 384);
    platform::Application app;

    std::weak_ptr<platform::Sound> move = MoveSnd();
    std::weak_ptr<platform::Sound> silence = SilenceSnd();
    std::weak_ptr<platform::MouseCursor> button = ButtonCursor();
    std::weak_ptr<platform::Picture> back = BackPict();
    ASSERT_FALSE(move.expired());
    ASSERT_FALSE(silence.expired());
    ASSERT_FALSE(button.expired());
    ASSERT_FALSE(back.expired());

    ReleaseAssets();
    EXPECT_TRUE(move.expired());
    EXPECT_TRUE(silence.expired());
    EXPECT_TRUE(button.expired());
    EXPECT_FALSE(back.expired());
}

namespace {

// In a child process of its own, whose caches are fresh: the accessors of a picture, a sound and
// a cursor whose files are pipes that nothing writes to. Opening such a pipe to read waits for a
// writer for ever; an alarm ends a child that waits. The number of assets that were not none.
int LoadPipes() {
    alarm(20);
    int found = 0;
    {
        testutil::TempFolder media;
        std::filesystem::create_directories(media / "cursors");
        for (const char* file : {"BackPict.png", "MoveSnd.wav", "cursors/168.png"})
            if (mkfifo((media / file).c_str(), 0600) != 0) return 100;
        ResourcesFolder::SetFolder(media.Path());
        platform::Application app;
        found = (BackPict() != nullptr) + (MoveSnd() != nullptr) + (ButtonCursor() != nullptr);
    }
    alarm(0);
    return found;
}

} // namespace

// Media are read only from regular files: anything else in a file's place counts as missing, as
// a damaged file does, and never holds up the game.
TEST(AssetsDeathTest, APipeInPlaceOfAMediaFileIsMissing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(LoadPipes()), ::testing::ExitedWithCode(0), "");
}
