/*
 * Runs a yielding loop that calls its owner's ExternalTrigger on a microsecond schedule until
 * StopThread sets the end flag.
 */
#include "support/PeriodicThread.h"

#include "platform/Clock.h"
#include "support/PeriodicTimer.h"

namespace {

constexpr double FirstPollDelay = 15'000; // microseconds
constexpr double PollDelay = 1'000;

} // namespace

void PeriodicThread::Event_Run() {
    if (!ItsOwner) return;
    ItsLastTime = platform::Clock::Microseconds();
    ItsNextTime = ItsLastTime + FirstPollDelay;
    ItsEndFlag = false;
    while (!ItsEndFlag) {
        const double now = platform::Clock::Microseconds();
        // A poll is also made when the clock reads earlier than the last poll, so a clock stepped
        // back does not stall the loop until it catches up.
        if (ItsNextTime < now || now < ItsLastTime) {
            // The owner may have gone while this thread waited for its turn.
            if (!ItsOwner) break;
            ItsOwner->ExternalTrigger();
            ItsLastTime = now;
            ItsNextTime = now + PollDelay;
        }
        platform::Thread::Yield();
    }
}

std::string PeriodicThread::VersionInfo() const {
    return "2012-05-25,1";
}

void PeriodicThread::SetOwner(PeriodicTimer* owner) {
    ItsOwner = owner;
}

void PeriodicThread::StopThread() {
    ItsEndFlag = true;
    CancelRun();
}
