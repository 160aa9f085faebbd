/*
 * Checks that Sound::Open accepts only readable WAV files that have a data chunk, that volume is
 * clamped to 0..100, and that Play and Beep go to the most recently constructed live
 * RecordingSoundOutput. Recording outputs nest, and destroying one restores the one before it.
 * With none alive, Output() is null and sounds go to the audio device. Test files are written into
 * a TempFolder with the WavBuilder helpers.
 */
#include "platform/Sound.h"

#include "WavBuilder.h"
#include "common/TempFolder.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using platform::RecordingSoundOutput;
using platform::Sound;
using namespace testwav;

namespace {

TEST(Sound, OpensPlayableWavFilesAndNothingElse) {
    testutil::TempFolder folder;
    Format pcm8;
    pcm8.bits = 8;
    // The accepted files include 8-bit samples and a LIST chunk between fmt and data, so unknown
    // chunks must be skipped rather than rejected.
    const std::pair<std::string, std::string> good[] = {
        {"plain.wav", Wav(Format{}, Samples16({1, 2, 3}))},
        {"eight-bit.wav", Wav(pcm8, "abc")},
        {"list.wav", Riff(Chunk("fmt ", FmtBody(Format{})) + Chunk("LIST", "INFO") +
                          Chunk("data", Samples16({1})))},
    };
    // Rejected inputs cover an empty file, non-RIFF bytes, a header cut off after "RIFF", and a
    // fmt chunk with no data chunk.
    const std::pair<std::string, std::string> bad[] = {
        {"empty.wav", ""},
        {"text.wav", "not a sound"},
        {"riff-only.wav", "RIFF"},
        {"no-data.wav", Riff(Chunk("fmt ", FmtBody(Format{})))},
    };
    for (const auto& [name, bytes] : good) {
        testutil::WriteFile(folder / name, bytes);
        const auto sound = Sound::Open(folder / name);
        ASSERT_TRUE(sound) << name;
        EXPECT_EQ(sound->File(), folder / name);
        // A freshly opened sound starts at full volume.
        EXPECT_EQ(sound->Volume(), 100);
    }
    for (const auto& [name, bytes] : bad) {
        testutil::WriteFile(folder / name, bytes);
        EXPECT_FALSE(Sound::Open(folder / name)) << name;
    }
    EXPECT_FALSE(Sound::Open(folder / "missing.wav"));
    EXPECT_FALSE(Sound::Open(folder.Path())); // a folder
    std::filesystem::create_directory(folder / "folder.wav");
    // A directory is refused even when its name ends in .wav.
    EXPECT_FALSE(Sound::Open(folder / "folder.wav"));
    // Reading a pipe would wait for a writer that never comes.
    ASSERT_EQ(mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    EXPECT_FALSE(Sound::Open(folder / "pipe.wav"));
}

TEST(Sound, PlaysIntoTheInstalledOutputAtItsVolume) {
    testutil::TempFolder folder;
    testutil::WriteFile(folder / "a.wav", Wav(Format{}, Samples16({0, 0})));
    const auto a = Sound::Open(folder / "a.wav");
    // Both sounds come from one file, so recorded plays are told apart by their Source pointer,
    // not by File.
    const auto b = Sound::Open(folder / "a.wav");
    ASSERT_TRUE(a && b);
    // Constructing the output installs it as Sound::Output() for its lifetime.
    RecordingSoundOutput output;
    struct Case {
        int set, volume;
    };
    // Out-of-range values clamp: -5 becomes 0 and 150 becomes 100.
    for (const Case& c : {Case{100, 100}, Case{35, 35}, Case{0, 0}, Case{-5, 0}, Case{150, 100}}) {
        a->SetVolume(c.set);
        EXPECT_EQ(a->Volume(), c.volume) << c.set;
    }
    a->SetVolume(17);
    a->Play();
    // Volume belongs to each Sound object, so b still plays at 100 while a plays at 17.
    b->Play();
    a->Play();
    Sound::Beep();
    // Beep is counted in Beeps() and adds no entry to Played().
    ASSERT_EQ(output.Played().size(), 3u);
    EXPECT_EQ(output.Played()[0].Source, a.get());
    EXPECT_EQ(output.Played()[0].Volume, 17);
    EXPECT_EQ(output.Played()[1].Source, b.get());
    EXPECT_EQ(output.Played()[1].Volume, 100);
    EXPECT_EQ(output.Played()[1].File, folder / "a.wav");
    EXPECT_EQ(output.Played()[2].Source, a.get());
    EXPECT_EQ(output.Beeps(), 1);
}

TEST(Sound, ARecordingOutputGivesBackTheOutputBeforeIt) {
    testutil::TempFolder folder;
    testutil::WriteFile(folder / "a.wav", Wav(Format{}, Samples16({0})));
    const auto a = Sound::Open(folder / "a.wav");
    ASSERT_TRUE(a);
    // Null here means no recording output is installed.
    EXPECT_EQ(Sound::Output(), nullptr); // the audio device
    RecordingSoundOutput outer;
    {
        RecordingSoundOutput inner;
        EXPECT_EQ(Sound::Output(), &inner);
        a->Play();
        EXPECT_EQ(inner.Played().size(), 1u);
    }
    // Destroying inner reinstated outer, not null.
    EXPECT_EQ(Sound::Output(), &outer);
    a->Play();
    EXPECT_EQ(outer.Played().size(), 1u);
    outer.Clear();
    EXPECT_TRUE(outer.Played().empty());
}

// The test machines have no audio device: playing must neither fail nor hold the caller up.
TEST(Sound, PlayingOnTheAudioDeviceReturnsAtOnce) {
    testutil::TempFolder folder;
    Format pcm8;
    pcm8.bits = 8;
    testutil::WriteFile(folder / "plain.wav", Wav(Format{}, std::string(8000, '\0')));
    // The second file uses 8-bit samples, so both sample formats are timed.
    testutil::WriteFile(folder / "rewritten.wav", Wav(pcm8, std::string(4000, '\x80')));
    const auto plain = Sound::Open(folder / "plain.wav");
    const auto rewritten = Sound::Open(folder / "rewritten.wav");
    ASSERT_TRUE(plain && rewritten);
    ASSERT_EQ(Sound::Output(), nullptr);
    // This warm-up play is outside the timed section.
    plain->Play(); // the first use of the device may take a moment
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 20; ++i) {
        plain->Play();
        rewritten->Play();
    }
    Sound::Beep();
    // Forty plays and a beep must finish within 1000 ms, so Play must not wait for the sound to
    // end.
    EXPECT_LT(t.elapsed(), 1000);
}

} // namespace
