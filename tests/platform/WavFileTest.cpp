/*
 * Tests ParseWav and PlainWav on files built byte by byte with WavBuilder. ParseWav reads the
 * header of a WAV it can play into a WavInfo giving format, channels, rate, sample size, the
 * offset and size of the sample data and a Plain flag, and gives nothing for anything else.
 * PlainWav takes the bytes with that WavInfo and rewrites the file as 16-bit PCM with the same
 * channels and rate, which ParseWav reads back as plain. SamplesOf reads the samples of such a
 * rewritten file, so the tests compare sample values rather than bytes.
 */
#include "platform/WavFile.h"

#include "WavBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::ParseWav;
using platform::PlainWav;
using platform::WavInfo;
using namespace testwav;

namespace {

// The 16-bit samples of a file in the plain layout.
std::vector<int> SamplesOf(const std::string& plain) {
    // Expects a file ParseWav reads as plain; a failed parse still records the failure and gives
    // no samples.
    const auto info = ParseWav(plain);
    EXPECT_TRUE(info && info->Plain);
    std::vector<int> out;
    if (!info) return out;
    // i + 1 < DataSize takes whole 16-bit samples only, so an odd last byte is never read.
    for (std::size_t i = 0; i + 1 < info->DataSize; i += 2) {
        const auto lo = static_cast<unsigned char>(plain[info->DataOffset + i]);
        const auto hi = static_cast<unsigned char>(plain[info->DataOffset + i + 1]);
        // Little-endian, low byte first; the cast to int16_t makes values from 0x8000 up negative.
        out.push_back(static_cast<std::int16_t>(lo | hi << 8));
    }
    return out;
}

// Plain is expected only where 16-bit PCM has a 16-byte fmt chunk first and data right after it; a
// chunk after the data keeps it, while a LIST or fact chunk before, an 18-byte fmt, or any other
// sample format clears it.
TEST(WavFile, ReadsTheLayoutOfEveryKindItCanPlay) {
    Format stereo24;
    stereo24.channels = 2;
    stereo24.bits = 24;
    Format float32;
    float32.tag = 3;
    float32.bits = 32;
    Format pcm8;
    pcm8.bits = 8;
    pcm8.rate = 22050;
    Format extensible;
    extensible.tag = 0xFFFE;
    extensible.subTag = 3;
    extensible.bits = 32;
    const std::string fourBytes(4, '\x01');
    struct Case {
        const char* name;
        std::string bytes;
        int format, channels, rate, bits;
        std::size_t dataSize;
        bool plain;
    };
    // The truncated row keeps the 44 header bytes (12 of RIFF header, 24 of fmt chunk, 8 of data
    // chunk header) and 3 of the 4 data bytes; with 2-byte frames, DataSize is cut to the 2 bytes
    // of whole frames.
    const Case cases[] = {
        {"plain", Wav(Format{}, fourBytes), 1, 1, 8000, 16, 4, true},
        {"LIST before the data",
         Riff(Chunk("fmt ", FmtBody(Format{})) + Chunk("LIST", "INFOabc") +
              Chunk("data", fourBytes)),
         1, 1, 8000, 16, 4, false},
        {"chunk after the data",
         Riff(Chunk("fmt ", FmtBody(Format{})) + Chunk("data", fourBytes) + Chunk("LIST", "INFO")),
         1, 1, 8000, 16, 4, true},
        {"fmt not first",
         Riff(Chunk("fact", "1234") + Chunk("fmt ", FmtBody(Format{})) + Chunk("data", fourBytes)),
         1, 1, 8000, 16, 4, false},
        {"18-byte fmt",
         Riff(Chunk("fmt ", FmtBody(Format{}) + std::string(2, '\0')) + Chunk("data", fourBytes)),
         1, 1, 8000, 16, 4, false},
        {"8-bit", Wav(pcm8, "abc"), 1, 1, 22050, 8, 3, false},
        {"24-bit stereo", Wav(stereo24, std::string(12, '\0')), 1, 2, 8000, 24, 12, false},
        {"float", Wav(float32, std::string(8, '\0')), 3, 1, 8000, 32, 8, false},
        {"extensible float", Wav(extensible, std::string(8, '\0')), 3, 1, 8000, 32, 8, false},
        {"truncated data", Wav(Format{}, fourBytes).substr(0, 44 + 3), 1, 1, 8000, 16, 2, false},
        {"no samples", Wav(Format{}, ""), 1, 1, 8000, 16, 0, true},
    };
    for (const Case& c : cases) {
        const auto info = ParseWav(c.bytes);
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->Format, c.format) << c.name;
        EXPECT_EQ(info->Channels, c.channels) << c.name;
        EXPECT_EQ(info->SampleRate, c.rate) << c.name;
        EXPECT_EQ(info->BitsPerSample, c.bits) << c.name;
        EXPECT_EQ(info->DataSize, c.dataSize) << c.name;
        EXPECT_EQ(info->Plain, c.plain) << c.name;
        // The offset is that of the data chunk's body.
        ASSERT_GE(info->DataOffset, 8u) << c.name;
        EXPECT_EQ(c.bytes.substr(info->DataOffset - 8, 4), "data") << c.name;
        // The data never runs past the end of the bytes, which the truncated row puts to the test.
        EXPECT_LE(info->DataOffset + info->DataSize, c.bytes.size()) << c.name;
    }
}

