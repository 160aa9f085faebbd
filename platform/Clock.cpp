/*
 * Keeps one process-wide, replaceable time source behind Clock. A SettableClock installs itself as
 * that source for its lifetime and puts back the one it found when it is destroyed. Nested
 * SettableClocks therefore restore correctly only when they are destroyed in reverse order of
 * creation.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

namespace {

Clock::Source source;

} // namespace

double Clock::Microseconds() {
    // With no source set, readings come from steady_clock, converted from nanoseconds.
    if (source) return source();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()) /
           1000.0;
}

void Clock::SetSource(Source replacement) {
    source = std::move(replacement);
}

const Clock::Source& Clock::CurrentSource() {
    return source;
}

// The previous source is copied before this clock replaces it.
SettableClock::SettableClock(double start) : now_(start), previous_(Clock::CurrentSource()) {
    Clock::SetSource([this] { return now_; });
}

SettableClock::~SettableClock() {
    Clock::SetSource(std::move(previous_));
}

} // namespace platform
