#pragma once

#include "drills/drill.h"
#include "drills/drill_call.h"
#include "drills/engine_state.h"
#include "platform/ui/geometry.h"

#include <QSize>

#include <functional>
#include <memory>

class QMenuBar;

namespace app {
class Program;
}

namespace drills {

// Where the drill window's parts stand on a desktop W x H pixels, lower-left
// corners with y upwards: the outer window's bands, plate and drill panel
// on its drawing area; the bar on the panel's drawing area, and the bar's
// two buttons and two fields on the bar, in its columns across the panel.
struct DrillLayout {
    ui::Box lowerBand, upperBand, plate, panel;
    ui::Box bar;
    ui::Box start, stop, message, time;
};
DrillLayout drillLayout(int W, int H);

// The menu items of the drill panel: the font and the colour dialogs.
struct DrillMenuActions {
    std::function<void(const QString& cTipo)> tiposDeLetra;
    std::function<void()> colores;
};

// Hangs "~Configuración" with "~Tipos de letra" and "~Colores" on the drill
// panel's menu bar and keeps it in aMenusEje, through which the start and
// stop actions disable and enable it.
void CreateMenuEjercicios(QMenuBar* bar, const QString& cTipo, EngineState& st, const DrillMenuActions& actions);

// The drill window over the course window (AbreEjercicios): its outer
// window with the bands, the plate and the banner strip, and in front of it
// the drill panel with its menu and bar, on which the drill's items are
// flashed. It opens ready; the start button runs the drill, the stop button
// pauses, resumes and finishes it. Its loop ends when the drill window is
// finished or closed; the close boxes end it without a result. True.
bool AbreEjercicios(app::Program& p, const DrillCall& call);

// The engine state of the drill window that is open, or null.
EngineState* openEngineState();

} // namespace drills
