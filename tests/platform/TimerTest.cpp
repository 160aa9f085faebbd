#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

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

// What the event loop waits after each Action, delivered by hand: a delay that an Action asks for
// holds the next Action back however many Actions in a row ask for one; after an Action that asks
// for none the period comes back. Read from the timer itself, so no clock is involved.
TEST(Timer, EachDelayAnActionAsksForHoldsBackTheNextOne) {
    struct DelayingTimer : platform::Timer {
        void Event_Action() override {
            const int delay = asks[next++];
            if (delay >= 0) DelayNextAction(delay);
        }
        std::vector<int> asks; // per Action, the delay it asks for; -1 none
        std::size_t next = 0;
    };
    struct Case {
        const char* what;
        std::vector<int> asks;
        std::vector<int> waits; // after each Action
    };
    const Case cases[] = {
        {"none", {-1, -1}, {20, 20}},
        {"one", {70, -1, -1}, {70, 20, 20}},
        {"every Action", {81, 70, 95, 100}, {81, 70, 95, 100}},
        {"every other Action", {70, -1, 70, -1}, {70, 20, 70, 20}},
        {"the same delay again", {70, 70, -1}, {70, 70, 20}},
        {"delays of nothing", {0, 0, -1}, {0, 0, 20}},
    };
    for (const Case& c : cases) {
        DelayingTimer timer;
        timer.asks = c.asks;
        timer.SetPeriod(20);
        timer.SetMode(platform::Timer::ModeMultiple);
        EXPECT_EQ(timer.NextActionIn(), 20) << c.what;
        for (std::size_t i = 0; i < c.asks.size(); ++i) {
            timer.DeliverAction();
            EXPECT_EQ(timer.NextActionIn(), c.waits[i]) << c.what << ", Action " << i + 1;
        }
    }
}

// A delay asked from outside an Action lasts until the next Action, a change of period or mode.
TEST(Timer, ADelayAskedBetweenActionsLastsOneWait) {
    CountingTimer timer;
    EXPECT_EQ(timer.NextActionIn(), -1);
    timer.SetPeriod(20);
    timer.DelayNextAction(70); // off: nothing to hold back
    EXPECT_EQ(timer.NextActionIn(), -1);
    timer.SetMode(platform::Timer::ModeMultiple);
    timer.DelayNextAction(70);
    EXPECT_EQ(timer.NextActionIn(), 70);
    timer.DeliverAction();
    EXPECT_EQ(timer.NextActionIn(), 20);
    timer.DelayNextAction(70);
    timer.SetPeriod(30);
    EXPECT_EQ(timer.NextActionIn(), 30);
    timer.DelayNextAction(70);
    timer.SetMode(platform::Timer::ModeOff);
    EXPECT_EQ(timer.NextActionIn(), -1);
    timer.SetMode(platform::Timer::ModeMultiple);
    EXPECT_EQ(timer.NextActionIn(), 30);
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
