// The reading panel and the summary window as a student uses them, on a
// fixture course, on a desktop of 1024 x 768.
#include "reading_fixture.h"

#include "course/message_boxes.h"
#include "course/result_file.h"
#include "course/summary_files.h"
#include "common/text_measure.h"
#include "platform/ui/geometry.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

using readingtest::control;
using readingtest::editorOf;
using readingtest::inFrontNamed;
using readingtest::Student;
using readingtest::typeLines;

// Object names, not titles: the Student waits for windows by these.
const QString kPanel = QStringLiteral("oDlgPanel");
const QString kSummary = QStringLiteral("oDlgV2");

// The page caption shows the text once the page has been drawn.
bool showsCaption(const course::WindowState& st, const QString& text)
{
    // The wait runs the event loop, so the student's timers go on firing and a further queued step
    // could start in the middle of this one. The steps that call this are the only ones of their
    // Student. The comparison after the wait reports the actual text when time runs out.
    const auto* caption = static_cast<QLabel*>(st.oStatPagina.data());
    const bool shown = QTest::qWaitFor([&] { return caption->text() == text; });
    EXPECT_EQ(caption->text(), text);
    return shown;
}

// The first laid-out entry with that text (a word that ended its line keeps a blank).
const common::PlacedWord* entry(const course::WindowState& st, const QString& word)
{
    // The pointer leads into the window's own word list, so use it before the text is laid out
    // again. Only the first match counts: "agua" is found in the title before the paragraphs.
    for (const common::PlacedWord& w : st.aTotalPalabras.aTotalPalabras)
        if (w.text.trimmed() == word)
            return &w;
    return nullptr;
}

int classOf(const course::WindowState& st, const QString& word)
{
    if (const common::PlacedWord* w = entry(st, word))
        return w->wordClass;
    // A missing word is recorded as a failure and the test goes on with -1 in place of a class.
    ADD_FAILURE() << "no word " << word.toStdString();
    return -1;
}

// Drives whole attempts through the course window's button oBotA and reads their outcome from the
// log, where the picture step's tests call their step directly.
class ReadingPanel : public readingtest::Readings {
protected:
    // Exercise 1 as a reading of 100 words with a summary, and the course
    // window on it.
    std::unique_ptr<course::CourseWindow> openSummaryReading()
    {
        setReading(1, 100);
        setExercise(course_, 1, "lResumen", true);
        enter(ana_, course_);
        return openReadings();
    }
    // Whatever the attempt left: its score, or none when it was incomplete.
    std::optional<double> attemptScore()
    {
        // An incomplete attempt is reported as nullopt without looking at its score, so that it
        // cannot be confused with a score of 0.
        if (lastLog().logical("lCancela"))
            return std::nullopt;
        return lastLog().number("nPtje");
    }
    // The summary window is in front again after that many notices, each
    // gone for good (its call has returned).
    bool noticesShown(int n)
    {
        // topLevelWidgets also lists hidden windows, so a notice counts as gone only when it has
        // been destroyed. Acting earlier would run the step inside the notice's own call.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QLatin1String("AVISO"))
                return false;
        // The count must match exactly: one notice more than expected keeps the step waiting.
        return int(notices.texts().size()) == n && inFrontNamed(kSummary);
    }
    // Keeps the texts of the notices in the order shown; the tests read them by index after
    // noticesShown has confirmed the count.
    coursetest::Notices notices;
};

TEST_F(ReadingPanel, ThePanelAndTheSummaryWindowPlaceTheirControlsFor1024x768)
{
    // checkWindowLayouts computes its positions from whatever desktop it finds, so this line is
    // what ties the test to 1024 x 768.
    ASSERT_EQ(ui::desktopSize(), QSize(1024, 768));
    checkWindowLayouts();
}

