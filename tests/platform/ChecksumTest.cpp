#include "platform/Checksum.h"

#include <gtest/gtest.h>

#include <string>

// The published test values of 64-bit FNV-1a: another program that reads the checksum computes
// the same digits.
TEST(Checksum, Fnv1a64GivesThePublishedValues) {
    struct Case {
        std::string bytes;
        std::uint64_t hash;
        const char* text;
    };
    const Case cases[] = {
        {"", 0xcbf29ce484222325u, "cbf29ce484222325"},
        {"a", 0xaf63dc4c8601ec8cu, "af63dc4c8601ec8c"},
        {"foobar", 0x85944171f73967e8u, "85944171f73967e8"},
        {"ヌポラン", 0xc81be9f15b4d2236u, "c81be9f15b4d2236"}, // bytes, not characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Fnv1a64(c.bytes), c.hash) << c.bytes;
        EXPECT_EQ(platform::Fnv1a64Text(c.bytes), c.text) << c.bytes;
    }
}
