#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace common {
class Random;
}

// The control figure: a code of 21 printable characters that carries five
// whole figures of the activity summary, with a check character. It is a
// checksum against mistyped or altered codes, not a signature: whoever has the
// program can write a valid code for any figures. Its alphabets and weights
// are fixed data; changing them makes every printed code unreadable.
namespace reports {

// The 36 characters of the header, the digits and the check character, in
// the order that gives their values 1 to 36; and the 21 filler characters,
// worth 0. Neither holds a blank, "*" or a look-alike (0 and O, 1, I and l).
extern const QString kCodeAlphabet;
extern const QString kFillerAlphabet;

// The five figures, in their order in every code: evaluation attempts, best
// and average speed, best and average assimilation. A figure left out has no
// value.
using Figures = std::array<std::optional<double>, 5>;

// The largest figure a group of width w can carry: 36^w − 30 (46 626 for 3).
double largestFigure(int w);

// CBASE: the group of w characters for a value v (a figure plus the offset,
// from 0 to 36^w): the places worth 36^(w−1) down to 1, each holding a
// character worth 1 to 36 or filler worth 0. Draws its filler first.
//   CBASE(r, 72, 36, 3) → filler, the character worth 2, filler
QString CBASE(common::Random& random, double v, int base, int w);

// CV: the check character of a text: the character codes from the last
// backwards, times the two weights in turn, summed, modulo 36, plus 1.
QChar CV(const QString& text);

// CONTRA: the code for a width and the figures given (the last one given
// decides its length): offset, start and width characters, the groups, two
// random characters, the check character. A figure outside 0 to
// largestFigure(w) writes no code: the result is then 21 "*", which no test
// accepts.
QString CONTRA(common::Random& random, int w, const Figures& figures);

// What testing a typed code gave: the verdict, the message line's text, and
// the figures read from its groups, figure 1 first (none when the code's
// layout was refused).
struct Verdict {
    bool valid = false;
    QString message;
    std::vector<double> figures; // whole numbers
};

// Recontra: tests a code exactly as typed against its check character and
// layout, reads its figures and holds each one against the expected figure
// of the same number, where one is given (their whole parts: averages come
// unrounded). Messages: "** Clave inválida **", "** Datos inválidos 1 **"
// to "4", "-- Clave válida --".
Verdict Recontra(const QString& code, const Figures& expected = {});

// A figure as a value field shows it: a whole number right-aligned in five
// characters, with its sign when negative.
QString figureText(double figure);

} // namespace reports
