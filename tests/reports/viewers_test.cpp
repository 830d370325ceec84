// The reports as a student meets them: from the menu and from a step, in the
// two viewers, printed, and when their file cannot be written.
#include "course/actions.h"
#include "course/message_boxes.h"
#include "course/step_run.h"
#include "reading/steps.h"
#include "reports/functions.h"
#include "platform/dbf/codepage.h"
#include "platform/ui/report_pages.h"
#include "platform/ui/window.h"
#include "reports_fixture.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace reportstest;

// Looks only at the menu's own items, not into submenus, and compares the whole caption including
// its "&". Null when there is none.
QAction* menuItem(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// The lines of a page that hold some text.
QStringList textLines(const QString& page)
{
    // Blank lines and margins are dropped, so the tests can address the lines of a printed page by
    // index whatever space the layout puts between them.
    QStringList out;
    for (const QString& l : page.split('\n'))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out;
}

// Plain reports come in this window, and the call that opens it returns at once.
bool isPlainViewer(QWidget* w)
{
    return w->objectName() == "visorInforme";
}

// Tagged reports come in this window, with a print preview; the call that opens it waits until it
// is closed.
bool isTaggedViewer(QWidget* w)
{
    return w->objectName() == "visorImpresion";
}

// Runs the reports with the real viewer windows instead of the recording ones that ReportsFixture
// sets up.
class Viewers : public ReportsFixture {
protected:
    // Runs after the fixture's constructor, so it undoes the replacement made there.
    void SetUp() override { p().viewers = ui::ReportViewers {}; }

    // Runs the call while a tagged viewer is expected: `look` gets it while
    // the call still waits, then "Cerrar" closes it.
    void whileTaggedShown(const std::function<void()>& call, const std::function<void(QWidget*)>& look)
    {
        // `returned` is set only after the call comes back. If the viewer's callback found it
        // true, the call would not have waited; if `seen` stayed false, no viewer came at all.
        bool returned = false, seen = false;
        testsupport::whenShown(isTaggedViewer, [&](QWidget* viewer) {
            seen = true;
            EXPECT_FALSE(returned) << "the call waits for the viewer";
            look(viewer);
            testsupport::buttonNamed(viewer, "Cerrar")->click();
        });
        // The callback must be registered by now: this line blocks until the callback has pressed
        // "Cerrar".
        call();
        returned = true;
        EXPECT_TRUE(seen);
    }
};

// Opens two plain viewers from the menu, then closes one by key and the other through its parent,
// the course window.
TEST_F(Viewers, PlainReportsStandBesideTheProgramAndCloseWithTheCourseWindow)
{
    writeWorkLog(workLogCase());
    auto window = openWindow();
    QMenu* results = window->state().aMenus[4];
    ASSERT_TRUE(results);

    // The call returns with the viewer open.
    menuItem(results, "&Bitácora")->trigger();
    // A QPointer turns null when its window is deleted, which is how the end of the test tells
    // that both viewers are gone.
    QPointer<QWidget> log = testsupport::findWindow(isPlainViewer);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->parentWidget(), window->window());
    auto* view = log->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(view->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(QFontInfo(view->font()).family(), "Liberation Mono");
    // The golden file holds the report's bytes, in Windows-1252 with CR LF line ends; the text
    // widget gives Unicode with plain line feeds, so the file is converted before comparing.
    EXPECT_EQ(view->toPlainText(),
        dbf::fromWindows1252(golden("worklog-plain.txt")).replace("\r\n", "\n"));
    EXPECT_TRUE(testsupport::buttonNamed(log, "Imprimir…"));
    testsupport::saveScreenshot(log, "report-worklog-plain");

    // A second report replaces the file; the first viewer keeps its text.
    menuItem(results, "&Concentrado por ejercicio")->trigger();
    // Two plain viewers are open now, so the first is excluded by its pointer.
    QPointer<QWidget> summary = testsupport::findWindow([&](QWidget* w) { return isPlainViewer(w) && w != log; });
    ASSERT_TRUE(summary);
    testsupport::saveScreenshot(summary, "report-summary-plain");
    // Both reports are written to the same file. It holds the summary now, while the check below
    // shows that the first viewer does not read it again.
    EXPECT_TRUE(testsupport::readFile(reportFile()).startsWith(
        QByteArray(43, ' ') + "RESUMEN DE ACTIVIDAD\r\n"));
    EXPECT_EQ(view->toPlainText(), dbf::fromWindows1252(golden("worklog-plain.txt")).replace("\r\n", "\n"));

    // Escape closes a viewer; the course window takes the other with it.
    summary->activateWindow();
    // The key goes to the window's focus widget, so the window has to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    QTest::keyClick(summary->focusWidget(), Qt::Key_Escape);
    // The closed viewer is deleted later, by a posted event. No event loop is running here to
    // deliver it, so without this line the pointer would not yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(summary);
    // Destroying the course window deletes its child viewer at once, with no event to wait for.
    window.reset();
    EXPECT_FALSE(log);
}

// Reaches the tagged viewer in two ways: as a step of an exercise and by evaluating the function's
// name.
TEST_F(Viewers, TaggedReportsAreWaitedForFromAStepAndByName)
{
    writeWorkLog(workLogCase());
    // Turns step 1 of exercise 1 into a call of ArmaListado(), which LlamaEje runs below.
    setExercise(course, 1, "cTipo1", "f");
    setExercise(course, 1, "cEje1", "ArmaListado()");
    auto window = openWindow(QSize(1024, 768), course::programActions());
    whileTaggedShown([&] { course::LlamaEje(p(), window->state(), 1); },
        [&](QWidget* viewer) {
            EXPECT_EQ(viewer->parentWidget(), window->window());
            auto* preview = viewer->findChild<QPrintPreviewWidget*>();
            ASSERT_TRUE(preview);
            EXPECT_EQ(preview->pageCount(), 1);
            testsupport::saveScreenshot(viewer, "report-worklog-tagged");
        });
    // Read after the viewer has closed: the report file stays on disk.
    EXPECT_EQ(testsupport::readFile(reportFile()), golden("worklog-tagged.txt"));

    // The summary draws on the program's generator, so a fixed seed keeps its text, and thus the
    // screenshot, the same from run to run.
    p().random.setSeed(kSummarySeed);
    whileTaggedShown([&] { EXPECT_TRUE(p().evaluator.evaluate("ArmaResumen()").value().toBool()); },
        [&](QWidget* viewer) { testsupport::saveScreenshot(viewer, "report-summary-tagged"); });
}

// The arrow keys scroll the pages as the viewer opens, without a click on
// them first.
TEST_F(Viewers, TheTaggedViewerScrollsByKeysAsItOpens)
{
    writeWorkLog(workLogCase());
    auto window = openWindow();
    p().random.setSeed(kSummarySeed);
    whileTaggedShown([&] { EXPECT_TRUE(p().evaluator.evaluate("ArmaResumen()").value().toBool()); },
        [&](QWidget* viewer) {
            viewer->activateWindow();
            // Only an active window has the keyboard focus that this test is about.
            ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
            auto* preview = viewer->findChild<QPrintPreviewWidget*>();
            // The preview widget does not scroll itself; the area that holds its pages is a child
            // of it.
            auto* pages = preview->findChild<QAbstractScrollArea*>();
            ASSERT_TRUE(pages);
            const int top = pages->verticalScrollBar()->value();
            // The key goes to whatever has the focus, not to the pages directly. If the viewer
            // opened with a button focused, the scroll bar would stay where it is and the test
            // would fail.
            QTest::keyClick(viewer->focusWidget(), Qt::Key_Down);
            EXPECT_GT(pages->verticalScrollBar()->value(), top);
        });
}

// Nothing closes the viewer here: as a child of the course window it goes when `window` is
// destroyed at the end.
TEST_F(Viewers, TheEvaluationsFromTheMenuStandBesideTheProgram)
{
    writeEvaluations(evaluationCase());
    auto window = openWindow();
    QAction* item = menuItem(window->state().aMenus[4], "&Evaluaciones de asimilación");
    ASSERT_TRUE(item);
    // Triggering a disabled action does nothing, so this check gives a clearer failure than a
    // viewer that does not appear.
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QWidget* viewer = testsupport::findWindow(isPlainViewer);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->parentWidget(), window->window());
    auto* view = viewer->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->toPlainText(), dbf::fromWindows1252(golden("evaluations-plain.txt")).replace("\r\n", "\n"));
    testsupport::saveScreenshot(viewer, "report-evaluations-plain");
}

