#include "common/random.h"

#include "platform/value/format.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace common {

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kE3 = 20.085536923187668;

double secondsSinceMidnight()
{
    // Hundredths, as the clock of the platform gave them.
    return std::floor(QTime::currentTime().msecsSinceStartOfDay() / 10.0) / 100.0;
}

} // namespace

Random::Random(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(secondsSinceMidnight))
{ }

double Random::AZAR(double n, int decimals)
{
    if (!seed_)
        seed_ = clock_() / kE;
    const double x = std::log(*seed_ + kSqrt2) * kE3;
    const double fraction = x - std::floor(x);
    seed_ = std::floor(fraction * 1e15 + 0.5) / 1e15;
    return value::roundHalfAway(n * *seed_, std::max(decimals, 0));
}

} // namespace common
