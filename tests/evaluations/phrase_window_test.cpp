// The phrase evaluation as the student uses it, run from the course window
// as its step.
#include "course/message_boxes.h"
#include "evaluations/phrase_layout.h"
#include "evaluations/questionnaires.h"
#include "platform/ui/geometry.h"
#include "platform/ui/help.h"
#include "platform/ui/screenshots.h"
#include "questionnaire_window_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using evaltest::answerNext;
using evaltest::inPixels;
using evaltest::Presses;
using evaltest::Windows;
using ui::Box;

// Written with backslashes as in a course, while SetUp creates the files with forward slashes; the
// exercise has to resolve one to the other.
const QString kText = QStringLiteral("Textos\\faro.txt");
const QString kOthers = QStringLiteral("Textos\\otras.txt");

// The controls of the dialog by their entries of aCamposEv1.
struct Dialog {
    // Keeps a reference to the Windows it is given, so it must not outlive the function that
    // runStep calls with them.
    explicit Dialog(const Windows& w) : w(w) { }
    // Looked up by object name at each call, since the buttons may be gone after a click or at the
    // end; the result is then null.
    QPushButton* phrase(int k) const { return w.dialog->findChild<QPushButton*>(QStringLiteral("aCamposEv1_%1").arg(k)); }
    QString field(int k) const { return w.dialog->findChild<QLabel*>(QStringLiteral("aCamposEv1_%1").arg(k))->text(); }
    QString time() const { return field(6); }
    QString blocks() const { return field(7); }
    QString score() const { return field(8); }
    QPushButton* finish() const { return w.dialog->findChild<QPushButton*>(QStringLiteral("oXbpBoTe")); }
    // The button with the phrase of the text: its phrases begin "El faro".
    int right() const
    {
        // The place of the right phrase can change with each block, so callers ask again before
        // every click. 0 means that no such phrase is shown.
        for (int k = 1; k <= 5; ++k)
            if (phrase(k) && phrase(k)->text().startsWith(QLatin1String("El faro")))
                return k;
        return 0;
    }
    // Another button than the right one: with the right phrase on 1 it is 2, otherwise 1.
    int wrong() const { return right() == 1 ? 2 : 1; }
    bool phrasesGone() const
    {
        // Objects given to deleteLater stay findable until their deferred delete is handled, so
        // that is forced first. A button that is merely hidden counts as gone too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int k = 1; k <= 5; ++k)
            if (phrase(k) && phrase(k)->isVisible())
                return false;
        return true;
    }
    const Windows& w;
};

class PhraseRuns : public evaltest::CourseSteps {
protected:
    void SetUp() override
    {
        const int course = addCourse();
        // The (00045) at the end of the last text ties the exercise to the help topic with the
        // anchor 45 that is written below. The three texts after the number make up the window
        // title.
        addExercise(course, {35, "Comprensión lectora", "La idea principal", "Leer con propósito",
                             "Frases del faro", "Reconocer frases del relato.(00045)"});
        enter(addStudent("ana", "Ana", "Ruiz"), course);
        evaluations::registerFunctions(p());
        dialogName = QStringLiteral("oDlgEv1");
        QStringList text, others;
        // The two files begin their phrases differently, so that a button's caption alone tells
        // whether it is the right one.
        for (int i = 1; i <= 6; ++i)
            text << QStringLiteral("El faro %1 alumbra la costa.").arg(i);
        for (int i = 1; i <= 40; ++i)
            others << QStringLiteral("Otra frase %1 de otro relato.").arg(i);
        writeInstallFile("Textos/faro.txt", text.join("\r\n").toUtf8());
        writeInstallFile("Textos/otras.txt", others.join("\r\n").toUtf8());
        testsupport::writeFile(QDir(p().session.cDirUsu).filePath(QStringLiteral("Dorveta.chm")),
                               "<html><body><h1>Ayuda</h1><h2><a name=\"45\"></a>Frases</h2>"
                               "<p>Busca la frase del relato.</p></body></html>");
        // Time moves only when a test changes clock. A test then fires the tick with
        // timer.trigger(), so exact countdown texts can be expected without waiting.
        p().clock.setSource([this] { return clock; });
    }
    void step(const QString& call)
    {
        // Makes the call the first step of exercise 35, from where runStep starts it like any step
        // of a course.
        setExercise(1, 35, QStringLiteral("cTipo1"), QStringLiteral("f"));
        setExercise(1, 35, QStringLiteral("cEje1"), call);
    }
    void closeHelp()
    {
        // Both the help and its window may be missing, as the help does not open on every attempt.
        if (p().oHelp2 && p().oHelp2->window())
            p().oHelp2->window()->close();
    }
    // The progress record of the exercise.
    dbf::Table& progress()
    {
        dbf::Table& a = p().tables.acumulad();
        // Moves the table to the record of exercise 35. Tests call progress() for every read,
        // because other code may have moved the table in between.
        a.locate([&] { return a.integer("nEjercicio") == 35; });
        return a;
    }
    // The name holds the numbers 1, 1 and 35 in five digits each after the R.
    bool resultLeft() const { return QFile::exists(workFile("R000010000100035.txt")); }

