#pragma once

#include <QString>

class QWidget;

namespace app {
class Program;
}

namespace course {

struct WindowState;

// The help hooks of the current exercise (the ejercici record the table
// stands on), which only course data calls: with the sound setting on the
// first hook (cTipoAa, cAyuda, cParaAyuda), otherwise the second (cTipoAt,
// cAyudT, cParaAyudT). By kind, in either letter case: "f" evaluates the
// target as a call text and drops its value; "a" opens the document that the
// argument names with its registered program and waits; "p" starts the
// program that the target names with the words of the argument as its
// arguments (no shell) and waits; "h", in the second hook only, opens the
// family help at the topic whose number the argument holds. Any other kind
// does nothing. An empty text when the hook ran or had nothing to run;
// otherwise why it failed, in Spanish.
QString LLAMAAYUDA(app::Program& p, const WindowState& st);

// Flips the sound setting lSonido and gives the second item of the third
// top menu, when there is one, a check mark that shows it. True.
bool CHECA(WindowState& st);

// The edition help of an exercise window (the speed test, the drills, the
// marking exercise), called as the window opens, before its loop: a new
// viewer on Dorveta.chm in the per-user folder, in p.oHelp2, which opens by
// itself at the exercise's help topic nMapId during its first three attempts
// (nAcuVeces of the progress record on which acumulad stands is 2 or less)
// when the exercise has a topic. It opens once the window's own loop runs,
// so that it stands in front of the window and takes input. The window
// resets p.oHelp2 when it closes, as its help goes with it.
void openExerciseHelp(app::Program& p, int nMapId, QWidget* window);

// Makes LLAMAAYUDA and CHECA callable by name; they act on the course window
// that is open (without one, the sound setting counts as off).
void registerHelpHooks(app::Program& p);

} // namespace course
