/*
 * Produces pseudo-random numbers by feeding one seed through a logarithm and keeping the fraction,
 * so equal starting seeds repeat the same sequence.
 */
#include "common/random.h"

#include "common/time_texts.h"
#include "platform/value/format.h"

#include <algorithm>
#include <cmath>

namespace common {

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kE3 = 20.085536923187668;

} // namespace

Random::Random(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(SECONDS))
{ }

double Random::AZAR(double n, int decimals)
{
    if (!seed_)
        seed_ = clock_() / kE;
    const double x = std::log(*seed_ + kSqrt2) * kE3;
    const double fraction = x - std::floor(x);
    // From seed 0 the fraction is about 0.961, which AZAR(10) turns into 9.61 and rounds to 10.
    seed_ = std::floor(fraction * 1e15 + 0.5) / 1e15;
    return value::roundHalfAway(n * *seed_, std::max(decimals, 0));
}

} // namespace common
