/*
 * Moves the student to an exercise and keeps the session's current-exercise slots in step with
 * ejercici. restorePosition reads the bookmark, finds its exercise or falls back to the first one,
 * and then fills the slots through takeCurrentExercise. takeAsCurrent does the same for a later
 * move, but first saves the old exercise as the return point. Both expect ejercici to stand on the
 * new exercise before the slots are filled.
 */
#include "course/position.h"

#include "app/program.h"
#include "app/progress.h"
#include "common/locking.h"
#include "course/lookups.h"
#include "course/panels.h"
#include "course/window_state.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

namespace course {

namespace {

// The bookmark's fields, read while activida stands on it.
struct Bookmark {
    int nIdioma = 0, nEjercicio = 0, nAntEje = 0;
    QString cAntFecha;
    bool lPendiente = false, lTerminado = false;
    int nMateriaPr = 0, nTemaPr = 0, nLeccionPr = 0, nEjerciPr = 0, nEvMateria = 0, nEvTema = 0,
        nEvLeccion = 0;
};

// Copies the fields out while the record is at hand, so the lock can be released before the
// position is restored. Empty when the student has no bookmark in the course.
std::optional<Bookmark> readBookmark(app::Program& p, WindowState& st)
{
    dbf::Table& activida = p.tables.activida();
    // Only to read: a refused lock is not looked at.
    const bool locked = common::FL(activida, QStringLiteral("Activida"), st.oDlgV1);
    const bool found = findBookmark(p);
    std::optional<Bookmark> b;
    if (found) {
        const auto n = [&](const char* f) { return activida.integer(QLatin1String(f)); };
        b = Bookmark { n("nIdioma"), n("nEjercicio"), n("nAntEje"),
            activida.get(QStringLiteral("cAntFecha")).toText(),
            activida.logical(QStringLiteral("lPendiente")), activida.logical(QStringLiteral("lTerminado")),
            n("nMateriaPr"), n("nTemaPr"), n("nLeccionPr"), n("nEjerciPr"), n("nEvMateria"), n("nEvTema"),
            n("nEvLeccion") };
    }
    // Released only if it was obtained here.
    if (locked)
        activida.unlock();
    return b;
}

// The first exercise of the course, with every position variable on it.
void startAtFirstExercise(app::Program& p, WindowState& st)
{
    // The search must come first: the panels and the number below are read from the record it
    // leaves ejercici on.
    findFirstExercise(p);
    showExercise(p, st, Fields::AsStored);
    const int first = p.tables.ejercici().integer(QStringLiteral("nEjercicio"));
    // The first exercise is its own return point, so going back from it stays on it.
    p.session.aVariables[14] = first;
    p.session.aVariables[15] = value::dtoc(st.clock.today());
    st.lPendiente = st.lTerminado = false;
    st.nMateriaPrev = st.nTemaPrev = st.nLeccionPrev = st.nEjerciPrev = first;
    st.nEvMateria = st.nEvTema = st.nEvLeccion = first;
    st.nEjArr = first;
}

} // namespace

QString restorePosition(app::Program& p, WindowState& st)
{
    app::Session& s = p.session;
    const std::optional<Bookmark> b = readBookmark(p, st);
    if (b) {
        // The language is taken even when the bookmark's exercise turns out to be gone, so it is
        // set before the exercise is looked up.
        s.nIdioma = b->nIdioma;
        s.aVariables[2] = b->nIdioma;
    }
    // On success findExercise leaves ejercici on the saved exercise, which showExercise and
    // takeCurrentExercise then read.
    if (b && findExercise(p, b->nEjercicio)) {
        showExercise(p, st, Fields::AsStored);
        s.aVariables[14] = b->nAntEje;
        s.aVariables[15] = b->cAntFecha;
        st.lPendiente = b->lPendiente;
        st.lTerminado = b->lTerminado;
        st.nEvMateria = b->nEvMateria;
        st.nEvTema = b->nEvTema;
        st.nEvLeccion = b->nEvLeccion;
        st.nMateriaPrev = b->nMateriaPr;
        st.nTemaPrev = b->nTemaPr;
        st.nLeccionPrev = b->nLeccionPr;
        st.nEjerciPrev = b->nEjerciPr;
        st.nEjArr = b->nEjercicio;
        findProgress(p, b->nEjercicio);
        app::CARGAACUMULADOS(p);
    } else if (b) {
        // The saved exercise is gone from the course.
        startAtFirstExercise(p, st);
        // nEjArr was just set to the first exercise, so the progress loaded is that one's and not
        // the missing exercise's.
        findProgress(p, st.nEjArr);
        app::CARGAACUMULADOS(p);
    } else {
        startAtFirstExercise(p, st);
    }
    // Runs after all three branches, each of which has left ejercici on the exercise to open.
    takeCurrentExercise(p);
    // Whether a bookmark exists decides this, not whether its exercise was found: the fallback to
    // the first exercise returns no introduction.
    return b ? QString() : p.tables.cursos().text(QStringLiteral("cIntro")).trimmed();
}

void openIntroduction(app::Program& p, WindowState& st, const QString& document)
{
    if (document.isEmpty())
        return;
    p.programs.VERDUGO1(document);
    if (st.oDlgV1) {
        // The window is raised after the document has been opened, since the other program may
        // have come to the front.
        st.oDlgV1->raise();
        st.oDlgV1->activateWindow();
    }
}

void takeCurrentExercise(app::Program& p)
{
    const dbf::Table& e = p.tables.ejercici();
    value::XArray& v = p.session.aVariables;
    v[9] = e.integer(QStringLiteral("nEjercicio"));
    v[13] = e.get(QStringLiteral("cTitulo"));
    v[16] = e.get(QStringLiteral("cTiempoPro"));
    v[17] = e.get(QStringLiteral("cTiempoMax"));
    v[18] = e.get(QStringLiteral("cTiempoMin"));
    v[19] = e.get(QStringLiteral("nPtjeMin"));
    v[20] = e.get(QStringLiteral("nPtjeReMin"));
    v[21] = e.get(QStringLiteral("nPtjeReMax"));
}

void takeAsCurrent(app::Program& p, const WindowState& st)
{
    value::XArray& v = p.session.aVariables;
    // The old number must be saved before takeCurrentExercise overwrites v[9]. With 12 current and
    // ejercici on 15, [14] becomes 12 and [9] becomes 15; in the other order both would be 15.
    v[14] = v[9];
    v[15] = value::dtoc(st.clock.today());
    takeCurrentExercise(p);
}

} // namespace course
