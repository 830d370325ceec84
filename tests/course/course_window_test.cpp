/*
 * Works the course window as a student does: opening it, pressing its buttons and menu entries,
 * and leaving it. The usual path is makeCourse(), enter() and open(), after which a test reads the
 * window's state and the session slots side by side. Time comes from a clock in the fixture, and
 * some tests replace the window's actions with lambdas to see which of them run and in what order.
 * The end of a session is recognised by what it leaves behind, the bookmark row and the
 * last-student file.
 */
#include "app/start_window.h"
#include "course/course_window.h"
#include "course/layout.h"
#include "course/notices.h"
#include "course/position.h"
#include "course/session_end.h"
#include "course_fixture.h"
#include "message_boxes.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "support/fake_desktop.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace ui {
// GoogleTest shows boxes in messages by their four numbers.
inline void PrintTo(const Box& b, std::ostream* os)
{
    *os << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}
} // namespace ui

namespace {

using coursetest::Course;
using coursetest::Exercise;
using ui::Box;

// Where a control given that box stands once placed in whole pixels.
Box inPixels(const Box& box, const QWidget* widget)
{
    // The layout's boxes may hold fractions while widgets stand on whole pixels, so the box is
    // rounded by a trip to Qt and back. Both conversions need the height of the parent, so the
    // widget must have one.
    const double h = widget->parentWidget()->height();
    return ui::fromQt(ui::pixels(ui::toQt(box, h)), h);
}

// SALIDA, the last button of the button bar.
QPushButton* salida(const course::WindowState& st)
{
    // Rests on SALIDA being the last button in the bar's child list; a button created after it
    // would be returned instead.
    return st.oBotA->parentWidget()->findChildren<QPushButton*>().last();
}

class CourseWindows : public coursetest::CourseFixture {
protected:
    // A course whose first exercise is number 5, in two lessons.
    void makeCourse(const Course& c = {})
    {
        // Numbering from 5 keeps exercise numbers apart from record positions: exercise 6 is
        // record 2. A test that confused the two would fail.
        course_ = addCourse(c);
        // The spaces after the title and the digits in brackets are input for the display checks,
        // which expect the digits to be gone from the objective.
        addExercise(
            course_, { 5, "Comprensión", "Ideas", "Primera", "El colibrí  ", "Idea principal. (00011)" });
        addExercise(course_, { 6, "Comprensión", "Ideas", "Primera", "La guía" });
        addExercise(course_, { 7, "Comprensión", "Ideas", "Segunda", "El faro" });
        ana_ = addStudent("ana", "Ana", "Ruiz");
    }

    std::unique_ptr<course::CourseWindow> open(QSize desktop = { 800, 600 }, course::Actions actions = {})
    {
        // The window is only constructed here. Tests that need its event loop call run()
        // themselves.
        return std::make_unique<course::CourseWindow>(
            p(), course::WindowOptions { desktop, std::move(actions), clock() });
    }

    course::Clock clock()
    {
        // The time is read from now_ at each call, through a captured this, so the fixture has to
        // outlive the window. The day is fixed at 2 March 2027.
        return { [this] { return now_; }, [] { return QDate(2027, 3, 2); } };
    }