TEST_F(Viewers, TheTaggedEvaluationsSummariesAndTextsAreWaitedFor)
{
    // The three cases are written into one course, one after the other, before the window opens.
    // Each report must pick out its own rows and still match its golden file.
    writeEvaluations(evaluationCase());
    writeSummaries(summariesCase());
    writeTexts(textsCase());
    auto window = openWindow();
    struct Case {
        const char* call;
        const char* golden;
        const char* screenshot;
    };
    const Case cases[] = {
        { "ArmaEvalua()", "evaluations-tagged.txt", "report-evaluations-tagged" },
        { "ArmaResumenes()", "summaries-tagged.txt", "report-summaries-tagged" },
        { "ArmaTextos()", "texts-tagged.txt", "report-texts-tagged" },
    };
    for (const Case& c : cases) {
        // Set anew in each round, so that the numbers a report draws do not depend on the reports
        // before it. The golden file of the summaries holds for this seed only.
        p().random.setSeed(kSummariesSeed);
        whileTaggedShown([&] { EXPECT_TRUE(p().evaluator.evaluate(c.call).value().toBool()); },
            [&](QWidget* viewer) {
                EXPECT_EQ(viewer->parentWidget(), window->window());
                EXPECT_TRUE(viewer->findChild<QPrintPreviewWidget*>());
                testsupport::saveScreenshot(viewer, c.screenshot);
            });
        // The next round overwrites the file, so it has to be compared here. The call is added to
        // the message to tell which case failed.
        EXPECT_EQ(testsupport::readFile(reportFile()), golden(c.golden)) << c.call;
    }
}

