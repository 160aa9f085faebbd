#include "platform/DrawingList.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using platform::DrawingList;
using platform::DrawnArea;
using platform::Picture;
using platform::PicturePtr;
using platform::RGB;

namespace {

constexpr int Size = 40;

// A picture of four 8 x 8 cells side by side, each cell a colour of its own with a white corner
// (left out when the picture is transparent).
PicturePtr Strip(int seed) {
    PicturePtr p = Picture::Create(32, 8, 32);
    platform::Graphics& g = p->GetGraphics();
    for (int cell = 0; cell < 4; ++cell) {
        g.SetForeColor(RGB(40 * cell + seed, 200 - 30 * cell, 17 * seed % 256));
        g.FillRect(cell * 8, 0, 8, 8);
        g.SetForeColor(RGB(255, 255, 255));
        g.FillRect(cell * 8, 0, 3, 3);
    }
    return p;
}

using Drawing = std::function<void(platform::Graphics&)>;

DrawingList Listed(const Drawing& draw) {
    DrawingList list(Size, Size);
    draw(list.GetGraphics());
    return list;
}

// The whole drawing done on a fresh picture: what the target must hold.
PicturePtr Whole(const Drawing& draw, int depth = 8) {
    PicturePtr fresh = Picture::Create(Size, Size, depth);
    DrawingList list = Listed(draw);
    list.CarryOut(*fresh, DrawingList(Size, Size));
    return fresh;
}

// The drawing done straight into a fresh picture through its own Graphics, with no list at all.
PicturePtr Direct(const Drawing& draw, int depth = 8) {
    PicturePtr fresh = Picture::Create(Size, Size, depth);
    draw(fresh->GetGraphics());
    return fresh;
}

::testing::AssertionResult SamePixels(const Picture& a, const Picture& b) {
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            if (!(a.Pixel(x, y) == b.Pixel(x, y)))
                return ::testing::AssertionFailure() << "differ at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

bool operator==(const DrawnArea& a, const DrawnArea& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

} // namespace

// A drawing of a fill over the whole picture, 8 x 8 cells of two pictures at their places, and
// perhaps a string.
struct Place {
    int picture; // 0 or 1
    int x, y, cell;
};
struct Layout {
    int fillRed;
    std::vector<Place> places;
    bool text = false;
};

// The first carrying out draws everything; a second drawing redraws the smallest rectangle that
// holds the destinations of the steps that differ, and the picture ends as the whole drawing.
TEST(DrawingList, RedrawsWhereTheStepsDifferAndEndsAsTheWholeDrawing) {
    const PicturePtr pictures[] = {Strip(1), Strip(2)};
    const auto drawing = [&pictures](const Layout& layout) -> Drawing {
        return [&pictures, layout](platform::Graphics& g) {
            g.SetForeColor(RGB(layout.fillRed, 240, 230));
            g.FillRect(0, 0, Size, Size);
            for (const Place& p : layout.places)
                g.DrawPicture(*pictures[p.picture], p.x, p.y, 8, 8, p.cell, 0, 8, 8);
            if (layout.text) g.DrawString("x", 10, 30);
        };
    };
    const Layout before{250, {{0, 2, 2, 0}, {1, 20, 20, 8}, {0, 30, 4, 16}}};
    struct Case {
        const char* what;
        Layout after;
        DrawnArea redrawn;
    };
    const Case cases[] = {
        {"the same", before, {}},
        {"a step moved", {250, {{0, 2, 2, 0}, {1, 24, 22, 8}, {0, 30, 4, 16}}}, {20, 20, 12, 10}},
        {"another cell", {250, {{0, 2, 2, 24}, {1, 20, 20, 8}, {0, 30, 4, 16}}}, {2, 2, 8, 8}},
        {"another picture", {250, {{0, 2, 2, 0}, {0, 20, 20, 8}, {0, 30, 4, 16}}}, {20, 20, 8, 8}},
        {"a step left out", {250, {{0, 2, 2, 0}, {1, 20, 20, 8}}}, {30, 4, 8, 8}},
        {"a step more, reaching past the picture",
         {250, {{0, 2, 2, 0}, {1, 20, 20, 8}, {0, 30, 4, 16}, {1, 36, 36, 0}}},
         {36, 36, 4, 4}},
        {"another fill colour",
         {0, {{0, 2, 2, 0}, {1, 20, 20, 8}, {0, 30, 4, 16}}},
         {0, 0, Size, Size}},
        {"a string",
         {250, {{0, 2, 2, 0}, {1, 20, 20, 8}, {0, 30, 4, 16}}, true},
         {0, 0, Size, Size}},
    };
    for (const Case& c : cases) {
        const PicturePtr target = Picture::Create(Size, Size, 8);
        DrawingList first = Listed(drawing(before));
        const DrawnArea all = first.CarryOut(*target, DrawingList(Size, Size));
        EXPECT_TRUE(all == (DrawnArea{0, 0, Size, Size})) << c.what;
        DrawingList second = Listed(drawing(c.after));
        const DrawnArea redrawn = second.CarryOut(*target, first);
        EXPECT_TRUE(redrawn == c.redrawn) << c.what << ": " << redrawn.X << ", " << redrawn.Y
                                          << ", " << redrawn.Width << " x " << redrawn.Height;
        EXPECT_TRUE(SamePixels(*target, *Whole(drawing(c.after)))) << c.what;
    }
}

// A step of a picture whose pixels or transparency changed since is drawn again, though it names
// the same picture at the same place (the area ends at the edge of the target).
TEST(DrawingList, APictureChangedSinceIsDrawnAgain) {
    for (const bool byTransparency : {false, true}) {
        const PicturePtr a = Strip(3);
        const Drawing draw = [&](platform::Graphics& g) {
            g.FillRect(0, 0, Size, Size);
            g.DrawPicture(*a, 10, 10);
        };
        const PicturePtr target = Picture::Create(Size, Size, 8);
        DrawingList first = Listed(draw);
        first.CarryOut(*target, DrawingList(Size, Size));
        if (byTransparency) {
            a->SetTransparent(1);
        } else {
            a->GetGraphics().SetForeColor(RGB(9, 99, 199));
            a->GetGraphics().FillRect(4, 4, 2, 2);
        }
        DrawingList second = Listed(draw);
        EXPECT_TRUE(second.CarryOut(*target, first) == (DrawnArea{10, 10, 30, 8}))
            << byTransparency;
        EXPECT_TRUE(SamePixels(*target, *Whole(draw))) << byTransparency;
    }
}

// Where the target was drawn on otherwise since, or the earlier list was carried out on another
// picture, the earlier list says nothing of what the target holds: everything is drawn.
TEST(DrawingList, ATargetDrawnOnOtherwiseIsDrawnWhole) {
    const PicturePtr a = Strip(4);
    const Drawing draw = [&](platform::Graphics& g) { g.DrawPicture(*a, 0, 0); };
    for (const bool elsewhere : {false, true}) {
        const PicturePtr target = Picture::Create(Size, Size, 8);
        const PicturePtr other = Picture::Create(Size, Size, 8);
        DrawingList first = Listed(draw);
        first.CarryOut(elsewhere ? *other : *target, DrawingList(Size, Size));
        if (!elsewhere) {
            target->GetGraphics().SetForeColor(RGB(1, 2, 3));
            target->GetGraphics().FillRect(0, 0, 5, 5);
        }
        DrawingList second = Listed(draw);
        EXPECT_TRUE(second.CarryOut(*target, first) == (DrawnArea{0, 0, Size, Size})) << elsewhere;
        EXPECT_TRUE(SamePixels(*target, *Whole(draw))) << elsewhere;
    }
}

// Drawing after drawing of random steps (cells of transparent and plain pictures, fills, at
// random places, some past the edges), each carried out on the one target where it differs from
// the last: after each, the target holds exactly what the whole drawing makes on a fresh picture,
// and every pixel that changed lies in the rectangle reported.
TEST(DrawingList, ASeriesOfDrawingsCarriedOutInPartsEndsAsEachWhole) {
    for (const int depth : {8, 32, 1}) {
        std::mt19937 random(depth);
        const PicturePtr pictures[] = {Strip(5), Strip(6), Strip(7)};
        pictures[2]->SetTransparent(1);
        // A pool of steps, so that consecutive drawings share most of theirs.
        std::vector<Drawing> pool;
        for (int i = 0; i < 12; ++i) {
            const int kind = static_cast<int>(random() % 4);
            const int x = static_cast<int>(random() % 44) - 4;
            const int y = static_cast<int>(random() % 44) - 4;
            const int cell = static_cast<int>(random() % 4) * 8;
            const int colour = static_cast<int>(random() % 256);
            pool.push_back([=, &pictures](platform::Graphics& g) {
                if (kind == 3) {
                    g.SetForeColor(RGB(colour, 255 - colour, 128));
                    g.FillRect(x, y, 6, 9);
                } else {
                    g.DrawPicture(*pictures[kind], x, y, 8, 8, cell, 0, 8, 8);
                }
            });
        }
        const PicturePtr target = Picture::Create(Size, Size, depth);
        DrawingList last(Size, Size);
        for (int round = 0; round < 60; ++round) {
            std::vector<int> chosen;
            for (int k = 0; k < 6; ++k)
                chosen.push_back(static_cast<int>(random() % pool.size()));
            const Drawing draw = [&](platform::Graphics& g) {
                g.SetForeColor(RGB(200, 210, 220));
                g.FillRect(0, 0, Size, Size);
                for (int i : chosen)
                    pool[static_cast<std::size_t>(i)](g);
            };
            std::vector<platform::Color> before;
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x)
                    before.push_back(target->Pixel(x, y));
            DrawingList list = Listed(draw);
            const DrawnArea area = list.CarryOut(*target, last);
            last = std::move(list);
            const PicturePtr expected = Whole(draw, depth);
            ASSERT_TRUE(SamePixels(*target, *expected)) << "depth " << depth << ", round " << round;
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x) {
                    const bool inside = x >= area.X && x < area.X + area.Width && y >= area.Y &&
                                        y < area.Y + area.Height;
                    if (inside) continue;
                    ASSERT_TRUE(target->Pixel(x, y) == before[y * Size + x])
                        << "depth " << depth << ", round " << round << ", (" << x << ", " << y
                        << ") changed outside the area reported";
                }
        }
    }
}

