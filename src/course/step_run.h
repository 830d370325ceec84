#pragma once

#include <QString>

namespace app {
class Program;
}
namespace common {
class Random;
}

namespace course {

struct WindowState;

// The help topic that an exercise's objective names: the number in the five
// characters after its first "(", 0 when it has none.
//   "Idea principal.(00011)" → 11      "Leer (12)" → 12      "Leer." → 0
int helpTopic(const QString& cObjetivo);

// An exercise's reading text: its memo up to and including the last ".";
// what follows the last full stop is dropped, and a text without "." is empty.
QString readingText(const QString& mTexto);

// Loads the steps of the exercise on which ejercici stands into rows 1 to 5
// of aEjercicios ({kind, call, argument}, trailing blanks removed), up to the
// first empty kind; returns how many. A step of kind "a" (so written) whose
// document has no registered program shows CHECATER's notice and gives 0:
// the exercise then runs as one without steps.
int LLENAEJE(app::Program& p);

// The step of an attempt, from 1 to `steps`, after the step of the previous
// attempt (0 before the first): in order, the one after it and after the last
// the first; at random, any other than the previous one (with one step, that one).
//   nextStep(3, 2, false, r) → 3     nextStep(3, 3, false, r) → 1     nextStep(3, 4, false, r) → 1
int nextStep(int steps, int previous, bool random, common::Random& r);

// Runs one attempt at exercise e of the session's course, as its record
// names it: takes its help topic (nMapId) and reading text, chooses the step
// of this attempt and stores it in the progress record (nUltSec, under the
// "Acumulad" lock: refused, the program ends), and runs it: a call text of
// the program ("f"), a document opened with its registered program and
// waited for ("a"), or an outside program started with the student, course
// and exercise numbers and waited for ("p"); the summary window follows when
// the exercise asks for one. An exercise without steps shows its reading
// text. Adds the attempt's time to aVariables[10] and [11] and writes the
// default result where the step gives none of its own (a reading, or a
// document that opened, without a summary). A step that could not run (an
// unknown function, a document or program that did not open) shows why, and
// the attempt stays incomplete. An exercise that the course does not hold
// runs nothing: no attempt is started. True.
bool LlamaEje(app::Program& p, WindowState& st, int exercise);

} // namespace course
