/*
 * Draws from the installed source or else the toolkit's global generator, then forces the value
 * into [0, 1).
 */
#include "platform/Random.h"

#include <QRandomGenerator>

#include <cmath>

namespace platform {

namespace {

Random::Source& CurrentSource() {
    static Random::Source source;
    return source;
}

} // namespace

double Random::Uniform() {
    const Source& source = CurrentSource();
    double u = source ? source() : QRandomGenerator::global()->generateDouble();
    if (!(u >= 0.0)) u = 0.0; // also catches NaN
    // 1.0 and above become the largest double below 1, so the range stays half-open.
    if (u >= 1.0) u = std::nextafter(1.0, 0.0);
    return u;
}

void Random::SetSource(Source source) { CurrentSource() = std::move(source); }

} // namespace platform