// A picture's cell drawn pixel for pixel, enlarged, shrunk or stretched lands as it does when
// drawn straight into the picture, whether the list draws everything or only where it changed;
// the plain renderer puts the source's last pixel in the destination's last.
TEST(DrawingList, AStretchedPictureLandsAsWhenDrawnStraightIntoThePicture) {
    const PicturePtr strip = Strip(8);
    struct Case {
        const char* what;
        int width, height;                      // the destination at (5, 7)
        int sourceX, sourceWidth, sourceHeight; // from the strip's top
    };
    const Case cases[] = {
        {"pixel for pixel", 8, 8, 8, 8, 8},  {"enlarged", 16, 16, 8, 8, 8},
        {"shrunk", 8, 4, 0, 16, 8},          {"stretched across", 24, 8, 16, 8, 8},
        {"stretched down", 8, 30, 24, 8, 8},
    };
    for (const Case& c : cases) {
        for (const bool oldRenderer : {true, false}) {
            const auto drawing = [&](int cellX) -> Drawing {
                return [&, cellX](platform::Graphics& g) {
                    g.UseOldRenderer = oldRenderer;
                    g.SetForeColor(RGB(250, 240, 230));
                    g.FillRect(0, 0, Size, Size);
                    g.DrawPicture(*strip, 5, 7, c.width, c.height, cellX, 0, c.sourceWidth,
                                  c.sourceHeight);
                };
            };
            const Drawing draw = drawing(c.sourceX);
            const PicturePtr target = Picture::Create(Size, Size, 8);
            DrawingList whole = Listed(draw);
            whole.CarryOut(*target, DrawingList(Size, Size));
            EXPECT_TRUE(SamePixels(*target, *Direct(draw))) << c.what << ", " << oldRenderer;
            if (oldRenderer) {
                EXPECT_TRUE(target->Pixel(5 + c.width - 1, 7 + c.height - 1) ==
                            strip->Pixel(c.sourceX + c.sourceWidth - 1, c.sourceHeight - 1))
                    << c.what;
            }

            const PicturePtr parted = Picture::Create(Size, Size, 8);
            DrawingList before = Listed(drawing((c.sourceX + 8) % 32));
            before.CarryOut(*parted, DrawingList(Size, Size));
            DrawingList after = Listed(draw);
            const DrawnArea area = after.CarryOut(*parted, before);
            EXPECT_TRUE(area == (DrawnArea{5, 7, c.width, c.height})) << c.what;
            EXPECT_TRUE(SamePixels(*parted, *Direct(draw))) << c.what << ", " << oldRenderer;
        }
    }
}

