/*
 * Runs the steps of an exercise from the press of the big button to the stored result. A step may
 * be a function of the program, a document, an outside program or, where none is defined, a
 * reading shown in the panel. The tests write the steps into the course data, press the button,
 * and check the progress record, the log and the notices. A step that cannot run or leaves no
 * result must end as a cancelled attempt, after which the same exercise is offered again.
 */
#include "attempts.h"
#include "common/random.h"
#include "course/attempt_result.h"
#include "course/lookups.h"
#include "course/step_run.h"
#include "support/fake_desktop.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

using coursetest::Exercise;
using value::Value;

TEST(StepRun, HelpTopicReadingTextAndTheStepOfEachAttempt)
{
    // The topic is the first number in parentheses, with leading zeros dropped: "(00011)" gives
    // 11, and of "(12)" and "(30)" the 12 counts. Without such a number the result is 0.
    EXPECT_EQ(course::helpTopic("Idea principal.(00011)"), 11);
    EXPECT_EQ(course::helpTopic("Leer (12) y (30)"), 12);
    EXPECT_EQ(course::helpTopic("Leer con atención."), 0);
    // The text is cut after its last full stop, so an unfinished sentence at the end is lost and a
    // text without a full stop becomes empty.
    EXPECT_EQ(course::readingText("Uno. Dos. Y un final sin punto"), "Uno. Dos.");
    EXPECT_EQ(course::readingText("Un texto sin ningún punto"), "");

    common::Random r([] { return 0.0; });
    // In order: the one after the previous, after the last (or a stored step
    // beyond the steps) the first.
    const struct {
        int steps, previous, next;
    } inOrder[] = { { 3, 0, 1 }, { 3, 1, 2 }, { 3, 2, 3 }, { 3, 3, 1 }, { 3, 4, 1 }, { 1, 1, 1 } };
    for (const auto& c : inOrder)
        EXPECT_EQ(course::nextStep(c.steps, c.previous, false, r), c.next) << c.steps << " " << c.previous;
    // At random: never the previous one; with two steps they alternate.
    int previous = 0;
    // Forty draws, each given the one before as its previous step, so that a repeat or a value
    // outside 1 to 3 has many chances to appear.
    for (int i = 0; i < 40; ++i) {
        const int s = course::nextStep(3, previous, true, r);
        EXPECT_TRUE(s >= 1 && s <= 3 && s != previous) << s;
        previous = s;
    }
    // With a single step there is no other to choose, so the rule against repeating gives way.
    EXPECT_EQ(course::nextStep(1, 1, true, r), 1);
    // Starting from 1, the other step is the sole choice each time: 2, 1, 2, 1 and so on, even
    // though the order is random.
    for (int s = 1, i = 0; i < 6; ++i)
        EXPECT_EQ(s = course::nextStep(2, s, true, r), i % 2 == 0 ? 2 : 1);
}

