#pragma once

#include <QDate>
#include <QString>

namespace value {

// Rounds half away from zero to the given decimals, deciding on the number as
// written (its shortest decimal text), at any magnitude: 2.675 → 2.68,
// 1.005 → 1.01, -0.5 → -1, 499999999.4 → 499999999.
double roundHalfAway(double v, int decimals);

// xBase STR(): the number rounded to `decimals`, right-aligned in `width`;
// stars when it does not fit. str(7.256, 6, 2) → "  7.26", str(1234, 3) → "***".
QString str(double v, int width = 10, int decimals = 0);

// The number with its decimals, no padding: number(7.5, 2) → "7.50".
QString number(double v, int decimals);

// xBase VAL(): skips leading blanks, reads an optional sign, digits and one
// decimal point, stops at the first character that cannot continue the number;
// 0 when there is none. val(" 12ab") → 12, val("1:30") → 1.
double val(const QString& s);

// Dates as "dd/mm/yyyy"; an empty date is "  /  /    ".
QString dtoc(const QDate& d);
// Parses "dd/mm/yyyy" strictly (two-digit day and month, four-digit year,
// a real calendar day); anything else gives an empty (null) date.
QDate ctod(const QString& s);
// Eight digits yyyymmdd, as DBF date fields store them; empty date: 8 blanks.
QString dtos(const QDate& d);
QDate stod(const QString& s);

QString rtrim(const QString& s); // trailing blanks only
QString ltrim(const QString& s); // leading blanks only
QString alltrim(const QString& s);
QString padRight(const QString& s, int width); // cut or filled with blanks
QString padLeft(const QString& s, int width);
QString replicate(const QString& s, int n);
QString zeroPad(long long n, int width); // 42, 5 → "00042"

} // namespace value
