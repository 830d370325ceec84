#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace drills {

// The random numbers of the items: AZAR(n), a whole number from 0 to n.
using Azar = std::function<int(int n)>;

// The character set of the series drills: the capitals without I, L and O
// (1 to 23), the small letters without i, l and o (24 to 46), the same
// capitals again (47 to 69), the digits 1 to 8 (70 to 77, the targets) and a
// last 1 that is never drawn.
inline const QString kCaracteres
    = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ123456781");
// What the random string of the noisy series is made of: the same letters and
// five blanks, no digit.
inline const QString kAlfabetoAzar = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz     ");
inline constexpr int kCadenaAzarLength = 100;

// The answer that an item expects; at most one is set.
struct Expected {
    bool lEnter1 = false;
    bool lLbClick1 = false;
    bool lRbClick1 = false;
    bool any() const { return lEnter1 || lLbClick1 || lRbClick1; }
    bool operator==(const Expected&) const = default;
};

// A series item: the text to flash and where its target stands ("i" left,
// "c" centre, "d" right, " " none), with the answer it expects.
struct SeriesItem {
    QString text;
    QString side = QStringLiteral(" ");
    Expected expected;
};

// The item of "SERIES": left, centre and right characters drawn from the
// first 77 of the set, at most one of them a digit (a later place is drawn
// only while the earlier ones gave letters), set apart by as many blanks as
// the whole part of the gap. A target expects Enter in "TECLADO", the left
// button for an even digit and the right button for an odd one in "RATON",
// nothing with any other parameter. Gap 5 gives 13 characters, 13.5 gives 29.
SeriesItem ARMACQUE(const Azar& azar, const QString& cCaracteres, const QString& cParametro, double gap);
// The item of "SERIE1": the same draws, but each gap is a stretch of the
// random string taken at a random place inside it.
SeriesItem ARMACQUE1(const Azar& azar, const QString& cCaracteres, const QString& cCadenaAzar,
    const QString& cParametro, double gap);

// 100 characters drawn from kAlfabetoAzar, made once per opening of the drill window.
QString CADENAAZAR(const Azar& azar);

// Whether one of the words is one of the phrase's words, letter case aside;
// the whole word must match: "cas" does not match "casa".
bool PALABRASENFRASES(const QStringList& words, const QString& phrase);

} // namespace drills
