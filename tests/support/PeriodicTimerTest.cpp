#include "support/PeriodicTimer.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

constexpr double Ms = 1000; // microseconds

// Opens the timer's state to the tests.
class ProbeTimer : public PeriodicTimer {
public:
    using PeriodicTimer::ActionCounter;
    using PeriodicTimer::ForceSyncFlag;
    using PeriodicTimer::ItsInterval;
    using PeriodicTimer::ItsLoadRate;
    using PeriodicTimer::ItsLoadStatus;
    using PeriodicTimer::ItsPeriod;
    using PeriodicTimer::LastTime;

    // What the polls asked of the platform timer: the last delay of its next poll, -1 for none.
    void DelayNextAction(int milliseconds) override {
        delays.push_back(milliseconds);
        PeriodicTimer::DelayNextAction(milliseconds);
    }
    int LastDelay() const { return delays.empty() ? -1 : delays.back(); }
    std::vector<int> delays;
};

struct Tick {
    double at;
    int load;
};

class PeriodicTimerTest : public ::testing::Test {
protected:
    // Far from zero, so that nothing passes by starting at the clock's origin.
    static constexpr double S = 5'000'000'000.0;

    void SetUp() override {
        timer.PeriodicAction = [this](int load) {
            ticks.push_back({clock.Now(), load});
            if (work) work();
        };
    }

    void Start(int period, int interval, int skip = 0) {
        timer.Setup(period, interval);
        timer.TimerStart(skip);
    }

    // One poll at the given time; answers how many ticks it raised.
    int PollAt(double at) {
        clock.Set(at);
        const std::size_t before = ticks.size();
        timer.Event_Action();
        return static_cast<int>(ticks.size() - before);
    }

    platform::SettableClock clock{S};
    ProbeTimer timer;
    std::vector<Tick> ticks;
    std::function<void()> work; // what the PeriodicAction handler spends its time on
};

TEST_F(PeriodicTimerTest, DueTimesStayOnTheGridOfTheStartWhateverThePolls) {
    Start(20, 100);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> gap(0.001 * Ms, 40 * Ms);
    double at = S;
    int due = 0;
    while (at < S + 3000 * Ms) {
        at += gap(random);
        const int raised = PollAt(at);
        ASSERT_LE(raised, 1);
        // With polls less than an interval apart there is no backlog: every due time strictly
        // before the poll has had its tick.
        while (S + (due + 1) * 100 * Ms < at)
            ++due;
        ASSERT_EQ(static_cast<int>(ticks.size()), due) << "poll at +" << (at - S) / Ms << " ms";
        if (raised) {
            EXPECT_EQ(timer.LastTime, S + due * 100 * Ms);
        }
    }
    EXPECT_GE(due, 29);
}

// After a poll the platform timer sleeps until one millisecond (rounded down) past the next due
// time, where the poll first finds it passed; where a poll cannot know when that is, it keeps the
// period.
TEST_F(PeriodicTimerTest, APollHoldsTheNextPollBackUntilTheNextTickFallsDue) {
    struct Case {
        const char* what;
        double pollAt;  // ms after the start
        double handler; // ms the tick's action takes, if the poll raises one
        int delay;      // ms asked of the platform timer, -1 none
    };
    const Case cases[] = {
        {"first poll", 20, 0, 81},
        {"between whole milliseconds", 30.4, 0, 70},
        {"just before the due time", 99.999, 0, 1},
        {"at the due time", 100, 0, 1},
        {"a tick", 100.001, 0, 100},
        {"a tick whose action takes 30 ms", 101, 30, 70},
        {"a tick that ends past the next due time", 150, 60, -1},
        {"still behind after a tick", 350, 0, -1},
        {"a clock behind the start", -5, 0, -1},
        {"a clock standing at the start", 0, 0, -1},
    };
    for (const Case& c : cases) {
        ProbeTimer t;
        t.PeriodicAction = [&](int) { clock.Advance(c.handler * Ms); };
        t.Setup(20, 100);
        clock.Set(S);
        t.TimerStart(0);
        clock.Set(S + c.pollAt * Ms);
        t.Event_Action();
        EXPECT_EQ(t.LastDelay(), c.delay) << c.what;
        EXPECT_LE(t.delays.size(), 1u) << c.what;
    }
}