TEST(WavFile, RefusesWhatIsNotAPlayableWav) {
    Format threeChannels;
    threeChannels.channels = 3;
    Format twelveBits;
    twelveBits.bits = 12;
    Format adpcm;
    adpcm.tag = 2;
    Format wrongAlign;
    wrongAlign.blockAlign = 4;
    Format noRate;
    noRate.rate = 0;
    Format float16;
    float16.tag = 3;
    float16.bits = 16;
    const std::string good = Wav(Format{}, "abcd");
    // Bytes 16 to 19 hold the fmt chunk's little-endian size, right after the 12-byte RIFF header
    // and the 4-byte chunk id.
    std::string hugeFmt = Riff(Chunk("fmt ", FmtBody(Format{})) + Chunk("data", "abcd"));
    hugeFmt[16] = '\x7F'; // the fmt chunk claims more bytes than the file has
    hugeFmt[19] = '\x7F';
    // Each row breaks one rule: not RIFF WAVE, cut short, a chunk missing or out of order, a size
    // past the end, or a format, channel count, sample size, block align or rate that cannot be
    // played; each must give no result rather than a partial one.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, this is not a sound at all"},
        {"RIFF but not WAVE", "RIFF\x04\0\0\0AVI "},
        {"header only", good.substr(0, 12)},
        {"cut inside fmt", good.substr(0, 30)},
        {"no data chunk", Riff(Chunk("fmt ", FmtBody(Format{})))},
        {"data before fmt", Riff(Chunk("data", "abcd") + Chunk("fmt ", FmtBody(Format{})))},
        {"fmt too short",
         Riff(Chunk("fmt ", FmtBody(Format{}).substr(0, 14)) + Chunk("data", "ab"))},
        {"fmt larger than the file", hugeFmt},
        {"LIST larger than the file",
         Riff(Chunk("fmt ", FmtBody(Format{}))) + "LIST\xFF\xFF\xFF\x0Fxx"},
        {"three channels", Wav(threeChannels, std::string(6, '\0'))},
        {"12-bit", Wav(twelveBits, std::string(4, '\0'))},
        {"ADPCM", Wav(adpcm, std::string(4, '\0'))},
        {"16-bit float", Wav(float16, std::string(4, '\0'))},
        {"block align that does not match", Wav(wrongAlign, std::string(8, '\0'))},
        {"no sample rate", Wav(noRate, "ab")},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(ParseWav(bytes)) << name;
}

TEST(WavFile, RewritesEverySampleFormatInto16BitPcm) {
    struct Case {
        const char* name;
        Format format;
        std::string samples;
        std::vector<int> expected;
    };
    Format pcm8;
    pcm8.bits = 8;
    Format pcm24;
    pcm24.bits = 24;
    Format pcm32;
    pcm32.bits = 32;
    Format f32;
    f32.tag = 3;
    f32.bits = 32;
    Format f64;
    f64.tag = 3;
    f64.bits = 64;
    // The doubles are written in native byte order, as SamplesFloat does for floats.
    std::string doubles;
    for (double v : {0.25, -1.0, 3.0}) {
        char raw[8];
        std::memcpy(raw, &v, 8);
        doubles.append(raw, 8);
    }
    // Floats outside the range of -1 to 1 (2.0, -7.0, 3.0) are clamped to 32767 or -32768, and NaN
    // becomes 0.
    const Case cases[] = {
        {"8-bit", pcm8, std::string("\x00\x80\xFF\x7F", 4), {-32768, 0, 32512, -256}},
        {"24-bit",
         pcm24,
         std::string("\x00\x34\x12\xFF\xFF\xFF\x00\x00\x80", 9),
         {0x1234, -1, -32768}},
        {"32-bit", pcm32, std::string("\x00\x00\xFF\x7F\x00\x00\x00\x80", 8), {32767, -32768}},
        {"float",
         f32,
         SamplesFloat(
             {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -7.0f, std::numeric_limits<float>::quiet_NaN()}),
         {0, 32767, -32768, 16384, 32767, -32768, 0}},
        {"double", f64, doubles, {8192, -32768, 32767}},
    };
    for (const Case& c : cases) {
        const std::string bytes = Wav(c.format, c.samples);
        const auto info = ParseWav(bytes);
        ASSERT_TRUE(info) << c.name;
        const std::string plain = PlainWav(bytes, *info);
        EXPECT_EQ(SamplesOf(plain), c.expected) << c.name;
        // The 44 header bytes of the plain layout plus 2 bytes for each sample.
        EXPECT_EQ(plain.size(), 44 + 2 * c.expected.size()) << c.name;
    }
}

TEST(WavFile, TheRewrittenFileKeepsChannelsAndRateAndWholeFrames) {
    Format stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = 11025;
    // Three whole frames and half of a fourth, behind an odd-sized chunk with its pad byte.
    const std::string bytes = Riff(Chunk("fmt ", FmtBody(stereo8)) + Chunk("junk", "xyz") +
                                   Chunk("data", std::string("\x80\x80\x90\x70\xFF\x00\x80", 7)));
    const auto info = ParseWav(bytes);
    ASSERT_TRUE(info);
    // 7 data bytes in 2-byte stereo 8-bit frames make 3 whole frames, 6 bytes, and the last byte
    // is dropped; the junk chunk's pad byte had to be skipped to find the data.
    EXPECT_EQ(info->DataSize, 6u);
    const std::string plain = PlainWav(bytes, *info);
    // Parsing the rewritten file again checks that PlainWav writes a header that ParseWav reads as
    // plain, with the source's channels and rate.
    const auto again = ParseWav(plain);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Plain);
    EXPECT_EQ(again->Channels, 2);
    EXPECT_EQ(again->SampleRate, 11025);
    // Six samples, two per frame for three frames: each 8-bit sample became one 16-bit sample, in
    // the same order.
    EXPECT_EQ(SamplesOf(plain), (std::vector<int>{0, 0, 4096, -4096, 32512, -32768}));
}

} // namespace
