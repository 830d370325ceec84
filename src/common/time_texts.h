#pragma once

#include <QString>

namespace common {

// Time texts of the tables and the screens. Seconds may carry hundredths;
// fields are cut toward zero, never rounded.

// The seconds since midnight on the system clock, in hundredths, as the
// platform's clock gave them.
double SECONDS();

// Hours and minutes without separator: SAC4(3723) → "0102".
QString SAC4(double seconds);
// Hours and minutes: SAC5(3723) → "01:02".
QString SAC5(double seconds);
// Hours, minutes and seconds: SAC8(3723) → "01:02:03".
// Hours are not reduced to a day (25 hours give "25:00:00"). The fields have
// two digits, so these texts stop at 99:59:59, and below 0 seconds they give
// zero: their readers take the digits by position.
QString SAC8(double seconds);

// Seconds of an hour:minute text: characters 1 and 2 are the hours, 4 and 5
// the minutes, the rest is ignored. CAS5("01:30:45") → 5400, CAS5("1:30") → 3600.
int CAS5(const QString& text);

// Minutes and seconds of the countdowns: FORMA(75) → "  1:15",
// FORMA(-75) → "- 1:15". Minutes that need more places get them (1000 minutes
// give "1000:00"); fractions of a second are dropped.
QString FORMA(double seconds);

} // namespace common