class Steps : public coursetest::Attempts {
protected:
    void SetUp() override
    {
        course_ = addCourse();
        addExercise(course_, { 1, "Comprensión", "Ideas", "Primera", "Pasos", "Leer bien.(00042)" });
        addExercise(course_, { 2, "Comprensión", "Ideas", "Primera", "Otra" });
        ana_ = addStudent("ana", "Ana", "Ruiz");
        // The last sentence has no full stop, so the tests can tell the stored text from the shown
        // one, which ends at "Segunda frase."
        setExercise(course_, 1, "mTexto", "Primera frase. Segunda frase. Sin punto final");
    }
    void steps(int exercise, const std::vector<std::array<QString, 3>>& list)
    {
        // Each entry holds kind, call text and argument, written to the fields numbered from 1.
        // Fields of steps beyond the list keep their old content, so a caller that shortens the
        // list must clear them itself.
        for (size_t i = 0; i < list.size(); ++i) {
            const QString n = QString::number(i + 1);
            setExercise(course_, exercise, "cTipo" + n, list[i][0]);
            setExercise(course_, exercise, "cEje" + n, list[i][1]);
            setExercise(course_, exercise, "cParaEje" + n, list[i][2]);
        }
    }
    // A step function of the program's own, as the course data calls them:
    // it notes its argument and what it finds, takes `seconds` and leaves
    // the result line (none: no file).
    void registerPaso(std::optional<QByteArray> line = QByteArray("70;7;puntos"), double seconds = 30)
    {
        p().registry.addFunction(
            "Paso", { { "n", value::Type::Number } }, [this, line, seconds](const eval::Args& a) {
                const course::WindowState& st = *course::openWindowState(p());
                calls.push_back(a.integer(1));
                // The four flags are folded into one value: true if an attempt started with any of
                // them still set.
                flagsAtCall.push_back(st.lListo || st.lFaltanIndi || st.lFaltanPala || st.lRetencion);
                // The clock counts seconds of the day and wraps at 86400: a 30-second step started
                // at 86390 ends at 20.
                now = std::fmod(now + seconds, 86400.0);
                if (line)
                    leaveResult(*line);
                return Value(true);
            });
    }
    // The reading panel of the reading subsystem, as main.cpp hooks it in.
    void hookPanel(course::WindowState& st)
    {
        st.actions.reading.PanelEj = [this](app::Program&, course::WindowState&, const QString& text) {
            shownTexts << text;
            return true;
        };
    }
    // The big button, pressed twice: the attempt, then the next exercise.
    void enterExercise(course::WindowState& st)
    {
        // The same button also moves on to the next exercise when it shows the other picture, so
        // the picture is checked before the click.
        ASSERT_EQ(st.oBotA->pictureNumber(), course::kEnterPicture);
        st.oBotA->click();
    }
    int current() { return p().session.aVariables[9].toInt(); }

    int course_ = 0, ana_ = 0;
    std::vector<int> calls;
    std::vector<bool> flagsAtCall;
    QStringList shownTexts;
};

TEST_F(Steps, StepsLoadUpToTheFirstEmptyKindAndADocumentWithoutProgramMakesAReading)
{
    testsupport::FakeDesktop desktop;
    coursetest::Notices notices;
    const struct {
        std::vector<std::array<QString, 3>> steps;
        int loaded;
        bool notice;
    } cases[] = {
        { { { "f", "Paso(1)", "" }, { "a", "", "Documentos\\guia.txt" } }, 2, false },
        { { { "f", "Paso(1)", "" }, { "", "Paso(2)", "" }, { "a", "", "Documentos\\guia.txt" } }, 1, false },
        { { { "f", "Paso(1)", "" }, { "a", "", "tarea.qsp" } }, 0, true },
        { { { "f", "Paso(1)", "" }, { "A", "", "tarea.qsp" } }, 2, false }, // only "a" so written is checked
    };
    enter(ana_, course_);
    for (const auto& c : cases) {
        // Loading stops at the first empty kind, so clearing the kinds is enough to hide the steps
        // of the case before.
        for (int n = 1; n <= 5; ++n)
            setExercise(course_, 2, "cTipo" + QString::number(n), "");
        steps(2, c.steps);
        // LLENAEJE takes no exercise number: it reads the record on which ejercici stands, so the
        // exercise must be found first.
        ASSERT_TRUE(course::findExercise(p(), 2));
        const int before = int(notices.texts().size());
        EXPECT_EQ(course::LLENAEJE(p()), c.loaded) << c.steps.size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return int(notices.texts().size()) == before + int(c.notice); }));
        // The first step is in the array even in the case that returns 0, so the returned count
        // and not the array tells whether there are steps to run.
        const value::XArray first = p().session.aEjercicios[1].toArray();
        EXPECT_EQ(first.at(1).toText(), "f");
        EXPECT_EQ(first.at(2).toText(), "Paso(1)");
    }
    EXPECT_EQ(notices.texts().value(0),
        "El software para trabajar con archivos .qsp no existe.\nConsulte Descargas en la Ayuda.");

    // Run so, the exercise shows its reading text even on the "f" step's turn.
    registerPaso();
    steps(2, { { "f", "Paso(1)", "" }, { "a", "", "tarea.qsp" } });
    setExercise(course_, 2, "mTexto", "Un texto.");
    auto w = open();
    hookPanel(w->state());
    // The second step's document has no program to open it, so the count is 0 and the exercise
    // runs as a reading. Paso is not called, although its turn would have come first.
    course::LlamaEje(p(), w->state(), 2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(shownTexts, QStringList { "Un texto." });
}

