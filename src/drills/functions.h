#pragma once

#include <QString>

namespace app {
class Program;
}

namespace drills {

// The diagnostic panel (Paneldiagnostico99): the text in the 300 x 336
// notice of one text, centred across the size that the last exercise window
// took (aSize; the desktop's before any) with its upper edge 4 pixels above
// that height. It writes no result. True once it has gone.
bool Paneldiagnostico99(app::Program& p, const QString& cTexto);

// Makes the drills' steps callable by name from call texts: V6(cArchivo,
// nVelocidad), the reading-speed test, with both arguments required and a
// reference speed above 0; AbreEjercicios with its nineteen arguments, all
// optional, the drill window; Paneldiagnostico99(cTexto).
void registerFunctions(app::Program& p);

} // namespace drills
