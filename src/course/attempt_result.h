#pragma once

#include <QString>

namespace app {
class Program;
}

namespace course {

struct WindowState;

// What the objective panel says after an attempt that left no result.
inline const QString kIncompleteNotice
    = QStringLiteral("INSTRUCCIONES:\r\n\r\nEjercicio incompleto. Haz clic en Continuar para repetirlo.");

// The grade box's text for a score: "    Calificación", a line end, an empty
// line, five blanks, the score in six characters with two decimals and
// "/100".   75 → "    Calificación\r\n\r\n      75.00/100"
QString gradeText(double score);

// Ends an attempt, right after the step ran: reads the result file (a score
// above 100 counts as 100) and shows the grade, or, without one outside
// review, says that the exercise is incomplete; updates the student's
// progress record of the exercise (date, time, durations, attempts and, for
// a result, the last, best, worst and summed score and real value, the real
// value at most 999, and the unit); erases the result file once its values
// are stored; appends the attempt to the work log; brings the position
// variables up to date (ActualizaVariables). The big button then shows
// SIGUIENTE EJERCICIO. Returns false for a cancelled attempt (no result
// outside review), after which no next exercise is chosen; true otherwise.
// Ends the program when the "Acumulad" or "Bitacora" lock is refused.
// Leaves ejercici where it stood and acumulad on the exercise's record.
bool ActualizaBd(app::Program& p, WindowState& st);

} // namespace course
