// The timer control: a non-visual control that raises its Action event once per period.
//
// Mode 0 is off and mode 2 repeats; a timer is made off. The period is in milliseconds and may be
// changed while the timer runs. Actions come from the Qt event loop on the UI thread; a timer whose
// Action is still running gets no second, nested Action (a handler that spins the event loop would
// otherwise re-enter itself), the Action that falls due meanwhile is simply dropped.
//
// An owner that knows that the Actions of the next while would find nothing to do may hold the
// next one back (DelayNextAction): the program then sleeps instead of waking every period, which
// is most of what a short period costs while nothing happens.
#pragma once

#include <memory>

#include "platform/Control.h"

class QTimer;

namespace platform {

class Timer : public Control {
public:
    static constexpr int ModeOff = 0;
    static constexpr int ModeMultiple = 2;

    Timer();
    ~Timer() override;

    int Mode() const { return mode_; }
    // 0 stops the timer, 2 starts it repeating; other values are ignored.
    void SetMode(int mode);
    int Period() const { return period_; }
    // Negative periods count as 0 (an Action at every pass of the event loop).
    void SetPeriod(int milliseconds);

    virtual void Event_Action() {}

    // The next Action comes after the given milliseconds (counted from now) instead of the period;
    // the ones after it come at the period again, unless held back anew. Ignored while off; a
    // change of mode or period ends the wait. Virtual so that a test can see what is asked.
    virtual void DelayNextAction(int milliseconds);

    // How the event loop hands the Action event to the timer; a program that drives time itself
    // may call it too.
    void DeliverAction();
    // The milliseconds the event loop waits before the next Action, counted from the last one (or
    // from the start, the change of period or the delay asked for since): the period, or the delay
    // that holds it back; -1 while off. A program that drives time itself delivers the next Action
    // when they have passed.
    int NextActionIn() const;

private:
    void Apply();

    std::unique_ptr<QTimer> timer_;
    int mode_ = ModeOff;
    int period_ = 1000;
    bool inAction_ = false;
    // The timer waits out a DelayNextAction instead of its period.
    bool delayed_ = false;
};

} // namespace platform