TEST_F(ReadingPanel, PagesTurnWithinTheTextAndKeyWordsTakeTheColoursOfTheirLists)
{
    setReading(1, 900);
    enter(ana_, course_);
    auto cw = openReadings();
    course::WindowState& st = cw->state();
    // A draft is planted although the exercise has no summary; after the attempt the test checks
    // that its file is gone.
    course::saveUnfinishedSummary(p().session, "un borrador");

    int pages = 0;
    Student ana;
    ana.inFront(kPanel, [&](QWidget* panel) {
        pages = st.aTotalPalabras.nUltPag;
        // With three pages or more, page 2 is neither the first nor the last, so turning back and
        // turning on can both be seen from it.
        ASSERT_GE(pages, 3);
        EXPECT_TRUE(showsCaption(st, QStringLiteral("Página 1 de %1").arg(pages)));
        testsupport::saveScreenshot(panel, "reading-panel-fixture-page-1");
        // Already on the first page, so the key must change nothing.
        QTest::keyClick(panel, Qt::Key_PageUp);
        EXPECT_EQ(st.aTotalPalabras.nPagina, 1);
        QTest::keyClick(panel, Qt::Key_PageDown);
        EXPECT_EQ(st.aTotalPalabras.nPagina, 2);
        QTest::keyClick(panel, Qt::Key_A); // any other key does nothing
        EXPECT_EQ(st.aTotalPalabras.nPagina, 2);
        EXPECT_TRUE(showsCaption(st, QStringLiteral("Página 2 de %1").arg(pages)));
        testsupport::clickAsUser(st.oStatRe);
        EXPECT_EQ(st.aTotalPalabras.nPagina, 1);
        // From page 1 this makes pages + 1 clicks where pages - 1 are enough: with 3 pages, four
        // clicks, the last two of which must leave the number at 3.
        for (int i = 0; i <= pages; ++i)
            testsupport::clickAsUser(st.oStatAv);
        EXPECT_EQ(st.aTotalPalabras.nPagina, pages);
        QTest::keyClick(panel, Qt::Key_PageDown);
        EXPECT_EQ(st.aTotalPalabras.nPagina, pages);
        EXPECT_TRUE(showsCaption(st, QStringLiteral("Página %1 de %1").arg(pages)));

        // Whole words of the lists, a word holding a stem, a word of a group;
        // a phrase colours nothing; the picture is an entry of its own.
        EXPECT_EQ(classOf(st, "lluvia"), common::kIndispensable);
        EXPECT_EQ(classOf(st, "evapora"), common::kIndispensable);
        EXPECT_EQ(classOf(st, QString::fromUtf8("océano")), common::kImportant);
        EXPECT_EQ(classOf(st, "mar"), common::kImportant);
        EXPECT_EQ(classOf(st, "hielo"), common::kDesirable);
        EXPECT_EQ(classOf(st, "agua"), common::kOrdinary);
        EXPECT_EQ(classOf(st, "{200,150}Imagenes\\lago.bmp"), common::kPicture);
        // A run of blanks is one blank: "Dos  palabras con" has two gaps alike
        // (justifying makes them differ by a pixel at most).
        const common::SpaceMeasure measure(*st.oPSPanel);
        const auto gap = [&](const QString& a, const QString& b) {
            // x is the left edge of a word, so its width has to come off: a word at 10 that is 30
            // wide, followed by one at 45, leaves a gap of 5. Both words must stand on the same
            // line.
            return entry(st, b)->x - entry(st, a)->x - measure.width(a);
        };
        EXPECT_NEAR(gap("Dos", "palabras"), gap("palabras", "con"), 1.0);
        testsupport::clickAsUser(control(panel, "salir"));
    });
    st.oBotA->click();
    EXPECT_TRUE(ana.done());
    // Even a reading left by "salir" removes the planted draft.
    EXPECT_FALSE(QFile::exists(course::unfinishedSummaryPath(p().session)));
    EXPECT_EQ(attemptScore(), 100) << "a reading without a summary is read once shown";

    // Without a list of its own the indispensable words are those that the
    // word marking left for the student and course.
    setExercise(course_, 1, "cLPalIndi", "");
    testsupport::writeFile(course::keyWordsFilePath(p().session), "cielo");
    Student again;
    again.inFront(kPanel, [&](QWidget* panel) {
        // The stored list has a blank before and after its word; an empty list is a single blank,
        // as the last part of this test shows.
        EXPECT_EQ(st.keyWords.cIndi, " cielo ");
        EXPECT_EQ(classOf(st, "cielo"), common::kIndispensable);
        // Pink in the attempt before, plain now: the lists are read anew for the new attempt, in
        // the same course window.
        EXPECT_EQ(classOf(st, "lluvia"), common::kOrdinary);
        panel->close(); // the close box ends the panel too
    });
    // After a finished attempt the first click only brings the same exercise back, and the second
    // one starts it. The student's step waits through the first, as no panel is in front yet.
    st.oBotA->click();
    st.oBotA->click();
    EXPECT_TRUE(again.done());

    // An empty text is one empty page; with neither list nor file nothing is pink.
    setExercise(course_, 1, "mTexto", "");
    // The exercise's own list is still empty from the part above, so without the file no source of
    // indispensable words is left.
    QFile::remove(course::keyWordsFilePath(p().session));
    Student more;
    more.inFront(kPanel, [&](QWidget* panel) {
        EXPECT_EQ(st.aTotalPalabras.nUltPag, 1);
        EXPECT_TRUE(showsCaption(st, "Página 1 de 1"));
        EXPECT_EQ(st.keyWords.cIndi, " ");
        testsupport::clickAsUser(control(panel, "continuar"));
    });
    st.oBotA->click();
    st.oBotA->click();
    EXPECT_TRUE(more.done());
}

