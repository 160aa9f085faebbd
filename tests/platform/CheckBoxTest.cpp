/*
 * Tests for when a CheckBox raises its Action: only on a real change of value, synchronously
 * inside SetValue even when handlers nest, and on mouse clicks placed through ControlRig but not
 * while disabled. Each test counts or logs Action calls and compares them against expected
 * sequences.
 */
#include "platform/CheckBox.h"

#include "ControlRig.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::CheckBox;

TEST(CheckBox, ActionOnlyWhenTheValueReallyChanges) {
    struct Step {
        bool assign;
        int actionsAfter;
    };
    // From unticked: the same value raises nothing, every real change raises once.
    const std::vector<Step> steps = {{false, 0}, {true, 1}, {true, 1}, {false, 2}, {false, 2}};
    CheckBox box;
    box.SetCaption("削除可");
    int actions = 0;
    std::vector<bool> seen;
    // Each Action records Value(), showing the handler already sees the new value.
    box.Action = [&] {
        ++actions;
        seen.push_back(box.Value());
    };
    for (const Step& step : steps) {
        box.SetValue(step.assign);
        EXPECT_EQ(box.Value(), step.assign);
        EXPECT_EQ(actions, step.actionsAfter) << "after assigning " << step.assign;
    }
    // The handler already reads the new value.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(box.Caption(), "削除可");
}

TEST(CheckBox, ActionRaisedByCodeRunsInsideTheAssignmentAndNests) {
    CheckBox outer;
    CheckBox inner;
    std::vector<std::string> log;
    // The outer handler sets the inner box, whose Action runs and finishes before the outer
    // handler resumes and before SetValue returns.
    outer.Action = [&] {
        log.push_back("outer begins");
        inner.SetValue(true);
        log.push_back("outer ends");
    };
    inner.Action = [&] { log.push_back("inner"); };
    outer.SetValue(true);
    log.push_back("assignment returned");
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner", "outer ends",
                                             "assignment returned"}));
}

TEST(CheckBox, ClickTicksAndUnticksWithAnActionEach) {
    ControlRig rig;
    auto box = rig.Place<CheckBox>(430, 75, 60, 20);
    box->SetCaption("削除可");
    std::vector<bool> seen;
    box->Action = [&] { seen.push_back(box->Value()); };
    // The point 8,10 lies inside the 60×20 box, so each click lands on it and toggles it.
    const QPoint onBox(8, 10);
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, onBox);
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, onBox);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // While disabled the click changes nothing: the value stays false and no third Action is
    // raised.
    box->SetEnabled(false);
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, onBox);
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(seen.size(), 2u);
}