TEST_F(Viewers, AReportThatCannotBeWrittenOpensNoViewer)
{
    writeWorkLog(workLogCase());
    auto window = openWindow();
    // A folder with the file's own name makes opening it for writing fail, without touching any
    // permissions.
    ASSERT_TRUE(QDir().mkpath(reportFile())); // a folder where the file goes
    std::vector<Shown> calls;
    // Both viewers share one recorder, so a call of either kind would show in `calls`.
    p().viewers.plain = p().viewers.tagged = [&](const QString&, QWidget*) { calls.push_back({}); };
    // Has to exist before the calls below, so that it collects their messages.
    coursetest::Notices notices;
    EXPECT_FALSE(p().evaluator.evaluate("ArmaTexto()").value().toBool());
    EXPECT_FALSE(p().evaluator.evaluate("ArmaResumen()").value().toBool());
    EXPECT_TRUE(calls.empty());
    // One notice for each failed report: the second failure is told again and not passed over.
    ASSERT_EQ(notices.texts().size(), 2);
    EXPECT_TRUE(notices.texts()[0].startsWith("No se pudo escribir el informe.\nNo se pudo escribir el archivo «"
        + reportFile() + "»: "))
        << notices.texts()[0].toStdString();
}

// Prints straight from rows to a PDF file, with no course tables or viewer between, and reads the
// text back with an outside program.
TEST_F(Viewers, TheTaggedWorkLogPrintsToPdf)
{
    // Enough attempts for three pages.
    std::vector<reports::WorkLogRow> rows;
    // The case's five attempts taken 24 times make 120 rows.
    for (int i = 0; i < 24; ++i)
        for (const LogRow& r : workLogCase())
            rows.push_back(r.row);
    const QString text
        = reports::workLogText(reports::Form::Tagged, "Ana Pérez Lira", kToday, rows).text();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bitacora.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // taggedLines splits the report into lines with their tags, and printReport lays these out in
    // pages on the printer given.
    ui::printReport(printer, ui::taggedLines(text));

    QProcess pdftotext;
    // Needs the pdftotext program on the search path. "-layout" keeps the columns of a line side
    // by side, and the final "-" sends the text to standard output.
    pdftotext.start("pdftotext", { "-layout", pdf, "-" });
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // pdftotext ends a page with a form feed, so the split leaves an empty part after the last
    // page; it is skipped to keep the page count right.
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    // The page total is taken from the PDF itself, so the footers are checked against the real
    // number of pages and no fixed count is needed.
    const QString n = QString::number(pages.size());
    const QStringList first = textLines(pages[0]), second = textLines(pages[1]);
    ASSERT_GE(second.size(), 4);
    EXPECT_EQ(first[0], "BITÁCORA DE TRABAJO");
    EXPECT_EQ(first[1], "Usuario: Ana Pérez Lira Fecha reporte: 15/03/2027");
    EXPECT_EQ(first[2], "Lectura eficaz");
    EXPECT_EQ(first[3], "LECCIÓN");
    EXPECT_TRUE(first[4].startsWith("Ejercicio   ")) << first[4].toStdString();
    // The footer is the last line of a page that holds text, hence last() and not a fixed index.
    EXPECT_EQ(first.last(), "Página 1 de " + n);
    // Later pages: the title as page head, then the headings again.
    EXPECT_EQ(second[0], "BITÁCORA DE TRABAJO");
    EXPECT_EQ(second[1], "LECCIÓN");
    EXPECT_TRUE(second[2].startsWith("Ejercicio   "));
    EXPECT_EQ(second.last(), "Página 2 de " + n);
    // Tags such as {04} steer the printing; none may reach the paper.
    EXPECT_FALSE(pages.join("").contains(QRegularExpression("\\{\\d\\d\\}")));
}

