// The record badges: built by DisplayRecord, shown under the board from the next repaint,
// removed by DisposeRecord.
#include "BoardMedia.h"

#include "board/RecordText.h"
#include "support/assets/Assets.h"

#include <gtest/gtest.h>

#include <string>

using namespace board;
using namespace boardtest;

namespace {

class BadgeTest : public BoardViewTest {};

// What a badge must look like: its background, and the two lines in the badges' text, centred
// on x 40 at the baselines 2 and 15 below the ascent.
platform::PicturePtr ExpectedBadge(const platform::PicturePtr& background, const std::string& name,
                                   const std::string& score) {
    auto badge = platform::Picture::Create(background->Width(), background->Height(), 8);
    platform::Graphics& g = badge->GetGraphics();
    g.UseOldRenderer = true;
    g.DrawPicture(*background, 0, 0);
    g.SetTextSize(10);
    g.SetForeColor(platform::RGB(238, 238, 238));
    g.DrawString(name, 40 - board::WholeWidth(g.StringWidth(name)) / 2, 2 + g.TextAscent());
    g.DrawString(score, 40 - board::WholeWidth(g.StringWidth(score)) / 2, 15 + g.TextAscent());
    return badge;
}

::testing::AssertionResult SamePixels(const platform::PicturePtr& got,
                                      const platform::PicturePtr& want) {
    if (!got) return ::testing::AssertionFailure() << "no badge";
    if (got->Width() != want->Width() || got->Height() != want->Height())
        return ::testing::AssertionFailure()
               << "badge of " << got->Width() << " x " << got->Height();
    for (int y = 0; y < want->Height(); ++y) {
        for (int x = 0; x < want->Width(); ++x) {
            if (got->Pixel(x, y) != want->Pixel(x, y))
                return ::testing::AssertionFailure()
                       << "badges differ at (" << x << ", " << y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Text pixels are near the text colour (238, 238, 238), its edges blended with the background.
bool HasLightPixels(const platform::PicturePtr& badge, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < badge->Width(); ++x) {
            const platform::Color c = badge->Pixel(x, y);
            if (c.Red >= 200 && c.Green >= 200 && c.Blue >= 200) return true;
        }
    }
    return false;
}

} // namespace

TEST_F(BadgeTest, BadgesShowNamesAndScores) {
    struct Case {
        const char* name0;
        const char* name1;
        int win0, win1, draw;
        const char* score0;
        const char* score1;
    };
    const Case cases[] = {
        {"権兵衛", "Mac", 1, 2, 0, "1勝・33%", "2勝・66%"},
        {"人間", "Mac", 1, 0, 1, "1勝・50%", "0勝・0%"},
        {"", "", 0, 0, 0, "-", "-"},
    };
    for (const Case& c : cases) {
        OpenBoard board;
        board.DisplayRecord(c.name0, c.name1, c.win0, c.win1, c.draw);
        EXPECT_TRUE(SamePixels(board.ItsRecordPict[0],
                               ExpectedBadge(PlayerEntry0Pict(), c.name0, c.score0)))
            << c.name0 << " " << c.score0;
        EXPECT_TRUE(SamePixels(board.ItsRecordPict[1],
                               ExpectedBadge(PlayerEntry1Pict(), c.name1, c.score1)))
            << c.name1 << " " << c.score1;
        // Light text on the dark background: the name in the upper line, the score in the lower.
        for (int side : {0, 1}) {
            const std::string name = side == 0 ? c.name0 : c.name1;
            EXPECT_EQ(HasLightPixels(board.ItsRecordPict[side], 0, 14), !name.empty()) << name;
            EXPECT_TRUE(HasLightPixels(board.ItsRecordPict[side], 15, 29)) << name;
        }
    }
}

TEST_F(BadgeTest, BadgesAppearAndGoWithTheNextTick) {
    OpenBoard board;
    const int before = board.Paints;
    board.DisplayRecord("権兵衛", "Mac", 3, 1, 0);
    EXPECT_EQ(board.Paints, before) << "a record is shown from the next repaint, not at once";
    EXPECT_TRUE(BoardShows(board, {{10 + 1, 300 + 1, Art::Back, 11, 301}}));

    board.GameStep();
    EXPECT_EQ(board.Paints, before + 1);
    // The badges' corners: the backgrounds, whole, at (10, 300) and (294, 300).
    EXPECT_TRUE(BoardShows(board, {{10, 300, Art::Entry0, 0, 0},
                                   {10 + 79, 300 + 29, Art::Entry0, 79, 29},
                                   {294, 300, Art::Entry1, 0, 0},
                                   {294 + 79, 300 + 29, Art::Entry1, 79, 29},
                                   {9, 300, Art::Back, 9, 300},
                                   {294 + 80, 300, Art::Back, 374, 300}}));

    board.DisposeRecord();
    EXPECT_FALSE(board.ItsRecordPict[0]);
    EXPECT_FALSE(board.ItsRecordPict[1]);
    board.GameStep();
    EXPECT_EQ(board.Paints, before + 2);
    EXPECT_TRUE(
        BoardShows(board, {{10, 300, Art::Back, 10, 300}, {294, 300, Art::Back, 294, 300}}));
}

// A second record is drawn over the badges already made; after DisposeRecord new ones are made.
TEST_F(BadgeTest, BadgesAreReusedUntilDisposed) {
    OpenBoard board;
    board.DisplayRecord("とても長い名前の人です", "Mac", 25, 3, 2);
    const platform::PicturePtr first0 = board.ItsRecordPict[0];
    const platform::PicturePtr first1 = board.ItsRecordPict[1];

    board.DisplayRecord("人間", "", 0, 0, 0);
    EXPECT_EQ(board.ItsRecordPict[0], first0);
    EXPECT_EQ(board.ItsRecordPict[1], first1);
    // Nothing of the longer texts is left over.
    EXPECT_TRUE(SamePixels(first0, ExpectedBadge(PlayerEntry0Pict(), "人間", "-")));
    EXPECT_TRUE(SamePixels(first1, ExpectedBadge(PlayerEntry1Pict(), "", "-")));

    board.DisposeRecord();
    board.DisplayRecord("人間", "", 0, 0, 0);
    EXPECT_NE(board.ItsRecordPict[0], first0);
    EXPECT_NE(board.ItsRecordPict[1], first1);
    EXPECT_TRUE(SamePixels(board.ItsRecordPict[0], ExpectedBadge(PlayerEntry0Pict(), "人間", "-")));
}

// A name too wide for the badge is drawn shortened, with "..", centred like any other.
TEST_F(BadgeTest, LongNameIsDrawnShortened) {
    OpenBoard board;
    const std::string name = "とても長い名前の人ですとても長い";
    board.DisplayRecord(name, "Mac", 0, 0, 1);
    const platform::PicturePtr badge = board.ItsRecordPict[0];
    ASSERT_TRUE(badge);
    EXPECT_FALSE(SamePixels(badge, ExpectedBadge(PlayerEntry0Pict(), name, "0勝・0%")));
    // Some start of the name with ".." is what the badge shows.
    bool found = false;
    for (std::size_t cut = 3; cut < name.size() && !found; cut += 3)
        found = SamePixels(
            badge, ExpectedBadge(PlayerEntry0Pict(), name.substr(0, cut) + "..", "0勝・0%"));
    EXPECT_TRUE(found);
}
