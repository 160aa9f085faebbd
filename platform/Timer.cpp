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
    timer_->setInterval(period_);
}

void Timer::Apply() {
    if (mode_ == ModeMultiple) {
        if (!timer_->isActive()) timer_->start();
    } else {
        timer_->stop();
    }
}

void Timer::DeliverAction() {
    if (inAction_) return;
    inAction_ = true;
    Event_Action();
    inAction_ = false;
}

} // namespace platform
