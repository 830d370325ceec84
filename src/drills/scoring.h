#pragma once

#include "drills/engine_state.h"

#include <QString>

namespace drills {

// a / b, and 0 when b is 0: a share of nothing counts nothing.
double share(double a, double b);

// The speed-up after each period of a series drill: the spacing grows by 2
// up to (block - 3) / 2, the period and the exposure shrink by 0.1 s down to
// 0.5 s and 0.3 s. With the block of 30 the spacing goes 5, 7, 9, 11, 13 and
// stays at 13.5.
void speedUp(EngineState::Items& items, EngineState::Timing& timing, int nBloque);

// The score of a series drill: hits net of wrong answers per target shown
// (half of it), and the period in force at the end against the period of the
// best period (the other half). Not capped: the reader of the result caps.
//   5 hits of 6, no error, 0.5 s against 0.6 s → 41.67 + 41.67
double seriesScore(const EngineState::Counters& c, double nFrec1);
// The score of "AZAR": hits net of wrong answers per target shown, at least 0.
double azarScore(const EngineState::Counters& c);

// Each side's omissions as a percentage of all omissions, and the omissions
// as a percentage of the targets shown.
struct OmissionShares {
    double izq = 0, cen = 0, der = 0, omi = 0;
};
OmissionShares omissionShares(const EngineState::Counters& c);
// The help topic that a series drill's result calls for: 68 a score below
// 20, 72 more than 40 % omitted, 69 both sides missed more than the centre,
// 71 the right side more than the left, 70 the left more than the right,
// else 67.
int seriesHelpTopic(double score, const OmissionShares& s);

// The score of a reading speed against the exercise's reference speed: 100
// without a reference (0 or less), else the percentage, at most 100.
double readingScore(double speed, double reference);

// A number of the result line: two decimals, no leading blanks ("41.67").
QString resultNumber(double v);
// The result line: "41.67;12.00;aciertos".
QString drillResultLine(const EngineState::Results& r);

} // namespace drills
