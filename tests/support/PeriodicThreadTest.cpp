/*
 * Checks the polling thread that PeriodicTimer runs in thread mode, on a settable clock, with
 * threads stepped one pass at a time by platform::Thread::RunPass. PassAt moves the clock and then
 * gives every thread one pass, so each step is deterministic. The tests cover when the thread
 * polls (first after more than 15 ms, then after more than 1 ms), how it reacts to a clock that
 * steps back, stops, restarts and replacement, and that it ends when its timer goes away. TearDown
 * requires that no thread is left running.
 */
#include "support/PeriodicThread.h"
#include "support/PeriodicTimer.h"

#include "platform/Clock.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Clock values are in microseconds, so ms values are multiplied by this.
constexpr double Ms = 1000; // microseconds

// Exposes the poll counter and the thread pointer that PeriodicTimer keeps protected.
class ProbeTimer : public PeriodicTimer {
public:
    using PeriodicTimer::ActionCounter;
    using PeriodicTimer::ItsPeriodicThread;
};

class PeriodicThreadTest : public ::testing::Test {
protected:
    // Start time far from the clock's zero.
    static constexpr double S = 7'000'000'000.0;

    void TearDown() override {
        // Nothing may be left polling into the next test.
        EXPECT_EQ(platform::Thread::RunningCount(), 0);
    }

    // Moves the clock and gives the threads one pass.
    void PassAt(double at) {
        // The clock must move before the pass so that the thread sees the new time.
        clock.Set(at);
        platform::Thread::RunPass();
    }

    platform::SettableClock clock{S};
};

TEST_F(PeriodicThreadTest, ThreadModeStartsThePollingThreadAndLeavesThePlatformTimerOff) {
    ProbeTimer timer;
    timer.SetThreadMode(true);
    EXPECT_TRUE(timer.RefThreadMode());
    ASSERT_TRUE(timer.ItsPeriodicThread);
    EXPECT_EQ(timer.ItsPeriodicThread->Priority(), 10);
    timer.Setup(20, 100);
    timer.TimerStart(0);
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusThread);
    // In thread mode the platform timer stays off, and the thread does the polling.
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff);
    EXPECT_TRUE(timer.ItsPeriodicThread->IsRunning());
    timer.TimerStop();
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusStopped);
    // The stop is only seen by the thread at its next pass.
    platform::Thread::RunPass();
    EXPECT_FALSE(timer.ItsPeriodicThread->IsRunning());

    timer.SetThreadMode(false);
    EXPECT_FALSE(timer.RefThreadMode());
    // Leaving thread mode drops the thread pointer.
    EXPECT_FALSE(timer.ItsPeriodicThread);
}

TEST_F(PeriodicThreadTest, PollsFirstAfterMoreThan15MsThenAfterMoreThan1Ms) {
    ProbeTimer timer;
    timer.SetThreadMode(true);
    // With a 1 000 000 ms interval no tick falls due, so ActionCounter only counts the polls.
    timer.Setup(1, 1'000'000); // no tick due: ActionCounter counts the polls
    timer.TimerStart(0);
    struct Step {
        double at; // ms after the start
        int polls; // polls so far
    };
    // 15 ms does not poll but 15.001 does; the next poll needs more than 1 ms after it, so 16.001
    // does not and 16.002 does.
    const Step steps[] = {
        {0, 0},      {10, 0},     {15, 0}, {15.001, 1}, {15.5, 1}, {16.001, 1},
        {16.002, 2}, {16.002, 2}, {20, 3}, {20, 3},     {21.5, 4},
    };
    for (const Step& step : steps) {
        PassAt(S + step.at * Ms);
        EXPECT_EQ(timer.ActionCounter, step.polls) << "+" << step.at << " ms";
    }
    timer.TimerStop();
    PassAt(S + 100 * Ms);
    // After the stop no further poll is counted, even 100 ms on.
    EXPECT_EQ(timer.ActionCounter, 4);
}

TEST_F(PeriodicThreadTest, AClockThatStepsBackMakesTheThreadPollAtOnce) {
    ProbeTimer timer;
    timer.SetThreadMode(true);
    timer.Setup(1, 1'000'000);
    timer.TimerStart(0);
    PassAt(S);
    PassAt(S + 20 * Ms);
    ASSERT_EQ(timer.ActionCounter, 1);
    // 19.5 ms is earlier than the last poll at 20 ms, and this backward step triggers a poll at
    // once.
    PassAt(S + 19.5 * Ms);
    EXPECT_EQ(timer.ActionCounter, 2);
    timer.TimerStop();
    platform::Thread::RunPass();
}

