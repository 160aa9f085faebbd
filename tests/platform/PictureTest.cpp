/*
 * Checks that Picture::Create gives a white picture at each depth it accepts, and gives nothing
 * for a zero width or a depth of 12.
 */
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Picture;
using platform::RGB;

TEST(Picture, NewPictureIsWhiteAtEveryDepth) {
    for (int depth : {1, 8, 16, 24, 32}) {
        auto p = Picture::Create(4, 3, depth);
        ASSERT_TRUE(p) << depth;
        EXPECT_EQ(p->Depth(), depth);
        // (3, 2) is the last pixel of a 4 by 3 picture.
        EXPECT_EQ(p->Pixel(3, 2), RGB(255, 255, 255));
    }
    EXPECT_FALSE(Picture::Create(0, 3, 32));
    EXPECT_FALSE(Picture::Create(3, 3, 12));
}
