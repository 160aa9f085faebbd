// The microsecond clock: the time every schedule of the game is measured on.
//
// The system's clock counts microseconds of the machine's monotonic clock (from boot), so it never
// steps back on its own. A program that drives time itself (the tests) installs another source,
// for instance a SettableClock, which stands still until it is moved.
#pragma once

#include <functional>

namespace platform {

class Clock {
public:
    using Source = std::function<double()>;

    // Microseconds; the difference of two readings is the time that passed between them.
    static double Microseconds();
    // Replaces where readings come from; an empty source restores the system's clock.
    static void SetSource(Source source);
    static const Source& CurrentSource();
};

// A clock that reads what it was last set to. While it lives it is the platform's clock; when it
// goes, the source that was in place before it comes back.
class SettableClock {
public:
    explicit SettableClock(double start = 0);
    ~SettableClock();
    SettableClock(const SettableClock&) = delete;
    SettableClock& operator=(const SettableClock&) = delete;

    double Now() const { return now_; }
    void Set(double microseconds) { now_ = microseconds; }
    void Advance(double microseconds) { now_ += microseconds; }

private:
    double now_;
    Clock::Source previous_;
};

} // namespace platform