// The demo course's block of reports, as the student reaches it by "~Ir a":
// two evaluations by the test step, the summary for the printing viewer, and
// the validation form, which reads back the summary's control figure.
class DemoReports : public coursetest::CourseFixture {
protected:
    DemoReports()
    {
        // The demo's exercises call functions of the reading and the reports modules, so both are
        // registered before a window runs them.
        openDemo();
        reading::registerFunctions(p());
        reports::registerFunctions(p());
        enter(1, 1);
        setBookmark(1, 1, 1); // not her first visit: no introduction
    }
    // Searches depth first and returns the first match, or null. Only the end of the caption is
    // compared, so text before an exercise's title does not matter. An item's own caption is
    // tested before its submenu is entered.
    static QAction* find(const QList<QAction*>& actions, const QString& caption)
    {
        for (QAction* a : actions) {
            if (a->text().endsWith(caption))
                return a;
            if (a->menu())
                if (QAction* inner = find(a->menu()->actions(), caption))
                    return inner;
        }
        return nullptr;
    }
    // Opens the exercise from "~Ir a" and presses the big button.
    void runFromIra(course::WindowState& st, const QString& title)
    {
        // Titles lie in submenus, which is why find() is used here and not a search of one level.
        QAction* item = find(st.aMenus[2]->actions(), title);
        ASSERT_TRUE(item) << title.toStdString();
        item->trigger();
        ASSERT_TRUE(st.bigAction);
        // Choosing the item only opens the exercise; this runs its step. It returns when a waiting
        // step or viewer has been closed, so callers must register their callbacks first.
        st.bigAction();
    }
    void evaluate(course::WindowState& st, const QString& title, const QString& result)
    {
        testsupport::whenShown(title, [&](QWidget* step) {
            auto* field = step->findChild<QLineEdit*>("oSle");
            // Selects what the field already holds, so that typing replaces it instead of adding
            // to it.
            field->selectAll();
            testsupport::typeText(field, result);
            // Closing the step is what enters the typed result.
            step->close();
        });
        runFromIra(st, title);
    }
};

