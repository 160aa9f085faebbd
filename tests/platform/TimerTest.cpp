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

// Runs the event loop until the timer has had that many Actions or the time is up; answers the
// milliseconds it ran.
qint64 SpinUntil(const CountingTimer& timer, int actions, int limit) {
    QElapsedTimer t;
    t.start();
    while (timer.actions < actions && t.elapsed() < limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return t.elapsed();
}

// A timer never comes early, so the lower bounds hold on any machine; the last check asks no more
// of the machine than RepeatsFromTheEventLoopUntilSwitchedOff does.
TEST(Timer, ADelayedActionComesAfterTheDelayAndThenThePeriodResumes) {
    CountingTimer timer;
    timer.SetPeriod(5);
    timer.SetMode(platform::Timer::ModeMultiple);
    SpinUntil(timer, 1, 10'000);
    const int before = timer.actions;
    ASSERT_GE(before, 1);
    QElapsedTimer since;
    since.start();
    timer.DelayNextAction(1000);
    Spin(150);
    EXPECT_EQ(timer.actions, before); // held back, whatever the period says
    SpinUntil(timer, before + 1, 10'000);
    ASSERT_EQ(timer.actions, before + 1);
    EXPECT_GE(since.elapsed(), 1000);
    // The period again, not the delay (as in RepeatsFromTheEventLoopUntilSwitchedOff).
    Spin(200);
    EXPECT_GE(timer.actions, before + 3);
}

TEST(Timer, ADelayIsIgnoredWhileOffAndEndedByAChangeOfModeOrPeriod) {
    CountingTimer off;
    off.SetPeriod(5);
    off.DelayNextAction(1);
    Spin(40);
    EXPECT_EQ(off.actions, 0);

    for (const bool byPeriod : {false, true}) {
        CountingTimer timer;
        timer.SetPeriod(5);
        timer.SetMode(platform::Timer::ModeMultiple);
        timer.DelayNextAction(60'000);
        if (byPeriod) {
            timer.SetPeriod(5);
        } else {
            timer.SetMode(platform::Timer::ModeOff);
            timer.SetMode(platform::Timer::ModeMultiple);
        }
        SpinUntil(timer, 2, 10'000);
        EXPECT_EQ(timer.actions, 2) << (byPeriod ? "period" : "mode");
    }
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