TEST_F(PeriodicThreadTest, TicksOfThreadModeAreRaisedInsideThePollingThread) {
    ProbeTimer timer;
    int ticks = 0;
    bool insideThread = false;
    timer.PeriodicAction = [&](int) {
        ++ticks;
        insideThread = platform::Thread::Current() != nullptr;
    };
    timer.SetThreadMode(true);
    timer.Setup(20, 100);
    timer.TimerStart(0);
    // Passes every 2 ms up to 250 ms pass the due times of 100 and 200 ms, giving two ticks.
    for (double at = 0; at <= 250; at += 2)
        PassAt(S + at * Ms);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(insideThread);
    timer.TimerStop();
    platform::Thread::RunPass();
}

// A PeriodicThread with no timer stays running until its first pass, then ends.
TEST_F(PeriodicThreadTest, AThreadWithoutOwnerEndsAtOnce) {
    auto thread = std::make_shared<PeriodicThread>();
    thread->Run();
    EXPECT_TRUE(thread->IsRunning());
    platform::Thread::RunPass();
    EXPECT_FALSE(thread->IsRunning());
}

// The stop lands before the thread's first pass, so it ends without polling.
TEST_F(PeriodicThreadTest, AStopBeforeTheThreadBeganMeansItNeverPolls) {
    ProbeTimer timer;
    timer.SetThreadMode(true);
    timer.Setup(1, 1'000'000);
    timer.TimerStart(0);
    timer.TimerStop();
    for (double at = 0; at <= 50; at += 5)
        PassAt(S + at * Ms);
    EXPECT_FALSE(timer.ItsPeriodicThread->IsRunning());
}

TEST_F(PeriodicThreadTest, ARestartBeforeTheOldLoopSawItsStopPollsWithANewRun) {
    ProbeTimer timer;
    timer.SetThreadMode(true);
    timer.Setup(1, 1'000'000);
    timer.TimerStart(0);
    PassAt(S);
    PassAt(S + 16 * Ms);
    ASSERT_EQ(timer.ActionCounter, 1);
    timer.TimerStop();
    const double R = S + 20 * Ms;
    clock.Set(R);
    // The old loop keeps running and carries on as the new run, with its counter reset.
    timer.TimerStart(0); // the old loop has not yet seen its stop request
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusThread);
    PassAt(R);
    EXPECT_TRUE(timer.ItsPeriodicThread->IsRunning());
    PassAt(R + 15 * Ms);
    // The new run starts timing at R, so 15 ms after R is not yet past the first wait.
    EXPECT_EQ(timer.ActionCounter, 0); // a new run waits its first 15 ms again
    PassAt(R + 15.5 * Ms);
    EXPECT_EQ(timer.ActionCounter, 1);
    timer.TimerStop();
    platform::Thread::RunPass();
}

// The timer is destroyed while its thread is running.
TEST_F(PeriodicThreadTest, ATimerThatGoesAwayLeavesNoThreadPolling) {
    std::weak_ptr<PeriodicThread> left;
    {
        ProbeTimer timer;
        timer.SetThreadMode(true);
        timer.Setup(1, 10);
        timer.TimerStart(0);
        PassAt(S);
        left = timer.ItsPeriodicThread;
    }
    PassAt(S + 100 * Ms); // would poll the timer that is gone
    // The thread ends at its next pass, and nothing is left to keep it alive.
    EXPECT_TRUE(left.expired());
}

TEST_F(PeriodicThreadTest, ANewThreadModeStopsTheThreadItReplaces) {
    ProbeTimer timer;
    timer.SetThreadMode(true);
    timer.Setup(1, 1'000'000);
    timer.TimerStart(0);
    PassAt(S);
    const std::shared_ptr<PeriodicThread> first = timer.ItsPeriodicThread;
    timer.TimerStop();
    timer.SetThreadMode(true);
    EXPECT_NE(timer.ItsPeriodicThread, first);
    // The replaced thread only sees that it must stop at this pass.
    platform::Thread::RunPass();
    EXPECT_FALSE(first->IsRunning());
}

} // namespace