TEST_F(Steps, AStepOfTheProgramRunsAtItsTurnAndItsResultIsStored)
{
    // The second step is written in capitals, kind and call alike, and must still run the
    // registered function.
    steps(1, { { "f", "Paso(1)", "" }, { "F", "PASO(2)", "" } });
    enter(ana_, course_);
    registerPaso();
    auto w = open();
    course::WindowState& st = w->state();
    now = 86390; // the first attempt runs past midnight
    const double sessionStart = 86000;
    p().session.nIniciaSesion = sessionStart;
    // Three attempts at two steps in order: 1, 2 and back to 1. Each attempt finds its step from
    // the one stored by the attempt before.
    for (const int expected : { 1, 2, 1 }) {
        SCOPED_TRACE(expected);
        st.lListo = st.lFaltanIndi = st.lFaltanPala = st.lRetencion = true; // left by an attempt before
        enterExercise(st);
        EXPECT_EQ(calls.back(), expected);
        EXPECT_FALSE(flagsAtCall.back());
        EXPECT_EQ(progress(1).integer("nUltSec"), expected);
        EXPECT_EQ(st.nMapId, 42);
        EXPECT_EQ(st.cArgumentoHistoria, "Primera frase. Segunda frase.");
        EXPECT_EQ(st.aCamposV1[7]->text(), course::gradeText(70));
        EXPECT_EQ(st.oBotA->pictureNumber(), course::kNextPicture);
        st.oBotA->click(); // SIGUIENTE: no rule, the same exercise again
    }
    EXPECT_EQ(progress(1).integer("nAcuVeces"), 3);
    // Three steps of 30 seconds, the first across midnight.
    EXPECT_EQ(p().session.aVariables[11].toNumber(), 90);
    // The session began at 86000: 400 seconds to midnight, 20 more until the first attempt ends
    // and 60 for the other two give 480. Without allowing for midnight the total would be
    // negative.
    EXPECT_EQ(p().session.aVariables[10].toNumber(), 86400 - sessionStart + 20 + 60);
    EXPECT_EQ(lastLog().text("cTeje"), "00:00:30");
}

TEST_F(Steps, AStepThatCannotRunIsShownAndTheAttemptStaysIncomplete)
{
    coursetest::Notices notices;
    steps(1, { { "f", "AbreEjercicios(5, \"SERIES\")", "" } });
    // This rule would lead to exercise 2 after a finished attempt, so staying on 1 shows that a
    // cancelled attempt does not reach the rules.
    addRule(course_, 1, "", "Sigue con el siguiente.", 2);
    enter(ana_, course_);
    auto w = open();
    course::WindowState& st = w->state();
    enterExercise(st);
    ASSERT_EQ(notices.texts().size(), 1);
    EXPECT_TRUE(notices.texts()[0].contains("la función AbreEjercicios no existe"))
        << notices.texts()[0].toStdString();
    EXPECT_TRUE(lastLog().logical("lCancela"));
    EXPECT_EQ(current(), 1) << "no rule was applied";
    EXPECT_TRUE(st.aCamposV1[6]->text().simplified().endsWith("Haz clic en Continuar para repetirlo."));

    // A call text whose value is false: left unfinished, no result.
    registerPaso(std::nullopt);
    // Paso itself runs and returns true, but the whole expression is false, and it is the whole
    // value that decides. No result line is left either.
    setExercise(course_, 1, "cEje1", "Paso(1) .AND. .F.");
    st.oBotA->click();
    enterExercise(st);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(lastLog().logical("lCancela"));

    // An exercise that the course does not hold starts no attempt.
    const int logged = logCount();
    // The attempt's start time stays empty for an unknown exercise. ActualizaBd then returns false
    // and writes no log line.
    course::LlamaEje(p(), st, 99);
    EXPECT_FALSE(p().session.nIniciaEje.has_value());
    EXPECT_FALSE(course::ActualizaBd(p(), st));
    EXPECT_EQ(logCount(), logged);
    // The second notice is the one about exercise 99, so the call text that came out false was
    // cancelled without a notice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices.texts().size() == 2; }));
    EXPECT_EQ(notices.texts().last(), "El curso 1 no tiene el ejercicio 99.");
}