// Follows one code all the way: two evaluations feed the summary, the summary prints the code, and
// the form reads the figures back from it.
TEST_F(DemoReports, TheSummarysControlFigureReadsBackInTheValidationForm)
{
    // A fixed time and date, so that nothing in the reports depends on the day of the run.
    course::Clock clock { [] { return 36000.0; }, [] { return kToday; } };
    course::CourseWindow window(p(), { QSize(1024, 768), course::programActions(), clock });
    course::WindowState& st = window.state();
    coursetest::MessageBoxes boxes;
    // The results are chosen for a round gain: 84 / 70 and 300 / 250 are both 1.2, which the
    // summary shows as 20.00 twice.
    evaluate(st, "Primera evaluación de velocidad y asimilación", "70;250;P.P.M.");
    evaluate(st, "Segunda evaluación de velocidad y asimilación", "84;300;P.P.M.");

    QString code;
    // The report is read while its viewer is still open, and the code is kept for the form further
    // down.
    testsupport::whenShown(isTaggedViewer, [&](QWidget* viewer) {
        const QString text = dbf::fromWindows1252(testsupport::readFile(workFile("Prevista.tx")));
        const qsizetype at = text.indexOf("{01}*** Cifra de control: ");
        ASSERT_GE(at, 0);
        // The text searched for is 26 characters long, so the code starts right behind it and
        // takes the next 21.
        code = text.mid(at + 26, 21);
        EXPECT_TRUE(text.contains("{01}                -- % Mejora parcial (Materia):      20.00   20.00           \r\n"));
        testsupport::buttonNamed(viewer, "Cerrar")->click();
    });
    runFromIra(st, "Resumen de actividad para imprimir");
    // Stops here if the viewer did not show or the report ended too early; the form could do
    // nothing with a shorter code.
    ASSERT_EQ(code.size(), 21);

    bool validated = false;
    testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgCF"; }, [&](QWidget* form) {
        auto* field = form->findChild<QLineEdit*>("codigo");
        testsupport::typeText(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(form->findChild<QLabel*>("mensaje")->text(), "-- Clave válida --");
        QStringList figures;
        for (int i = 1; i <= 5; ++i)
            figures << form->findChild<QLabel*>(QStringLiteral("cifra%1").arg(i))->text().trimmed();
        // Two evaluations, then 84 four times. The averages are those of the last evaluation: a
        // mean over both would be 77, halfway between 70 and 84.
        EXPECT_EQ(figures, (QStringList { "2", "84", "84", "84", "84" })) << "the last evaluation's best and average";
        validated = true;
        testsupport::buttonNamed(form, "Aceptar")->click();
    });
    runFromIra(st, "Validación de la cifra de control");
    EXPECT_TRUE(validated);
    // The form was opened by an exercise this time, and that too puts the item in the menu.
    EXPECT_TRUE(find(st.aMenus[5]->actions(), "&Validación"));
}

// On the course's road, without "~Ir a", the second evaluation leads to the
// printed work log: a step without a grade, which the rules can only offer
// again. Its instructions tell the student the way on.
TEST_F(DemoReports, ThePrintedWorkLogOnTheRoadTellsTheWayOn)
{
    // Moves the student's bookmark to exercise 41, the second evaluation. This comes before the
    // window is built, so that the window starts from there.
    dbf::Table& bookmark = p().tables.activida();
    bookmark.goTop();
    // The record is locked for the changes and released after them.
    ASSERT_TRUE(bookmark.tryLockRecord());
    for (const char* position : { "nEjercicio", "nLeccionPr", "nEjerciPr", "nEvLeccion" })
        bookmark.set(position, 41);
    bookmark.unlock();
    course::Clock clock { [] { return 36000.0; }, [] { return kToday; } };
    course::CourseWindow window(p(), { QSize(1024, 768), course::programActions(), clock });
    course::WindowState& st = window.state();
    coursetest::MessageBoxes boxes;
    // The step is closed with its field untouched, so the proposed result counts as the answer.
    testsupport::whenShown("Segunda evaluación de velocidad y asimilación", [&](QWidget* step) { step->close(); });
    st.bigAction(); // enters the evaluation, graded as proposed
    st.bigAction(); // on to the exercise the rule chose
    // aVariables[9] holds the number of the current exercise: the rule has led from 41 to 42, the
    // printed work log.
    ASSERT_EQ(p().session.aVariables[9].toInt(), 42);
    EXPECT_TRUE(st.aCamposV1[6]->text().contains("«Ir a»")) << st.aCamposV1[6]->text().toStdString();

    testsupport::whenShown(isTaggedViewer, [&](QWidget* viewer) { testsupport::buttonNamed(viewer, "Cerrar")->click(); });
    st.bigAction(); // the work log, closed: no grade
    // Closing the viewer gives no grade, so the message takes the place of the instructions for
    // now.
    EXPECT_TRUE(st.aCamposV1[6]->text().contains("Ejercicio incompleto"));
    st.bigAction(); // the same exercise again
    // Still 42: the rules offer the ungraded exercise again, and its instructions come back with
    // the hint to use the menu.
    EXPECT_EQ(p().session.aVariables[9].toInt(), 42);
    EXPECT_TRUE(st.aCamposV1[6]->text().contains("«Ir a»")) << st.aCamposV1[6]->text().toStdString();
}

