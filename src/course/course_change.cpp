#include "course/course_change.h"

#include "app/login_dialog.h"
#include "app/program.h"
#include "app/progress.h"
#include "course/course_tree.h"
#include "course/lookups.h"
#include "course/menu.h"
#include "course/notices.h"
#include "course/position.h"
#include "course/position_flags.h"
#include "course/session_end.h"
#include "course/window_state.h"
#include "platform/dbf/guards.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

namespace course {

namespace {

constexpr int kPracticeCourse = 2;

// The student's slots of aVariables, as entering the course fills them.
void takeStudentAgain(app::Program& p)
{
    // The login left alumnos on the student; a lookup keeps it so whatever
    // moved the table since.
    p.tables.alumnos().locateNumbers({ { QStringLiteral("nUsuario"), p.session.aVariables[3].toNumber() } });
    app::takeStudent(p);
}

} // namespace

QString missingCourseNotice(int course)
{
    return course == kPracticeCourse ? QStringLiteral("Esta instalación no tiene curso de prácticas.")
                                     : QStringLiteral("Esta instalación no tiene el curso %1.").arg(course);
}

bool CambiaCurso(app::Program& p, WindowState& st, int course)
{
    app::Session& s = p.session;
    value::XArray& v = s.aVariables;
    if (course == v[6].toInt())
        return true;
    dbf::Table& cursos = p.tables.cursos();
    bool found;
    {
        const dbf::KeepRecord keep(cursos);
        found = findCourse(p, course);
    }
    if (!found) {
        Confirma(st.oDlgV1, missingCourseNotice(course));
        return true;
    }

    s.lCambiaCurso = true;
    Fin(p, st);
    // Fin kept the bookmark of the course left as review found it; the new
    // course's position is saved when its session ends.
    st.lRepaso = false;

    findCourse(p, course);
    v[6] = cursos.integer(QStringLiteral("nCurso"));
    v[7] = cursos.text(QStringLiteral("cTitulo"));
    const bool practice = course == kPracticeCourse;
    if (st.oBotDL)
        st.oBotDL->setPicture(practice ? 82 : 92);
    if (st.oBotP)
        st.oBotP->setPicture(practice ? 93 : 83);
    app::CreaAcumulados(p);
    takeStudentAgain(p);
    v[22] = cursos.text(QStringLiteral("cTiempoMax"));
    v[23] = cursos.text(QStringLiteral("cTiempoMin"));

    const QString intro = restorePosition(p, st);
    st.nPriMate = firstSubjectStart(p);
    if (st.oDlgV1)
        st.oDlgV1->setWindowTitle(courseWindowTitle(p));
    fillIra(p, st);
    setEnterButton(st, s.lSupervisor);
    Arbol(p, st);
    // As at the window's opening: the introduction in front of a complete window.
    openIntroduction(p, st, intro);
    return true;
}

} // namespace course
