/*
 * Closes a student's session in a course and leaves on disk what the next one starts from. Fin
 * stores the bookmark while aVariables still names the course being left; only then may it switch
 * back from course 2. The last-student file comes at the end, so that it names the course that is
 * finally current.
 */
#include "course/session_end.h"

#include "app/program.h"
#include "app/start_window.h"
#include "common/time_texts.h"
#include "course/banners.h"
#include "course/lookups.h"
#include "course/notices.h"
#include "course/window_state.h"
#include "platform/os/text_files.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QDir>

namespace course {

namespace {

constexpr double kDaySeconds = 86400;

void writeBookmark(app::Program& p, WindowState& st)
{
    dbf::Table& activida = p.tables.activida();
    value::XArray& v = p.session.aVariables;
    const bool found = findBookmark(p);
    p.lockTableOrQuit(activida, QStringLiteral("Activida"), st.oDlgV1);
    // The keys of a first bookmark are set outside the lRepaso test below, so a new row written in
    // review holds them and no position.
    if (!found) {
        activida.append();
        activida.set(QStringLiteral("nCurso"), v[6].toNumber());
        activida.set(QStringLiteral("nUsuario"), v[3].toNumber());
        activida.set(QStringLiteral("nIdioma"), v[2].toNumber());
    }
    // In review the current exercise is out of the course's sequence, so a position stored earlier
    // is kept.
    if (!st.lRepaso) {
        activida.set(QStringLiteral("nEjercicio"), v[9].toNumber());
        // Read from the record on which ejercici stands, which must therefore still be the
        // exercise in aVariables[9].
        activida.set(QStringLiteral("cInstruc"), p.tables.ejercici().get(QStringLiteral("cInstVez0")));
        activida.set(QStringLiteral("nAntEje"), v[14].toNumber());
        activida.set(QStringLiteral("cAntFecha"), value::dtoc(st.clock.today()));
        activida.set(QStringLiteral("lPendiente"), st.lPendiente);
        activida.set(QStringLiteral("lTerminado"), st.lTerminado);
        activida.set(QStringLiteral("nMateriaPr"), st.nMateriaPrev);
        activida.set(QStringLiteral("nTemaPr"), st.nTemaPrev);
        activida.set(QStringLiteral("nLeccionPr"), st.nLeccionPrev);
        activida.set(QStringLiteral("nEjerciPr"), st.nEjerciPrev);
        activida.set(QStringLiteral("nEvMateria"), st.nEvMateria);
        activida.set(QStringLiteral("nEvTema"), st.nEvTema);
        activida.set(QStringLiteral("nEvLeccion"), st.nEvLeccion);
    }
    activida.unlock();
}

} // namespace

bool bannersOn(const app::Program& p)
{
    // Project numbers 0 and -1 both count as no sponsor.
    return p.settings.bannersOn && p.session.nProyecto != 0 && p.session.nProyecto != -1;
}

double elapsedSince(double start, double now)
{
    const double d = now - start;
    // From 86000 to 300 the difference is -85700, which gives 700 seconds. Only one midnight is
    // made up for: whole days beyond that are not counted.
    return d < 0 ? d + kDaySeconds : d;
}

bool Fin(app::Program& p, WindowState& st)
{
    app::Session& s = p.session;
    if (s.lCambiaCurso) {
        s.lCambiaCurso = false;
    } else {
        // A session without a start time takes the present one, so its length is about 0.
        const double length = elapsedSince(s.nIniciaSesion.value_or(st.clock.seconds()), st.clock.seconds());
        if (length < common::CAS5(s.aVariables[23].toText()))
            Confirma(st.oDlgV1, kShortSessionNotice);
    }

    writeBookmark(p, st);

    if (bannersOn(p))
        addBannerStatistics(p, st);

    // After the practice course the course chosen at login is current again.
    if (s.aVariables[6].toInt() == 2) {
        // V_nCURSO_ANT goes before nCursoInicial. With neither set, or when the course is not
        // found, course 2 stays current.
        const std::optional<int> back = s.V_nCURSO_ANT ? s.V_nCURSO_ANT : s.nCursoInicial;
        if (back && findCourse(p, *back)) {
            s.aVariables[6] = p.tables.cursos().get(QStringLiteral("nCurso"));
            s.aVariables[7] = p.tables.cursos().text(QStringLiteral("cTitulo"));
        }
    }

    writeLastStudent(p);
    return true;
}

void writeLastStudent(const app::Program& p)
{
    const value::XArray& v = p.session.aVariables;
    // Course first, unlike the work file names: student 12 in course 3 gives "0000300012".
    const QString text = value::zeroPad(v[6].toInt(), 5) + value::zeroPad(v[3].toInt(), 5);
    os::writeTextFile(QDir(p.session.cDirectorioTemporal).filePath(app::kLastStudentFile), text);
}

} // namespace course
