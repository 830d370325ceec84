/*
 * Writes figures into a short printable code and reads them back. CONTRA lays out a header with
 * offset, start and width, has CBASE write a figure plus the offset as a base 36 group, and ends
 * with the character from CV. Recontra goes the other way: check character first, then header,
 * then groups. Both sides share one alphabet and count places alike, so a change of layout must be
 * made in both.
 */
#include "reports/control_figure.h"

#include "common/random.h"
#include "platform/value/format.h"

#include <cmath>

namespace reports {

// Fixed once: codes already printed must keep reading back.
const QString kCodeAlphabet = QStringLiteral("ZSC7XVARGEWQ%H2MY9P+F4$8J3LD#KU65TBN");
const QString kFillerAlphabet = QStringLiteral("j(<@ry)h>/=mangedbtfq");

namespace {

constexpr int kBase = 36;
// Coprime with 36: a single mistyped character always moves the sum, unless
// its code moves by a multiple of 36.
constexpr int kWeights[2] = { 7, 11 };

// The character worth n (1 to 36).
QChar digit(int n)
{
    return kCodeAlphabet[n - 1];
}

// What a character is worth: its place in the code alphabet, 0 for filler
// and anything else.
int worth(QChar c)
{
    return int(kCodeAlphabet.indexOf(c)) + 1;
}

} // namespace

double largestFigure(int w)
{
    // The 30 kept back leaves room in the group for the offset that CONTRA adds.
    return std::pow(double(kBase), w) - 30;
}

QString CBASE(common::Random& random, double v, int base, int w)
{
    QString group;
    for (int i = 0; i < w; ++i)
        group += kFillerAlphabet[int(random.AZAR(20))];
    // Finds the highest power below v. The strict comparisons here and in the loop let a place
    // hold a full 36: the value 36 is one character in the last place, while 1300 in three places
    // becomes 1, filler, 4.
    int k = -1;
    while (std::pow(double(base), k + 1) < v)
        ++k;
    double rest = v;
    while (rest > base) {
        const double power = std::pow(double(base), k);
        const int d = int(std::floor(rest / power));
        const int place = w - k; // from 1
        if (d >= 1 && place >= 1 && place <= w)
            group[place - 1] = digit(d);
        rest = std::fmod(rest, power);
        --k;
    }
    const int last = int(std::floor(rest));
    if (last >= 1 && w >= 1)
        group[w - 1] = digit(last);
    return group;
}

QChar CV(const QString& text)
{
    long long sum = 0;
    int weight = 0;
    // The last character takes weight 7, the one before it 11, and so on in turn: "ZS" gives 83 ×
    // 7 + 90 × 11 = 1571, remainder 23, hence the 24th character, "8".
    for (qsizetype i = text.size() - 1; i >= 0; --i, weight ^= 1)
        sum += (long long)text[i].unicode() * kWeights[weight];
    return digit(int(sum % kBase) + 1);
}

QString CONTRA(common::Random& random, int w, const Figures& figures)
{
    int k = 0;
    for (int i = 0; i < 5; ++i) {
        if (!figures[size_t(i)])
            continue;
        const double f = *figures[size_t(i)];
        // Written as a negation so that a NaN is refused too.
        if (!(f >= 0 && f <= largestFigure(w)))
            return QString(21, QLatin1Char('*'));
        k = i + 1;
    }
    int o = int(random.AZAR(30));
    // The alphabet has no character worth 0, so the offset must be at least 1.
    if (o == 0)
        o = 1;
    const QChar first = digit(int(random.AZAR(35)) + 1);
    const QChar second = digit(int(random.AZAR(35)) + 1);
    const int s = 4 + int(random.AZAR(2));
    QString code(5 + k * w, QLatin1Char('*'));
    code[0] = digit(o);
    code[1] = digit(s + o);
    code[2] = digit(w + o);
    for (int i = 0; i < 5; ++i)
        if (figures[size_t(i)])
            code.replace(s - 1 + i * w, w, CBASE(random, *figures[size_t(i)] + o, kBase, w));
    // When all five groups are written, these take the two places left free: both behind the
    // groups for s = 4, one on either side for 5, both before them for 6.
    for (const QChar c : { first, second }) {
        const qsizetype free = code.indexOf(QLatin1Char('*'));
        if (free >= 0)
            code[free] = c;
    }
    return code + CV(code);
}

Verdict Recontra(const QString& typed, const Figures& expected)
{
    Verdict v;
    // An empty text skips this test, reads as zeros and is refused below for its width.
    if (!typed.isEmpty() && CV(typed.chopped(1)) != typed.back()) {
        v.message = QStringLiteral("** Clave inválida **");
        return v;
    }
    const QString code = typed.isEmpty() ? typed : typed.chopped(1);
    // Places count from 1; a place past the end is worth 0, place 0 is read as place 1.
    const auto at = [&code](qsizetype place) {
        place = std::max<qsizetype>(place, 1);
        return place <= code.size() ? worth(code[place - 1]) : 0;
    };
    const int o = at(1);
    const int s = at(2) - o;
    if (s > 6 || s < 0) {
        v.message = QStringLiteral("** Datos inválidos 1 **");
        return v;
    }
    const int w = at(3) - o;
    if (w <= 0) {
        v.message = QStringLiteral("** Datos inválidos 2 **");
        return v;
    }
    const double n = double(code.size() - 5) / w;
    if (n <= 0) {
        v.message = QStringLiteral("** Datos inválidos 3 **");
        return v;
    }
    bool mismatch = false;
    // Takes whole groups: 20 characters without the check character, at width 3, give (20 − 5) / 3
    // = 5.
    for (int i = 1; i <= n; ++i) {
        double value = 0;
        for (int j = 1; j <= w; ++j)
            value += at(s + (i - 1) * w + j - 1) * std::pow(double(kBase), w - j);
        const double figure = value - o;
        v.figures.push_back(figure);
        // CBASE drops fractions, so an expected 72.8 matches a 72 read from the code.
        if (i <= 5 && expected[size_t(i - 1)] && std::trunc(*expected[size_t(i - 1)]) != figure)
            mismatch = true;
    }
    v.valid = !mismatch;
    v.message = mismatch ? QStringLiteral("** Datos inválidos 4 **") : QStringLiteral("-- Clave válida --");
    return v;
}

QString figureText(double figure)
{
    return value::str(figure, 5, 0);
}

} // namespace reports
