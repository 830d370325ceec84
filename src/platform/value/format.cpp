#include "platform/value/format.h"

#include <cmath>

namespace value {

double roundHalfAway(double v, int decimals)
{
    if (!std::isfinite(v))
        return v;
    const double p = std::pow(10.0, decimals);
    const double scaled = std::fabs(v) * p;
    // The small allowance keeps values such as 2.675, stored as 2.67499..., rounding up.
    const double r = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled));
    return std::copysign(r / p, v);
}

QString number(double v, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    const double r = roundHalfAway(v, decimals);
    QString s = QString::number(r == 0 ? 0.0 : r, 'f', decimals); // no "-0.00"
    return s;
}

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
    if (s.size() != 10 || s[2] != QLatin1Char('/') || s[5] != QLatin1Char('/'))
        return {};
    const QStringView v(s);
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

QString padLeft(const QString& s, int width)
{
    if (width <= 0)
        return {};
    return s.size() >= width ? s.left(width) : s.rightJustified(width, QLatin1Char(' '));
}

QString replicate(const QString& s, int n) { return n > 0 ? s.repeated(n) : QString(); }

QString zeroPad(long long n, int width)
{
    if (n < 0)
        return QLatin1Char('-') + QString::number(-n).rightJustified(width - 1, QLatin1Char('0'));
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

} // namespace value
