// The demo's reading with a summary, as the demo student works through it:
// she logs in where she left off, reads two pages, writes her summary with
// a look back at the text, passes the check and writes it again from memory.
#include "demo_session.h"
#include "reading_fixture.h"

#include "course/course_window.h"
#include "course/message_boxes.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using readingtest::control;
using readingtest::editorOf;
using readingtest::inFrontNamed;
using readingtest::typeLines;

using readingtest::kDemoStudent;
// The same number places the bookmark and is looked for in the work log at the end, so the two
// must stay together.
constexpr int kSummaryReading = 6; // "El viaje del agua"

TEST(SummaryRoad, TheDemoStudentReadsWritesHerSummaryAndWritesItAgainFromMemory)
{
    apptest::Installation inst;
    std::unique_ptr<app::Program> program = readingtest::demoProgram(inst);
    app::Program& p = *program;
    // She left the course at the reading with a summary.
    readingtest::setDemoBookmark(p, kSummaryReading);

    coursetest::MessageBoxes boxes;
    coursetest::Notices notices;
    // Filled by the first wait condition below. The steps run in order, so the later ones can use
    // it without a null check.
    course::WindowState* st = nullptr;
    int pages = 0;
    QString grade, next;
    // The draft holds the misspellings "ebapora" and "yuvia", and its check is still expected to
    // pass.
    const QStringList draft = { QString::fromUtf8("El sol calienta el mar y el agua se ebapora."),
        QString::fromUtf8("El vapor sube, se enfría y forma nubes.") };
    // Begins with a space because it continues the last line of the draft after the look back at
    // the text.
    const QString draftEnd = QString::fromUtf8(
        " Después cae la yuvia sobre la tierra y llena los ríos. Así el agua dulce vuelve al océano y el viaje "
        "empieza otra vez.");
    const QStringList fromMemory = { QString::fromUtf8("El sol calienta el mar y evapora el agua."),
        QString::fromUtf8("El vapor sube al cielo, se enfría y forma nubes. Después cae la lluvia sobre la tierra "
                          "y el agua dulce corre hasta el océano otra vez.") };

    // The whole script is queued before the login. Each step waits for its own window or state, so
    // the order of the calls is the order of the road.
    readingtest::Student ana;
    ana.when([&] { return (st = course::openWindowState(p)) && st->oBotA && st->oDlgV1->isVisible(); },
           [&] {
               EXPECT_TRUE(st->aCamposV1[5]->text().contains("EJERCICIO: El viaje del agua"));
               testsupport::clickAsUser(st->oBotA); // ENTRAR AL EJERCICIO
           })
        .inFront("oDlgPanel", [&](QWidget* panel) {
            pages = st->aTotalPalabras.nUltPag;
            testsupport::saveScreenshot(panel, "reading-panel-page-1-1024x768");
            // Leaves the panel on page 2, which the look back expects to find again.
            QTest::keyClick(panel, Qt::Key_PageDown);
            testsupport::saveScreenshot(panel, "reading-panel-page-2-1024x768");
            testsupport::clickAsUser(control(panel, "continuar"));
        })
        .inFront("oDlgV2", [&](QWidget* v2) {
            typeLines(editorOf(v2), draft);
            testsupport::saveScreenshot(v2, "summary-window-first-pass-1024x768");
            testsupport::clickAsUser(control(v2, "oStatConsulta"));
        })
        .inFront("oDlgPanel", [&](QWidget* panel) {
            EXPECT_EQ(st->aTotalPalabras.nPagina, 2) << "back at the page she left";
            testsupport::clickAsUser(control(panel, "continuar"));
        })
        .inFront("oDlgV2", [&](QWidget* v2) {
            // The draft must survive the trip to the panel. The editor joins its lines with a bare
            // \n, while the work log further down holds \r\n.
            EXPECT_EQ(editorOf(v2)->toPlainText(), draft.join('\n'));
            typeLines(editorOf(v2), { draftEnd });
            testsupport::clickAsUser(control(v2, "oStatV2"));
        })
        .answer(true)
        .when([&] { return st->lRetencion && inFrontNamed("oDlgV2"); },
            [&] {
                // Both passes use a window of this name, so the condition also asks for
                // lRetencion; the name alone could match the first pass.
                QWidget* v2 = inFrontNamed("oDlgV2");
                // value(0) gives an empty string when no notice came, so the comparison fails
                // instead of reading past the list.
                EXPECT_EQ(notices.texts().value(0),
                    "Muy bien.\nAhora escribe lo que recuerdes del resumen que acabas de hacer.");
                typeLines(editorOf(v2), fromMemory);
                testsupport::saveScreenshot(v2, "summary-window-from-memory-1024x768");
                testsupport::clickAsUser(control(v2, "oStatV2"));
            })
        .answer(true)
        .when([&] { return st->oBotA->pictureNumber() == course::kNextPicture && !inFrontNamed("oDlgV2"); },
            [&] {
                // Copied now because the click below leaves the course window, and the checks run
                // only after the script has ended.
                grade = st->aCamposV1[7]->text();
                next = st->aCamposV1[6]->text();
                // SALIDA: back to the login.
                testsupport::clickAsUser(st->oBotA->parentWidget()->findChildren<QPushButton*>().last());
            });

    readingtest::logInAsDemo(p);
    // Runs the event loop for up to a minute while the steps act. It must be an ASSERT: after an
    // unfinished script the values below would mean nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ana.done(); }, 60000));

    EXPECT_EQ(pages, 2) << "two pages at 1024 x 768";
    EXPECT_EQ(notices.texts().size(), 1) << notices.texts().join(" | ").toStdString();
    // From memory she leaves out every desirable item: that check's fixed
    // score, and its verdict in the work log.
    EXPECT_EQ(grade, "    Calificación\r\n\r\n      55.00/100");
    EXPECT_TRUE(next.contains("Tu resumen obtuvo menos de 60.")) << next.toStdString();
    dbf::Table& log = p.tables.bitacora();
    // The attempt just made is the last record, so the table is placed there before any field is
    // read.
    log.goBottom();
    EXPECT_EQ(log.integer("nEjercicio"), kSummaryReading);
    EXPECT_EQ(log.number("nPtje"), 55);
    // The words of the summary from memory: 9 in its first line and 27 in its second.
    EXPECT_EQ(log.number("nPtReal"), 36);
    EXPECT_EQ(log.text("cUnidad"), "palabras");
    // The four flags follow the order of the checks. The first failing check decides, so just the
    // one for desirable items is set.
    EXPECT_FALSE(log.logical("lFalPala"));
    EXPECT_FALSE(log.logical("lFalIndi"));
    EXPECT_FALSE(log.logical("lFalImpo"));
    EXPECT_TRUE(log.logical("lFalDese"));
    EXPECT_FALSE(log.logical("lCancela"));
    EXPECT_EQ(log.get("mResumen").toText(), fromMemory.join("\r\n"));
}

} // namespace