TEST_F(ReadingPanel, ADraftLeftToConsultComesBackInTheNextAttemptOfTheSameExercise)
{
    auto cw = openSummaryReading();
    course::WindowState& st = cw->state();
    // With these two fields the exercise runs the function Paso in place of the reading panel, so
    // the summary window has the course window as its parent.
    setExercise(course_, 1, "cTipo1", "f");
    setExercise(course_, 1, "cEje1", "Paso()");
    // A step of its own window that the student leaves unfinished the second time.
    int runs = 0;
    // Gives true, false, true: the first run leads to the summary, the second, after the consult,
    // breaks the attempt off, and the third opens the summary in the next attempt.
    p().registry.addFunction("Paso", {}, [&runs](const eval::Args&) { return value::Value(++runs != 2); });

    Student ana;
    ana.inFront(kSummary, [&](QWidget* v2) {
        EXPECT_EQ(v2->parentWidget(), st.oDlgV1.data()) << "no reading panel: in front of the course window";
        typeLines(editorOf(v2), { "Lo que entendí" });
        testsupport::clickAsUser(control(v2, "oStatConsulta"));
    });
    st.oBotA->click(); // the step again after the consult, left unfinished: the attempt ends
    EXPECT_TRUE(ana.done());
    EXPECT_EQ(runs, 2);
    // The attempt counts as incomplete, yet the draft saved by the consult survives it; the next
    // student's steps find it in the editor.
    EXPECT_TRUE(lastLog().logical("lCancela"));

    Student next;
    next.inFront(kSummary, [&](QWidget* v2) {
            EXPECT_EQ(editorOf(v2)->toPlainText(), QString::fromUtf8("Lo que entendí"));
            testsupport::clickAsUser(control(v2, "abandonar"));
        })
        .answer(true);
    // One click to bring the exercise back and one to start it, as the attempt before has ended.
    st.oBotA->click();
    st.oBotA->click();
    EXPECT_TRUE(next.done());
}