    double clock = 100; // the monotonic clock's seconds
};

TEST_F(PhraseRuns, ABlockStandsInTheDialogAndTheClicksScoreIt)
{
    step("Evaluacion1(3, 5, \"" + kText + "\", \"" + kOthers + "\", 30)");
    const QSize desk = ui::desktopSize();
    const double W = desk.width(), H = desk.height();
    ASSERT_TRUE(runStep([&](const Windows& w) {
        const Dialog d(w);
        // The title joins the first three texts of the exercise with a colon and a space.
        EXPECT_EQ(w.backdrop->windowTitle(), "Comprensión lectora: La idea principal: Leer con propósito");
        EXPECT_EQ(ui::placedBox(w.backdrop), (Box{0, 0, W, H}));
        // The layout may give half pixels, such as y = 201.5, while a widget stands on whole ones;
        // inPixels makes the two comparable.
        EXPECT_EQ(ui::placedBox(w.dialog), inPixels(evaluations::phraseDialogBox(desk)));
        if (H == 600) {
            EXPECT_EQ(evaluations::phraseDialogBox(desk).y, 120.5) << "3 pixels higher";
        }
        EXPECT_EQ(w.dialog->parentWidget(), w.backdrop);
        // Children that are windows of their own are let through, since their geometry is not
        // relative to the dialog.
        for (QWidget* c : w.dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(c->isWindow() || w.dialog->rect().contains(c->geometry())) << c->objectName().toStdString();
        }
        EXPECT_EQ(d.time(), "");
        EXPECT_EQ(d.blocks(), " 3");
        EXPECT_EQ(d.score(), "00.00");
        EXPECT_FALSE(d.finish()->isEnabled());
        // Without a right phrase the clicks below would have no button to go to, so the run stops
        // here.
        ASSERT_NE(d.right(), 0);
        for (int k = 1; k <= 5; ++k)
            EXPECT_TRUE(k == d.right() || d.phrase(k)->text().startsWith("Otra frase")) << k;
        // The help opens on a first attempt and would cover the picture; the short wait lets the
        // screen be redrawn before it is saved.
        closeHelp();
        QTest::qWait(20);
        ui::saveScreen(QStringLiteral("frases-bloque-%1x%2").arg(desk.width()).arg(desk.height()));

        // One hit of three blocks gives 33.33. The miss that follows uses up a block and leaves
        // the score, and the last hit makes 2 / 3 = 66.67.
        testsupport::clickAsUser(d.phrase(d.right()));
        EXPECT_EQ(d.blocks(), " 2");
        EXPECT_EQ(d.score(), " 33.33");
        testsupport::clickAsUser(d.phrase(d.wrong()));
        EXPECT_EQ(d.score(), " 33.33");
        testsupport::clickAsUser(d.phrase(d.right()));
        EXPECT_EQ(d.blocks(), " 0");
        EXPECT_EQ(d.score(), " 66.67");
        EXPECT_TRUE(d.phrasesGone());
        EXPECT_FALSE(p().timer.isActive());
        EXPECT_TRUE(d.finish()->isEnabled());
        // The focus has to move to the finish button, or the space bar below would not end the
        // evaluation.
        EXPECT_EQ(w.dialog->focusWidget(), d.finish());
        QTest::keyClick(d.finish(), Qt::Key_Space);
    }, [&] {
        // This second function runs after the windows have closed and looks at what the attempt
        // left in the progress record.
        EXPECT_FALSE(p().timer.isActive());
        EXPECT_EQ(progress().number("nUltPtje"), 66.67);
        EXPECT_EQ(progress().number("nUltPtReal"), 2);
        EXPECT_EQ(progress().text("cUnidad").trimmed(), "aciertos");
    }));
}