// A platform timer that polls when asked (and at its period otherwise) finds every tick due at the
// first poll, within a millisecond of its due time, and polls once per tick.
TEST_F(PeriodicTimerTest, PollsAsAskedRaiseEveryTickOnTimeWithOnePollPerTick) {
    Start(20, 100);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> action(0, 40 * Ms);
    work = [&] { clock.Advance(action(random)); };
    ASSERT_EQ(PollAt(S + 20 * Ms), 0); // the platform timer's first poll, at its period
    for (int poll = 1; ticks.size() < 50; ++poll) {
        const int delay = timer.LastDelay();
        ASSERT_GT(delay, 0) << "poll " << poll;
        timer.delays.clear();
        const double at = clock.Now() + delay * Ms;
        const double due = S + static_cast<double>(ticks.size() + 1) * 100 * Ms;
        ASSERT_EQ(PollAt(at), 1) << "poll " << poll << " at +" << (at - S) / Ms << " ms";
        EXPECT_GT(at, due) << "poll " << poll;
        EXPECT_LE(at, due + 1 * Ms) << "poll " << poll;
    }
}

// The platform timer itself, driven as the event loop drives it: each poll comes when the wait the
// timer names after the last has passed. Over ten seconds of the settable clock an idle tick source
// wakes once per tick (and once more at the start), and still once per tick when each tick's
// action takes a while; were its waits cut short to the period it would wake five times as often.
TEST_F(PeriodicTimerTest, DrivenByItsOwnWaitsItWakesOncePerTick) {
    for (const double action : {0.0, 30 * Ms, 79.5 * Ms}) {
        ProbeTimer t;
        int raised = 0;
        t.PeriodicAction = [&](int) {
            ++raised;
            clock.Advance(action);
        };
        t.Setup(20, 100);
        clock.Set(S);
        t.TimerStart(0);
        int wakes = 0;
        while (clock.Now() < S + 10'000 * Ms && wakes < 10'000) { // bounded, should waits be 0
            const int wait = t.NextActionIn();
            ASSERT_GE(wait, 0) << action << ", wake " << wakes;
            clock.Advance(wait * Ms);
            t.DeliverAction();
            ++wakes;
        }
        EXPECT_GE(raised, 99) << action;
        EXPECT_LE(wakes, raised + 1) << action;
    }
}

TEST_F(PeriodicTimerTest, InThreadModeOrOnceStoppedNoPollIsHeldBack) {
    timer.SetThreadMode(true);
    Start(20, 100);
    ASSERT_EQ(timer.RefStatus(), PeriodicTimer::StatusThread);
    PollAt(S + 20 * Ms);
    timer.ExternalTrigger();
    EXPECT_EQ(timer.LastDelay(), -1);
    timer.TimerStop();
    timer.SetThreadMode(false);

    work = [this] { timer.TimerStop(); };
    clock.Set(S);
    Start(20, 100);
    ASSERT_EQ(PollAt(S + 100 * Ms + 1), 1);
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusStopped);
    EXPECT_EQ(timer.LastDelay(), -1);
}

TEST_F(PeriodicTimerTest, FirstTickFallsDueOneIntervalAfterTheStartAndCarriesNoLoad) {
    Start(20, 100);
    EXPECT_EQ(PollAt(S + 20 * Ms), 0);
    EXPECT_EQ(PollAt(S + 100 * Ms), 0); // due, but not yet passed
    EXPECT_EQ(PollAt(S + 100 * Ms + 1), 1);
    EXPECT_EQ(ticks[0].load, 0);
    EXPECT_EQ(PollAt(S + 100 * Ms + 2), 0);
}

TEST_F(PeriodicTimerTest, TicksThatFellDueDuringAStallAreCaughtUpOnePerPoll) {
    Start(20, 100);
    ASSERT_EQ(PollAt(S + 100.5 * Ms), 1);
    const double T = timer.LastTime;
    ASSERT_EQ(T, S + 100 * Ms);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(PollAt(T + (410 + 20 * k) * Ms), 1) << k;
        EXPECT_EQ(timer.LastTime, T + k * 100 * Ms) << k;
    }
    EXPECT_EQ(PollAt(T + 530 * Ms), 0);
    for (const Tick& t : ticks)
        EXPECT_EQ(t.load, 0);
}

TEST_F(PeriodicTimerTest, ATickEndingFiveIntervalsLateResetsTheScheduleAndNegatesTheNextLoad) {
    Start(20, 100);
    ASSERT_EQ(PollAt(S + 100.5 * Ms), 1);
    const double T = timer.LastTime;
    work = [this] { clock.Advance(30 * Ms); };
    ASSERT_EQ(PollAt(T + 800 * Ms), 1); // the tick due at T + 100 ends at T + 830
    EXPECT_EQ(timer.LastTime, T + 830 * Ms);
    work = [this] { clock.Advance(20 * Ms); };
    EXPECT_EQ(PollAt(T + 900 * Ms), 0); // the backlog is gone
    EXPECT_EQ(PollAt(T + 930 * Ms), 0);
    ASSERT_EQ(PollAt(T + 931 * Ms), 1);
    EXPECT_EQ(ticks.back().load, -30);
    work = nullptr;
    ASSERT_EQ(PollAt(timer.LastTime + 100 * Ms + 1), 1);
    EXPECT_EQ(ticks.back().load, 20);
}

