#pragma once

#include <QString>

namespace app {
class Program;
}

namespace course {

struct WindowState;

// Puts the student at his position in the session's course, as the course
// window does when it opens and the course change does: from his bookmark
// (its language, exercise, return point and position variables, and the
// exercise's progress record loaded into aAcumulados), or on a first visit at
// the course's first exercise. A bookmark whose exercise the course no longer
// has puts him at the first exercise as on a first visit, in the bookmark's
// language. Fills the position and objective panels and the current
// exercise's slots of aVariables. Returns the course's introduction document
// (cIntro, trimmed) on a first visit; empty otherwise.
QString restorePosition(app::Program& p, WindowState& st);

// Opens the introduction document with its registered program without
// waiting, and gives the course window the focus back. Nothing for an empty name.
void openIntroduction(app::Program& p, WindowState& st, const QString& document);

// aVariables[9], [13] and [16] to [21] from the exercise on which ejercici
// stands: its number, title, times, minimum score and real-value bounds.
void takeCurrentExercise(app::Program& p);

// The exercise on which ejercici stands becomes current (takeCurrentExercise),
// and the exercise current until now the return point: aVariables[14], with
// today's date in [15].
void takeAsCurrent(app::Program& p, const WindowState& st);

} // namespace course
