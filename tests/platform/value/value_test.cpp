/*
 * Checks how values turn into text and back, how they compare, and how arrays share their
 * elements. Where one rule has many inputs, a table holds each input with its expected result and
 * one loop prints the row that fails. The rounding test also builds rows in code, so that halves
 * and long whole numbers are tried at many magnitudes and with both signs. The tests share no
 * state and need no order among themselves.
 */
#include "platform/value/format.h"
#include "platform/value/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using namespace value;

TEST(Format, StrRoundsHalfAwayAndStarsWhenTooWide)
{
    struct Case { double v; int width, dec; const char* out; };
    // 2.675 has no exact double and the nearest one lies just below the half, yet 2.68 is
    // expected: the decimal number counts, not its binary form. -0.001 rounds to zero and loses
    // its sign. 1234 needs four places, so a width of 3 gives stars instead of cut digits.
    const Case cases[] = {
        {7.256, 6, 2, "  7.26"}, {2.675, 6, 2, "  2.68"}, {-0.5, 3, 0, " -1"},
        {0.125, 5, 2, " 0.13"},  {100, 6, 2, "100.00"},   {1234, 3, 0, "***"},
        {-0.001, 5, 2, " 0.00"}, {5, 5, 0, "    5"},      {99999, 5, 0, "99999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(c.v, c.width, c.dec), QString::fromUtf8(c.out)) << c.v;
}

TEST(Format, RoundingIsExactAtEveryMagnitude)
{
    // Cases as decimal texts: the number as written, the decimals, the text rounded.
    struct Case { std::string in; int dec; std::string out; };
    std::vector<Case> cases = {
        {"2.675", 2, "2.68"}, {"1.005", 2, "1.01"}, {"0.125", 2, "0.13"}, {"0.5", 0, "1"},
        {"499999999", 0, "499999999"}, {"1000000000", 0, "1000000000"},
        {"12345678.25", 2, "12345678.25"}, {"12345678.25", 1, "12345678.3"},
        {"999999999999", 0, "999999999999"}, {"0.0004", 3, "0.000"}, {"0.0005", 3, "0.001"},
        {"1000000000000000000", 4, "1000000000000000000.0000"},
    };
    const auto zeros = [](int n) { return n > 0 ? "." + std::string(size_t(n), '0') : std::string(); };
    for (int k = 0; k <= 18; ++k) {
        for (int dec = 0; dec <= 4; ++dec) {
            // Such a row has k + dec + 1 significant digits, at most 15, which is what a double
            // keeps of any decimal number.
            if (k + dec <= 14) { // a half in the first dropped place, with room for it in a double
                const std::string whole = k == 0 ? "0" : std::string(size_t(k), '9');
                const std::string nines = std::string(size_t(dec), '9');
                const std::string up = "1" + std::string(size_t(k), '0') + zeros(dec);
                // With k = 2 and dec = 1, 99.95 must carry through every nine to 100.0, while
                // 99.94 in the next row stays at 99.9.
                cases.push_back({whole + "." + nines + "5", dec, up});
                cases.push_back({whole + "." + nines + "4", dec, whole + (dec > 0 ? "." + nines : "")});
            }
            // k + 1 digits, the first fifteen of them significant.
            std::string big = std::string("123456789012345").substr(0, size_t(std::min(k + 1, 15)));
            // For k = 16 this gives 12345678901234500: the expected text has zeros after the
            // fifteenth digit, even where the double can't hold the number exactly.
            big.resize(size_t(k + 1), '0');
            cases.push_back({big, dec, big + zeros(dec)});
        }
    }
    for (const Case& c : cases) {
        const bool zero = c.out.find_first_not_of("0.") == std::string::npos;
        for (const std::string sign : {"", "-"}) {
            const double v = std::strtod((sign + c.in).c_str(), nullptr);
            const std::string out = (zero ? "" : sign) + c.out; // no "-0.00"
            EXPECT_EQ(number(v, c.dec).toStdString(), out) << sign << c.in << ", " << c.dec;
            // An exact comparison on purpose: the result must be the very double that the rounded
            // text reads as, not one close to it.
            EXPECT_EQ(roundHalfAway(v, c.dec), std::strtod(out.c_str(), nullptr))
                << sign << c.in << ", " << c.dec;
        }
    }
    EXPECT_EQ(str(999999999999.0, 12, 0), "999999999999"); // fits an N 12,0 field
}

TEST(Format, ValReadsTheLeadingNumber)
{
    EXPECT_EQ(val(" 12ab"), 12);
    // Reading stops at the first character that can't continue the number, here the colon; text
    // that starts with no number gives 0.
    EXPECT_EQ(val("1:30"), 1);
    EXPECT_EQ(val("-3.5x"), -3.5);
    EXPECT_EQ(val("   "), 0);
    EXPECT_EQ(val("abc"), 0);
    EXPECT_EQ(val("0"), 0);
}

TEST(Format, DatesAreDayMonthYear)
{
    EXPECT_EQ(dtoc(QDate(2007, 4, 18)), "18/04/2007");
    // An invalid date still fills the ten places of a valid one.
    EXPECT_EQ(dtoc(QDate()), "  /  /    ");
    EXPECT_EQ(ctod("29/02/2008"), QDate(2008, 2, 29));
    for (const char* bad : {"29/02/2007", "31/02/2007", "1/4/2007", "18/04/07", "ab/cd/efgh", ""})
        EXPECT_FALSE(ctod(QString::fromUtf8(bad)).isValid()) << bad;
    EXPECT_EQ(dtos(QDate(2026, 12, 27)), "20261227");
    EXPECT_EQ(stod("20261227"), QDate(2026, 12, 27));
    EXPECT_FALSE(stod("        ").isValid());
}

TEST(Value, TextEqualityFollowsTheExactSetting)
{
    struct Case { const char* l; const char* r; bool inexact, exact; };
    // Inexact equality asks whether the left text begins with the right one, so the order of the
    // operands matters and an empty right side matches. Exact equality ignores blanks at the end;
    // exactlyEquals below counts them too.
    const Case cases[] = {
        {"PEREZ", "PER", true, false}, {"PER", "PEREZ", false, false},
        {"PEREZ", "", true, false},    {"ab  ", "ab", true, true},
        {"ab", "ab  ", false, true},   {"Ñandú", "Ñan", true, false},
    };
    for (const Case& c : cases) {
        const QString l = QString::fromUtf8(c.l), r = QString::fromUtf8(c.r);
        EXPECT_EQ(equals(l, r, false), c.inexact) << c.l << " = " << c.r;
        EXPECT_EQ(equals(l, r, true), c.exact) << c.l << " = " << c.r << " (exact)";
    }
    EXPECT_FALSE(exactlyEquals(QString("ab  "), QString("ab")));
    EXPECT_TRUE(exactlyEquals(QString("ab"), QString("ab")));
}

TEST(Value, ComparisonsAcrossTypesThrow)
{
    EXPECT_THROW(equals(Value(1), Value("1"), false), TypeMismatch);
    EXPECT_THROW(compare(Value(true), Value(1), false), TypeMismatch);
    EXPECT_TRUE(equals(Value(), Value(), false));
    EXPECT_FALSE(equals(Value(), Value(0), false));
    // Numbers are ordered by value; as texts "2" would come after "10".
    EXPECT_LT(compare(Value(2), Value(10), false), 0);
    EXPECT_EQ(compare(Value("abc"), Value("ab"), false), 0);
    EXPECT_GT(compare(Value("abc"), Value("ab"), true), 0);
}

TEST(Value, NumbersKeepTheirDecimals)
{
    EXPECT_EQ(Value(2.5, 1).decimals(), 1);
    EXPECT_EQ(Value(3).decimals(), 0);
    EXPECT_EQ(Value(2.5).decimals(), 2);
    EXPECT_EQ(Value(7.9).toInt(), 7);
    EXPECT_EQ(Value(-7.9).toInt(), -7);
    // Out of range the result stops at the limits of int, since C++ leaves a plain cast of such a
    // double undefined.
    EXPECT_EQ(Value(1e300).toInt(), INT_MAX);
    EXPECT_EQ(Value(-1e300).toInt(), INT_MIN);
    EXPECT_EQ(Value("x").toNumber(), 0);
}

TEST(XArray, IsOneBasedAndSharedByReference)
{
    XArray a(3);
    a[1] = 10;
    a[3] = QString("c");
    XArray b = a;
    b[2] = true;
    EXPECT_TRUE(a[2].toBool());
    EXPECT_THROW(a[0], std::out_of_range);
    EXPECT_THROW(a[4], std::out_of_range);
    // Reading with at() past the end gives nil, where the brackets throw.
    EXPECT_TRUE(a.at(4).isNil());
    XArray c = a.clone();
    c[1] = 11;
    EXPECT_EQ(a[1].toInt(), 10);
    // Growth is shared as well: b, copied before the append, also reports four elements.
    a.append(5);
    EXPECT_EQ(a.size(), 4);
    EXPECT_EQ(b.size(), 4);
}

TEST(Value, EmptyFollowsTheType)
{
    EXPECT_TRUE(Value().isEmpty());
    EXPECT_TRUE(Value("   ").isEmpty());
    EXPECT_TRUE(Value(0).isEmpty());
    EXPECT_TRUE(Value(QDate()).isEmpty());
    EXPECT_FALSE(Value("a").isEmpty());
    EXPECT_TRUE(Value::emptyOf(Type::Logical).isLogical());
}
