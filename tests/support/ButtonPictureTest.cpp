#include "support/ButtonPicture.h"

#include "platform/Pointer.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Picture;
using platform::PicturePtr;
using platform::RGB;

namespace {

constexpr Color kBase = RGB(128, 128, 128);
constexpr Color kNormal0 = RGB(0, 200, 0);
constexpr Color kPushed0 = RGB(200, 200, 0);
constexpr Color kNormal1 = RGB(0, 0, 200);
constexpr Color kPushed1 = RGB(200, 0, 200);

PicturePtr Filled(int w, int h, Color color, int depth = 32) {
    PicturePtr p = Picture::Create(w, h, depth);
    p->GetGraphics().SetForeColor(color);
    p->GetGraphics().FillRect(0, 0, w, h);
    return p;
}

// A mask of the base's size that is black from x = from to x = to - 1, white elsewhere.
PicturePtr Mask(int from, int to, int depth = 32) {
    PicturePtr p = Picture::Create(40, 20, depth);
    p->GetGraphics().SetForeColor(RGB(0, 0, 0));
    p->GetGraphics().FillRect(from, 0, to - from, 20);
    return p;
}

// The mouse button as the platform reports it, held or not.
class ButtonPictureTest : public ::testing::Test {
protected:
    bool held = false;

    void SetUp() override {
        platform::Pointer::SetSource([this](const platform::Window*) {
            return platform::PointerState{0, 0, held};
        });
    }
    void TearDown() override { platform::Pointer::SetSource({}); }

    // Two overlapping buttons over a 40 x 20 base at offset (100, 50): button 0's mask covers
    // local x 0..19, button 1's x 10..29. Button pictures are drawn whole from the corner in
    // index order, so button 1's narrow pictures show at x 0..4 and button 0's at x 5..19.
    std::unique_ptr<ButtonPicture> TwoButtons(bool enable1 = true) {
        auto buttons = std::make_unique<ButtonPicture>(Filled(40, 20, kBase), 100, 50, 8, true);
        buttons->AddButton(Filled(20, 20, kNormal0), Filled(20, 20, kPushed0), Mask(0, 20));
        buttons->AddButton(Filled(5, 20, kNormal1), Filled(5, 20, kPushed1), Mask(10, 30, 8));
        buttons->ButtonEnable(0);
        if (enable1) buttons->ButtonEnable(1);
        return buttons;
    }

    static Color Look(ButtonPicture& buttons, int localX) {
        return buttons.GetPicture()->Pixel(localX, 10);
    }
};

} // namespace

TEST_F(ButtonPictureTest, ComposesTheBaseWithEnabledButtonsOnly) {
    auto buttons = std::make_unique<ButtonPicture>(Filled(40, 20, kBase), 0, 0, 8, true);
    EXPECT_TRUE(buttons->RefUpdated());
    buttons->AddButton(Filled(20, 20, kNormal0), Filled(20, 20, kPushed0), Mask(0, 20));
    EXPECT_EQ(Look(*buttons, 5), kBase); // added but not enabled: invisible
    EXPECT_FALSE(buttons->RefUpdated());
    EXPECT_EQ(buttons->MouseDown(5, 10), -1); // and never hit

    buttons->ButtonEnable(0);
    EXPECT_TRUE(buttons->RefUpdated());
    EXPECT_EQ(Look(*buttons, 5), kNormal0);
    EXPECT_EQ(buttons->MouseDown(5, 10), 0);
    EXPECT_EQ(Look(*buttons, 5), kPushed0);
    buttons->MouseUp(5, 10);

    buttons->ButtonDisable(0);
    EXPECT_EQ(Look(*buttons, 5), kBase);
}

TEST_F(ButtonPictureTest, HitTestUsesOffsetMasksAndLowestIndex) {
    auto buttons = TwoButtons();
    const std::pair<int, int> cases[] = {
        {105, 0},  // only button 0
        {115, 0},  // both masks: the lower index wins
        {125, 1},  // only button 1
        {135, -1}, // inside the base, no mask
        {99, -1},  // left of the base
        {140, -1}, // right of the base
    };
    for (auto [x, expected] : cases) {
        EXPECT_EQ(buttons->MouseDown(x, 60), expected) << x;
        buttons->MouseUp(x, 60);
    }
    EXPECT_EQ(buttons->MouseDown(105, 49), -1);
    buttons->MouseUp(105, 49);
    EXPECT_EQ(buttons->MouseDown(105, 70), -1);
}

TEST_F(ButtonPictureTest, DisabledButtonsMaskIsNoHit) {
    auto buttons = TwoButtons(false);
    EXPECT_EQ(buttons->MouseDown(125, 60), -1);
    EXPECT_EQ(Look(*buttons, 2), kNormal0);
    EXPECT_EQ(Look(*buttons, 25), kBase);
}

TEST_F(ButtonPictureTest, PressMoveOffAndReleaseOutsideIsNoClick) {
    auto buttons = TwoButtons();
    held = true;
    EXPECT_EQ(buttons->MouseDown(105, 60), 0);
    EXPECT_EQ(Look(*buttons, 15), kPushed0);
    EXPECT_EQ(buttons->MouseMove(135, 60), 0);
    EXPECT_EQ(Look(*buttons, 15), kNormal0);
    EXPECT_EQ(buttons->MouseMove(125, 60), 0); // over button 1: still the pressed button
    EXPECT_EQ(Look(*buttons, 2), kNormal1);
    held = false;
    EXPECT_EQ(buttons->MouseUp(135, 60), -1);
    EXPECT_EQ(buttons->MouseMove(125, 60), 1); // free hover again
}

