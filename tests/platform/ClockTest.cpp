/*
 * Checks the platform clock: with no settable clock, Clock::Microseconds follows the system and
 * counts up in microseconds; while a SettableClock lives, it reads that clock's value instead, a
 * nested one takes over, and when each goes out of scope the clock before it is read again.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::Clock;
using platform::SettableClock;

TEST(Clock, SystemClockCountsMicrosecondsAndNeverStepsBack) {
    const double start = Clock::Microseconds();
    double last = start;
    for (int i = 0; i < 10000; ++i) {
        const double now = Clock::Microseconds();
        ASSERT_GE(now, last);
        last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double elapsed = Clock::Microseconds() - start;
    // A 20 ms sleep must show as at least 20 000 microseconds; the upper bound only rejects a
    // reading far beyond the sleep.
    EXPECT_GE(elapsed, 20'000);
    EXPECT_LT(elapsed, 5'000'000);
}

TEST(Clock, SettableClockReadsWhatItWasSetToAndGivesBackTheClockBeforeIt) {
    {
        SettableClock outer(1'000);
        EXPECT_EQ(Clock::Microseconds(), 1'000);
        outer.Advance(250.5);
        EXPECT_EQ(Clock::Microseconds(), 1'250.5);
        {
            SettableClock inner(-7);
            EXPECT_EQ(Clock::Microseconds(), -7);
            outer.Set(3'000); // not the clock in force
            EXPECT_EQ(Clock::Microseconds(), -7);
        }
        // The Set made on the outer clock while the inner one was in force shows once the inner
        // one is gone: 3 000, not 1 250.5.
        EXPECT_EQ(Clock::Microseconds(), 3'000);
    }
    // The system's clock again: it moves on by itself.
    const double a = Clock::Microseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(Clock::Microseconds(), a);
}
