#include "support/PeriodicTimer.h"

#include "platform/Clock.h"
#include "support/PeriodicThread.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr int ThreadPriority = 10;

// An interval in microseconds, and the overload threshold of five intervals. Formed in 64 bits:
// in 32 bits five intervals of more than 429 s would wrap round and mark every tick overloaded.
double Micro(int milliseconds) {
    return static_cast<double>(std::int64_t{milliseconds} * 1000);
}
double FiveIntervals(int milliseconds) {
    return static_cast<double>(std::int64_t{milliseconds} * 5000);
}

} // namespace

PeriodicTimer::PeriodicTimer() = default;

PeriodicTimer::~PeriodicTimer() {
    // The polling thread may still be waiting for its next turn; it must neither poll a timer
    // that is gone nor go on polling nothing.
    if (ItsPeriodicThread) {
        ItsPeriodicThread->StopThread();
        ItsPeriodicThread->SetOwner(nullptr);
    }
}

void PeriodicTimer::Event_Action() {
    TimingTest();
    if (ItsStatus == StatusTimer) SleepUntilDue();
}

void PeriodicTimer::TimerStart(int skip) {
    if (ItsStatus != StatusStopped) return;
    ItsStatus = StatusChanging;
    ++ItsRunSerial;
    if (PeriodicStart) PeriodicStart();
    ItsSuspendCounter = skip;
    LastTime = platform::Clock::Microseconds();
    ForceSyncFlag = false;
    ActionCounter = 0;
    if (ItsInterval < 1) ItsInterval = 1;
    if (ItsPeriod < 1) {
        ItsPeriod = 1;
    } else if (ItsPeriod > ItsInterval) {
        ItsPeriod = ItsInterval;
    }
    SetPeriod(LowLoadMode ? ItsInterval : ItsPeriod);
    if (ItsThreadMode && ItsPeriodicThread) {
        ItsPeriodicThread->Run();
        ItsStatus = StatusThread;
    } else {
        SetMode(ModeMultiple);
        ItsStatus = StatusTimer;
    }
}

void PeriodicTimer::TimerStop() {
    if (ItsStatus != StatusTimer && ItsStatus != StatusThread) return;
    ItsStatus = StatusChanging;
    ++ItsRunSerial;
    if (ItsThreadMode && ItsPeriodicThread) {
        ItsPeriodicThread->StopThread();
    } else {
        SetMode(ModeOff);
    }
    ItsLoadRate = 0;
    ItsLoadStatus = false;
    if (PeriodicStop) PeriodicStop();
    ItsStatus = StatusStopped;
}

std::string PeriodicTimer::VersionInfo() const {
    return "2012-05-27,1";
}

void PeriodicTimer::Setup(int period, int interval) {
    if (ItsStatus != StatusStopped) return;
    ItsPeriod = period;
    ItsInterval = interval;
}

void PeriodicTimer::SetLowLoadMode(bool flag) {
    if (ItsStatus != StatusStopped) return;
    LowLoadMode = flag;
}

void PeriodicTimer::TimerSync() {
    if (ItsStatus > StatusStopped) ForceSyncFlag = true;
}

void PeriodicTimer::ExternalTrigger() {
    if (ItsStatus == StatusThread) TimingTest();
}

void PeriodicTimer::SetThreadMode(bool flag) {
    if (ItsStatus != StatusStopped) return;
    if (flag) {
        ItsThreadMode = true;
        auto thread = std::make_shared<PeriodicThread>();
        thread->SetPriority(ThreadPriority);
        thread->SetOwner(this);
        if (ItsPeriodicThread) {
            ItsPeriodicThread->StopThread();
            ItsPeriodicThread->SetOwner(nullptr);
        }
        ItsPeriodicThread = std::move(thread);
    } else {
        ItsThreadMode = false;
        if (ItsPeriodicThread) ItsPeriodicThread->SetOwner(nullptr);
        ItsPeriodicThread.reset();
    }
}

int PeriodicTimer::RefStatus() const {
    return ItsStatus;
}

bool PeriodicTimer::RefThreadMode() const {
    return ItsThreadMode;
}

void PeriodicTimer::TimingTest() {
    ForceSyncFlag = false;
    if (ActionCounter < INT_MAX) ++ActionCounter;
    const double now = platform::Clock::Microseconds();
    if (LastTime < now) {
        const double next = LastTime + Micro(ItsInterval);
        if (!(next < now)) return;
        const unsigned serial = ItsRunSerial;
        Fire();
        // A handler that stopped or restarted the timer has left a fresh state that this poll's
        // bookkeeping of the old schedule must not overwrite.
        if (serial != ItsRunSerial) return;
        const double end = platform::Clock::Microseconds();
        MeasureLoad(now, end);
        if (end > next + FiveIntervals(ItsInterval)) {
            ItsLoadStatus = true;
            ForceSyncFlag = true;
        } else {
            ItsLoadStatus = false;
        }
        LastTime = ForceSyncFlag ? end : next;
        ActionCounter = 0;
        return;
    }
    // The clock stands at or behind the schedule: count polls instead.
    if (std::int64_t{Period()} * ActionCounter > ItsInterval) {
        const unsigned serial = ItsRunSerial;
        Fire();
        if (serial != ItsRunSerial) return;
        const double end = platform::Clock::Microseconds();
        MeasureLoad(now, end);
        LastTime = ForceSyncFlag ? platform::Clock::Microseconds() : now;
        ActionCounter = 0;
    }
}

// A poll raises a tick only once the clock has passed LastTime plus an interval. The polls before
// that moment only count themselves in ActionCounter, which matters only while the clock stands at
// or behind LastTime, where no poll is held back. The wait is rounded down to whole milliseconds
// and one more is added, so that the poll after it finds the due time strictly passed.
void PeriodicTimer::SleepUntilDue() {
    const double now = platform::Clock::Microseconds();
    if (!(LastTime < now)) return;
    const double wait = LastTime + Micro(ItsInterval) - now;
    if (wait < 0) return; // behind the schedule: every poll catches up one tick
    const double milliseconds = std::min(std::floor(wait / 1000), static_cast<double>(INT_MAX - 1));
    DelayNextAction(static_cast<int>(milliseconds) + 1);
}

void PeriodicTimer::Fire() {
    if (ItsSuspendCounter > 0) {
        --ItsSuspendCounter;
        return;
    }
    if (PeriodicAction) PeriodicAction(ItsLoadStatus ? -ItsLoadRate : ItsLoadRate);
}

void PeriodicTimer::MeasureLoad(double start, double end) {
    if (ItsInterval < 1) {
        ItsLoadRate = 0; // polled before any start: no interval to measure against
        return;
    }
    const double rate = std::floor(std::max((end - start) / 10 / ItsInterval, 0.0));
    ItsLoadRate = rate < INT_MAX ? static_cast<int>(rate) : INT_MAX;
}