    int course_ = 0, ana_ = 0;
    double now_ = 36000;
};

TEST_F(CourseWindows, ControlsStandWhereTheLayoutPutsThemOnEitherDesktop)
{
    makeCourse();
    enter(ana_, course_);
    for (QSize desktop : { QSize(800, 600), QSize(1024, 768) }) {
        SCOPED_TRACE(desktop.width());
        auto w = open(desktop);
        const course::CourseLayout l = course::courseLayout(desktop);
        course::WindowState& st = w->state();
        // The window leaves 30 at the top and is shorter by the same amount: a height of 600 gives
        // 570, and 768 gives 738.
        EXPECT_EQ(
            ui::placedBox(w->window()), (Box { 0, 30, double(desktop.width()), desktop.height() - 30.0 }));
        EXPECT_EQ(w->window()->windowTitle(), "Curso: Curso de prueba   Alumno: Ana Ruiz");
        EXPECT_EQ(st.nMar, l.nMar);
        EXPECT_EQ(ui::placedBox(st.aCamposV1[5]), inPixels(l.positionPanel, st.aCamposV1[5]));
        EXPECT_EQ(ui::placedBox(st.aCamposV1[6]), inPixels(l.objectivePanel, st.aCamposV1[6]));
        EXPECT_EQ(ui::placedBox(st.aCamposV1[7]), inPixels(l.gradeBox, st.aCamposV1[7]));
        EXPECT_EQ(ui::placedBox(st.oStatBit), inPixels(l.noticePlate, st.oStatBit));
        // The notice plate has its place from the start but is not shown at opening.
        EXPECT_FALSE(st.oStatBit->isVisible());
        EXPECT_EQ(ui::placedBox(st.oTree), inPixels(l.tree, st.oTree));
        EXPECT_EQ(ui::placedBox(st.oBotA->parentWidget()), inPixels(l.buttonBar, st.oBotA->parentWidget()));
        EXPECT_EQ(ui::placedBox(st.oBotA), inPixels(l.bigButton, st.oBotA));
        EXPECT_EQ(st.oBotA->pictureNumber(), 85);
        EXPECT_EQ(st.oBotDL->pictureNumber(), 82);
        EXPECT_EQ(st.oBotP->pictureNumber(), 83);
        // The header picture only where there is room for it.
        int headers = 0;
        // Looks at direct children only and adds 1 for each picture view that shows number 11.
        for (QObject* child : st.oDraw->children())
            if (auto* view = dynamic_cast<ui::PictureView*>(child))
                headers += view->pictureNumber() == 11;
        EXPECT_EQ(headers, desktop.height() > 600 ? 1 : 0);
        EXPECT_EQ(st.aCamposV1[7]->text(), "");
    }
}

TEST_F(CourseWindows, AFirstVisitStartsAtTheFirstExerciseAndOpensTheIntroductionOnce)
{
    // Set up before the window opens, so that the viewer started for the introduction is recorded
    // in its log.
    testsupport::FakeDesktop desktop;
    writeInstallFile("Documentos/intro.txt", "Bienvenida\r\n");
    // The blanks around the path and the backslash are deliberate: the document opened must still
    // end in Documentos/intro.txt.
    makeCourse({ "Lectura", "00:00", "  Documentos\\intro.txt " });
    enter(ana_, course_);
    p().session.aAcumulados[5] = 12.5; // not loaded on a first visit
    p().session.aVariables[10] = 500; // left by a student before
    p().session.aVariables[11] = 900;
    auto w = open();
    const app::Session& s = p().session;
    course::WindowState& st = w->state();
    EXPECT_EQ(s.aVariables[9].toInt(), 5);
    EXPECT_EQ(s.aVariables[13].toText().trimmed(), "El colibrí");
    EXPECT_EQ(s.aVariables[14].toInt(), 5);
    EXPECT_EQ(s.aVariables[15].toText(), "02/03/2027");
    EXPECT_EQ(s.aVariables[17].toText(), "00:15");
    EXPECT_EQ(s.aVariables[10].toInt(), 0);
    EXPECT_EQ(s.aVariables[11].toInt(), 0); // the work log's two times count from this opening
    EXPECT_EQ(s.nIniciaSesion, 36000);
    // Without a bookmark the eight position fields all start from the first exercise's number, 5,
    // and not from 1.
    for (int v : { st.nMateriaPrev, st.nTemaPrev, st.nLeccionPrev, st.nEjerciPrev, st.nEvMateria, st.nEvTema,
             st.nEvLeccion, st.nEjArr })
        EXPECT_EQ(v, 5);
    EXPECT_FALSE(st.lPendiente);
    // Still the value planted before opening, which shows that no progress record was read over
    // it.
    EXPECT_EQ(s.aAcumulados[5].toNumber(), 12.5);
    EXPECT_TRUE(st.aCamposV1[5]->text().startsWith("MATERIA: Comprensión"));
    EXPECT_TRUE(st.aCamposV1[5]->text().contains("EJERCICIO: El colibrí"));
    // Runs of blanks and line breaks become single spaces, so the check does not depend on how the
    // panel breaks its lines.
    const QString objective = st.aCamposV1[6]->text().simplified();
    EXPECT_TRUE(objective.startsWith("OBJETIVO DEL EJERCICIO: Idea principal. INSTRUCCIONES:"))
        << objective.toStdString();
    EXPECT_FALSE(objective.contains("00011"));
    EXPECT_EQ(p().oDlgV1.data(), w->window());

    // The viewer's log may be filled some time after the window opens, so the test waits up to 10
    // seconds for its first line.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !testsupport::readLines(desktop.viewerLog()).isEmpty(); }, 10000));
    // The click comes before run(), so run() also has to return when the session is already over.
    salida(w->state())->click(); // SALIDA
    w->run();
    EXPECT_EQ(p().oDlgV1.data(), nullptr);
    // Leaves time for a second opening to reach the log before the lines are counted.
    QTest::qWait(200);
    const QStringList opened = testsupport::readLines(desktop.viewerLog());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("Documentos/intro.txt")) << opened[0].toStdString();
}

