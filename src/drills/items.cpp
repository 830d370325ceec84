#include "drills/items.h"

#include "common/words.h"
#include "platform/value/format.h"

#include <algorithm>
#include <cmath>

namespace drills {

namespace {

constexpr int kDrawn = 77; // the last 1 of the set is never drawn
constexpr int kLetters = 69;

// The position of a character drawn from the first k of the set: AZAR(k),
// where 0 counts as 1.
int draw(const Azar& azar, int k)
{
    return std::max(1, int(azar(k)));
}

QChar at(const QString& set, int position)
{
    return position >= 1 && position <= set.size() ? set[position - 1] : QLatin1Char(' ');
}

Expected expectedFor(QChar digit, const QString& cParametro)
{
    Expected e;
    if (cParametro == QLatin1String("TECLADO"))
        e.lEnter1 = true;
    else if (cParametro == QLatin1String("RATON")) {
        const int d = digit.digitValue();
        (d % 2 == 0 ? e.lLbClick1 : e.lRbClick1) = true;
    }
    return e;
}

// The three characters and the target's side, in the builders' order of draws.
struct Draws {
    QChar left, centre, right;
    QString side = QStringLiteral(" ");
    Expected expected;
};

// Left to right, each place from the whole set; at the first digit the
// other two places are drawn again, left to right, from the letters alone.
Draws drawThree(const Azar& azar, const QString& set, const QString& cParametro)
{
    Draws d;
    QChar* places[] = { &d.left, &d.centre, &d.right };
    const char* sides[] = { "i", "c", "d" };
    for (int k = 0; k < 3; ++k) {
        const int n = draw(azar, kDrawn);
        *places[k] = at(set, n);
        if (n > kLetters) {
            d.side = QLatin1String(sides[k]);
            for (int other = 0; other < 3; ++other)
                if (other != k)
                    *places[other] = at(set, draw(azar, kLetters));
            d.expected = expectedFor(*places[k], cParametro);
            return d;
        }
    }
    return d;
}

int wholeGap(double gap) { return std::max(0, int(std::floor(gap))); }

} // namespace

SeriesItem ARMACQUE(const Azar& azar, const QString& cCaracteres, const QString& cParametro, double gap)
{
    const Draws d = drawThree(azar, cCaracteres, cParametro);
    const QString blanks(wholeGap(gap), QLatin1Char(' '));
    return { d.left + blanks + d.centre + blanks + d.right, d.side, d.expected };
}

SeriesItem ARMACQUE1(const Azar& azar, const QString& cCaracteres, const QString& cCadenaAzar,
    const QString& cParametro, double gap)
{
    const Draws d = drawThree(azar, cCaracteres, cParametro);
    const int g = wholeGap(gap);
    const int length = int(cCadenaAzar.size());
    // A stretch starts from 1 to length - g, so that it lies inside the
    // string; a gap as long as the string or longer takes it whole, padded.
    const auto stretch = [&] {
        if (g >= length)
            return value::padRight(cCadenaAzar, g);
        const int start = int(azar(length - g - 1)) + 1;
        return cCadenaAzar.mid(start - 1, g);
    };
    const QString first = stretch();
    const QString second = stretch();
    return { d.left + first + d.centre + second + d.right, d.side, d.expected };
}

QString CADENAAZAR(const Azar& azar)
{
    QString s;
    s.reserve(kCadenaAzarLength);
    for (int i = 0; i < kCadenaAzarLength; ++i)
        s.append(at(kAlfabetoAzar, int(azar(50)) + 1));
    return s;
}

bool PALABRASENFRASES(const QStringList& words, const QString& phrase)
{
    const common::WordList inPhrase = common::PalabrasB(phrase);
    for (const QString& target : words) {
        const QString t = value::rtrim(target);
        if (t.isEmpty())
            continue;
        for (const common::WordCount& w : inPhrase)
            if (t.compare(w.word, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

} // namespace drills