TEST_F(PeriodicTimerTest, OverloadStartsStrictlyAfterFiveIntervals) {
    struct Case {
        double pollAfterDue; // ms
        double handler;      // ms
        bool overloaded;
    };
    const Case cases[] = {
        {400, 100, false},    // ends exactly five intervals after it fell due
        {400, 100.001, true}, // the action pushes it over
        {500, 0, false},      // the poll itself at exactly five intervals
        {600, 0, true},       // the poll alone is late enough
        {10, 490, false},
    };
    for (const Case& c : cases) {
        ProbeTimer t;
        t.Setup(20, 100);
        clock.Set(S);
        t.TimerStart(0);
        const double due = S + 100 * Ms;
        t.PeriodicAction = [&](int) { clock.Advance(c.handler * Ms); };
        clock.Set(due + c.pollAfterDue * Ms);
        t.Event_Action();
        const double end = clock.Now();
        EXPECT_EQ(t.ItsLoadStatus, c.overloaded) << c.pollAfterDue << " + " << c.handler;
        EXPECT_EQ(t.LastTime, c.overloaded ? end : due) << c.pollAfterDue << " + " << c.handler;
    }
}

TEST_F(PeriodicTimerTest, LoadFigureIsThePreviousActionsTimeInPerCentRoundedDown) {
    struct Case {
        int interval;   // ms
        double handler; // microseconds
        int load;
    };
    const Case cases[] = {
        {100, 0, 0},       {100, 999, 0},       {100, 1000, 1},   {100, 30'000, 30},
        {100, 99'999, 99}, {100, 150'000, 150}, {40, 30'000, 75}, {1000, 12'345, 1},
    };
    for (const Case& c : cases) {
        ProbeTimer t;
        std::vector<int> loads;
        t.PeriodicAction = [&](int load) {
            loads.push_back(load);
            clock.Advance(c.handler);
        };
        t.Setup(1, c.interval);
        clock.Set(S);
        t.TimerStart(0);
        clock.Set(S + c.interval * Ms + 1);
        t.Event_Action();
        clock.Set(t.LastTime + c.interval * Ms + 1);
        t.Event_Action();
        ASSERT_EQ(loads.size(), 2u) << c.interval << "/" << c.handler;
        EXPECT_EQ(loads[0], 0);
        EXPECT_EQ(loads[1], c.load) << c.interval << "/" << c.handler;
    }
}

TEST_F(PeriodicTimerTest, SkippedTicksRaiseNothingButKeepTheSchedule) {
    for (int skip : {0, 1, 3}) {
        ProbeTimer t;
        int raised = 0;
        t.PeriodicAction = [&](int) { ++raised; };
        t.Setup(20, 100);
        clock.Set(S);
        t.TimerStart(skip);
        for (int k = 1; k <= 5; ++k) {
            clock.Set(S + k * 100 * Ms + 1);
            t.Event_Action();
            EXPECT_EQ(raised, std::max(0, k - skip)) << "skip " << skip << ", tick " << k;
            EXPECT_EQ(t.LastTime, S + k * 100 * Ms) << "skip " << skip << ", tick " << k;
        }
    }
}

TEST_F(PeriodicTimerTest, ASkippedTickIsCheckedForOverloadLikeARaisedOne) {
    Start(20, 100, 1);
    EXPECT_EQ(PollAt(S + 700 * Ms), 0);
    EXPECT_TRUE(timer.ItsLoadStatus);
    EXPECT_EQ(timer.LastTime, S + 700 * Ms);
    EXPECT_EQ(PollAt(S + 800 * Ms), 0);
    EXPECT_EQ(PollAt(S + 800 * Ms + 1), 1);
}

TEST_F(PeriodicTimerTest, TimerSyncFromTheHandlerRestartsTheScheduleWhereTheHandlerEnded) {
    Start(20, 100);
    work = [this] {
        clock.Advance(10 * Ms);
        timer.TimerSync();
    };
    ASSERT_EQ(PollAt(S + 105 * Ms), 1);
    const double end = S + 115 * Ms;
    EXPECT_EQ(timer.LastTime, end);
    work = nullptr;
    EXPECT_EQ(PollAt(end + 100 * Ms), 0);
    EXPECT_EQ(PollAt(end + 100 * Ms + 1), 1);
}

TEST_F(PeriodicTimerTest, TimerSyncOutsideTheHandlerChangesNothing) {
    Start(20, 100);
    work = [this] { clock.Advance(10 * Ms); };
    timer.TimerSync();
    ASSERT_EQ(PollAt(S + 105 * Ms), 1);
    EXPECT_EQ(timer.LastTime, S + 100 * Ms);
    timer.TimerSync();
    EXPECT_EQ(PollAt(S + 150 * Ms), 0);
    ASSERT_EQ(PollAt(S + 201 * Ms), 1);
    EXPECT_EQ(timer.LastTime, S + 200 * Ms);

    ProbeTimer stopped;
    stopped.TimerSync();
    EXPECT_FALSE(stopped.ForceSyncFlag);
}

TEST_F(PeriodicTimerTest, AClockThatStandsStillOrStepsBackFallsBackOnCountingPolls) {
    struct Case {
        int period;     // ms
        double offset;  // ms, from the last due time
        int firingPoll; // the first poll after the last tick that raises one
    };
    const Case cases[] = {
        {20, -50, 6}, // 20 x 5 = 100 is not above 100; 20 x 6 is
        {20, 0, 6},
        {50, -1000, 3},
        {1, -0.001, 101},
    };
    for (const Case& c : cases) {
        ProbeTimer t;
        int raised = 0;
        t.PeriodicAction = [&](int) { ++raised; };
        t.Setup(c.period, 100);
        clock.Set(S);
        t.TimerStart(0);
        clock.Set(S + 100 * Ms + 1);
        t.Event_Action();
        ASSERT_EQ(raised, 1);
        const double standing = t.LastTime + c.offset * Ms;
        clock.Set(standing);
        for (int poll = 1; poll <= c.firingPoll; ++poll) {
            t.Event_Action();
            EXPECT_EQ(raised, poll == c.firingPoll ? 2 : 1)
                << "period " << c.period << ", offset " << c.offset << ", poll " << poll;
        }
        EXPECT_EQ(t.LastTime, standing); // the schedule restarts at that poll
        EXPECT_EQ(t.ActionCounter, 0);
        clock.Set(standing + 100 * Ms + 1);
        t.Event_Action();
        EXPECT_EQ(raised, 3);
    }
}

TEST_F(PeriodicTimerTest, StartAndStopHandlersCanNeitherRestartNorStopTheTimer) {
    int starts = 0;
    int stops = 0;
    std::vector<int> statusSeen;
    std::vector<int> modeSeen;
    timer.PeriodicStart = [&] {
        ++starts;
        statusSeen.push_back(timer.RefStatus());
        timer.TimerStart(0);
        timer.TimerStop();
        timer.Setup(1, 1);
        timer.SetLowLoadMode(true);
    };
    timer.PeriodicStop = [&] {
        ++stops;
        statusSeen.push_back(timer.RefStatus());
        modeSeen.push_back(timer.Mode());
        timer.TimerStop();
        timer.TimerStart(0);
    };
    Start(20, 100);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusTimer);
    EXPECT_EQ(timer.ItsInterval, 100);
    EXPECT_EQ(timer.Period(), 20);

    timer.TimerStop();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusStopped);
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(statusSeen, (std::vector<int>{9, 9}));
    EXPECT_EQ(modeSeen, (std::vector<int>{platform::Timer::ModeOff})); // polling stopped first
}

