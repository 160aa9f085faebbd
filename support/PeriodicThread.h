// The polling thread of a PeriodicTimer in thread mode: a cooperative thread that polls its owner
// first more than 15 ms after it starts and then whenever more than 1 ms has passed, yielding on
// every pass of its loop.
#pragma once

#include <string>

#include "platform/Thread.h"

class PeriodicTimer;

class PeriodicThread : public platform::Thread {
public:
    void Event_Run() override;
    std::string VersionInfo() const;
    // The timer to poll. The link does not keep the timer alive: a timer that goes away clears it.
    void SetOwner(PeriodicTimer* owner);
    // Ends the polling loop at its next pass; a run that has not begun yet does not begin.
    void StopThread();

protected:
    PeriodicTimer* ItsOwner = nullptr;
    double ItsLastTime = 0;
    double ItsNextTime = 0;
    bool ItsEndFlag = false;
};
