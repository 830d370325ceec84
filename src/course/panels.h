#pragma once

#include <QString>

namespace dbf {
class Table;
}
namespace app {
class Program;
}

namespace course {

struct WindowState;

// Whether the texts of the exercise record are taken as stored (trailing
// blanks included, as the position restore takes them) or trimmed (as the
// continue action takes them).
enum class Fields { AsStored, Trimmed };

// The position text of the exercise on which ejercici stands:
// "MATERIA: ", the subject, two line ends, "TEMA: ", the topic, a line end,
// "LECCIÓN: ", the lesson, a line end, "EJERCICIO: " and the title.
QString positionText(const dbf::Table& ejercici, Fields fields);
// "OBJETIVO DEL EJERCICIO: ", two line ends, the objective, two line ends,
// "INSTRUCCIONES: ", a line end and the first-time instructions.
QString objectiveText(const dbf::Table& ejercici, Fields fields);
// The objective shown: cObjetivo before its first "(", where its help topic
// begins; the whole field when it holds none.
QString objectiveOf(const QString& cObjetivo);

// Lays both texts out with JustificaEsp on the window's presentation space
// (485 and 740 pixels) and puts them into the position and objective panels.
void showExercise(app::Program& p, WindowState& st, Fields fields);
// Puts a text into the objective panel, laid out for 740 pixels.
void showObjective(WindowState& st, const QString& text);
// Clears the grade box: its area on the presentation space and its text.
void clearGrade(WindowState& st);

} // namespace course
