/*
 * Derives the window's position variables and its pending and finished flags by walking the
 * student's progress records in order. ActualizaVariables replays the flags of each record up to
 * the current one through applyFlags and stops early at the first that pending reports. It expects
 * acumulad on the current exercise's record, and both public functions put the table back
 * afterwards.
 */
#include "course/position_flags.h"

#include "app/program.h"
#include "course/lookups.h"
#include "course/window_state.h"
#include "platform/dbf/guards.h"

namespace course {

namespace {

void applyFlags(const dbf::Table& a, WindowState& st)
{
    const int e = a.integer(QStringLiteral("nEjercicio"));
    const auto flag = [&a](const char* name) { return a.logical(QLatin1String(name)); };
    // A start or evaluation on one level also resets the levels below it. With lTema on exercise
    // 20, the topic and lesson variables become 20 while nMateriaPrev and nEvMateria keep their
    // values.
    if (flag("lMateria"))
        st.nMateriaPrev = st.nTemaPrev = st.nLeccionPrev = st.nEvMateria = st.nEvTema = st.nEvLeccion = e;
    if (flag("lTema"))
        st.nTemaPrev = st.nLeccionPrev = st.nEvTema = st.nEvLeccion = e;
    if (flag("lLeccion"))
        st.nLeccionPrev = st.nEvLeccion = e;
    if (flag("lEvMateria"))
        st.nEvMateria = st.nEvTema = st.nEvLeccion = e;
    if (flag("lEvTema"))
        st.nEvTema = st.nEvLeccion = e;
    if (flag("lEvLeccion"))
        st.nEvLeccion = e;
}

// A minimum of the exercise that the student's best result does not reach.
bool pending(const dbf::Table& a)
{
    // A minimum of 0 asks for nothing. With a minimum of 70, a best score of 65 is pending and 70
    // is not.
    const double minScore = a.number(QStringLiteral("nPtjeMin"));
    const double minReal = a.number(QStringLiteral("nPtjeReMin"));
    return (minScore > 0 && a.number(QStringLiteral("nMejorPtje")) < minScore)
        || (minReal > 0 && a.number(QStringLiteral("nMejorPtjr")) < minReal);
}

} // namespace

bool ActualizaVariables(app::Program& p, WindowState& st)
{
    dbf::Table& a = p.tables.acumulad();
    // Read before the search moves acumulad, because this record number marks where the walk ends.
    const int current = a.recNo();
    const dbf::KeepRecord keep(a);
    st.lPendiente = false;
    bool reached = false;
    for (bool found = findFirstProgress(p); found; found = a.continueLocate()) {
        // Applied before the pending test, so the record that stops the walk still sets the
        // positions.
        applyFlags(a, st);
        if (pending(a)) {
            st.lPendiente = true;
            break;
        }
        if (a.recNo() == current) {
            reached = true;
            break;
        }
    }
    // The course is finished when nothing of the student's follows.
    if (reached && !a.continueLocate())
        st.lTerminado = true;
    return true;
}

int firstSubjectStart(app::Program& p)
{
    dbf::Table& a = p.tables.acumulad();
    const dbf::KeepRecord keep(a);
    int first = 0, subject = 0;
    // 0 stands for none in both variables, and the walk ends at the first record with lMateria.
    // Records 3, 5 and 9 with the flag on 5 give 5.
    for (bool found = findFirstProgress(p); found && !subject; found = a.continueLocate()) {
        const int e = a.integer(QStringLiteral("nEjercicio"));
        if (!first)
            first = e;
        if (a.logical(QStringLiteral("lMateria")))
            subject = e;
    }
    // Without a flagged record the first exercise serves instead, and 0 is returned when there are
    // no progress records.
    return subject ? subject : first;
}

} // namespace course