TEST_F(CourseWindows, AReturnVisitStartsAtTheBookmarkInItsLanguage)
{
    testsupport::FakeDesktop desktop;
    writeInstallFile("Documentos/intro.txt", "Bienvenida\r\n");
    makeCourse({ "Lectura", "00:00", "Documentos\\intro.txt" });
    enter(ana_, course_);
    // Comes after enter(), since it needs the progress record of exercise 6.
    setMark(ana_, course_, 6, 77);
    // Exercise 6, language 2, return point 5. The fixture starts in language 1, so a 2 in the
    // session can come only from this row.
    setBookmark(ana_, course_, 6, 2, 5);
    auto w = open();
    const app::Session& s = p().session;
    course::WindowState& st = w->state();
    EXPECT_EQ(s.nIdioma, 2);
    EXPECT_EQ(s.aVariables[2].toInt(), 2);
    EXPECT_EQ(
        w->window()->windowTitle(), "Curso: Lectura   Alumno: Ana Ruiz"); // made in the login's language
    EXPECT_EQ(s.aVariables[9].toInt(), 6);
    EXPECT_EQ(s.aVariables[14].toInt(), 5);
    EXPECT_EQ(s.aVariables[15].toText(), "01/03/2027");
    EXPECT_EQ(st.nEjArr, 6);
    EXPECT_EQ(st.nLeccionPrev, 6);
    EXPECT_EQ(st.nMateriaPrev, 1);
    EXPECT_TRUE(st.lPendiente);
    EXPECT_EQ(s.aAcumulados[5].toNumber(), 77); // the exercise's progress record
    EXPECT_TRUE(st.aCamposV1[5]->text().contains("EJERCICIO: La guía"));
    EXPECT_EQ(
        st.oTree->currentItem()->child(1)->text(0), "--- ESTÁS AQUÍ ---> La guía -Calificación: 77.00-");
    // Long enough for a viewer to appear in the log if the introduction were opened on a return
    // visit too.
    QTest::qWait(300);
    EXPECT_TRUE(testsupport::readLines(desktop.viewerLog()).isEmpty());
}

TEST_F(CourseWindows, ABookmarkOfAnExerciseThatIsGoneStartsAtTheFirstExercise)
{
    makeCourse();
    enter(ana_, course_);
    // The course has exercises 5 to 7, so 9 is not found. The exercise and the return point 7 both
    // give way to 5, while language 2 is kept.
    setBookmark(ana_, course_, 9, 2, 7);
    auto w = open();
    const app::Session& s = p().session;
    EXPECT_EQ(s.aVariables[9].toInt(), 5);
    EXPECT_EQ(s.aVariables[13].toText().trimmed(), "El colibrí");
    EXPECT_EQ(s.aVariables[14].toInt(), 5);
    EXPECT_EQ(s.nIdioma, 2);
    EXPECT_EQ(w->state().nEjArr, 5);
    EXPECT_EQ(w->state().nLeccionPrev, 5);
    EXPECT_TRUE(w->state().aCamposV1[5]->text().contains("EJERCICIO: El colibrí"));
    EXPECT_EQ(s.aAcumulados[1].toText().trimmed(), ""); // exercise 5's record, never attempted
}

