/*
 * Turns a drill's counters into scores, a help topic and the result line, and keeps no state of
 * its own. The counter ratios go through share, so a drill that showed no target yields 0 instead
 * of dividing by 0.
 */
#include "drills/scoring.h"

#include "drills/speed_test.h"
#include "platform/value/format.h"

#include <algorithm>

namespace drills {

double share(double a, double b)
{
    return b != 0 ? a / b : 0;
}

void speedUp(EngineState::Items& items, EngineState::Timing& timing, int nBloque)
{
    // An item is three characters and two gaps, so the limit fills the block: 3 + 2 * 13.5 = 30.
    items.nEsp1 = std::min(items.nEsp1 + 2, (nBloque - 3) / 2.0);
    timing.nFrec1 = std::max(timing.nFrec1 - 0.1, 0.5);
    timing.nLap1 = std::max(timing.nLap1 - 0.1, 0.3);
}

double seriesScore(const EngineState::Counters& c, double nFrec1)
{
    return share(std::max(c.nAcuTot - c.nErrores, 0), c.nApariciones) * 50 + share(nFrec1, c.nArepF) * 50;
}

double azarScore(const EngineState::Counters& c)
{
    return std::max(0.0, share(c.nAcuTot - c.nErrores, c.nApariciones) * 100);
}

OmissionShares omissionShares(const EngineState::Counters& c)
{
    return { share(c.nOmIzq, c.nOmisiones) * 100, share(c.nOmCen, c.nOmisiones) * 100,
        share(c.nOmDer, c.nOmisiones) * 100, share(c.nOmisiones, c.nApariciones) * 100 };
}

int seriesHelpTopic(double score, const OmissionShares& s)
{
    // The first match wins: a score of 15 with half the targets omitted gives 68, not 72.
    if (score < 20)
        return 68;
    if (s.omi > 40)
        return 72;
    if (s.izq > s.cen + 10 && s.der > s.cen + 10)
        return 69;
    if (s.der > s.izq + 10)
        return 71;
    if (s.izq > s.der + 10)
        return 70;
    return 67;
}

double readingScore(double speed, double reference)
{
    // speedScore divides by the reference, so it is reached only with one above 0.
    return reference <= 0 ? 100 : speedScore(speed, reference);
}

QString resultNumber(double v)
{
    return value::number(v, 2);
}

QString drillResultLine(const EngineState::Results& r)
{
    return resultNumber(r.nResultadoGlobal) + QLatin1Char(';') + resultNumber(r.nResultadoReal)
        + QLatin1Char(';') + r.cUnidadReal;
}

} // namespace drills
