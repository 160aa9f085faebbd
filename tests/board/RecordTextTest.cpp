// The texts of a record badge: the score line and the name made to fit.
#include "board/RecordText.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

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

// Names of two kinds of characters, a wide one repeated and then a narrow one, in the order
// tried by the searches below.
std::vector<std::string> TwoKindNames() {
    std::vector<std::string> names;
    for (const char* wide : {"m", "W", "M", "権"}) {
        for (const char* narrow : {"i", "l", ".", "a"}) {
            for (int a = 0; a < 12; ++a) {
                for (int b = 0; b < 40; ++b)
                    names.push_back(Repeat(wide, a) + Repeat(narrow, b));
            }
        }
    }
    return names;
}

TEST(RecordText, NameFitsAsThePlatformDrawsIt) {
    const auto picture = platform::Picture::Create(80, 30, 8);
    ASSERT_TRUE(picture);
    platform::Graphics& g = picture->GetGraphics();
    g.SetTextSize(10);
    const board::TextWidth width = [&g](const std::string& t) { return g.StringWidth(t); };

    // A name exactly as wide as a badge shows whole.
    std::string exact;
    for (const std::string& name : TwoKindNames()) {
        if (width(name) == board::RecordNameWidth) {
            exact = name;
            break;
        }
    }
    ASSERT_FALSE(exact.empty()) << "no name 76 wide found in the platform's font";
    EXPECT_EQ(FitRecordName(exact, width), exact);

    // One character more: cut to the longest part of it that fits with "..".
    for (const std::string& longer : {exact + "m", "権兵衛" + exact}) {
        ASSERT_GT(width(longer), board::RecordNameWidth);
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

// The font's advances have fractions: a name a fraction of a pixel wider than a badge, which a
// whole-pixel width would round down to fit, is too wide all the same.
TEST(RecordText, NameAFractionTooWideIsShortened) {
    const auto picture = platform::Picture::Create(80, 30, 8);
    ASSERT_TRUE(picture);
    platform::Graphics& g = picture->GetGraphics();
    g.SetTextSize(10);
    const board::TextWidth width = [&g](const std::string& t) { return g.StringWidth(t); };

    std::string barely;
    for (const std::string& name : TwoKindNames()) {
        const double w = width(name);
        if (w > board::RecordNameWidth && w < board::RecordNameWidth + 0.5) {
            barely = name;
            break;
        }
    }
    ASSERT_FALSE(barely.empty()) << "no name a fraction over 76 wide found in the platform's font";
    const std::string shown = FitRecordName(barely, width);
    EXPECT_NE(shown, barely);
    EXPECT_EQ(shown.substr(shown.size() - 2), "..") << shown;
    EXPECT_LE(width(shown), board::RecordNameWidth) << shown;
}