TEST_F(CourseWindows, SalidaAndTheCloseBoxEachEndTheSessionOnce)
{
    // The clock stands still, so each session lasts no time at all, less than the minimum of
    // 00:10, and must bring up the short-session notice.
    makeCourse({ "Lectura", "00:10" });
    enter(ana_, course_);
    for (const bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox ? "close box" : "SALIDA");
        // Removed in each round, so the file read at the end was written by this session and not
        // by the one before.
        QFile::remove(workFile(app::kLastStudentFile));
        coursetest::MessageBoxes boxes;
        auto w = open();
        // Queued with no delay, the action runs once run() has started processing events.
        QTimer::singleShot(0, [&] {
            if (closeBox)
                w->window()->close();
            else
                testsupport::clickAsUser(salida(w->state()));
        });
        EXPECT_TRUE(w->run());
        EXPECT_FALSE(w->window()->isVisible());
        EXPECT_EQ(boxes.texts(), (QStringList { course::kShortSessionNotice }));
        EXPECT_EQ(readWorkFile(app::kLastStudentFile), QByteArray("0000100001"));
    }
    // Two sessions ended, yet a single bookmark row is visible: the second does not add one beside
    // the first.
    EXPECT_EQ(p().tables.activida().visibleCount(), 1);
}

TEST_F(CourseWindows, TheButtonsRunTheirActionsAndTheSupervisorsBigButtonNothing)
{
    makeCourse();
    addCourse({ "Prácticas" });
    const int third = addCourse({ "Tercero" });
    addExercise(third, { 1, "M", "T", "L", "Uno" });
    // Declared before the actions, because the lambdas hold calls and complete by reference and
    // write to them on later clicks.
    std::vector<QString> calls;
    bool complete = true;
    course::Actions actions;
    actions.LlamaEje
        = [&](app::Program&, course::WindowState&, int e) { calls.push_back(QString("step %1").arg(e)); };
    actions.ActualizaBd = [&](app::Program&, course::WindowState& st) {
        calls.push_back("result");
        // Puts the next-exercise picture on the big button, so the following click moves on
        // instead of running the step again.
        course::setBigButton(st, course::kNextPicture, st.bContinuar);
        return complete;
    };
    actions.MuestraSgtEje = [&](app::Program& prog, course::WindowState&) {
        calls.push_back("next");
        prog.tables.ejercici().goTo(2); // the rules chose exercise 6
        course::takeCurrentExercise(prog);
        return true;
    };
    actions.CambiaCurso = [&](app::Program&, course::WindowState&, int c) {
        calls.push_back(QString("course %1").arg(c));
        return true;
    };

    enter(ana_, third);
    {
        // Lives only in this block, so the window of course 3 is gone before enter() sets the
        // session for the next one.
        auto w = open({ 800, 600 }, actions);
        course::WindowState& st = w->state();
        EXPECT_EQ(st.oBotDL->pictureNumber(), 92); // the lessons course is current
        st.oBotDL->click();
        st.oBotP->click();
        // The lessons button asks for course 3, the one entered, and not for course 1. The
        // practice button asks for course 2.
        EXPECT_EQ(calls, (std::vector<QString> { "course 3", "course 2" }));
    }

    calls.clear();
    enter(ana_, course_);
    auto w = open({ 800, 600 }, actions);
    course::WindowState& st = w->state();
    const QPointer<QTreeWidget> tree = st.oTree;
    // Written by hand so that the later check can show the next exercise clearing it.
    st.aCamposV1[7]->setText("    Calificación\r\n\r\n      90.00/100");
    st.oBotA->click();
    // One click runs the step for exercise 5, then the result, and, because the result returned
    // true, the choice of the next exercise.
    EXPECT_EQ(calls, (std::vector<QString> { "step 5", "result", "next" }));
    EXPECT_TRUE(tree.isNull()); // the tree was drawn again
    // The session may already stand on exercise 6, but the window keeps showing 5 until the next
    // click, so the student can see the grade.
    EXPECT_EQ(st.nEjArr, 5); // still on the exercise worked
    EXPECT_EQ(st.oBotA->pictureNumber(), 86);
    st.oBotA->click(); // SIGUIENTE EJERCICIO shows the exercise now current
    EXPECT_EQ(st.aCamposV1[7]->text(), "");
    EXPECT_TRUE(st.aCamposV1[5]->text().contains("EJERCICIO: La guía"));
    EXPECT_EQ(st.oBotA->pictureNumber(), 85);
    EXPECT_EQ(st.nEjArr, 6);
    EXPECT_TRUE(st.oTree->currentItem()->child(1)->text(0).startsWith("--- ESTÁS AQUÍ ---> La guía"));

    calls.clear();
    complete = false; // an incomplete attempt: the rules are not applied
    st.oBotA->click();
    EXPECT_EQ(calls, (std::vector<QString> { "step 6", "result" }));

    calls.clear();
    // The third argument makes this session a supervisor's; the big button then calls no action
    // and keeps picture 85.
    enter(ana_, course_, true);
    auto supervisor = open({ 800, 600 }, actions);
    supervisor->state().oBotA->click();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(supervisor->state().oBotA->pictureNumber(), 85);
}