TEST_F(Steps, ADocumentStepScoresItsReadingOnlyWhenTheDocumentOpened)
{
    testsupport::FakeDesktop desktop;
    coursetest::Notices notices;
    writeInstallFile("Documentos/guia.txt", "Cinco pasos para leer mejor.\r\n");
    steps(1, { { "a", "", "Documentos\\guia.txt" } });
    enter(ana_, course_);
    auto w = open();
    course::WindowState& st = w->state();

    // The plate tells the student to wait while the document is open.
    desktop.closeGate();
    bool plateWhileOpen = false;
    // The timer is set before the click because the click does not return until the document is
    // closed. It fires while the step waits, notes whether the plate is visible and then opens the
    // gate that lets the viewer end.
    QTimer::singleShot(300, [&] {
        plateWhileOpen = st.oStatBit->isVisible();
        desktop.openGate();
    });
    enterExercise(st);
    EXPECT_TRUE(plateWhileOpen);
    EXPECT_FALSE(st.oStatBit->isVisible());
    EXPECT_EQ(testsupport::readLines(desktop.viewerLog()).size(), 1);
    // The reading gets the full score of 100 because the exercise has no summary.
    EXPECT_EQ(progress(1).number("nUltPtje"), 100);
    EXPECT_EQ(progress(1).text("cUnidad"), "palabras");

    setExercise(course_, 1, "cParaEje1", "Documentos\\nada.txt");
    st.oBotA->click();
    enterExercise(st);
    ASSERT_EQ(notices.texts().size(), 1);
    EXPECT_EQ(notices.texts().last(), "No se encontró el documento «Documentos\\nada.txt».");
    EXPECT_TRUE(lastLog().logical("lCancela"));

    // With a summary the scoring of the summary writes the result: the
    // summary window follows the document, and abandoning it leaves none.
    setExercise(course_, 1, "cParaEje1", "Documentos\\guia.txt");
    setExercise(course_, 1, "lResumen", true);
    bool summaryShown = false;
    // Both handlers are set up before the window they wait for can appear: the summary's before
    // the exercise is entered, the confirmation's before the abandon button is clicked, since
    // those calls wait for the dialogs they open.
    testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgV2"; },
        [&](QWidget* v2) {
            summaryShown = true;
            testsupport::whenShown("Confirmación",
                [](QWidget* q) { testsupport::buttonNamed(q, QString::fromUtf8("Sí"))->click(); });
            testsupport::clickAsUser(v2->findChild<QWidget*>("abandonar"));
        });
    st.oBotA->click();
    enterExercise(st);
    EXPECT_TRUE(summaryShown);
    // The count is still the one notice from the missing document, so this time the document
    // opened and the cancellation comes from the summary.
    EXPECT_EQ(notices.texts().size(), 1);
    EXPECT_TRUE(lastLog().logical("lCancela"));
}

