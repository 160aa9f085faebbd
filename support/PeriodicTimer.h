// The tick source. It polls often (every ItsPeriod ms) and raises PeriodicAction once per
// ItsInterval ms of the platform's microsecond clock.
//
// The schedule advances by whole intervals from the moment of the start, so polling jitter does
// not make it drift; ticks that fall due while nothing polls are caught up one per poll. Each tick
// carries the load figure: how long the previous tick's action took, in per cent of the interval,
// negated when that tick ended more than five intervals after it fell due (the schedule was then
// reset to its end and the backlog dropped). A clock that stands still or steps back is survived
// by counting polls instead.
//
// Polls come from the platform timer this class is (mode 2 from TimerStart on), or in thread mode
// from a PeriodicThread; in low-load mode the platform timer polls once per interval. The platform
// timer passes over the polls that could raise nothing: on a clock that runs, a poll before the
// next due time only finds it not yet passed, so after each poll the platform timer sleeps until
// just after that time. Ticks come when they fall due, as before, and a program that only waits
// for its next tick wakes once per interval, not once per period. Where a poll cannot tell (the
// schedule behind the clock, a clock that stands or steps back) the polls keep their period.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Timer.h"

class PeriodicThread;

class PeriodicTimer : public platform::Timer {
public:
    // Events, raised only when a handler is attached.
    std::function<void()> PeriodicStart;
    // The load figure of the previous tick, in per cent of the interval.
    std::function<void(int)> PeriodicAction;
    std::function<void()> PeriodicStop;

    PeriodicTimer();
    ~PeriodicTimer() override;

    // Polls at every Action of the platform timer, whatever the status.
    void Event_Action() override;
    // The following act only while stopped (status 0), except as noted.
    void TimerStart(int skip);
    // Acts only while running (status 1 or 2).
    void TimerStop();
    std::string VersionInfo() const;
    void Setup(int period, int interval);
    void SetLowLoadMode(bool flag);
    // At any status above 0; has an effect only from inside a PeriodicAction handler, where it
    // makes the schedule restart from the moment the handler returned.
    void TimerSync();
    // Polls, at status 2 only: the polling thread's way in.
    void ExternalTrigger();
    void SetThreadMode(bool flag);
    int RefStatus() const;
    bool RefThreadMode() const;

    static constexpr int StatusStopped = 0;
    static constexpr int StatusTimer = 1;
    static constexpr int StatusThread = 2;
    static constexpr int StatusChanging = 9;

protected:
    // One poll.
    void TimingTest();

    int ItsInterval = 0;
    double LastTime = 0;
    int ActionCounter = 0;
    int ItsPeriod = 0;
    bool LowLoadMode = false;
    int ItsLoadRate = 0;
    bool ItsLoadStatus = false;
    bool ForceSyncFlag = false;
    std::shared_ptr<PeriodicThread> ItsPeriodicThread;
    bool ItsThreadMode = false;
    int ItsStatus = 0;
    int ItsSuspendCounter = 0;

private:
    void Fire();
    // After a poll of the platform timer: holds its next poll back until the next due time.
    void SleepUntilDue();
    void MeasureLoad(double start, double end);

    // Counts starts and stops, so that a poll can tell whether its handler stopped or restarted
    // the timer.
    unsigned ItsRunSerial = 0;
};