TEST_F(CourseWindows, NothingOfTheWindowRunsWhileOneOfItsActionsRuns)
{
    makeCourse();
    enter(ana_, course_);
    // A step can wait in a modal window of its own or in a bare event loop. In both cases events
    // still reach the course window, which has to ignore them until the step returns.
    for (const bool modal : { true, false }) {
        SCOPED_TRACE(modal ? "a window with its own loop" : "a wait without a window");
        QFile::remove(workFile(app::kLastStudentFile));
        // Declared ahead of the action, which captures it by reference and closes it, although the
        // window is created only afterwards.
        std::unique_ptr<course::CourseWindow> w;
        bool stepRan = false;
        int forms = 0;
        // Counts the forms opened from the menu, so a count of 0 proves that the menu entry did
        // nothing during the step.
        p().hooks.V5 = [&](app::Program&, int) { return ++forms > 0; };
        course::Actions actions;
        actions.LlamaEje = [&](app::Program&, course::WindowState& st, int) {
            stepRan = true;
            ui::Window step(st.oDlgV1, { 100, 100, 300, 200 }, "Paso");
            QEventLoop wait;
            // Fires inside the loop started below, so everything in it happens while LlamaEje is
            // still running.
            QTimer::singleShot(0, [&] {
                // The student tries to leave, and the menu's exit, under the running step.
                testsupport::clickAsUser(salida(st));
                w->window()->close();
                for (QAction* a : st.aMenus[1]->actions())
                    if (a->text() == "&Editar usuarios")
                        a->trigger();
                // The button that started this step is pressed again; if it were obeyed, a second
                // LlamaEje would start inside the first.
                st.oBotA->click();
                // Lets work that was put off to the event loop happen before the checks, so that a
                // delayed close would be noticed.
                QTest::qWait(50);
                EXPECT_TRUE(w->window()->isVisible());
                EXPECT_TRUE(readWorkFile(app::kLastStudentFile).isEmpty());
                EXPECT_EQ(forms, 0);
                // Ends whichever loop is waiting. Without it the action would not return and the
                // test would hang.
                modal ? step.finish() : wait.quit();
            });
            if (modal)
                step.exec();
            else
                wait.exec();
        };
        w = open({ 800, 600 }, actions);
        w->state().oBotA->click();
        EXPECT_TRUE(stepRan);
        EXPECT_FALSE(w->state().busy);
        // After the step the window answers again.
        salida(w->state())->click();
        // The file was still empty during the step, so this content comes from the click made
        // after it.
        EXPECT_EQ(readWorkFile(app::kLastStudentFile), QByteArray("0000100001"));
    }
}