// Takes three printed reports from the menu for a student who has done nothing yet; the first two
// come out with just a head and a closing rule.
TEST_F(DemoReports, TheTaggedEvaluationsSummariesAndTextsFromIra)
{
    course::Clock clock { [] { return 36000.0; }, [] { return kToday; } };
    course::CourseWindow window(p(), { QSize(1024, 768), course::programActions(), clock });
    course::WindowState& st = window.state();
    coursetest::MessageBoxes boxes;
    // The callback fills `text` while runFromIra is still waiting, so it is complete when the
    // lambda returns. Without a viewer it stays empty and the checks on it fail.
    const auto report = [&](const QString& title) {
        QString text;
        testsupport::whenShown(isTaggedViewer, [&](QWidget* viewer) {
            text = dbf::fromWindows1252(testsupport::readFile(workFile("Prevista.tx")));
            testsupport::buttonNamed(viewer, "Cerrar")->click();
        });
        runFromIra(st, title);
        return text;
    };
    // No questionnaire answered, no summary written: the head and the closing rule.
    const QString head = "{04}Usuario: Ana Pérez Lira Fecha reporte: 15/03/2027\r\n"
                         "{04}Lectura eficaz: curso de demostración\r\n{14}\r\n{14}-----------------\r\n";
    // The reports share `head`; only the title line before it differs.
    const QString evaluations = report("Evaluaciones de comprensión para imprimir");
    EXPECT_TRUE(evaluations.startsWith("{04}EVALUACIONES DE COMPRENSIÓN\r\n" + head)) << evaluations.toStdString();
    // With no attempts to list, the closing rule follows at once after the rule that ends the
    // head.
    EXPECT_TRUE(evaluations.endsWith("{14}-----------------\r\n{14}\r\n{01}-----------------\r\n"));
    const QString summaries = report("Resúmenes escritos para imprimir");
    EXPECT_TRUE(summaries.startsWith("{04}RESÚMENES DE TEXTOS\r\n" + head)) << summaries.toStdString();
    EXPECT_TRUE(summaries.endsWith("{14}-----------------\r\n{14}\r\n{01}-----------------\r\n"));

    // The course's reading texts at once.
    const QString texts = report("Textos de los ejercicios para imprimir");
    // This report needs no work by the student: it lists the texts of the course, so the first
    // subject follows the head.
    EXPECT_TRUE(texts.startsWith("{04}TEXTOS DE EJERCICIOS\r\n" + head + "{14}\r\n\r\n{01}MATERIA: Comprensión lectora\r\n"))
        << texts.toStdString();
    // Checks the nesting by its indents: the lesson stands 10 spaces in and the text under it 16.
    EXPECT_TRUE(texts.contains("\r\n{01}          LECCIÓN: Leer con propósito\r\n\r\n"
                               "{01}                El colibrí es el ave más pequeña de América."))
        << texts.toStdString();
    EXPECT_TRUE(texts.endsWith("{01}-----------------\r\n"));
}

} // namespace
