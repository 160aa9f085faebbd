#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

using platform::ConvertFromMacJapanese;
using platform::ConvertToMacJapanese;

TEST(TextEncoding, ConvertsBothWays) {
    struct Case {
        std::string utf8;
        std::string macJapanese;
    };
    const Case cases[] = {
        {"ヌポランの設定", "\x83\x6b\x83\x7c\x83\x89\x83\x93\x82\xcc\x90\xdd\x92\xe8"},
        {"ヌポランの記録", "\x83\x6b\x83\x7c\x83\x89\x83\x93\x82\xcc\x8b\x4c\x98\x5e"},
        {"Nupo_12.txt", "Nupo_12.txt"},
        {"aあ1", "a\x82\xa0\x31"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertToMacJapanese(c.utf8), c.macJapanese) << c.utf8;
        EXPECT_EQ(ConvertFromMacJapanese(c.macJapanese), c.utf8) << c.utf8;
    }
}

TEST(TextEncoding, FailsRatherThanSubstituting) {
    // No form in the target encoding, or not valid input: no result at all.
    EXPECT_FALSE(ConvertToMacJapanese("a😀b"));          // an emoji
    EXPECT_FALSE(ConvertToMacJapanese("\xED\x95\x9C")); // a Hangul syllable
    EXPECT_FALSE(ConvertToMacJapanese("ab\xE3\x81"));   // a cut UTF-8 sequence
    EXPECT_FALSE(ConvertToMacJapanese("\xC0\xAF"));     // an overlong "/"
    EXPECT_FALSE(ConvertFromMacJapanese("a\x82"));      // a lead byte alone
}
