// The demo course's phrase evaluation, end to end: the demo student reads "El
// faro de la isla", the course's rule leads her on to its phrases, and she
// recognises them; the text's pointer is kept for her next attempts.
#include "reading/demo_session.h"
#include "reading/reading_fixture.h"

#include "course/course_window.h"
#include "course/message_boxes.h"
#include "evaluations/questionnaires.h"
#include "platform/os/text_files.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

using readingtest::control;
using readingtest::kDemoStudent;
constexpr int kLighthouse = 4; // "El faro de la isla", a reading without steps
constexpr int kPhrases = 35; // its phrase evaluation

// Puts the shared progress table on the demo student's record in course 1 and returns that same
// table. A later call moves it, so read or set what is needed before asking for another exercise.
dbf::Table& progress(app::Program& p, int exercise)
{
    dbf::Table& t = p.tables.acumulad();
    EXPECT_TRUE(t.locateNumbers(
        {{"nUsuario", double(kDemoStudent)}, {"nCurso", 1}, {"nEjercicio", double(exercise)}}));
    return t;
}

TEST(PhraseRoad, AfterTheLighthouseTheDemoStudentRecognisesItsPhrases)
{
    // Declared before the program and so destroyed after it, since the program works on this
    // installation.
    apptest::Installation inst;
    std::unique_ptr<app::Program> program = readingtest::demoProgram(inst);
    app::Program& p = *program;
    evaluations::registerFunctions(p);
    // An earlier session left her at the lighthouse, the guide already read.
    readingtest::setDemoBookmark(p, kLighthouse,
                                 {{"nAntEje", 3}, {"nMateriaPr", 1}, {"nTemaPr", 1}, {"nLeccionPr", 1},
                                  {"nEjerciPr", 1}, {"nEvMateria", 1}, {"nEvTema", 1}, {"nEvLeccion", 1}});

    coursetest::MessageBoxes boxes; // the short-session notice as she leaves
    // Filled in by the condition of the first step and used by all the later ones, which run only
    // after that step is through.
    course::WindowState* st = nullptr;
    // The steps store what they see and the checks come at the end, when the windows shown here
    // may be gone.
    QString afterReading, title, grade, kept, read;
    int blocks = 0;
    readingtest::Student ana;
    // The steps are laid down before the login and run in their order while the event loop turns,
    // each waiting for its condition or its window.
    ana.when([&] { return (st = course::openWindowState(p)) && st->oBotA && st->oDlgV1->isVisible(); },
             [&] {
                 // Gives the guide, exercise 2, one attempt with full marks, to match a bookmark
                 // that already stands past it.
                 dbf::Table& guide = progress(p, 2);
                 guide.set("nAcuVeces", 1);
                 guide.set("nMejorPtje", 100);
                 EXPECT_TRUE(st->aCamposV1[5]->text().contains("EJERCICIO: El faro de la isla"));
                 testsupport::clickAsUser(st->oBotA); // ENTRAR AL EJERCICIO
             })
        .inFront("oDlgPanel", [&](QWidget* panel) { testsupport::clickAsUser(control(panel, "continuar")); })
        .when([&] { return st->oBotA->pictureNumber() == course::kNextPicture; },
              [&] {
                  afterReading = st->aCamposV1[6]->text();
                  // Taken while the reading's text is still in the work folder. Runs of blanks and
                  // line ends become single blanks, as in the button texts later, so a phrase
                  // broken over two lines is still found.
                  read = os::readTextFile(QDir(p.session.cDirectorioTemporal).filePath("Temporal1.txt"))
                             .value_or(QString())
                             .simplified();
                  testsupport::clickAsUser(st->oBotA); // SIGUIENTE EJERCICIO
              })
        .when([&] { return st->oBotA->pictureNumber() != course::kNextPicture; },
              [&] {
                  title = st->aCamposV1[5]->text();
                  testsupport::clickAsUser(st->oBotA); // ENTRAR AL EJERCICIO
              })
        .inFront("oDlgEv0", // the backdrop runs the loop of its dialog
                 [&](QWidget* backdrop) {
                     QWidget* dialog = backdrop->findChild<QWidget*>(QStringLiteral("oDlgEv1"));
                     // The backdrop can show before its dialog does, so the step waits for the
                     // dialog before it looks for buttons.
                     ASSERT_TRUE(dialog && QTest::qWaitFor([&] { return dialog->isVisible(); }));
                     if (p.oHelp2 && p.oHelp2->window())
                         p.oHelp2->window()->close();
                     // Each block: the phrase that the reading holds.
                     for (; blocks < 5; ++blocks) {
                         QPushButton* right = nullptr;
                         for (int k = 1; k <= 5; ++k) {
                             auto* b = dialog->findChild<QPushButton*>(QStringLiteral("aCamposEv1_%1").arg(k));
                             if (b && b->isVisible() && read.contains(b->text().simplified()))
                                 right = b;
                         }
                         if (!right)
                             break;
                         testsupport::clickAsUser(right);
                     }
                     testsupport::clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("oXbpBoTe")));
                 })
        .when([&] { return st->oBotA->pictureNumber() == course::kNextPicture; },
              [&] {
                  grade = st->aCamposV1[7]->text();
                  // The name is E and three numbers of five digits, the last being exercise 35. It
                  // is read before the click that leaves the course.
                  kept = os::readTextFile(QDir(p.session.cDirectorioTemporal).filePath("E000010000100035.txt"))
                             .value_or(QString());
                  // SALIDA: back to the login.
                  testsupport::clickAsUser(st->oBotA->parentWidget()->findChildren<QPushButton*>().last());
              });

    readingtest::logInAsDemo(p);
    // Runs the event loop until the last step is done; after 60 seconds the test gives up rather
    // than hang on a window that never came.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ana.done(); }, 60000));

    EXPECT_TRUE(afterReading.contains("Ahora reconoce las frases del relato")) << afterReading.toStdString();
    EXPECT_TRUE(title.contains("EJERCICIO: Frases del faro")) << title.toStdString();
    EXPECT_TRUE(read.contains("Don Aurelio")) << "the reading's text";
    EXPECT_EQ(blocks, 5);
    EXPECT_EQ(grade, "    Calificación\r\n\r\n     100.00/100");
    // What is kept is the path of the text, not the text itself.
    EXPECT_TRUE(kept.endsWith("Temporal1.txt")) << kept.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(p.session.cDirectorioTemporal).filePath("A0000100001.txt")));
    dbf::Table& a = progress(p, kPhrases);
    EXPECT_EQ(a.integer("nAcuVeces"), 1);
    // Five hits in five blocks make a score of 100, while the real score beside it stays the plain
    // count of 5, with "aciertos" as its unit.
    EXPECT_EQ(a.number("nUltPtje"), 100);
    EXPECT_EQ(a.number("nUltPtReal"), 5);
    EXPECT_EQ(a.text("cUnidad").trimmed(), "aciertos");
    dbf::Table& log = p.tables.bitacora();
    // New entries stand at the end of the log, so the last record is the one of this evaluation.
    log.goBottom();
    EXPECT_EQ(log.integer("nEjercicio"), kPhrases);
    EXPECT_EQ(log.number("nPtReal"), 5);
}

} // namespace
