// The texts of a record badge: the score line and the name made to fit.
#include "board/RecordText.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using board::FitRecordName;
using board::RecordScoreLine;

namespace {

// Characters, not bytes: "あ" is one character of three bytes.
int CharacterCount(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(RecordText, ScoreLineCountsDrawsInTheTotal) {
    struct Case {
        std::int64_t wins;
        std::int64_t total;
        const char* line;
    };
    const Case cases[] = {
        {1, 3, "1勝・33%"},
        {2, 3, "2勝・66%"},
        {1, 2, "1勝・50%"}, // the other game a draw
        {0, 5, "0勝・0%"},
        {3, 3, "3勝・100%"},
        {0, 0, "-"},
        {0, -1, "-"},
        // A record long enough that wins * 100 overflows 32 bits.
        {30000000, 60000000, "30000000勝・50%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordScoreLine(c.wins, c.total), c.line) << c.wins << " of " << c.total;
}

// With every character 4 pixels wide, 19 characters are exactly the 76 that fit.
TEST(RecordText, NameIsCutByCharactersUntilItFitsWithDots) {
    const board::TextWidth fourEach = [](const std::string& t) { return 4 * CharacterCount(t); };
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"Mac", "Mac"},
        {Repeat("a", 19), Repeat("a", 19)},
        {Repeat("a", 20), Repeat("a", 17) + ".."},
        {Repeat("a", 40), Repeat("a", 17) + ".."},
        {Repeat("権", 19), Repeat("権", 19)},
        {Repeat("権", 20), Repeat("権", 17) + ".."},
        {Repeat("ab権", 7), "ab権ab権ab権ab権ab権ab.."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitRecordName(c.name, fourEach), c.shown) << c.name;

    // Where not even ".." fits, the name goes and the dots stay.
    const board::TextWidth wide = [](const std::string& t) { return 50 * CharacterCount(t); };
    EXPECT_EQ(FitRecordName("権兵衛", wide), "..");
}

// The longest name built from the pieces, one after another in turn, that is still at most a
// badge wide in the measure given: the boundary of whatever font that measure uses.
std::string WidestFittingName(const board::TextWidth& width) {
    const char* const pieces[] = {"m", "i", "権", "a", "W", "l", "."};
    std::string name;
    for (int i = 0; i < 400; ++i) {
        const std::string longer = name + pieces[i % std::size(pieces)];
        if (width(longer) > board::RecordNameWidth) break;
        name = longer;
    }
    return name;
}

// Found from the font in use: the widest name that fits shows whole, and the same name one
// character longer is cut to the longest start of it that fits with "..".
TEST(RecordText, NameFitsAsThePlatformDrawsIt) {
    const auto picture = platform::Picture::Create(80, 30, 8);
    ASSERT_TRUE(picture);
    platform::Graphics& g = picture->GetGraphics();
    g.SetTextSize(10);
    const board::TextWidth width = [&g](const std::string& t) { return g.StringWidth(t); };

    const std::string fits = WidestFittingName(width);
    ASSERT_GT(width(fits), board::RecordNameWidth / 2) << "the font draws nothing: " << fits;
    EXPECT_EQ(FitRecordName(fits, width), fits);

    for (const std::string& longer : {fits + "m", fits + "権", "権兵衛" + fits}) {
        ASSERT_GT(width(longer), board::RecordNameWidth) << longer;
        const std::string shown = FitRecordName(longer, width);
        ASSERT_GE(shown.size(), 2u);
        const std::string kept = shown.substr(0, shown.size() - 2);
        EXPECT_EQ(shown.substr(kept.size()), "..") << shown;
        EXPECT_LE(width(shown), board::RecordNameWidth) << shown;
        EXPECT_EQ(longer.compare(0, kept.size(), kept), 0) << shown << " is no start of " << longer;
        // The next character would not have fitted.
        std::size_t end = kept.size() + 1;
        while (end < longer.size() && (static_cast<unsigned char>(longer[end]) & 0xC0) == 0x80)
            ++end;
        EXPECT_GT(width(longer.substr(0, end) + ".."), board::RecordNameWidth) << shown;
    }
}

// Widths have fractions: a name exactly a badge wide shows whole, and one a fraction of a pixel
// wider, which a whole-pixel width would round down to fit, is shortened all the same.
TEST(RecordText, NameAFractionTooWideIsShortened) {
    struct Case {
        double width; // of the whole name "abcdef"; any other text 10 pixels a character and 7
        std::string shown;
    };
    const Case cases[] = {
        {75.9, "abcdef"},
        {76.0, "abcdef"},
        {76.01, "abcd.."},
        {76.4, "abcd.."},
    };
    for (const Case& c : cases) {
        const board::TextWidth width = [&](const std::string& t) {
            return t == "abcdef" ? c.width : 10.0 * CharacterCount(t) + 7;
        };
        EXPECT_EQ(FitRecordName("abcdef", width), c.shown) << c.width;
    }
}
