#pragma once

namespace app {
class Program;
}

namespace course {

struct WindowState;

// Brings the position variables of the course window up to the finished
// exercise, on whose progress record acumulad stands: walks the student's
// progress records of the course from the first up to that one, and each
// flag of a record walked (lMateria, lTema, lLeccion, lEvMateria, lEvTema,
// lEvLeccion) sets the variables it stands for (nMateriaPrev, nTemaPrev,
// nLeccionPrev, nEvMateria, nEvTema, nEvLeccion) to that record's exercise.
// The walk stops at the first record whose minimum score or real value the
// student's best does not reach (its flags still count), which sets
// lPendiente; one that reaches the course's last record sets lTerminado.
// Puts acumulad back on the record it stood on; true.
bool ActualizaVariables(app::Program& p, WindowState& st);

// The exercise to which the rules' target 33333 leads: the first of the
// student's progress records of the course that starts a subject (lMateria),
// or the course's first when none does; 0 for a course without records.
// Leaves acumulad where it stood.
int firstSubjectStart(app::Program& p);

} // namespace course