TEST_F(PhraseRuns, TheTimeOutEndsTheBlocksAndTheUnplayedOnesAreMisses)
{
    // 0.33 minutes are 19.8 seconds, counted from the clock's value when the step starts.
    step("Evaluacion1(10, 0.33, \"" + kText + "\", \"" + kOthers + "\", 30)");
    ASSERT_TRUE(runStep([&](const Windows& w) {
        const Dialog d(w);
        closeHelp();
        clock += 1;
        p().timer.trigger();
        EXPECT_EQ(d.time(), "  0:18") << "the duration less 1";
        // The right button is looked up anew for each click because a click brings the next block.
        // These clicks do not restart the countdown.
        for (int i = 0; i < 4; ++i)
            testsupport::clickAsUser(d.phrase(i < 3 ? d.right() : d.wrong()));
        // 19 seconds have passed now, leaving 0.8; the next second goes below zero and ends the
        // blocks. The score is 3 hits of 10, the six unplayed blocks included.
        clock += 18;
        p().timer.trigger();
        EXPECT_FALSE(d.finish()->isEnabled()) << "0.8 seconds left";
        clock += 1;
        p().timer.trigger();
        EXPECT_EQ(d.time(), "0:00");
        EXPECT_TRUE(d.phrasesGone());
        EXPECT_TRUE(d.finish()->isEnabled());
        EXPECT_FALSE(p().timer.isActive());
        testsupport::clickAsUser(d.finish());
    }, [&] { EXPECT_EQ(progress().number("nUltPtje"), 30); }));
}

TEST_F(PhraseRuns, WithoutALimitTheTimeCountsOnAsANegativeTime)
{
    step("Evaluacion1(2, 0, \"" + kText + "\", \"" + kOthers + "\", 30)");
    ASSERT_TRUE(runStep([&](const Windows& w) {
        const Dialog d(w);
        closeHelp();
        clock += 1;
        p().timer.trigger();
        EXPECT_EQ(d.time(), "- 0:01");
        // 601 seconds in all, ten minutes and one second past the start. No time-out comes without
        // a limit, so the run has to be ended by cancelling.
        clock += 600;
        p().timer.trigger();
        EXPECT_EQ(d.time(), "- 10:01");
        EXPECT_FALSE(d.finish()->isEnabled());
        // The answer must be arranged before close(), which does not return until the question is
        // answered.
        answerNext("Sí");
        w.dialog->close();
    }));
}

TEST_F(PhraseRuns, NoToTheCancelQuestionCountsOnFromWhereItStoodAndYesLeavesNoResult)
{
    step("Evaluacion1(3, 1, \"" + kText + "\", \"" + kOthers + "\", 30)");
    ASSERT_TRUE(runStep([&](const Windows& w) {
        const Dialog d(w);
        closeHelp();
        clock += 10;
        p().timer.trigger();
        EXPECT_EQ(d.time(), "  0:50");
        testsupport::clickAsUser(d.phrase(d.right()));
        QStringList lines;
        // Set up before the window is closed, because this function has to act while close() is
        // still waiting for the answer.
        testsupport::whenShown(QStringLiteral("Confirmación"), [&](QWidget* question) {
            EXPECT_FALSE(p().timer.isActive()) << "the clock stands while it asks";
            // Half a minute passes during the question and must not be counted: the time goes from
            // 0:50 to 0:49 afterwards, not to 0:19.
            clock += 30;
            testsupport::clickAsUser(d.phrase(1));
            EXPECT_EQ(d.blocks(), " 2") << "the question blocks the dialog";
            for (QLabel* l : question->findChildren<QLabel*>())
                lines << l->text();
            testsupport::clickAsUser(testsupport::buttonNamed(question, "No"));
        });
        // Closing the backdrop must ask the same question as closing the dialog, which is tried
        // further down.
        w.backdrop->close(); // its close box
        EXPECT_TRUE(lines.contains("¿Está seguro de querer cancelar la evaluación?"));
        EXPECT_TRUE(p().timer.isActive());
        clock += 1;
        p().timer.trigger();
        EXPECT_EQ(d.time(), "  0:49");
        EXPECT_EQ(d.blocks(), " 2");
        EXPECT_EQ(d.score(), " 33.33");
        answerNext("Sí");
        w.dialog->close();
    }, [&] {
        // A cancelled attempt leaves no result file, yet it is counted in nAcuVeces with a score
        // of 0.
        EXPECT_FALSE(resultLeft());
        EXPECT_FALSE(p().timer.isActive()) << "no tick after the windows closed";
        EXPECT_EQ(progress().integer("nAcuVeces"), 1) << "an incomplete attempt";
        EXPECT_EQ(progress().number("nUltPtje"), 0);
    }));
}