TEST_F(PeriodicTimerTest, CallsMadeWhileRunningChangeNothing) {
    int starts = 0;
    timer.PeriodicStart = [&] { ++starts; };
    Start(20, 100);
    clock.Set(S + 50 * Ms);
    timer.TimerStart(0);
    timer.Setup(5, 50);
    timer.SetLowLoadMode(true);
    timer.SetThreadMode(true);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(timer.LastTime, S);
    EXPECT_EQ(timer.ItsPeriod, 20);
    EXPECT_EQ(timer.ItsInterval, 100);
    EXPECT_EQ(timer.Period(), 20);
    EXPECT_FALSE(timer.RefThreadMode());
    EXPECT_EQ(PollAt(S + 100 * Ms + 1), 1);

    ProbeTimer idle;
    idle.TimerStop(); // not running: no stop to report
    EXPECT_EQ(idle.RefStatus(), PeriodicTimer::StatusStopped);
}

TEST_F(PeriodicTimerTest, StartBringsPeriodAndIntervalIntoRange) {
    struct Case {
        int period, interval;
        bool lowLoad;
        int itsPeriod, itsInterval, platformPeriod;
    };
    const Case cases[] = {
        {20, 100, false, 20, 100, 20},    {0, 0, false, 1, 1, 1},
        {500, 100, false, 100, 100, 100}, {101, 100, false, 100, 100, 100},
        {100, 100, false, 100, 100, 100}, {-7, -3, false, 1, 1, 1},
        {1, 1, false, 1, 1, 1},           {20, 100, true, 20, 100, 100},
        {0, 50, true, 1, 50, 50},
    };
    for (const Case& c : cases) {
        ProbeTimer t;
        t.Setup(c.period, c.interval);
        t.SetLowLoadMode(c.lowLoad);
        EXPECT_EQ(t.Mode(), platform::Timer::ModeOff); // off until started
        t.TimerStart(0);
        EXPECT_EQ(t.ItsPeriod, c.itsPeriod) << c.period << "/" << c.interval;
        EXPECT_EQ(t.ItsInterval, c.itsInterval) << c.period << "/" << c.interval;
        EXPECT_EQ(t.Period(), c.platformPeriod) << c.period << "/" << c.interval;
        EXPECT_EQ(t.Mode(), platform::Timer::ModeMultiple);
        EXPECT_EQ(t.RefStatus(), PeriodicTimer::StatusTimer);
    }
}

