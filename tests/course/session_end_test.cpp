/*
 * Ends sessions through course::Fin and checks what remains: the student's bookmark, the
 * short-session notice, the course restored to the session and the last-student file. The window
 * is opened at a chosen time and the test then moves now_, so the session's length is set without
 * waiting. Position and flags are placed in the session, the window state and the ejercici table
 * before Fin reads them.
 */
#include "app/start_window.h"
#include "course/course_window.h"
#include "course/notices.h"
#include "course/session_end.h"
#include "course_fixture.h"
#include "message_boxes.h"

#include <gtest/gtest.h>

namespace {

using coursetest::Course;

class SessionEnd : public coursetest::CourseFixture {
protected:
    void SetUp() override
    {
        course_ = addCourse({ "Lectura", "00:10" });
        for (int e = 1; e <= 3; ++e)
            addExercise(course_,
                { e, "M", "T", "L", QStringLiteral("Ejercicio %1").arg(e), "Objetivo",
                    QStringLiteral("Instrucción %1").arg(e) });
        ana_ = addStudent("ana", "Ana", "Ruiz");
        enter(ana_, course_);
    }

    // A window opened at `start` seconds of the day, the clock then standing at now_.
    std::unique_ptr<course::CourseWindow> open(double start)
    {
        // The start time is set before the window is built. The clock reads now_ at each call, so
        // a later change to now_ is the time that Fin sees, while the date stays fixed.
        now_ = start;
        course::Clock clock { [this] { return now_; }, [] { return QDate(2027, 3, 2); } };
        return std::make_unique<course::CourseWindow>(
            p(), course::WindowOptions { QSize(800, 600), {}, clock });
    }

    int bookmarks() { return p().tables.activida().visibleCount(); }

