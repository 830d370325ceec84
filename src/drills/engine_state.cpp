#include "drills/engine_state.h"

namespace drills {

QColor paletteColour(int n)
{
    static const QColor kPalette[] = { QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0),
        QColor(255, 255, 0), QColor(255, 255, 255), QColor(192, 192, 192) };
    return n >= 1 && n <= 6 ? kPalette[n - 1] : kPalette[0];
}

Slots<QColor, 6> EngineState::Screen::palette()
{
    Slots<QColor, 6> colours;
    for (int n = 1; n <= 6; ++n)
        colours[n] = paletteColour(n);
    return colours;
}

} // namespace drills