// Continue over {summary or not} x {HISTORIA or not} x {consult, finish, abandon}.
TEST_F(ReadingPanel, ContinueLeadsToTheSummaryAndEndsThePanelAsTheStepAsks)
{
    // Long enough for a second page, which the consult cases need to check that the panel returns
    // to the page it was left on.
    setReading(1, 900);
    // With no key words to miss, whatever text is typed passes the check, so the Finish cases
    // depend only on the path taken.
    for (const char* list : { "cLPalIndi", "cLPalImpo", "cLPalDese" })
        setExercise(course_, 1, list, "");
    enter(ana_, course_);
    auto cw = openReadings();
    course::WindowState& st = cw->state();

    enum How { Continue, Consult, Finish, Abandon };
    const struct {
        const char* what;
        bool summary, historia;
        How how;
        std::optional<double> score; // none: incomplete
    } cases[] = {
        { "reading", false, false, Continue, 100 },
        { "HISTORIA without a summary writes nothing", false, true, Continue, std::nullopt },
        { "consult, then exit", true, false, Consult, std::nullopt },
        { "finish, and again from memory", true, false, Finish, 100 },
        { "abandon", true, false, Abandon, std::nullopt },
        { "HISTORIA: consult, then exit", true, true, Consult, std::nullopt },
        { "HISTORIA: finish once", true, true, Finish, 100 },
        { "HISTORIA: abandon", true, true, Abandon, std::nullopt },
    };
    for (const auto& c : cases) {
        // Names the case in a failure, as the same checks run for all of them.
        SCOPED_TRACE(c.what);
        // The three fields are set in each round, empty values included, because the exercise
        // keeps what the previous case left in it.
        setExercise(course_, 1, "lResumen", c.summary);
        setExercise(course_, 1, "cTipo1", c.historia ? "f" : "");
        setExercise(course_, 1, "cEje1", c.historia ? "HISTORIA()" : "");
        Student ana;
        // The panel comes first in all the cases, also with HISTORIA. Page 2 is left on purpose: a
        // panel reopened at page 1 would fail the consult check.
        ana.inFront(kPanel, [&](QWidget* panel) {
            QTest::keyClick(panel, Qt::Key_PageDown);
            testsupport::clickAsUser(control(panel, "continuar"));
        });
        // Leaving the panel after the consult ends a plain attempt. With HISTORIA the step still
        // follows and opens its own summary window, which has to be abandoned as well; both ways
        // end without a score.
        if (c.how == Consult) {
            ana.inFront(kSummary, [&](QWidget* v2) {
                   typeLines(editorOf(v2), { "Un borrador" });
                   testsupport::clickAsUser(control(v2, "oStatConsulta"));
               })
                .inFront(kPanel, [&](QWidget* panel) {
                    // The text again, at the page left.
                    EXPECT_EQ(st.aTotalPalabras.nPagina, 2);
                    EXPECT_TRUE(st.lConsultaTexto);
                    testsupport::clickAsUser(control(panel, "salir"));
                });
            if (c.historia) // the step's summary window, in front of the course window
                ana.inFront(kSummary, [&](QWidget* v2) {
                       EXPECT_EQ(v2->parentWidget(), st.oDlgV1.data());
                       testsupport::clickAsUser(control(v2, "abandonar"));
                   })
                    .answer(true);
        } else if (c.how == Finish) {
            ana.inFront(kSummary, [&](QWidget* v2) {
                   typeLines(editorOf(v2), { "El agua sube y baja." });
                   testsupport::clickAsUser(control(v2, "oStatV2"));
               })
                .answer(true);
            // Without HISTORIA a passed summary is followed by a second one, written from memory.
            // Both windows have the same object name, so lRetencion is what tells the second from
            // the first; inFront alone could match too early.
            if (!c.historia)
                ana.when([&] { return inFrontNamed(kSummary) && st.lRetencion; },
                       [&] {
                           QWidget* v2 = inFrontNamed(kSummary);
                           // The summary from memory starts empty and has no consult button, so
                           // neither the first text nor the reading is at hand.
                           EXPECT_TRUE(editorOf(v2)->toPlainText().isEmpty());
                           EXPECT_EQ(v2->findChild<QWidget*>("oStatConsulta"), nullptr);
                           typeLines(editorOf(v2), { "Sube y baja." });
                           testsupport::clickAsUser(control(v2, "oStatV2"));
                       })
                    .answer(true);
        } else if (c.how == Abandon) {
            ana.inFront(kSummary, [&](QWidget* v2) { testsupport::clickAsUser(control(v2, "abandonar")); })
                .answer(true);
        }
        // Runs the whole attempt. The queue must be complete by now, because the call returns only
        // when the attempt has ended.
        st.oBotA->click();
        EXPECT_TRUE(ana.done());
        EXPECT_EQ(inFrontNamed(kPanel), nullptr);
        // Compares two optionals: nullopt equals only nullopt, so an incomplete attempt fails a
        // case that expects 100, and a score fails one that expects none.
        EXPECT_EQ(attemptScore(), c.score);
        st.oBotA->click(); // the same exercise again
    }
}