    int course_ = 0, ana_ = 0;
    double now_ = 0;
};

TEST_F(SessionEnd, TheBookmarkKeepsThePositionOutsideReview)
{
    auto w = open(36000);
    course::WindowState& st = w->state();
    st.nMateriaPrev = 1;
    st.nTemaPrev = 2;
    st.nLeccionPrev = 3;
    st.nEjerciPrev = 2;
    st.nEvMateria = 3;
    st.nEvTema = 3;
    st.nEvLeccion = 2;
    st.lPendiente = true;
    p().session.aVariables[9] = 2; // the current exercise, on whose record ejercici stands
    p().session.aVariables[14] = 1;
    // The saved instruction comes from the ejercici record, so the table must stand on the same
    // exercise as aVariables[9]. The course's exercises are records 1 to 3, so record and exercise
    // number agree.
    p().tables.ejercici().goTo(2);
    // An hour is well over the ten-minute minimum, so no short-session notice appears in this
    // test.
    now_ += 3600;
    course::Fin(p(), st);

    dbf::Table& a = p().tables.activida();
    ASSERT_EQ(bookmarks(), 1);
    a.goTop();
    const auto n = [&](const char* f) { return a.integer(QLatin1String(f)); };
    EXPECT_EQ(n("nCurso"), course_);
    EXPECT_EQ(n("nUsuario"), ana_);
    EXPECT_EQ(n("nIdioma"), 1);
    EXPECT_EQ(n("nEjercicio"), 2);
    EXPECT_EQ(a.text("cInstruc"), "Instrucción 2");
    EXPECT_EQ(n("nAntEje"), 1);
    EXPECT_EQ(a.text("cAntFecha"), "02/03/2027");
    EXPECT_TRUE(a.logical("lPendiente"));
    EXPECT_FALSE(a.logical("lTerminado"));
    EXPECT_EQ((std::vector<int> { n("nMateriaPr"), n("nTemaPr"), n("nLeccionPr"), n("nEjerciPr"),
                  n("nEvMateria"), n("nEvTema"), n("nEvLeccion") }),
        (std::vector<int> { 1, 2, 3, 2, 3, 3, 2 }));

    // In review the next end of session leaves the position saved before.
    st.lRepaso = true;
    p().session.aVariables[9] = 3;
    p().tables.ejercici().goTo(3);
    // The second end finds the student's record for this course and leaves its position alone, so
    // the count stays at 1 and exercise 2 remains although 3 is current.
    course::Fin(p(), st);
    EXPECT_EQ(bookmarks(), 1);
    a.goTop();
    EXPECT_EQ(n("nEjercicio"), 2);
    EXPECT_EQ(a.text("cInstruc"), "Instrucción 2");
}

// With no earlier bookmark a record is still created, but review keeps the position out of it: the
// exercise stays 0 and the date empty.
TEST_F(SessionEnd, AFirstSessionEndedInReviewSavesTheKeysAndTheLanguageOnly)
{
    auto w = open(36000);
    w->state().lRepaso = true;
    now_ += 3600;
    course::Fin(p(), w->state());
    dbf::Table& a = p().tables.activida();
    ASSERT_EQ(bookmarks(), 1);
    a.goTop();
    EXPECT_EQ(a.integer("nCurso"), course_);
    EXPECT_EQ(a.integer("nIdioma"), 1);
    EXPECT_EQ(a.integer("nEjercicio"), 0);
    EXPECT_EQ(a.text("cAntFecha"), "");
}

TEST_F(SessionEnd, TheShortSessionNoticeShowsBelowTheCoursesMinimumOnly)
{
    struct Case {
        const char* what;
        double start, end;
        const char* minimum;
        bool courseChange;
        bool notice;
    };
    // The minimum "00:10" is 600 seconds. 36000 to 36599 is 599, so the notice shows, and 600
    // exactly does not. Across midnight 86000 to 100 is 400 + 100 = 500, which is short, while
    // 86000 to 1000 is 1400.
    const Case cases[] = {
        { "a second short", 36000, 36599, "00:10", false, true },
        { "exactly the minimum", 36000, 36600, "00:10", false, false },
        { "longer", 36000, 40000, "00:10", false, false },
        { "no minimum", 36000, 36001, "00:00", false, false },
        { "an empty minimum", 36000, 36001, "", false, false },
        { "a course change", 36000, 36001, "00:10", true, false },
        { "short across midnight", 86000, 100, "00:10", false, true },
        { "long across midnight", 86000, 1000, "00:10", false, false },
    };
    for (const Case& c : cases) {
        p().session.aVariables[23] = QString::fromLatin1(c.minimum);
        p().session.lCambiaCurso = c.courseChange;
        auto w = open(c.start);
        now_ = c.end;
        // A new collector for each case, so that a notice from the case before is not counted
        // again.
        coursetest::MessageBoxes boxes;
        course::Fin(p(), w->state());
        EXPECT_EQ(boxes.texts(), c.notice ? QStringList { course::kShortSessionNotice } : QStringList())
            << c.what;
        EXPECT_EQ(boxes.titles(), c.notice ? QStringList { QString() } : QStringList()) << c.what;
        // Fin clears the flag in each case, so a course change silences the notice for that one
        // end and not for the next.
        EXPECT_FALSE(p().session.lCambiaCurso) << c.what;
    }
}

TEST_F(SessionEnd, ThePracticeCourseReturnsToTheLoginCourseAndTheLastStudentFileHasTenBytes)
{
    const int practice = addCourse({ "Lectura (PRÁCTICAS)" });
    // The test relies on the practice course being number 2, so it stops here if the numbering
    // differs.
    ASSERT_EQ(practice, 2);
    addExercise(practice, { 1, "M", "T", "L", "Práctica" });
    const int second = addCourse({ "Otra lectura" });
    addExercise(second, { 1, "M", "T", "L", "Uno" });
    enter(ana_, second); // the course chosen at login: 3
    p().session.aVariables[6] = practice; // as the practice button leaves it
    p().session.aVariables[7] = QStringLiteral("Lectura (PRÁCTICAS)");
    auto w = open(36000);
    now_ += 3600;
    course::Fin(p(), w->state());
    EXPECT_EQ(p().session.aVariables[6].toInt(), second);
    EXPECT_EQ(p().session.aVariables[7].toText(), "Otra lectura");
    // Course and student are written with five digits each: 00003 and 00001. The course is the one
    // chosen at login, not the practice course that was current.
    EXPECT_EQ(readWorkFile(app::kLastStudentFile), QByteArray("0000300001"));
    p().tables.activida().goTop();
    EXPECT_EQ(p().tables.activida().integer("nCurso"), practice); // the practice course's own bookmark
}

} // namespace
