#pragma once

#include <QString>

namespace app {
class Program;
}

namespace course {

struct WindowState;

// What the objective panel says when a detour ends.
inline const QString kReturnNotice = QStringLiteral(
    "INSTRUCCIONES:\r\n\r\nHaz clic en Continuar para regresar al ejercicio en donde te habías quedado.");

// Chooses the next exercise after a stored attempt by the rule group of the
// finished exercise (the condicio rows of the session's course whose
// nCondicion is the exercise's, in record order). The first row that
// applies (its condition, evaluated by name, holds or is blank and the
// instruction of the branch taken is not blank; a holding condition ends
// review) makes its target current, shows its instruction and gives the big
// button SIGUIENTE EJERCICIO. Targets:
//   0 or less    the finished exercise
//   1 to 1000    that exercise
//   1001..1009   start of the subject, topic or lesson; the record before;
//                the finished exercise; the record after; the subject's,
//                topic's or lesson's evaluation
//   10000 + d    a detour to d (read as a relative code in a row with a
//                condition), whose next applied row brings the student back
//   33333        the course's first subject start (nPriMate)
//   99999        the exercise current before the finished one
// A row with a blank condition reads its target as an exercise number. A
// target that names no exercise of the course leaves the finished exercise
// current, with a notice. Without an applicable row nothing changes. A
// condition that cannot be evaluated is shown and ends the choice. True.
bool MuestraSgtEje(app::Program& p, WindowState& st);

} // namespace course
