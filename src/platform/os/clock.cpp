#include "platform/os/clock.h"

#include <cmath>

namespace os {

MonotonicClock::MonotonicClock()
{
    steady_.start();
}

double MonotonicClock::seconds() const
{
    if (source_)
        return source_();
    return double(steady_.nsecsElapsed()) / 1e9;
}

double MonotonicClock::wholeSecondsSince(double origin) const
{
    // In hundredths first, so that a tick that comes a hair early still
    // counts its second.
    const double hundredths = std::round((seconds() - origin) * 100);
    return hundredths > 0 ? std::floor(hundredths / 100) : 0;
}

} // namespace os