TEST_F(Steps, AnOutsideProgramGetsItsArgumentAsOneWordUnderACover)
{
    coursetest::Notices notices;
    // Writes its argument and the result file; the work folder comes in its environment.
    writeInstallFile("Programas/paso.sh",
        "#!/bin/bash\n"
        "printf '%s' \"$1\" > \"$QD_TRABAJO/argumento.txt\"\n"
        "sleep 0.3\n"
        "printf '64;12;aciertos' > \"$QD_TRABAJO/R${1:0:15}.txt\"\n");
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(
        installDir() + "/Programas/paso.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Blanks, a command substitution, backquotes and a redirection: a shell that read this would
    // split it and create the file hecho. Passed straight to the program, it arrives unchanged as
    // one word.
    const QString argument = "90 $(touch hecho); `touch hecho` > x";
    steps(1, { { "p", "Programas\\paso.sh", argument + "   " } });
    enter(ana_, course_);
    auto w = open();
    course::WindowState& st = w->state();
    // The variable is set before the step starts, because a child process receives the environment
    // as it is at its start.
    qputenv("QD_TRABAJO", p().session.cDirectorioTemporal.toUtf8());

    QString coverTitle;
    QSize coverSize;
    bool plateShown = false, coverInFront = false;
    // The course window must not come back in front of the cover.
    struct Activations : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Counts the activations of the course window. Returning false lets each event go on
            // to the window, so watching does not change its behaviour.
            count += e->type() == QEvent::WindowActivate;
            return false;
        }
    } courseActivated;
    testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgV6"; },
        [&](QWidget* cover) {
            coverTitle = cover->windowTitle();
            coverSize = cover->frameGeometry().size();
            plateShown = st.oStatBit->isVisible();
            // The window system activates a window some time after showing it, so the test waits
            // up to two seconds. The filter is installed only afterwards, and earlier activations
            // of the course window are not counted.
            coverInFront = QTest::qWaitFor([&] { return QApplication::activeWindow() == cover; }, 2000);
            st.oDlgV1->installEventFilter(&courseActivated);
        });
    // A timer of 0 runs the attempt once exec() has started its loop, and finish() ends that loop
    // when the attempt is over.
    QTimer::singleShot(0, [&] {
        enterExercise(st);
        w->window()->finish();
    });
    w->window()->exec(); // the course window's loop runs behind the step
    // The filter is removed before further checks, because with the cover closed the course window
    // may become active again.
    st.oDlgV1->removeEventFilter(&courseActivated);
    EXPECT_EQ(courseActivated.count, 0) << "the cover stayed in front while the program ran";
    EXPECT_EQ(coverTitle, "Curso: Curso de prueba   Alumno: Ana Ruiz");
    EXPECT_EQ(coverSize, QSize(800, 600));
    EXPECT_TRUE(plateShown);
    EXPECT_TRUE(coverInFront);
    EXPECT_EQ(testsupport::findWindow([](QWidget* w) { return w->objectName() == "oDlgV6"; }), nullptr);
    // The program gets a prefix of fifteen digits before the argument, and the script names its
    // result file from it. The three blanks that end the stored argument are gone.
    EXPECT_EQ(readWorkFile("argumento.txt"), ("000010000100001" + argument).toUtf8());
    EXPECT_FALSE(QFile::exists(installDir() + "/hecho")) << "no shell read the argument";
    EXPECT_EQ(progress(1).number("nUltPtje"), 64);
    EXPECT_TRUE(notices.texts().isEmpty());

    setExercise(course_, 1, "cEje1", "Programas\\nada.sh");
    st.oBotA->click();
    enterExercise(st);
    ASSERT_EQ(notices.texts().size(), 1);
    EXPECT_EQ(notices.texts()[0], "No se encontró el programa «Programas\\nada.sh».");
    EXPECT_TRUE(lastLog().logical("lCancela"));
}

TEST_F(Steps, AReadingWithoutStepsShowsItsTextAndScoresItWithoutASummary)
{
    coursetest::Notices notices;
    enter(ana_, course_);
    auto w = open();
    course::WindowState& st = w->state();
    // Until the reading panel is there nothing was read.
    enterExercise(st);
    // The notice takes the place of the reading, and the attempt counts as cancelled instead of
    // being scored for a text that was not shown.
    ASSERT_EQ(notices.texts().size(), 1);
    EXPECT_TRUE(notices.texts()[0].contains("no tiene el panel de lectura"));
    EXPECT_TRUE(lastLog().logical("lCancela"));

    hookPanel(st);
    QFile::remove(workFile("Temporal.txt"));
    st.oBotA->click();
    enterExercise(st);
    EXPECT_EQ(shownTexts, QStringList { "Primera frase. Segunda frase." });
    // The text goes to Temporal1.txt, and this file holds just the path to it, so both are
    // checked.
    EXPECT_EQ(readWorkFile("A0000100001.txt"), workFile("Temporal1.txt").toUtf8());
    EXPECT_EQ(readWorkFile("Temporal1.txt"), QByteArray("Primera frase. Segunda frase."));
    EXPECT_EQ(progress(1).number("nUltPtje"), 100);
    EXPECT_EQ(lastLog().text("cUnidad"), "palabras");
    // The one notice is from the first attempt, before the panel was hooked in; the second attempt
    // adds none.
    EXPECT_EQ(notices.texts().size(), 1);
}

} // namespace
