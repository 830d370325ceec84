#pragma once

#include "drills/engine_state.h"

#include <QString>

class QLineEdit;

namespace app {
class Program;
}

namespace drills {

// The time field before the first tick.
inline const QString kTimeFieldAtStart = QStringLiteral("Tiempo transcurrido (mm:ss): 0:00");

// The time field after a tick: tickText(65) → "Tiempo transcurrido: 1:05 (mm:ss)".
QString tickText(double seconds);

// MuestraTiempoE, the tick's action: nDuraTotE becomes the whole seconds
// since the tick started, on the program's clock, and the time field shows
// them. A field that is gone is left alone. True.
bool MuestraTiempoE(app::Program& p, Elapsed& elapsed, QLineEdit* timeField);

// Sets nDuraTotE to 0 and starts the program's one-second tick on the time
// field of the window's bar (aCamposE[4]), replacing whatever the timer did.
// The window stops it (p.timer.stop()) when the count ends and always when
// it closes: the tick writes into `elapsed`, which the window owns.
void startTick(app::Program& p, Elapsed& elapsed, const CamposE& aCamposE);

} // namespace drills