TEST_F(PhraseRuns, NoAfterTheEndLeavesTheClockStoppedAndTheFinishEndsNormally)
{
    step("Evaluacion1(1, 1, \"" + kText + "\", \"" + kOthers + "\", 30)");
    ASSERT_TRUE(runStep([&](const Windows& w) {
        const Dialog d(w);
        closeHelp();
        // The only block is over, so a No to the question finds no countdown to resume; the finish
        // button must still work afterwards.
        testsupport::clickAsUser(d.phrase(d.right()));
        answerNext("No");
        w.dialog->close();
        EXPECT_FALSE(p().timer.isActive());
        testsupport::clickAsUser(d.finish());
    }, [&] { EXPECT_EQ(progress().number("nUltPtje"), 100); }));
}

TEST_F(PhraseRuns, TheHelpOpensOnTheFirstThreeAttemptsAndStaysUsableWhileTheCourseWindowTakesNoInput)
{
    step("Evaluacion1(2, 1, \"" + kText + "\", \"" + kOthers + "\", 30)");
    // Each round is cancelled and still counts as an attempt, so nAcuVeces goes 0, 1, 2, 3 and the
    // help stays away in the last round.
    for (int attempts = 0; attempts <= 3; ++attempts) {
        SCOPED_TRACE(attempts);
        // Drops the help of the round before, which would otherwise be taken for a newly opened
        // one.
        p().oHelp2.reset();
        ASSERT_TRUE(runStep([&](const Windows& w) {
            EXPECT_EQ(progress().integer("nAcuVeces"), attempts);
            QWidget* help = p().oHelp2 ? p().oHelp2->window() : nullptr;
            EXPECT_EQ(help && help->isVisible(), attempts <= 2);
            if (help)
                evaltest::expectHelpInFront(p(), "Busca la frase del relato.");
            // Counts the presses that reach the course window's button, to show that the click on
            // it is swallowed while the evaluation is open.
            Presses presses(st->oBotA);
            testsupport::clickAsUser(st->oBotA);
            EXPECT_EQ(presses.count, 0) << "the course window takes no input";
            answerNext("Sí");
            w.backdrop->close();
        }));
    }
    setExercise(1, 35, QStringLiteral("cObjetivo"), QStringLiteral("Reconocer frases del relato."));
    p().oHelp2.reset();
    ASSERT_TRUE(runStep([&](const Windows& w) {
        EXPECT_FALSE(p().oHelp2 && p().oHelp2->window() && p().oHelp2->window()->isVisible()) << "no topic";
        answerNext("Sí");
        w.backdrop->close();
    }));
}

TEST_F(PhraseRuns, WithoutPhrasesOrArgumentsNoWindowOpensAndNoResultIsLeft)
{
    struct Case {
        QString call;
        QString notice;
    };
    // The first two calls have valid arguments but no usable phrases; the other three each break
    // one argument, and the notice has to name it.
    const Case cases[] = {
        {"Evaluacion1(3, 1, , \"" + kOthers + "\", 30)",
         "La evaluación termina sin calificación.\nNo hay texto de un ejercicio anterior del que tomar las frases."},
        {"Evaluacion1(3, 1, \"" + kText + "\", \"Textos\\nada.txt\", 30)",
         "La evaluación termina sin calificación.\nNo se encontró el archivo «Textos\\nada.txt»."},
        {"Evaluacion1(0, 1, \"" + kText + "\", \"" + kOthers + "\", 30)", "nBloquesBot"},
        {"Evaluacion1(3, -1, \"" + kText + "\", \"" + kOthers + "\", 30)", "nMinutos"},
        {"Evaluacion1(3, 1, \"" + kText + "\", \"" + kOthers + "\", 2.5)", "nLon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        step(c.call);
        // Made anew for each call, so a notice of the call before cannot satisfy the checks.
        coursetest::Notices notices;
        // No function for the windows is given, as none may open; runStep reports that with false.
        // The notice can come a little later, so it is waited for.
        EXPECT_FALSE(runStep({}, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !notices.texts().isEmpty(); }));
        }));
        ASSERT_FALSE(notices.texts().isEmpty());
        EXPECT_TRUE(notices.texts().front().contains(c.notice)) << notices.texts().front().toStdString();
        EXPECT_FALSE(resultLeft());
    }
}

} // namespace