// A fill or a string whose colour differs from the earlier one's in a single channel, by one, is
// drawn again (a string covers the whole picture).
TEST(DrawingList, AColourThatDiffersInOneChannelIsDrawnAgain) {
    for (const bool text : {false, true}) {
        for (int channel = 0; channel < 3; ++channel) {
            const auto drawing = [text](platform::Color colour) -> Drawing {
                return [text, colour](platform::Graphics& g) {
                    g.SetForeColor(RGB(255, 255, 255));
                    g.FillRect(0, 0, Size, Size);
                    g.SetForeColor(colour);
                    if (text) {
                        g.DrawString("x", 10, 30);
                    } else {
                        g.FillRect(10, 12, 8, 6);
                    }
                };
            };
            const platform::Color before = RGB(100, 150, 200);
            const platform::Color after =
                RGB(100 + (channel == 0), 150 + (channel == 1), 200 + (channel == 2));
            const PicturePtr target = Picture::Create(Size, Size, 32);
            DrawingList first = Listed(drawing(before));
            first.CarryOut(*target, DrawingList(Size, Size));
            DrawingList second = Listed(drawing(after));
            const DrawnArea area = second.CarryOut(*target, first);
            const DrawnArea expected = text ? DrawnArea{0, 0, Size, Size} : DrawnArea{10, 12, 8, 6};
            EXPECT_TRUE(area == expected) << "text " << text << ", channel " << channel;
            EXPECT_TRUE(SamePixels(*target, *Direct(drawing(after), 32)))
                << "text " << text << ", channel " << channel;
            if (!text) {
                EXPECT_TRUE(target->Pixel(13, 14) == after) << "channel " << channel;
            }
        }
    }
}

