// The demo's picture step and marking exercise as the demo student works
// through them: she looks at the picture and listens, marks the key words of
// a text, summarises it, grades herself, and finds her words in pink in the
// summary that follows.
#include "demo_session.h"
#include "marking_fixture.h"

#include "course/course_window.h"
#include "course/message_boxes.h"
#include "platform/ui/colours.h"
#include "platform/ui/controls.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "reading/marking_field.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using readingtest::control;
using readingtest::inFrontNamed;

// Consecutive exercise numbers in the demo course. The bookmark is set to 10, so the student
// starts at the picture step. The marking exercise's 11 is the nEjercicio its log row is found by,
// and in five digits it ends the name of the summary kept for it.
constexpr int kPictureStep = 10, kMarking = 11, kSummary = 12;

// The backdrop of the marking exercise in front, its exercise window shown.
QWidget* markingInFront()
{
    // Null until the exercise window is visible too, so this works both as the condition a step
    // waits for and as the way that step then gets its backdrop.
    QWidget* b = inFrontNamed(QStringLiteral("oDlgV20"));
    QWidget* w = b ? b->findChild<QWidget*>(QStringLiteral("oDlgE1")) : nullptr;
    return w && w->isVisible() ? b : nullptr;
}

// Whether the laid-out word stands on the panel's page in that colour.
bool drawnIn(const course::WindowState& st, const QString& word, const QColor& colour)
{
    // Finds the word in the layout first, then looks for the colour in the pixels of its box. The
    // layout alone could not tell whether the word was painted, or in which colour.
    const ui::PresentationSpace* ps = st.oPSPanel;
    if (!ps)
        return false;
    for (const common::PlacedWord& w : st.aTotalPalabras.aTotalPalabras) {
        // The image holds just the page on show, so a word laid out on another page would be
        // looked for at a place that belongs to other text.
        if (w.text.trimmed() != word || w.page != st.aTotalPalabras.nPagina)
            continue;
        // w.y counts up from the lower edge, while image rows count down from the upper one. On a
        // page 500 high, a word at y 100 with an ascent of 12 takes rows 388 to 399.
        const QImage page = ps->image();
        const int top = int(page.height() - w.y - ps->ascent()), bottom = int(page.height() - w.y);
        // Rows and columns stop at the image's edges, and one pixel of exactly this colour is
        // enough. Blended pixels at a letter's edge do not match.
        for (int y = std::max(0, top); y < bottom && y < page.height(); ++y)
            for (int x = int(w.x); x < int(w.x + ps->textWidth(word)) && x < page.width(); ++x)
                if (page.pixelColor(x, y) == colour)
                    return true;
    }
    return false;
}

