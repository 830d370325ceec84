/*
 * Turns seconds into clock texts with fixed digit positions, and an hour:minute text back into
 * seconds. The SAC functions share split, which bounds the value and cuts it into whole fields,
 * and two, which pads them. FORMA makes its own cut because it keeps the sign and lets the minutes
 * grow past 59.
 */
#include "common/time_texts.h"

#include "platform/value/format.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace common {

namespace {

constexpr double kMostSeconds = 99 * 3600 + 59 * 60 + 59;

struct Clock {
    long long hours, minutes, seconds;
};

Clock split(double seconds)
{
    // NaN and the infinities count as 0: clamp would let a NaN through, and converting that to an
    // integer is undefined.
    const double s = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMostSeconds) : 0.0;
    const auto hours = static_cast<long long>(std::trunc(s / 3600));
    const auto minutes = static_cast<long long>(std::trunc((s - hours * 3600) / 60));
    const auto rest = static_cast<long long>(std::trunc(s - hours * 3600 - minutes * 60));
    return { hours, minutes, rest };
}

QString two(long long n)
{
    return value::zeroPad(n, 2);
}

} // namespace

double SECONDS()
{
    return std::floor(QTime::currentTime().msecsSinceStartOfDay() / 10.0) / 100.0;
}

QString SAC4(double seconds)
{
    const Clock c = split(seconds);
    return two(c.hours) + two(c.minutes);
}

QString SAC5(double seconds)
{
    const Clock c = split(seconds);
    return two(c.hours) + QLatin1Char(':') + two(c.minutes);
}

QString SAC8(double seconds)
{
    const Clock c = split(seconds);
    return two(c.hours) + QLatin1Char(':') + two(c.minutes) + QLatin1Char(':') + two(c.seconds);
}

int CAS5(const QString& text)
{
    // The positions are fixed, so "1:30" reads "1:" as the hours and "0" as the minutes.
    const double total = value::val(text.mid(0, 2)) * 3600 + value::val(text.mid(3, 2)) * 60;
    return static_cast<int>(std::trunc(total));
}

QString FORMA(double seconds)
{
    const double magnitude = std::isfinite(seconds) ? std::fabs(seconds) : 0.0;
    const auto minutes = static_cast<long long>(std::trunc(magnitude / 60));
    const auto rest = static_cast<long long>(std::trunc(magnitude - 60.0 * minutes));
    // The sign comes from the uncut value, so -0.5 gives "- 0:00".
    if (seconds < 0)
        return QStringLiteral("- ") + QString::number(minutes) + QLatin1Char(':') + two(rest);
    return QString::number(minutes).rightJustified(3, QLatin1Char(' ')) + QLatin1Char(':') + two(rest);
}

} // namespace common
