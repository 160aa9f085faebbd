/*
 * Tests drawing into pictures and reading them from files. It covers stretched copies of a source
 * rectangle, a sprite that leaves white out, one-bit pictures, text measurement and drawing, and
 * opening PNG files. Filled makes a picture of a given size and depth covered in one colour, and
 * every test starts from it.
 */
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

using platform::Picture;
using platform::PicturePtr;
using platform::RGB;

namespace {

// Depth defaults to 32; OneBitPicturesStayBlackAndWhite passes 1 to get a black-and-white picture.
PicturePtr Filled(int w, int h, platform::Color c, int depth = 32) {
    PicturePtr p = Picture::Create(w, h, depth);
    p->GetGraphics().SetForeColor(c);
    p->GetGraphics().FillRect(0, 0, w, h);
    return p;
}

} // namespace

TEST(Graphics, DrawsASourceRectangleStretchedIntoTheDestination) {
    PicturePtr source = Filled(4, 4, RGB(0, 0, 255));
    source->GetGraphics().SetForeColor(RGB(255, 0, 0));
    source->GetGraphics().FillRect(2, 0, 2, 2); // red cell at (2, 0)
    PicturePtr target = Filled(20, 20, RGB(255, 255, 255));
    target->GetGraphics().UseOldRenderer = true;
    // The 2×2 source cell at (2, 0) is stretched into an 8×8 destination at (5, 5), covering x and
    // y from 5 to 12, so (12, 12) is red while (13, 13) and (4, 4) lie just outside and stay
    // white.
    target->GetGraphics().DrawPicture(*source, 5, 5, 8, 8, 2, 0, 2, 2);
    EXPECT_EQ(target->Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(target->Pixel(12, 12), RGB(255, 0, 0));
    EXPECT_EQ(target->Pixel(13, 13), RGB(255, 255, 255));
    EXPECT_EQ(target->Pixel(4, 4), RGB(255, 255, 255));
}

TEST(Graphics, TransparencyModeOneLeavesWhiteOut) {
    PicturePtr sprite = Filled(4, 1, RGB(255, 255, 255));
    sprite->GetGraphics().SetForeColor(RGB(10, 20, 30));
    sprite->GetGraphics().FillRect(0, 0, 2, 1);
    PicturePtr target = Filled(4, 1, RGB(0, 128, 0));

    // With no transparency set, the sprite's white right half is copied over the green too.
    target->GetGraphics().DrawPicture(*sprite, 0, 0);
    EXPECT_EQ(target->Pixel(3, 0), RGB(255, 255, 255));

    target = Filled(4, 1, RGB(0, 128, 0));
    // Transparency mode 1 leaves the sprite's white pixels out, so pixel 3 keeps the target's
    // green.
    sprite->SetTransparent(1);
    target->GetGraphics().DrawPicture(*sprite, 0, 0);
    EXPECT_EQ(target->Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(target->Pixel(3, 0), RGB(0, 128, 0));

    // A change to the sprite after it was first drawn shows in the next drawing.
    sprite->GetGraphics().SetForeColor(RGB(1, 2, 3));
    sprite->GetGraphics().FillRect(3, 0, 1, 1);
    target->GetGraphics().DrawPicture(*sprite, 0, 0);
    EXPECT_EQ(target->Pixel(3, 0), RGB(1, 2, 3));
}

TEST(Graphics, OneBitPicturesStayBlackAndWhite) {
    // A one-bit picture holds only black and white: the grey fill reads back as black, and the
    // reddish fill below reads back as white with a value of 1.0.
    PicturePtr bits = Filled(4, 1, RGB(100, 100, 100), 1);
    EXPECT_EQ(bits->Pixel(0, 0), RGB(0, 0, 0));
    bits->GetGraphics().SetForeColor(RGB(200, 10, 10));
    bits->GetGraphics().FillRect(1, 0, 1, 1);
    EXPECT_EQ(bits->Pixel(1, 0), RGB(255, 255, 255));
    EXPECT_DOUBLE_EQ(bits->Pixel(1, 0).Value(), 1.0);
}

TEST(Graphics, TextMetricsAndDrawing) {
    PicturePtr target = Filled(200, 40, RGB(255, 255, 255));
    platform::Graphics& g = target->GetGraphics();
    g.SetTextSize(10);
    // Widths grow with the text, with the text size, and are nonzero for Japanese text.
    const double narrow = g.StringWidth("Mac");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(g.StringWidth("MacMac"), narrow);
    EXPECT_GT(g.StringWidth("権兵衛"), 0);
    g.SetTextSize(20);
    EXPECT_GT(g.StringWidth("Mac"), narrow);
    EXPECT_GT(g.TextAscent(), 10);

    g.SetForeColor(RGB(0, 0, 0));
    g.DrawString("勝", 10, 30);
    bool inked = false;
    // Scans the 40×40 corner around the drawn character for any pixel darker than half value,
    // which proves some ink landed.
    for (int y = 0; y < 40 && !inked; ++y)
        for (int x = 0; x < 40 && !inked; ++x) inked = target->Pixel(x, y).Value() < 0.5;
    EXPECT_TRUE(inked);
}

TEST(Picture, ReadsPngAndRefusesOtherFiles) {
    const testutil::TempFolder folder;
    const std::string dir = folder.Path().string();
    PicturePtr source = Filled(3, 2, RGB(10, 200, 30));
    ASSERT_TRUE(source->Image().save(QString::fromStdString(dir + "/p.png")));
    PicturePtr read = Picture::Open(dir + "/p.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(read->Pixel(2, 1), RGB(10, 200, 30));
    EXPECT_FALSE(Picture::Open(dir + "/missing.png"));
    // A file that does not exist and a text file that is not an image both open to a null picture.
    EXPECT_FALSE(Picture::Open(NUPORAN_TEST_DATA "/../CMakeLists.txt"));
}
