// The main road, from the login to the next exercise: the demo student
// enters, runs the course's test step, sees her grade and goes on to the
// exercise that the course's rule chose.
#include "demo_session.h"

#include "course/course_window.h"
#include "course/message_boxes.h"
#include "platform/ui/controls.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using readingtest::kDemoCourse;
using readingtest::kDemoStudent;
constexpr int kTestStep = 5; // the demo's exercise with the test step

void setMark(app::Program& p, int exercise, double best)
{
    dbf::Table& t = p.tables.acumulad();
    ASSERT_TRUE(t.locateNumbers(
        { { "nUsuario", double(kDemoStudent) }, { "nCurso", 1 }, { "nEjercicio", double(exercise) } }));
    t.set("cUltFecha", "01/03/2027");
    t.set("nMejorPtje", best);
    t.set("nAcuVeces", 1);
}

TEST(AttemptRoad, TheDemoStudentRunsTheTestStepAndGoesOnWhereTheRuleSends)
{
    apptest::Installation inst;
    std::unique_ptr<app::Program> program = readingtest::demoProgram(inst);
    app::Program& p = *program;
    // The exercise record after the test step's, where its rule leads on (the
    // demo course grows, so it is read, not written here).
    dbf::Table& ejercici = p.tables.ejercici();
    ASSERT_TRUE(ejercici.locateNumbers({ { "nCurso", 1 }, { "nEjercicio", double(kTestStep) } }));
    ejercici.skip();
    const int following = ejercici.integer("nEjercicio");
    const QString followingTitle = ejercici.text("cTitulo");
    ASSERT_EQ(ejercici.integer("nCurso"), 1);
    // An earlier session left her at the test step.
    readingtest::setDemoBookmark(p, kTestStep,
        { { "nAntEje", 4 }, { "nMateriaPr", 1 }, { "nTemaPr", 1 }, { "nLeccionPr", 1 }, { "nEjerciPr", 1 },
            { "nEvMateria", 1 }, { "nEvTema", 1 }, { "nEvLeccion", 1 } });

    coursetest::MessageBoxes boxes; // the short-session notice as she leaves
    QString chosen, grade;
    bool ran = false;
    testsupport::whenShown([](QWidget* w) { return w->windowTitle().startsWith("Curso: " + kDemoCourse); },
        [&](QWidget* window) {
            course::WindowState* st = course::openWindowState(p);
            ASSERT_TRUE(st);
            EXPECT_EQ(p.session.aVariables[9].toInt(), kTestStep);
            for (const auto& [exercise, best] : { std::pair { 1, 95.0 }, { 2, 100.0 }, { 3, 85.0 } })
                setMark(p, exercise, best);
            // The test step's own window: she writes her result and closes it.
            testsupport::whenShown("Ejercicio de prueba", [&](QWidget* step) {
                auto* field = step->findChild<QLineEdit*>("oSle");
                ASSERT_TRUE(field);
                field->selectAll();
                testsupport::typeText(field, "85;40;palabras");
                ran = true;
                step->close();
            });
            ASSERT_EQ(st->oBotA->pictureNumber(), 85); // ENTRAR AL EJERCICIO
            testsupport::clickAsUser(st->oBotA);
            EXPECT_TRUE(QTest::qWaitFor([&] { return st->oBotA->pictureNumber() == 86; }, 20000));
            grade = st->aCamposV1[7]->text();
            QTest::qWait(50);
            testsupport::saveScreenshot(window, "course-window-graded-1024x768");
            QTreeWidgetItem* lesson = st->oTree->currentItem();
            bool marked = false; // its place in the lesson follows the blocks before it
            for (int i = 0; lesson && i < lesson->childCount(); ++i)
                marked |= lesson->child(i)->text(0).endsWith("Ejercicio de prueba -Calificación: 85.00-");
            EXPECT_TRUE(marked);
            EXPECT_TRUE(st->aCamposV1[6]->text().contains("¡Terminaste la lección!"));
            testsupport::clickAsUser(st->oBotA); // SIGUIENTE EJERCICIO
            EXPECT_TRUE(QTest::qWaitFor([&] { return st->oBotA->pictureNumber() == 85; }, 20000));
            chosen = st->aCamposV1[5]->text();
            testsupport::saveScreenshot(window, "course-window-next-exercise-1024x768");
            // SALIDA: back to the login.
            testsupport::clickAsUser(st->oBotA->parentWidget()->findChildren<QPushButton*>().last());
        });

    readingtest::logInAsDemo(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }, 60000));

    EXPECT_TRUE(ran);
    EXPECT_EQ(grade, "    Calificación\r\n\r\n      85.00/100");
    // With 60 or more the rule leads on to the exercise after it in the course.
    EXPECT_TRUE(chosen.contains("EJERCICIO: " + followingTitle)) << chosen.toStdString();

    dbf::Table& a = p.tables.acumulad();
    ASSERT_TRUE(a.locateNumbers(
        { { "nUsuario", double(kDemoStudent) }, { "nCurso", 1 }, { "nEjercicio", double(kTestStep) } }));
    EXPECT_EQ(a.integer("nAcuVeces"), 1);
    EXPECT_EQ(a.integer("nUltSec"), 1);
    EXPECT_EQ(a.number("nUltPtje"), 85);
    EXPECT_EQ(a.number("nMejorPtje"), 85);
    EXPECT_EQ(a.number("nPeorPtje"), 85);
    EXPECT_EQ(a.number("nUltPtReal"), 40);
    EXPECT_EQ(a.text("cUnidad"), "palabras");
    dbf::Table& log = p.tables.bitacora();
    ASSERT_EQ(log.recCount(), 1);
    log.goTop();
    EXPECT_EQ(log.integer("nUsuario"), kDemoStudent);
    EXPECT_EQ(log.text("cNombre"), "Ana Pérez Lira");
    EXPECT_EQ(log.integer("nEjercicio"), kTestStep);
    EXPECT_EQ(log.text("cTitulo_Ej"), "Ejercicio de prueba");
    EXPECT_EQ(log.number("nPtje"), 85);
    EXPECT_EQ(log.number("nPtReal"), 40);
    EXPECT_EQ(log.number("nPtje_Min"), 60);
    EXPECT_FALSE(log.logical("lCancela"));
    EXPECT_FALSE(log.logical("lRepaso"));
    // The bookmark now holds the exercise that the rule chose.
    dbf::Table& activida = p.tables.activida();
    ASSERT_TRUE(activida.locateNumbers({ { "nCurso", 1 }, { "nUsuario", double(kDemoStudent) } }));
    EXPECT_EQ(activida.integer("nEjercicio"), following);
    EXPECT_EQ(activida.integer("nAntEje"), kTestStep);
}

} // namespace
