#include "platform/Timer.h"

#include <QTimer>

#include <algorithm>

namespace platform {

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
    // A 20 ms poll should come every 20 ms, not anywhere within a 5 % window.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(period_);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { DeliverAction(); });
}

Timer::~Timer() = default;

void Timer::SetMode(int mode) {
    if (mode != ModeOff && mode != ModeMultiple) return;
    mode_ = mode;
    Apply();
}

void Timer::SetPeriod(int milliseconds) {
    period_ = std::max(milliseconds, 0);
    delayed_ = false;
    timer_->setInterval(period_);
}

void Timer::DelayNextAction(int milliseconds) {
    if (mode_ != ModeMultiple) return;
    delayed_ = true;
    timer_->start(std::max(milliseconds, 0));
}

void Timer::Apply() {
    if (mode_ == ModeMultiple) {
        if (!timer_->isActive()) timer_->start();
    } else {
        delayed_ = false;
        timer_->stop();
        timer_->setInterval(period_);
    }
}

void Timer::DeliverAction() {
    if (inAction_) return;
    inAction_ = true;
    const bool waited = delayed_;
    delayed_ = false;
    Event_Action();
    inAction_ = false;
    // The wait is over: back to the period, unless the Action held the next one back again or
    // switched the timer off.
    if (waited && !delayed_ && mode_ == ModeMultiple) timer_->start(period_);
}

int Timer::NextActionIn() const {
    return timer_->isActive() ? timer_->interval() : -1;
}

} // namespace platform