// A list that draws into a picture changes it for everything that draws that picture in turn: a
// list that draws it into another picture draws it again, and a transparent one leaves out its
// new white pixels, not its old ones.
TEST(DrawingList, APictureAListDrewIntoIsDrawnAgainWhereItIsDrawn) {
    for (const bool transparent : {false, true}) {
        const PicturePtr inner = Picture::Create(16, 16, 32);
        inner->SetTransparent(transparent ? 1 : 0);
        const auto innerDrawing = [](int x) -> Drawing {
            return [x](platform::Graphics& g) {
                g.SetForeColor(RGB(255, 255, 255));
                g.FillRect(0, 0, 16, 16);
                g.SetForeColor(RGB(20, 90, 160));
                g.FillRect(x, 4, 6, 8);
            };
        };
        const Drawing outerDrawing = [&inner](platform::Graphics& g) {
            g.SetForeColor(RGB(200, 60, 30));
            g.FillRect(0, 0, Size, Size);
            g.DrawPicture(*inner, 10, 10);
        };
        DrawingList innerFirst = Listed(innerDrawing(2));
        innerFirst.CarryOut(*inner, DrawingList(Size, Size));
        const PicturePtr outer = Picture::Create(Size, Size, 32);
        DrawingList outerFirst = Listed(outerDrawing);
        outerFirst.CarryOut(*outer, DrawingList(Size, Size));

        const auto version = inner->Version();
        DrawingList innerSecond = Listed(innerDrawing(8));
        ASSERT_TRUE(innerSecond.CarryOut(*inner, innerFirst) == (DrawnArea{2, 4, 12, 8}));
        EXPECT_GT(inner->Version(), version) << transparent;
        DrawingList outerSecond = Listed(outerDrawing);
        EXPECT_TRUE(outerSecond.CarryOut(*outer, outerFirst) == (DrawnArea{10, 10, 16, 16}))
            << transparent;
        EXPECT_TRUE(SamePixels(*outer, *Direct(outerDrawing, 32))) << transparent;
        EXPECT_TRUE(outer->Pixel(13, 15) ==
                    RGB(transparent ? 200 : 255, transparent ? 60 : 255, transparent ? 30 : 255))
            << transparent;
    }
}
