// Uniform random numbers in [0, 1), as the wheel and the computer player draw them.
//
// The platform's generator is the default source; a program that needs a known sequence (a
// replayed game, the tests) installs a source of its own.
#pragma once

#include <functional>

namespace platform {

class Random {
public:
    using Source = std::function<double()>;

    // The next number, always in [0, 1): whatever a source gives outside is pulled into range.
    static double Uniform();
    // Replaces where the numbers come from; an empty source restores the platform's generator.
    static void SetSource(Source source);
};

} // namespace platform
