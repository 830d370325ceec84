#pragma once

#include "drills/engine_state.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace drills {

// The drill font of the state's font variables (cFNMemo, nNPSMemo and the
// four styles), sized as every font of the program is, at 96 pixels per
// inch.
QFont drillFont(const EngineState::Screen& s);

// The font settings file's one line, written from the font variables:
// family, size right-aligned in two places (all its digits from 100 on),
// bold, italic, strikeout and underline as ".T." or ".F.", separated by
// commas, without a line end:
//   Courier New,12,.T.,.F.,.F.,.F.     Arial, 8,.F.,.T.,.F.,.F.
QString fontFileText(const EngineState::Screen& s);

// Whether a block of the drill's width fits between the panel's margins;
// a block exactly as wide as the room left fits.
bool blockFits(double blockWidth, double panelWidth, double left, double right);
// The widest block of the drill: nBloque letters "w".
QString widestBlock(int nBloque);

// What the font choice does beyond the engine state.
struct FontChoiceHooks {
    // The font dialog, preset with a font, offering fixed-pitch fonts only
    // when asked: the font chosen, none when the student cancels.
    std::function<std::optional<QFont>(const QFont& preset, bool fixedPitch)> choose;
    // The width in pixels of a text in a font.
    std::function<double(const QFont&, const QString&)> measure;
    // Tells the student that the font chosen is too wide.
    std::function<void()> refuse;
    // The stop button's pause of a run under way and not paused.
    std::function<void()> pause;
};
// Qt's font dialog owned by the drill panel (modal, not the desktop's own),
// the font's advance as the drill draws it, and the message box
// "Escoja un tamaño de letra más pequeño" over the panel; no pause.
FontChoiceHooks fontChoiceOn(QWidget* panel);

// "~Tipos de letra" (Abrefuente99): the font dialog, preset with the drill
// font, until the student chooses a font in which the drill's widest block
// fits the panel (aSize wide) between its margins, or cancels. A font too
// wide is told and changes nothing; the dialog comes back preset with it.
// The font that fits becomes the drill font: the font variables, oFuente,
// the panel's surface oPS and the settings file `file` take it; cancelling
// leaves the panel on the font last chosen in this window, else on the
// window's opening font. A run under way and not paused is paused as each
// dialog closes. A file that cannot be written is told naming it; the
// choice still holds in the open window. The fixed-pitch fonts alone are
// offered to the kind "1". True.
bool Abrefuente99(
    EngineState& st, const QString& cTipo, QSize aSize, const QString& file, const FontChoiceHooks& hooks);

} // namespace drills
