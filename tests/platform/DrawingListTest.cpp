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
