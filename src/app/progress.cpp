/*
 * Creates a student's missing progress records and loads one such record into the session. Both
 * functions are driven by the field lists below, so the fields to copy are changed there and not
 * in the loops. The creation works from the student number in aVariables[3]; the loading takes
 * whatever record acumulad stands on, so the caller must have found the right one first.
 */
#include "app/progress.h"

#include "app/program.h"
#include "platform/dbf/guards.h"

#include <array>

namespace app {

namespace {

// The fields of aAcumulados in slot order: also the column numbers that
// condition texts read through Ejercicio.
constexpr std::array<const char*, 29> kAcumuladosFields = {
    "cUltFecha", "cUltHora",   "nMejorPtjr", "cUnidad",    "nMejorPtje", "cUltTiempo", "cUltTAyuda", "nAcuVeces",
    "cAcuTiempo", "cAcuTAyuda", "nUltSec",   "cTiempoPro", "cTiempoMax", "cTiempoMin", "nPtjeMin",   "nPtjeReMin",
    "nPtjeReMax", "lMateria",   "lTema",     "lLeccion",   "lEvMateria", "lEvTema",    "lEvLeccion", "nUltPtje",
    "nUltPtReal", "nPeorPtje",  "nPeorPtjr", "nAcuPtje",   "nAcuPtjr",
};

// Copied from the exercise into each new progress record.
constexpr std::array<const char*, 12> kCopiedFields = {
    "cTiempoPro", "cTiempoMax", "cTiempoMin", "nPtjeMin",   "nPtjeReMin", "nPtjeReMax",
    "lMateria",   "lTema",      "lLeccion",   "lEvMateria", "lEvTema",    "lEvLeccion",
};

} // namespace

bool CreaAcumulados(Program& p)
{
    dbf::Table& cursos = p.tables.cursos();
    dbf::Table& acumulad = p.tables.acumulad();
    dbf::Table& ejercici = p.tables.ejercici();
    const int student = p.session.aVariables[3].toInt();
    // Puts cursos back on its record when the function ends; ejercici and acumulad have no such
    // guard and are left moved.
    const dbf::KeepRecord keepCourse(cursos);

    for (cursos.goTop(); !cursos.eof(); cursos.skip()) {
        const int course = cursos.integer(QStringLiteral("nCurso"));
        // One record of this student and course is enough to skip the whole course, whichever
        // exercise it belongs to.
        const bool hasRecords
            = acumulad.locateNumbers({{QStringLiteral("nUsuario"), double(student)}, {QStringLiteral("nCurso"), double(course)}});
        if (hasRecords)
            continue;
        for (ejercici.goTop(); !ejercici.eof(); ejercici.skip()) {
            if (ejercici.integer(QStringLiteral("nCurso")) != course)
                continue;
            // Locked for one record at a time, from before the append until its fields are filled,
            // so a long course does not hold the table throughout. With three exercises in a
            // course the lock is taken and released three times.
            p.lockTableOrQuit(acumulad, QStringLiteral("Acumulad"), p.oDlgV1);
            acumulad.append();
            acumulad.set(QStringLiteral("nUsuario"), student);
            acumulad.set(QStringLiteral("nCurso"), course);
            acumulad.set(QStringLiteral("nEjercicio"), ejercici.get(QStringLiteral("nEjercicio")));
            for (const char* field : kCopiedFields)
                acumulad.set(QLatin1String(field), ejercici.get(QLatin1String(field)));
            acumulad.unlock();
        }
    }
    return true;
}

bool CARGAACUMULADOS(Program& p)
{
    dbf::Table& acumulad = p.tables.acumulad();
    p.tables.workspace().select(QStringLiteral("acumulad"));
    // The list counts from 0 and the slots from 1: cUltFecha, at index 0, goes to slot 1 and
    // nAcuPtjr, at index 28, to slot 29. Reordering the list would change what the condition texts
    // read.
    for (int i = 0; i < int(kAcumuladosFields.size()); ++i)
        p.session.aAcumulados[i + 1] = acumulad.get(QLatin1String(kAcumuladosFields[i]));
    return true;
}

} // namespace app