TEST_F(ButtonPictureTest, PressMoveOffAndBackThenReleaseClicks) {
    auto buttons = TwoButtons();
    held = true;
    buttons->MouseDown(105, 60);
    buttons->MouseMove(135, 60);
    buttons->GetPicture();
    EXPECT_EQ(buttons->MouseMove(135, 60), 0);
    EXPECT_FALSE(buttons->RefUpdated()); // no change, no recomposition
    EXPECT_EQ(buttons->MouseMove(103, 60), 0);
    EXPECT_TRUE(buttons->RefUpdated());
    EXPECT_EQ(Look(*buttons, 15), kPushed0);
    held = false;
    EXPECT_EQ(buttons->MouseUp(103, 60), 0);
    EXPECT_EQ(Look(*buttons, 15), kNormal0);
}

TEST_F(ButtonPictureTest, PressOutsideHoversNothingUntilReleased) {
    auto buttons = TwoButtons();
    held = true;
    EXPECT_EQ(buttons->MouseDown(135, 60), -1);
    EXPECT_EQ(buttons->MouseMove(105, 60), -1);
    EXPECT_EQ(buttons->MouseMove(125, 60), -1);
    EXPECT_EQ(Look(*buttons, 15), kNormal0);
    held = false;
    EXPECT_EQ(buttons->MouseMove(105, 60), 0);
}

TEST_F(ButtonPictureTest, AHeldButtonSeenFirstByMouseMoveStillHovers) {
    auto buttons = TwoButtons();
    held = true; // pressed outside the owner: the first move sees a fresh press
    EXPECT_EQ(buttons->MouseMove(105, 60), 0);
    EXPECT_EQ(buttons->MouseMove(105, 60), -1);
}

TEST_F(ButtonPictureTest, ReleaseWithoutAPressChangesNothing) {
    auto buttons = TwoButtons();
    buttons->GetPicture();
    EXPECT_EQ(buttons->MouseUp(105, 60), -1);
    EXPECT_FALSE(buttons->RefUpdated());
}

TEST_F(ButtonPictureTest, EnablingAnIndexOfNoButtonChangesNothing) {
    auto buttons = TwoButtons(false);
    for (int index : {-1, 2, 1000}) {
        buttons->GetPicture();
        buttons->ButtonEnable(index);
        buttons->ButtonDisable(index);
        EXPECT_FALSE(buttons->RefUpdated()) << index;
    }
    // The real buttons keep their states: 0 still hits, 1 still does not.
    EXPECT_EQ(buttons->MouseDown(115, 60), 0);
    buttons->MouseUp(115, 60);
    EXPECT_EQ(buttons->MouseDown(125, 60), -1);
}

TEST_F(ButtonPictureTest, PaintButtonDrawsAtTheOffsetAndClearsTheFlag) {
    auto buttons = TwoButtons();
    PicturePtr target = Filled(200, 100, RGB(255, 255, 255));
    buttons->PaintButton(target->GetGraphics());
    EXPECT_FALSE(buttons->RefUpdated());
    EXPECT_EQ(target->Pixel(100, 50), kNormal1);
    EXPECT_EQ(target->Pixel(115, 50), kNormal0);
    EXPECT_EQ(target->Pixel(135, 69), kBase);
    EXPECT_EQ(target->Pixel(99, 50), RGB(255, 255, 255));
    EXPECT_EQ(target->Pixel(140, 50), RGB(255, 255, 255));
}

TEST_F(ButtonPictureTest, ComposedDepth) {
    const std::pair<int, int> cases[] = {{8, 8}, {16, 16}, {24, 32}, {1, 32}, {32, 32}};
    for (auto [asked, made] : cases) {
        ButtonPicture buttons(Filled(4, 4, kBase), 0, 0, asked, false);
        EXPECT_EQ(buttons.GetPicture()->Depth(), made) << asked;
    }
    EXPECT_EQ(ButtonPicture(Filled(4, 4, kBase), 0, 0, 8, false).VersionInfo(), "2012-05-23,1");
}

TEST_F(ButtonPictureTest, MaskOfAnyDepthIsReadAsBlackAndWhite) {
    // A dark grey mask pixel counts as black, a light grey one as white.
    PicturePtr mask = Picture::Create(40, 20, 32);
    mask->GetGraphics().SetForeColor(RGB(100, 100, 100));
    mask->GetGraphics().FillRect(0, 0, 20, 20);
    mask->GetGraphics().SetForeColor(RGB(140, 140, 140));
    mask->GetGraphics().FillRect(20, 0, 20, 20);
    ButtonPicture buttons(Filled(40, 20, kBase), 0, 0, 8, true);
    buttons.AddButton(Filled(40, 20, kNormal0), Filled(40, 20, kPushed0), mask);
    buttons.ButtonEnable(0);
    EXPECT_EQ(buttons.MouseDown(19, 5), 0);
    buttons.MouseUp(19, 5);
    EXPECT_EQ(buttons.MouseDown(20, 5), -1);
}