TEST_F(CourseWindows, TheDemoCourseAfterAFewAttempts)
{
    // Has to come first, because enter() uses p(), which would otherwise open empty tables.
    openDemo();
    const int ana = 1; // the demo student
    enter(ana, 1);
    setMark(ana, 1, 1, 95);
    setMark(ana, 1, 2, 100);
    // With 60 the bookmarked exercise has been attempted, and the fourth is still pending, so the
    // lesson shows as incomplete.
    setMark(ana, 1, 3, 60);
    setBookmark(ana, 1, 3, 1, 2);
    // Stops the text cursor from blinking, so the screenshots do not depend on the moment they are
    // taken. The setting applies to the whole application.
    QApplication::setCursorFlashTime(0);
    for (QSize desktop : { QSize(800, 600), QSize(1280, 1024) }) {
        auto w = open(desktop);
        course::WindowState& st = w->state();
        QTreeWidgetItem* lesson = st.oTree->currentItem();
        ASSERT_TRUE(lesson);
        EXPECT_EQ(lesson->text(0), "Leer con propósito *** Incompleto ***");
        EXPECT_EQ(lesson->child(2)->text(0),
            "--- ESTÁS AQUÍ ---> Práctica con un programa externo -Calificación: 60.00-");
        EXPECT_EQ(lesson->child(3)->text(0), "El faro de la isla -Pendiente-");
        EXPECT_TRUE(st.aCamposV1[6]->text().contains("INSTRUCCIONES:"));
        EXPECT_EQ(
            w->window()->windowTitle(), "Curso: Lectura eficaz: curso de demostración   Alumno: Ana Pérez Lira");
        // Gives the window time to paint before its picture is saved.
        QTest::qWait(50);
        testsupport::saveScreenshot(
            w->window(), QStringLiteral("course-window-%1x%2").arg(desktop.width()).arg(desktop.height()));
    }
}

TEST_F(CourseWindows, SalidaInTheMenuEndsTheSessionAndThenTheProgram)
{
    makeCourse();
    enter(ana_, course_);
    auto w = open();
    // Within this test the name means the menu action and hides the helper that finds the SALIDA
    // button.
    QAction* salida = nullptr;
    for (QAction* a : w->state().aMenus[1]->actions())
        if (a->text() == "&Salida")
            salida = a;
    ASSERT_TRUE(salida);
    // In this style the forked child goes on from the current state, with the window open and the
    // same temporary folder. The threadsafe style would run the test again from its start, on
    // another folder, and the files read below would not be there.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The trigger runs in the child process, which must exit with code 0. The parent's window and
    // tables are left as they were.
    EXPECT_EXIT(salida->trigger(), testing::ExitedWithCode(0), "");
    // The ended program wrote the bookmark and the last-student file first.
    EXPECT_EQ(readWorkFile(app::kLastStudentFile), QByteArray("0000100001"));
    // The bookmark was written by the child process, so the parent reads the table again before it
    // searches for the row.
    p().tables.activida().refresh();
    EXPECT_TRUE(p().tables.activida().locateNumbers({ { "nUsuario", double(ana_) } }));
}

TEST_F(CourseWindows, EnteringOpensTheWindowAndLeavingReturnsToTheCaller)
{
    makeCourse();
    enter(ana_, course_);
    QString shown;
    // Registered before V1(), which returns only after the window has been left; the click inside
    // this handler is what ends it.
    testsupport::whenShown("Curso: Curso de prueba   Alumno: Ana Ruiz", [&](QWidget* window) {
        shown = window->windowTitle();
        course::WindowState* st = course::openWindowState(p());
        ASSERT_TRUE(st);
        testsupport::clickAsUser(salida(*st));
    });
    EXPECT_TRUE(course::V1(p()));
    EXPECT_FALSE(shown.isEmpty());
    // The open window's state is no longer reachable once V1() has returned.
    EXPECT_EQ(course::openWindowState(p()), nullptr);
    EXPECT_EQ(readWorkFile(app::kLastStudentFile), QByteArray("0000100001"));
}

TEST_F(CourseWindows, ConditionTextsReadThePositionOfTheOpenWindow)
{
    makeCourse();
    enter(ana_, course_);
    course::registerFunctions(p());
    // No window is open yet, and the name still evaluates, to false, instead of giving an error.
    EXPECT_FALSE(p().evaluator.condition("lPendiente").value().toBool());
    // Written before open(), because the window takes its position from the bookmark when it is
    // created.
    setBookmark(ana_, course_, 6, 1, 5);
    auto w = open();
    // Exercise 6 in the bookmark gives nLeccionPrev 6 and a pending flag, so the condition holds
    // as long as lRepaso is false.
    const eval::Result r = p().evaluator.condition("lPendiente .AND. nLeccionPrev = 6 .AND. .NOT. lRepaso");
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    EXPECT_TRUE(r.value().toBool());
}

} // namespace