TEST_F(ReadingPanel, TheDraftComesBackAfterEveryConsultAndGoesWithAnAbandon)
{
    auto cw = openSummaryReading();
    course::WindowState& st = cw->state();
    const app::Session& s = p().session;
    // Another student's draft on the same desktop account is never shown.
    p().session.aVariables[3] = ana_ + 1;
    course::saveUnfinishedSummary(s, "de otro alumno");
    p().session.aVariables[3] = ana_;

    // The two lambdas are copied into several steps. They capture nothing and act on the window
    // handed to them, because panel and summary are looked up afresh for each step.
    const auto continueReading = [](QWidget* panel) { testsupport::clickAsUser(control(panel, "continuar")); };
    const auto consult = [](QWidget* v2) { testsupport::clickAsUser(control(v2, "oStatConsulta")); };
    Student ana;
    // The chain follows the windows as they come to the front: panel, summary, panel and so on.
    // Since a step runs only after those before it, the same two names can be used again and again
    // without confusion.
    ana.inFront(kPanel, continueReading)
        .inFront(kSummary, [&](QWidget* v2) {
            EXPECT_TRUE(editorOf(v2)->toPlainText().isEmpty());
            EXPECT_FALSE(QFile::exists(course::unfinishedSummaryPath(s)));
            consult(v2); // an empty draft
        })
        .inFront(kPanel, [&](QWidget* panel) {
            // The consult saved a draft although nothing had been typed; continuing from it must
            // give an empty editor again.
            EXPECT_EQ(course::loadUnfinishedSummary(s), QString());
            continueReading(panel);
        })
        .inFront(kSummary, [&](QWidget* v2) {
            EXPECT_TRUE(editorOf(v2)->toPlainText().isEmpty());
            typeLines(editorOf(v2), { QString::fromUtf8("Primera línea"), "segunda" });
            consult(v2);
        })
        .inFront(kPanel, continueReading)
        .inFront(kSummary, [&](QWidget* v2) {
            // The editor separates lines with "\n", while the draft read from the file in the next
            // step has "\r\n". The text must come through both conversions without gaining or
            // losing a line.
            EXPECT_EQ(editorOf(v2)->toPlainText(), QString::fromUtf8("Primera línea\nsegunda"));
            // Typed at the end of the last line, without a Return before it, which is why
            // "segunday" is one word from here on.
            typeLines(editorOf(v2), { "y tercera" });
            consult(v2);
        })
        .inFront(kPanel, [&](QWidget* panel) {
            EXPECT_EQ(course::loadUnfinishedSummary(s), QString::fromUtf8("Primera línea\r\nsegunday tercera"));
            continueReading(panel);
        })
        .inFront(kSummary, [&](QWidget* v2) { testsupport::clickAsUser(control(v2, "abandonar")); })
        .answer(false) // "No" changes nothing
        .inFront(kSummary, [&](QWidget* v2) {
            // This step can run only once the question is gone, as the summary is not in front
            // until then. The text, the flag and the button must be as they were before the first
            // "abandonar".
            EXPECT_EQ(editorOf(v2)->toPlainText(), QString::fromUtf8("Primera línea\nsegunday tercera"));
            EXPECT_FALSE(st.lFinPanelEj);
            EXPECT_TRUE(control(v2, "abandonar")->isEnabled());
            testsupport::clickAsUser(control(v2, "abandonar"));
        })
        .answer(true);
    st.oBotA->click();
    EXPECT_TRUE(ana.done());
    // Confirming the abandon also deletes the draft that the last consult had saved.
    EXPECT_FALSE(QFile::exists(course::unfinishedSummaryPath(s)));
}

