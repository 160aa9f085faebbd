/*
 * Tests PushButton's caption and its Action callback. A mouse click or Space fires Action once
 * each time. Return on a focused plain button does not fire it, and neither does a click on a
 * disabled button.
 */
#include "platform/PushButton.h"

#include "ControlRig.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::PushButton;

TEST(PushButton, KeepsItsCaption) {
    PushButton button;
    button.SetCaption("全削除");
    EXPECT_EQ(button.Caption(), "全削除");
}

TEST(PushButton, PressedByMouseOrSpaceRaisesActionOnceEachTime) {
    ControlRig rig;
    auto button = rig.Place<PushButton>(428, 130, 55, 20);
    int actions = 0;
    button->Action = [&] { ++actions; };
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    button->SetFocus();
    QTest::keyClick(button->Widget(), Qt::Key_Space);
    EXPECT_EQ(actions, 2);
}

TEST(PushButton, DisabledOrPlainButtonIgnoresClicksAndReturn) {
    ControlRig rig;
    auto button = rig.Place<PushButton>(310, 80, 40, 20);
    int actions = 0;
    button->Action = [&] { ++actions; };
    // A plain button is not pressed by Return while it has the focus.
    button->SetFocus();
    QTest::keyClick(button->Widget(), Qt::Key_Return);
    button->SetEnabled(false);
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    // The single zero covers both the Return and the click on the disabled button.
    EXPECT_EQ(actions, 0);
}
