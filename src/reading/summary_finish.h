#pragma once

#include <QString>

class QWidget;

namespace app {
class Program;
}
namespace course {
struct WindowState;
}

namespace reading {

// The summary window's finish picture (SalResumen): disables the picture
// while it works; in the first pass asks "El programa cerrará el resumen." /
// "¿Estás seguro?" and scores nothing on any answer but "Sí"; scores the
// editor's summary. Once the attempt's result is written it returns true,
// after asking the same again unless the reading was HISTORIA's; otherwise
// (a check failed in the first pass, or the first pass has just passed and
// the summary from memory follows in the same window) false.
bool SalResumen(app::Program& p, course::WindowState& st, QWidget* finishPicture);

// Scores one summary of the current exercise (EVARESUMEN) with checkSummary
// and acts on it: a failure in the first pass shows its notice and writes
// "0.00;0.00;palabras"; one in the retention pass writes its fixed line, sets
// its verdict flag (lFaltanPala, lFaltanIndi, lFaltanImpo, lFaltanDese) and
// ends the reading (lFinPanelEj), with no notice; a passed first pass shows
// "Muy bien.", empties the window for the summary from memory and erases any
// earlier result of the attempt; a passed final pass writes the score and
// ends the reading (lFinPanelEj, lListo). The unfinished summary goes at
// every outcome but the final score. A result that cannot be written is told
// and changes nothing else, so the window stays open with the text. True
// when every check passed and what it had to write was written.
bool EVARESUMEN(app::Program& p, course::WindowState& st, const QString& summary);

} // namespace reading