TEST_F(ReadingPanel, AFailedCheckKeepsTheSummaryAndAPassEndsTheFirstPassWithoutAResult)
{
    auto cw = openSummaryReading();
    course::WindowState& st = cw->state();
    const app::Session& s = p().session;

    const auto finish = [](QWidget* v2) { testsupport::clickAsUser(control(v2, "oStatV2")); };
    // Keeps the summary window within reach while the question is in front, when inFrontNamed
    // would give null for it. A QPointer turns null by itself if the window is destroyed.
    QPointer<QWidget> summary;
    Student ana;
    ana.inFront(kPanel, [](QWidget* panel) { testsupport::clickAsUser(control(panel, "continuar")); })
        .inFront(kSummary, [&](QWidget* v2) {
            summary = v2;
            typeLines(editorOf(v2), { "Nada de lo que importa." });
            finish(v2);
        })
        .when([] { return testsupport::findWindow(QStringLiteral("Confirmación")) != nullptr; },
            [&] {
                // Disabled while it works (the focus that comes back to the
                // editor after the question makes it usable again).
                ASSERT_TRUE(summary);
                EXPECT_FALSE(control(summary, "oStatV2")->isEnabled());
            })
        .answer(false) // nothing scored, nothing written
        .inFront(kSummary, [&](QWidget* v2) {
            // Answering "No" comes before the scoring: there is no result file, not even one with
            // 0.00, and no notice.
            EXPECT_FALSE(QFile::exists(course::resultFilePath(s)));
            EXPECT_EQ(int(notices.texts().size()), 0);
            // The click goes to the viewport because that child, not the editor itself, receives
            // the mouse in a QPlainTextEdit.
            testsupport::clickAsUser(editorOf(v2)->viewport());
            finish(v2);
        })
        .answer(true)
        .when([&] { return noticesShown(1); },
            [&] {
                QWidget* v2 = inFrontNamed(kSummary);
                EXPECT_EQ(notices.texts()[0],
                    QString::fromUtf8("Faltan elementos indispensables.\nVuelve a revisar la información y escribe el "
                                      "resumen nuevamente."));
                // A failed check does write a result, with a score of zero, and leaves the window
                // open with its text for another try.
                EXPECT_EQ(testsupport::readFile(course::resultFilePath(s)), "0.00;0.00;palabras");
                EXPECT_EQ(editorOf(v2)->toPlainText(), "Nada de lo que importa.");
                // A click into the editor makes the finish picture usable again.
                control(v2, "oStatV2")->setEnabled(false);
                testsupport::clickAsUser(editorOf(v2)->viewport());
                EXPECT_TRUE(control(v2, "oStatV2")->isEnabled());
                // Added to the first sentence, which stays. "lluvia" and "evapora" are misspelt as
                // "yuvia" and "ebapora", and the check still accepts them.
                typeLines(editorOf(v2), { QString::fromUtf8(" Cae la yuvia, el océano se ebapora y hay ielo.") });
                finish(v2);
            })
        .answer(true)
        .when([&] { return inFrontNamed(kSummary) && st.lRetencion; },
            [&] {
                // value(1) gives an empty string if there is no second notice, so the comparison
                // fails without reading past the end of the list.
                EXPECT_EQ(notices.texts().value(1),
                    "Muy bien.\nAhora escribe lo que recuerdes del resumen que acabas de hacer.");
                // The failed check's 0.00 is gone: the attempt has no result until
                // the summary from memory is scored.
                EXPECT_FALSE(QFile::exists(course::resultFilePath(s)));
                testsupport::saveScreenshot(inFrontNamed(kSummary), "summary-window-from-memory-fixture");
                testsupport::clickAsUser(control(inFrontNamed(kSummary), "abandonar"));
            })
        .answer(true);
    st.oBotA->click();
    EXPECT_TRUE(ana.done());
    EXPECT_TRUE(lastLog().logical("lCancela")) << "abandoned from memory: incomplete";
    // The log keeps the summary that passed the check, although the attempt is incomplete and
    // nothing was written from memory.
    EXPECT_EQ(lastLog().get("mResumen").toText(),
        QString::fromUtf8("Nada de lo que importa. Cae la yuvia, el océano se ebapora y hay ielo."));
}

