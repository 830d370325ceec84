/*
 * Maps palette numbers 1 to 6 to colours through one lookup, which also fills the screen state's
 * starting list of six.
 */
#include "drills/engine_state.h"

#include "platform/ui/colours.h"

namespace drills {

QColor paletteColour(int n)
{
    using ui::Colour;
    static const Colour kPalette[]
        = { Colour::Black, Colour::Blue, Colour::Red, Colour::Yellow, Colour::White, Colour::PaleGrey };
    // Number 1 reads entry 0; 0 or 7 gives black.
    return ui::colour(n >= 1 && n <= 6 ? kPalette[n - 1] : kPalette[0]);
}

Slots<QColor, 6> EngineState::Screen::palette()
{
    Slots<QColor, 6> colours;
    for (int n = 1; n <= 6; ++n)
        colours[n] = paletteColour(n);
    return colours;
}

} // namespace drills
