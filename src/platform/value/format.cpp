/*
 * Turns numbers and dates into fixed-layout text and back, with the padding and trimming helpers
 * that go with it. Rounding rests on roundedUnits, which works on decimal digits: roundHalfAway
 * reads its result back as a double, while number puts the point and sign into it and str fits
 * that text into a column. The pairs dtoc/ctod and dtos/stod write an invalid date as a blank
 * layout and read that layout back as a null date, so an empty date survives the round trip.
 */
#include "platform/value/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace value {

namespace {

// |v| rounded half away from zero to `decimals` places, as the digits of an
// integer counted in units of 10^-decimals. The decision is taken on the
// shortest decimal text that reads back as v, the number as it was written
// (2.675, stored as 2.67499999..., is 2.675), never on a scaled allowance.
std::string roundedUnits(double v, int decimals)
{
    decimals = std::min(decimals, 340); // a double has no digit further down
    char buffer[64];
    // Without a precision to_chars writes the shortest text that reads back as the same double:
    // 2.675 gives "2.675e+00". The sign is dropped here and put back by the callers.
    const auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific);
    if (ec != std::errc())
        return "0";
    // "d.ddde±x": the digits, and the power of ten of the first one.
    const std::string_view text(buffer, size_t(end - buffer));
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    const char* x = text.data() + e + 1;
    // from_chars accepts a minus sign but not a plus, hence the step over "+".
    std::from_chars(x + (*x == '+'), end, exponent);
    // Digits up to the unit's place, the one after it decides.
    const long long kept = (long long)exponent + decimals + 1;
    // With kept at 0 the first digit lies just below the unit's place: 0.5 at 0 decimals has
    // exponent -1, and its 5 rounds up to "1". A smaller number, such as 0.04, cannot reach a
    // unit.
    if (kept <= 0)
        return kept == 0 && digits[0] >= '5' ? "1" : "0";
    std::string units = digits.substr(0, size_t(std::min<long long>(kept, (long long)digits.size())));
    // Short numbers get their missing places as zeros: 7.5 at 2 decimals goes from "75" to "750".
    units.resize(size_t(kept), '0');
    if (size_t(kept) < digits.size() && digits[size_t(kept)] >= '5') {
        size_t i = units.size();
        // The carry runs left through the nines: 9.996 at 2 decimals keeps "999", which becomes
        // "000" and then "1000".
        while (i > 0 && units[i - 1] == '9')
            units[--i] = '0';
        if (i == 0)
            units.insert(units.begin(), '1');
        else
            ++units[i - 1];
    }
    return units;
}

} // namespace

double roundHalfAway(double v, int decimals)
{
    if (!std::isfinite(v))
        return v;
    // The text has an exponent and no decimal point, so strtod reads it the same in any locale:
    // 2.675 at 2 decimals becomes "268e-2".
    const std::string units = roundedUnits(v, decimals) + "e" + std::to_string(-decimals);
    return std::copysign(std::strtod(units.c_str(), nullptr), v);
}

QString number(double v, int decimals)
{
    decimals = std::clamp(decimals, 0, 340);
    if (!std::isfinite(v))
        return QString::number(v);
    std::string units = roundedUnits(v, decimals);
    // At least one digit must stand before the point: 0.05 at 2 decimals comes as "5", is filled
    // to "005" and ends as "0.05".
    if (units.size() <= size_t(decimals))
        units.insert(0, size_t(decimals) + 1 - units.size(), '0');
    if (decimals > 0)
        units.insert(units.size() - size_t(decimals), 1, '.');
    const bool zero = units.find_first_not_of("0.") == std::string::npos;
    if (v < 0 && !zero) // no "-0.00"
        units.insert(0, 1, '-');
    return QString::fromLatin1(units.c_str(), qsizetype(units.size()));
}

// Sign and point take up columns too: -7.256 at 2 decimals needs a width of 5. Text that is too
// long gives stars rather than a cut number, which would read as another value.
QString str(double v, int width, int decimals)
{
    if (width <= 0)
        return {};
    if (!std::isfinite(v))
        return QString(width, QLatin1Char('*'));
    QString s = number(v, decimals);
    if (s.size() > width)
        return QString(width, QLatin1Char('*'));
    return s.rightJustified(width, QLatin1Char(' '));
}

double val(const QString& s)
{
    int i = 0;
    const int n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    QString digits;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        digits += s[i++];
    // `point` makes a second "." end the number, so "1.2.3" gives 1.2; `any` tells a real number
    // from a lone sign or point, which gives 0.
    bool point = false, any = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    return digits.toDouble();
}

QString dtoc(const QDate& d)
{
    if (!d.isValid())
        return QStringLiteral("  /  /    ");
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

static bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

QDate ctod(const QString& s)
{
    // The length is tested first because s[2] and s[5] are read straight after it.
    if (s.size() != 10 || s[2] != QLatin1Char('/') || s[5] != QLatin1Char('/'))
        return {};
    const QStringView v(s);
    // toInt would also take signs and blanks, as in "+1", so each field must be plain digits
    // before it is converted.
    if (!allDigits(v.mid(0, 2)) || !allDigits(v.mid(3, 2)) || !allDigits(v.mid(6, 4)))
        return {};
    const QDate d(v.mid(6, 4).toInt(), v.mid(3, 2).toInt(), v.mid(0, 2).toInt());
    return d.isValid() ? d : QDate();
}

QString dtos(const QDate& d)
{
    if (!d.isValid())
        return QString(8, QLatin1Char(' '));
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QDate stod(const QString& s)
{
    if (s.size() != 8 || !allDigits(s))
        return {};
    const QDate d(QStringView(s).mid(0, 4).toInt(), QStringView(s).mid(4, 2).toInt(),
                  QStringView(s).mid(6, 2).toInt());
    return d.isValid() ? d : QDate();
}

QString rtrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString ltrim(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString alltrim(const QString& s) { return ltrim(rtrim(s)); }

QString padRight(const QString& s, int width)
{
    if (width <= 0)
        return {};
    return s.size() >= width ? s.left(width) : s.leftJustified(width, QLatin1Char(' '));
}

// Blanks go in on the left, but a text that is too long still loses its end: "12345" at width 3
// gives "123".
QString padLeft(const QString& s, int width)
{
    if (width <= 0)
        return {};
    return s.size() >= width ? s.left(width) : s.rightJustified(width, QLatin1Char(' '));
}

QString replicate(const QString& s, int n) { return n > 0 ? s.repeated(n) : QString(); }

QString zeroPad(long long n, int width)
{
    // The sign takes one place of the width, ahead of the zeros: -42 at width 5 gives "-0042".
    // Longer numbers are not cut.
    if (n < 0)
        return QLatin1Char('-') + QString::number(-n).rightJustified(width - 1, QLatin1Char('0'));
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

} // namespace value