TEST_F(ReadingPanel, ADraftOrAResultThatCannotBeWrittenIsToldAndTheTextStays)
{
    auto cw = openSummaryReading();
    course::WindowState& st = cw->state();
    // Empty lists let "Mi resumen" pass the check, so a failure to write is the only thing that
    // can hold the attempt up.
    for (const char* list : { "cLPalIndi", "cLPalImpo", "cLPalDese" })
        setExercise(course_, 1, list, "");
    // With HISTORIA there is no second summary from memory, so a single successful finish ends the
    // attempt.
    setExercise(course_, 1, "cTipo1", "f");
    setExercise(course_, 1, "cEje1", "HISTORIA()");
    const app::Session& s = p().session;
    // Folders where the files should go: neither can be written.
    ASSERT_TRUE(QDir().mkpath(course::unfinishedSummaryPath(s)));
    // A file cannot be opened for writing where a folder of the same name stands. The test stops
    // here if the folders cannot be made, as the notices would then never come.
    ASSERT_TRUE(QDir().mkpath(course::resultFilePath(s)));

    Student ana;
    ana.inFront(kPanel, [](QWidget* panel) { testsupport::clickAsUser(control(panel, "continuar")); })
        .inFront(kSummary, [&](QWidget* v2) {
            typeLines(editorOf(v2), { "Mi resumen" });
            testsupport::clickAsUser(control(v2, "oStatConsulta"));
        })
        .when([&] { return noticesShown(1); },
            [&] {
                QWidget* v2 = inFrontNamed(kSummary);
                EXPECT_TRUE(notices.texts()[0].contains("Temporal.txt")) << notices.texts()[0].toStdString();
                // The consult did not take place: its flag is still false and its button usable,
                // so the student remains in the summary with the text.
                EXPECT_FALSE(st.lConsultaTexto);
                EXPECT_TRUE(control(v2, "oStatConsulta")->isEnabled());
                testsupport::clickAsUser(control(v2, "oStatV2"));
            })
        .answer(true)
        .when([&] { return noticesShown(2); },
            [&] {
                QWidget* v2 = inFrontNamed(kSummary);
                // The notice names the file that could not be written, and the path is taken from
                // the session instead of being spelled out.
                EXPECT_TRUE(notices.texts()[1].contains(QFileInfo(course::resultFilePath(s)).fileName()));
                // Neither flag may be set after a failed write, or the attempt would count as
                // finished without a result on disk.
                EXPECT_FALSE(st.lListo || st.lFinPanelEj);
                EXPECT_EQ(editorOf(v2)->toPlainText(), "Mi resumen");
                // Clears the way for the result only; the folder in place of the draft stays, and
                // finishing succeeds all the same.
                QDir(course::resultFilePath(s)).removeRecursively();
                // Puts the input back into the editor, which makes the finish picture usable again
                // before it is clicked a second time.
                testsupport::clickAsUser(editorOf(v2)->viewport());
                testsupport::clickAsUser(control(v2, "oStatV2"));
            })
        .answer(true);
    st.oBotA->click();
    EXPECT_TRUE(ana.done());
    EXPECT_EQ(attemptScore(), 100) << "HISTORIA's one summary is final";
    EXPECT_EQ(lastLog().get("mResumen").toText(), "Mi resumen");
}

} // namespace
