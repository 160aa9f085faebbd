#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

class CountingTimer : public platform::Timer {
public:
    void Event_Action() override {
        ++actions;
        if (reenter) DeliverAction();
        if (stopAfter > 0 && actions >= stopAfter) SetMode(ModeOff);
    }
    int actions = 0;
    int stopAfter = 0;
    bool reenter = false;
};

// Runs the event loop for the given time.
void Spin(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(Timer, IsMadeOffAndTakesOnlyItsTwoModes) {
    CountingTimer timer;
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff);
    for (int invalid : {1, 3, -1}) {
        timer.SetMode(invalid);
        EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff) << invalid;
    }
    timer.SetPeriod(5);
    Spin(40);
    EXPECT_EQ(timer.actions, 0);
    timer.SetPeriod(-3);
    EXPECT_EQ(timer.Period(), 0);
}

TEST(Timer, RepeatsFromTheEventLoopUntilSwitchedOff) {
    CountingTimer timer;
    timer.SetPeriod(5);
    timer.SetMode(platform::Timer::ModeMultiple);
    timer.SetMode(1); // ignored: it keeps repeating
    Spin(200);
    EXPECT_GE(timer.actions, 5);
    EXPECT_LE(timer.actions, 41);
    timer.SetMode(platform::Timer::ModeOff);
    const int before = timer.actions;
    Spin(40);
    EXPECT_EQ(timer.actions, before);
}

TEST(Timer, AnActionThatSwitchesTheTimerOffGetsNoMore) {
    CountingTimer timer;
    timer.stopAfter = 3;
    timer.SetPeriod(1);
    timer.SetMode(platform::Timer::ModeMultiple);
    Spin(60);
    EXPECT_EQ(timer.actions, 3);
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff);
}

TEST(Timer, AnActionIsNeverNestedInsideAnother) {
    CountingTimer timer;
    timer.reenter = true;
    timer.DeliverAction();
    EXPECT_EQ(timer.actions, 1);
    timer.DeliverAction(); // and the guard is lifted afterwards
    EXPECT_EQ(timer.actions, 2);
}

} // namespace