TEST_F(PeriodicTimerTest, ARestartBeginsAFreshScheduleWithALoadOfZero) {
    int starts = 0;
    timer.PeriodicStart = [&] { ++starts; };
    work = [this] { clock.Advance(30 * Ms); };
    Start(20, 100);
    PollAt(S + 101 * Ms);
    ASSERT_EQ(PollAt(S + 201 * Ms), 1);
    ASSERT_EQ(ticks.back().load, 30);
    timer.TimerStop();
    const double R = S + 1000.5 * Ms;
    clock.Set(R);
    timer.TimerStart(0);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(PollAt(R + 100 * Ms), 0);
    ASSERT_EQ(PollAt(R + 100 * Ms + 1), 1);
    EXPECT_EQ(ticks.back().load, 0);
}

TEST_F(PeriodicTimerTest, AHandlerThatStopsOrRestartsTheTimerKeepsTheFreshState) {
    // Stopped from inside its handler: the action's time must not leak into the next start.
    work = [this] {
        clock.Advance(30 * Ms);
        timer.TimerStop();
    };
    Start(20, 100);
    ASSERT_EQ(PollAt(S + 101 * Ms), 1);
    EXPECT_EQ(timer.RefStatus(), PeriodicTimer::StatusStopped);
    work = nullptr;
    const double R = S + 2000 * Ms;
    clock.Set(R);
    timer.TimerStart(0);
    ASSERT_EQ(PollAt(R + 101 * Ms), 1);
    EXPECT_EQ(ticks.back().load, 0);

    // Restarted from inside its handler: the new schedule runs from the restart.
    double restart = 0;
    work = [&] {
        clock.Advance(40 * Ms);
        restart = clock.Now();
        timer.TimerStop();
        timer.Setup(10, 50);
        timer.TimerStart(0);
    };
    ASSERT_EQ(PollAt(R + 201 * Ms), 1);
    work = nullptr;
    EXPECT_EQ(timer.LastTime, restart);
    EXPECT_EQ(PollAt(restart + 50 * Ms), 0);
    ASSERT_EQ(PollAt(restart + 50 * Ms + 1), 1);
    EXPECT_EQ(ticks.back().load, 0);
}

TEST_F(PeriodicTimerTest, ExternalTriggerPollsOnlyInThreadMode) {
    Start(20, 100);
    clock.Set(S + 150 * Ms);
    timer.ExternalTrigger();
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(timer.ActionCounter, 0);
    timer.Event_Action();
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(PeriodicTimerTest, LongIntervalsKeepTheirScheduleAndAreNotTakenForOverload) {
    // Five intervals of these, in microseconds, no longer fit in 32 bits; two of them not even one.
    for (int interval : {429'000, 430'000, 3'000'000}) {
        ProbeTimer t;
        std::vector<int> loads;
        t.PeriodicAction = [&](int load) {
            loads.push_back(load);
            clock.Advance(1 * Ms);
        };
        t.Setup(20, interval);
        clock.Set(S);
        t.TimerStart(0);
        const double due = S + interval * Ms;
        clock.Set(due - 1);
        t.Event_Action();
        EXPECT_TRUE(loads.empty()) << interval;
        clock.Set(due + 1);
        t.Event_Action();
        ASSERT_EQ(loads.size(), 1u) << interval;
        EXPECT_FALSE(t.ItsLoadStatus) << interval;
        EXPECT_EQ(t.LastTime, due) << interval;
    }
}

} // namespace