TEST(MarkingRoad, TheDemoStudentLooksListensMarksSummarisesAndFindsHerWordsInTheNextSummary)
{
    apptest::Installation inst;
    std::unique_ptr<app::Program> program = readingtest::demoProgram(inst);
    app::Program& p = *program;
    // Set before the login, which opens the course at this step.
    readingtest::setDemoBookmark(p, kPictureStep);

    coursetest::MessageBoxes boxes;
    coursetest::Notices notices;
    // Filled in by the student's first condition. The later steps run after it and use it without
    // asking again, and courseInFront tests it for null.
    course::WindowState* st = nullptr;
    QStringList grades;
    QString listLine;
    bool pink = false, sound = false;
    const QStringList summary = { QString::fromUtf8("Cada árbol saca el agua del suelo con sus raíces."),
        QString::fromUtf8("El bosque guarda la lluvia y alimenta los manantiales.") };
    // The course window in front again, taking input.
    const auto courseInFront = [&] { return st && st->oDlgV1 && ui::frontWindow() == st->oDlgV1.data(); };
    // An attempt counts as over once the course window is back and its first button shows the
    // picture for going on. The window alone would not do, since it is also in front before the
    // attempt.
    const auto afterAttempt = [&] { return courseInFront() && st->oBotA->pictureNumber() == course::kNextPicture; };
    const auto next = [&] {
        // The score is read before the clicks, while the field still belongs to the attempt that
        // has just ended. The same button is then pressed twice, because it first moves on and
        // then enters.
        grades << st->aCamposV1[7]->text();
        testsupport::clickAsUser(st->oBotA); // SIGUIENTE EJERCICIO
        testsupport::clickAsUser(st->oBotA); // ENTRAR AL EJERCICIO
    };

    readingtest::Student ana;
    // The assignment comes first in the condition, so that the tests after it have a window state
    // to look at; it is tried again until the login has opened the course window.
    ana.when([&] { return (st = course::openWindowState(p)) && st->oBotA && courseInFront(); },
           [&] {
               EXPECT_TRUE(st->aCamposV1[5]->text().contains("EJERCICIO: El agua en el paisaje"));
               testsupport::clickAsUser(st->oBotA);
           })
        .inFront("oDlgMuestraToca", [&](QWidget* step) {
            // No audio device here: the recording starts and stops silently.
            sound = control(step, "sonido") != nullptr;
            testsupport::clickAsUser(control(step, "sonido"));
            testsupport::clickAsUser(control(step, "sonido"));
            testsupport::saveScreenshot(step, "picture-step-demo-1024x768");
            testsupport::clickAsUser(control(step, "continuar"));
        })
        .when(afterAttempt, next)
        .when(markingInFront, [&] {
            // The three presses of "terminar" below lead from marking to writing, from writing to
            // grading, and out of the exercise with the grade chosen.
            QWidget* b = markingInFront();
            reading::MarkingField* field = markingtest::textField(b);
            EXPECT_EQ(p.oHelp2 ? p.oHelp2->topic() : 0, 21) << "the exercise's help, at its first attempt";
            markingtest::clickWord(field, QString::fromUtf8("árbol"), false, 2); // not "árboles"
            markingtest::clickWord(field, QString::fromUtf8("raíces"));
            listLine = markingtest::listLine(b)->text();
            testsupport::clickAsUser(control(b, "terminar"));
            markingtest::typeSummary(field, summary);
            testsupport::clickAsUser(control(b, "terminar"));
            markingtest::chooseGrade(markingtest::gradeBox(b), QStringLiteral("Buena"));
            markingtest::saveScreenshot(b, "marking-demo-grading-1024x768");
            testsupport::clickAsUser(control(b, "terminar"));
        })
        .when(afterAttempt, next)
        .inFront("oDlgPanel", [&](QWidget* panel) {
            EXPECT_TRUE(st->aCamposV1[5]->text().contains("EJERCICIO: Resumen con tus palabras clave"));
            // Waits until both words are seen in pink in the same look, as the panel may be in
            // front before its page is painted.
            pink = QTest::qWaitFor([&] {
                return drawnIn(*st, QString::fromUtf8("árbol"), ui::colour(ui::Colour::Pink))
                    && drawnIn(*st, QString::fromUtf8("raíces"), ui::colour(ui::Colour::Pink));
            });
            testsupport::saveScreenshot(panel, "marking-demo-next-summary-1024x768");
            testsupport::clickAsUser(control(panel, "salir"));
        })
        .when(afterAttempt, [&] {
            // SALIDA: back to the login.
            testsupport::clickAsUser(st->oBotA->parentWidget()->findChildren<QPushButton*>().last());
        });

    // The steps are all queued before the login, since they answer windows that open from here on.
    // What they gather is checked after the last one is done.
    readingtest::logInAsDemo(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ana.done(); }, 60000));

    EXPECT_TRUE(sound) << "the picture step has its recording";
    // Stops the test here if a step was missed, because the lines below index the list.
    ASSERT_EQ(grades.size(), 2);
    EXPECT_TRUE(grades[0].contains("100.00/100")) << grades[0].toStdString();
    EXPECT_TRUE(grades[1].contains("50.00/100")) << grades[1].toStdString();
    EXPECT_EQ(listLine, QString::fromUtf8("ÁRBOL, RAÍCES"));
    EXPECT_TRUE(pink) << "the marked words are the next summary's indispensable ones";

    // The marks passed on and the summary kept for its report.
    const QString work = p.session.cDirectorioTemporal;
    // The list line shows capitals with commas, while the file passed on has the same words in
    // small letters with a blank between them.
    EXPECT_EQ(testsupport::readFile(QDir(work).filePath("PA40000100001.txt")), QString::fromUtf8("árbol raíces").toUtf8());
    const QStringList kept = QDir(work).entryList({ QStringLiteral("PA50000100001*00011.txt") });
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(testsupport::readFile(QDir(work).filePath(kept[0])), summary.join("\r\n").toUtf8());
    dbf::Table& log = p.tables.bitacora();
    bool logged = false;
    for (log.goTop(); !log.eof(); log.skip())
        if (log.integer("nEjercicio") == kMarking) {
            logged = true;
            // "Buena" is worth 50 points, so the log agrees with the 50.00/100 shown in the course
            // window.
            EXPECT_EQ(log.number("nPtje"), 50);
            EXPECT_EQ(log.text("cUnidad").trimmed(), "puntos");
            EXPECT_EQ(log.get("mResumen").toText(), summary.join("\r\n"));
        }
    // Without this flag a missing row would go unnoticed, because the checks in the loop would
    // never run.
    EXPECT_TRUE(logged);
    Q_UNUSED(kSummary);
}

} // namespace
