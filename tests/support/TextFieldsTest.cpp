// Reading plain-text records: fields by number, and the number a text starts with.
#include "support/TextFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Index 0 is never a field and always reads empty; asking for a field past the last one gives an
// empty string rather than failing.
TEST(TextFields, FieldsAreCountedFromOneAndMissingOnesAreEmpty) {
    struct Case {
        std::string text;
        std::vector<std::string> fields; // fields 1, 2, ... and one beyond the last
    };
    for (const Case& c :
         {Case{"", {"", ""}}, Case{"a", {"a", ""}}, Case{"a\tbc\t\td", {"a", "bc", "", "d", ""}},
          Case{"\t", {"", "", ""}}, Case{"x\t", {"x", "", ""}}, Case{"\tx", {"", "x", ""}}}) {
        // Five slots after index 0 are enough for the longest case, "a\tbc\t\td", which has four
        // fields plus the empty one beyond.
        const auto upTo = TextFieldsUpTo<5>(c.text);
        EXPECT_EQ(upTo[0], "");
        for (std::size_t n = 1; n <= c.fields.size(); ++n) {
            EXPECT_EQ(upTo[n], c.fields[n - 1]) << c.text << n;
        }
    }
    // A separator other than tab can be passed in.
    EXPECT_EQ((TextFieldsUpTo<2>("a,b", ',')[2]), "b");
    EXPECT_EQ(TextFieldsUpTo<2>("a\tb\tc")[2], "b") << "fields beyond the count are not read";
}

TEST(TextFields, ANumberIsReadAsFarAsItGoesAndHeldToAnInt32) {
    struct Case {
        std::string text;
        int number;
    };
    // Digits are read from the very start, with only a leading minus allowed, so a space or a plus
    // gives 0. Values past the int32 range are clamped to its limits, so "2147483648" gives
    // 2147483647.
    for (const Case& c :
         {Case{"", 0}, Case{"12", 12}, Case{"-7x", -7}, Case{"007", 7}, Case{"-", 0}, Case{" 5", 0},
          Case{"+5", 0}, Case{"5 6", 5}, Case{"2147483647", 2147483647},
          Case{"2147483648", 2147483647}, Case{"-2147483648", -2147483647 - 1},
          Case{"-99999999999999999999", -2147483647 - 1},
          Case{"99999999999999999999999", 2147483647}}) {
        EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
    }
}

} // namespace
