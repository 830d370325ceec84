/*
 * Finds records by numeric keys, taking the course and the student from the session's slots and
 * passing them to the table's locateNumbers. Since each call moves the table's current record,
 * callers read fields straight from the table afterwards.
 */
#include "course/lookups.h"

#include "app/program.h"

namespace course {

namespace {

const QString kCurso = QStringLiteral("nCurso");
const QString kUsuario = QStringLiteral("nUsuario");
const QString kEjercicio = QStringLiteral("nEjercicio");

// Read from the session at each call, so a lookup follows a change of course at once.
double course(const app::Program& p)
{
    return p.session.aVariables[6].toNumber();
}
double student(const app::Program& p)
{
    return p.session.aVariables[3].toNumber();
}

} // namespace

bool findExercise(app::Program& p, int exercise)
{
    return p.tables.ejercici().locateNumbers({ { kCurso, course(p) }, { kEjercicio, double(exercise) } });
}

bool findFirstExercise(app::Program& p)
{
    return p.tables.ejercici().locateNumbers({ { kCurso, course(p) } });
}

bool findProgress(app::Program& p, int exercise)
{
    return p.tables.acumulad().locateNumbers(
        { { kUsuario, student(p) }, { kCurso, course(p) }, { kEjercicio, double(exercise) } });
}

// On success acumulad stands on the record found; the exception leaves it at its end.
void findRequiredProgress(app::Program& p, int exercise)
{
    if (!findProgress(p, exercise))
        throw dbf::Error(p.tables.acumulad().path(),
            QStringLiteral("el alumno %1 no tiene registro de avance del ejercicio %2 del curso %3")
                .arg(int(student(p)))
                .arg(exercise)
                .arg(int(course(p))));
}

bool findFirstProgress(app::Program& p)
{
    return p.tables.acumulad().locateNumbers({ { kUsuario, student(p) }, { kCurso, course(p) } });
}

bool findBookmark(app::Program& p)
{
    return p.tables.activida().locateNumbers({ { kCurso, course(p) }, { kUsuario, student(p) } });
}

// Uses the number given, not the session's course, so another course can be looked up without
// switching to it.
bool findCourse(app::Program& p, int number)
{
    return p.tables.cursos().locateNumbers({ { kCurso, double(number) } });
}

} // namespace course
