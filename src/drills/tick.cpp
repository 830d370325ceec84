/*
 * Shows the elapsed time of a running drill: startTick zeroes the count and notes the clock, then
 * each tick recomputes the seconds from that origin.
 */
#include "drills/tick.h"

#include "app/program.h"
#include "common/time_texts.h"
#include "platform/ui/controls.h"
#include "platform/value/format.h"

#include <QLineEdit>

namespace drills {

QString tickText(double seconds)
{
    return QStringLiteral("Tiempo transcurrido: ") + value::ltrim(common::FORMA(seconds))
        + QStringLiteral(" (mm:ss)");
}

bool MuestraTiempoE(app::Program& p, Elapsed& elapsed, QLineEdit* timeField)
{
    elapsed.nDuraTotE = p.clock.wholeSecondsSince(elapsed.origin);
    if (timeField)
        ui::setFittingText(timeField, tickText(elapsed.nDuraTotE));
    return true;
}

void startTick(app::Program& p, Elapsed& elapsed, const CamposE& aCamposE)
{
    elapsed.nDuraTotE = 0;
    elapsed.origin = p.clock.seconds();
    // The action holds p and elapsed by reference, so both must outlive the running timer.
    p.timer.startTick([&p, &elapsed, field = aCamposE.time] { MuestraTiempoE(p, elapsed, field); });
}

} // namespace drills
