#pragma once

#include "drills/engine_state.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>

namespace drills {

// The three colour roles of the drill, each a palette number from 1 to 6.
enum class ColourRole { Letters, Highlight, Background };

// One press on a role's swatch: its number one on (after 6 comes 1), passing
// over the numbers that the other two roles hold, so that a role never
// takes another's colour. From 5 with 4 and 1 taken: 6; from 6: 2.
int nextColour(int n, int other1, int other2);
// The same on the state's numbers (nColorLC, nColorRC, nColorFC).
void cycleColour(EngineState::Screen& s, ColourRole role);
// The colour settings file: the background's, the letters' and the
// highlight's numbers as three digits, without a line end ("154").
QString colourFileText(const EngineState::Screen& s);

// What the colour dialog's end does on the drill window.
struct ColourDialogHooks {
    // Gives the drill panel's drawing area its new background, shown at once.
    std::function<void(const QColor&)> background;
    // The stop button's pause of a run under way and not paused.
    std::function<void()> pause;
};

// "~Colores" (Colores): the dialog "Colores de pantalla", 300 x 240 without
// title bar and out of the task list, in front of the drill panel with its
// lower-left corner at (24, aSize height - 240) on the desktop. A swatch
// button per role (Normal, Resalte, Fondo) steps its colour on (Letra,
// Resalte, Fondo), "Restaurar" puts back the colours with which the drill
// window opened, and samples of normal and highlighted text on the
// background show the choice. The drill window behind stays live meanwhile.
// The dialog has no cancel: "Aceptar", its close, the loss of the focus and
// the first mouse press outside it all end it with the choice. Its end, done
// before that press reaches its target: the drill draws in the colours
// chosen (nColorF, nColorL, nColorR), the panel takes the background, a run
// under way and not paused is paused, and the three numbers go to the
// settings file `file`; a file that cannot be written is told naming it, and
// the choice holds in the open window. True.
bool Colores(EngineState& st, QSize aSize, const QString& file, const ColourDialogHooks& hooks);

} // namespace drills
