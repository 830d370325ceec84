// The word-marking exercise as a student works it, on a fixture course, on
// a desktop of 1024 x 768.
#include "marking_fixture.h"

#include "course/summary_files.h"
#include "platform/ui/help.h"
#include "platform/ui/window.h"
#include "reading/marking_exercise.h"
#include "reading/marking_field.h"
#include "support/fake_desktop.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using markingtest::clickWord;
using markingtest::gradeBox;
using markingtest::listLine;
using markingtest::textField;
using readingtest::control;
using readingtest::Student;

const QString kBackdrop = QStringLiteral("oDlgV20");

// Adds the student's moves to the fixture. A test hands runMarca a list of steps, and inMarking
// makes each wait until the exercise is on show.
class Marking : public markingtest::Markings {
protected:
    // What this does depends on the stage: it ends marking, then writing, and in the grading stage
    // it closes the exercise only if the grade box is not blank.
    void finish(QWidget* backdrop) { testsupport::clickAsUser(control(backdrop, "terminar")); }
    void exit(QWidget* backdrop) { testsupport::clickAsUser(control(backdrop, "salir")); }
    // The backdrop in front and its exercise window shown.
    static bool running()
    {
        QWidget* b = readingtest::inFrontNamed(kBackdrop);
        QWidget* w = b ? b->findChild<QWidget*>(QStringLiteral("oDlgE1")) : nullptr;
        return w && w->isVisible();
    }
    // The action is copied, because it runs later, from within the exercise's own loop, and the
    // backdrop is looked up at that moment. Returns the student so that further steps can be
    // chained.
    Student& inMarking(Student& ana, std::function<void(QWidget*)> act)
    {
        return ana.when(running, [act] { act(readingtest::inFrontNamed(kBackdrop)); });
    }
};

TEST_F(Marking, ControlsStandWhereTheLayoutSaysFor1024x768)
{
    // The expected places depend on the desktop's size, so on another one the layout check would
    // say nothing useful.
    ASSERT_EQ(ui::desktopSize(), QSize(1024, 768));
    checkMarkingLayout();
}

TEST_F(Marking, MarkedWordsTurnToCapitalsAndAreListedAndTheGradeIsTheResult)
{
    // runMarca comes back when the exercise has ended, so the lambda checks the windows while they
    // live, and the lines after it check the files and values left behind.
    bool value = runMarca(0, true, 50, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) {
            reading::MarkingField* field = textField(b);
            clickWord(field, QString::fromUtf8("árbol"));
            clickWord(field, QStringLiteral("raíces"));
            clickWord(field, QStringLiteral("Cuando"));
            clickWord(field, QStringLiteral("ONU"));
            EXPECT_EQ(listLine(b)->text(), QString::fromUtf8("ÁRBOL, RAÍCES, CUANDO, ONU"));
            // A marked word stands in capitals, so it is clicked under that spelling to unmark it.
            // It leaves the middle of the list, the others keep their order, and the text gets its
            // "Cuando" back.
            clickWord(field, QStringLiteral("CUANDO"));
            EXPECT_EQ(listLine(b)->text(), QString::fromUtf8("ÁRBOL, RAÍCES, ONU"));
            EXPECT_TRUE(field->text().contains(QString::fromUtf8("Cada <<ÁRBOL>> saca")));
            EXPECT_TRUE(field->text().contains(QString::fromUtf8("sus <<RAÍCES>> y")));
            EXPECT_TRUE(field->text().contains(QString::fromUtf8("hojas. Cuando llueve")));
            // A word that was in capitals from the start is bracketed with [[ ]] instead of << >>.
            // It still goes to the key words file in small letters, as "onu".
            EXPECT_TRUE(field->text().contains(QString::fromUtf8("la [[ONU]] dice")));
            EXPECT_TRUE(field->isReadOnly());

            finish(b); // the summary stage
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_FALSE(field->isReadOnly());
            EXPECT_EQ(p().oHelp2->topic(), 544);
            EXPECT_EQ(listLine(b)->text(), QString::fromUtf8("ÁRBOL, RAÍCES, ONU")) << "the list stays";
            markingtest::typeSummary(field, kSummary);
            clickWord(field, QStringLiteral("bosque")); // an editor now: a click marks nothing
            EXPECT_EQ(field->text(), kSummary.join("\r\n"));
            finish(b); // the grading stage
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_EQ(field->text(), kSummary.join("\r\n"));
            // The field now holds the summary, so the marked text moves to the comparison box,
            // brackets included.
            EXPECT_TRUE(markingtest::comparisonBox(b)->toPlainText().contains(QString::fromUtf8("Cada <<ÁRBOL>> saca")));
            EXPECT_EQ(p().oHelp2->topic(), 545);
            EXPECT_TRUE(gradeBox(b)->isEnabled());

            // The press is not without effect, though: it is remembered, and closing the exercise
            // window later then takes the grade, as a test further down shows.
            finish(b); // no grade yet: the window stays as it is
            EXPECT_TRUE(running());
            markingtest::chooseGrade(gradeBox(b), QStringLiteral("Buena"));
            finish(b);
        });
    });
    EXPECT_TRUE(value);
    // The grade of 50 just reaches the minimum of 50, so the two files to pass on are expected as
    // well.
    EXPECT_EQ(workFileBytes(resultFile()), QByteArray("50.00;50.00;puntos"));
    EXPECT_EQ(workFileBytes(keyWordsFile()), QString::fromUtf8("árbol raíces onu").toUtf8());
    EXPECT_EQ(workFileBytes(summaryFile()), kSummary.join("\r\n").toUtf8());
    EXPECT_EQ(st_->cResumen, kSummary.join("\r\n"));
    EXPECT_FALSE(st_->lListo);
    EXPECT_FALSE(p().oHelp2) << "its help went with it";
}

TEST_F(Marking, FilesPassOnWhenTheGradeReachesTheMinimumAndExitAbandonsInEveryCase)
{
    // The minimum is 50 throughout: "Muy buena" with 75 reaches it and "Regular" with 25 does not.
    // The last three columns say which files must exist afterwards.
    const struct {
        bool pass;
        const char* grade;
        bool exit;
        bool result, keyWords, summary;
    } cases[] = {
        { true, "Muy buena", false, true, true, true },
        { true, "Regular", false, true, false, false },
        { false, "Excelente", false, true, false, false },
        { false, "Mala", false, true, false, false },
        // Exit after a grade was chosen, Finish pressed once before with the box blank.
        { true, "Excelente", true, false, false, false },
        { true, "Regular", true, false, false, false },
        { false, "Excelente", true, false, false, false },
    };
    // Each case starts clean, because files of the case before would be taken for its own. The
    // blank cResumen and the saved draft are there to show what the attempt touches.
    for (const auto& c : cases) {
        for (const QString& f : { resultFile(), keyWordsFile(), summaryFile() })
            QFile::remove(workFile(f));
        st_->cResumen = QStringLiteral(" ");
        course::saveUnfinishedSummary(p().session, QStringLiteral("borrador"));
        const bool value = runMarca(0, c.pass, 50, [&](Student& ana) {
            inMarking(ana, [&](QWidget* b) {
                markWriteAndGrade(b);
                // With Finish already pressed, the Exit that follows has to win over it, even with
                // a valid grade in the box.
                if (c.exit)
                    finish(b); // the grading stage with the box blank: lTerminar
                markingtest::chooseGrade(gradeBox(b), QString::fromUtf8(c.grade));
                if (c.exit)
                    exit(b);
                else
                    finish(b);
            });
            // Exit asks for confirmation, and this answer lets it go through. Finish asks nothing,
            // so no answer is queued for it.
            if (c.exit)
                ana.answer(true);
        });
        const std::string what = std::string(c.grade) + (c.pass ? " passed on" : "") + (c.exit ? " exit" : "");
        EXPECT_EQ(value, !c.exit) << what;
        EXPECT_EQ(workFileBytes(resultFile()).has_value(), c.result) << what;
        EXPECT_EQ(workFileBytes(keyWordsFile()).has_value(), c.keyWords) << what;
        EXPECT_EQ(workFileBytes(summaryFile()).has_value(), c.summary) << what;
        EXPECT_EQ(st_->cResumen == QStringLiteral(" "), c.exit) << what;
        // The saved draft is gone after Exit and still on disk after Finish.
        EXPECT_EQ(QFile::exists(course::unfinishedSummaryPath(p().session)), !c.exit) << what;
    }
}

TEST_F(Marking, AtMinimumZeroEveryGradePassesTheMarksOnAndAnExitsMarksToo)
{
    // Marked words as the list line leaves them: a second attempt appends its block.
    for (int attempt = 0; attempt < 2; ++attempt)
        runMarca(0, true, 0, [&](Student& ana) {
            inMarking(ana, [&](QWidget* b) {
                markWriteAndGrade(b);
                markingtest::chooseGrade(gradeBox(b), QStringLiteral("Mala"));
                finish(b);
            });
        });
    // Key words are added to the file, with an empty line between the blocks of two attempts. The
    // result file is written anew, so it holds one line after both.
    EXPECT_EQ(workFileBytes(keyWordsFile()), QString::fromUtf8("árbol raíces\r\n\r\nárbol raíces").toUtf8());
    EXPECT_EQ(workFileBytes(resultFile()), QByteArray("0.00;0.00;puntos"));

    // Exit in the marking stage: the block of its marks, no summary, no result.
    for (const QString& f : { resultFile(), keyWordsFile(), summaryFile() })
        QFile::remove(workFile(f));
    st_->cResumen = QStringLiteral(" ");
    // An attempt left by Exit counts as a grade of 0, which still reaches a minimum of 0. With any
    // higher minimum these marks would be dropped.
    const bool value = runMarca(0, true, 0, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) {
            clickWord(textField(b), QStringLiteral("hojas"));
            exit(b);
        });
        ana.answer(true);
    });
    EXPECT_FALSE(value);
    EXPECT_EQ(workFileBytes(keyWordsFile()), QByteArray("hojas"));
    EXPECT_FALSE(workFileBytes(summaryFile()));
    EXPECT_FALSE(workFileBytes(resultFile()));
    EXPECT_EQ(st_->cResumen, QStringLiteral(" "));

    // A list line never filled, and one emptied by unmarking.
    QFile::remove(workFile(keyWordsFile()));
    runMarca(0, true, 0, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) { exit(b); });
        ana.answer(true);
    });
    runMarca(0, true, 0, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) {
            clickWord(textField(b), QStringLiteral("hojas"));
            clickWord(textField(b), QStringLiteral("HOJAS"));
            exit(b);
        });
        ana.answer(true);
    });
    // The first attempt leaves an empty block. The second adds the separator and the single blank
    // to which unmarking the last word resets the list line.
    EXPECT_EQ(workFileBytes(keyWordsFile()), QByteArray("\r\n\r\n "));
}

TEST_F(Marking, ExitAnsweredNoChangesNothingAndAGradeTextThatIsNoGradeWritesNoResult)
{
    const bool value = runMarca(0, true, 50, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) {
            markWriteAndGrade(b);
            p().oHelp2->window()->close(); // read, it goes: the exercise window takes the input then
            exit(b);
        });
        // Answers are used in the order they were queued: "No" meets the question first, and then
        // the next step waits for the exercise to be in front again.
        ana.answer(false);
        ana.when(running, [&] {
            QWidget* b = readingtest::inFrontNamed(kBackdrop);
            EXPECT_TRUE(control(b, "salir")->isEnabled());
            // The exercise window takes the input back from the question.
            QWidget* window = markingtest::exerciseWindow(b);
            // The focus changes below need an active window; without the wait they could come too
            // early and leave the box as it was.
            EXPECT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
            // Into the grade box and out again without a choice.
            gradeBox(b)->setFocus();
            textField(b)->setFocus();
            finish(b);
            // If Finish did not end the exercise, its loop would go on and the test would hang.
            // Closing the window ends it, after the failure is noted.
            if (!static_cast<ui::Window*>(b)->isFinished()) {
                ADD_FAILURE() << "\"- Opciones -\" was not taken from the box";
                window->close();
            }
        });
    });
    EXPECT_TRUE(value);
    EXPECT_FALSE(workFileBytes(resultFile())) << "\"- Opciones -\" is no grade";
    EXPECT_FALSE(workFileBytes(keyWordsFile())) << "the grade is 0, below the minimum";
    EXPECT_EQ(st_->cResumen, kSummary.join("\r\n"));

    runMarca(0, true, 0, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) {
            markWriteAndGrade(b);
            gradeBox(b)->lineEdit()->selectAll();
            // The selected text is replaced by the typing. Grades are compared letter by letter,
            // so the small "b" makes this an unknown text, even at minimum 0.
            testsupport::typeText(gradeBox(b)->lineEdit(), QStringLiteral("buena"));
            finish(b);
        });
    });
    EXPECT_FALSE(workFileBytes(resultFile())) << "a typed \"buena\" is no grade";
}

TEST_F(Marking, TheHelpComesUpByItselfDuringTheFirstThreeAttempts)
{
    st_->nMapId = 21;
    // The count is that of earlier attempts, so 0, 1 and 2 stand for the first three, and 3 is the
    // first without help.
    for (const int attempts : { 0, 1, 2, 3 }) {
        progress(1).set("nAcuVeces", attempts);
        // Tells two cases apart: -1 means there is no help object at all, 0 that there is one
        // without a topic.
        int shown = -1;
        runMarca(0, false, 50, [&](Student& ana) {
            inMarking(ana, [&](QWidget* b) {
                // It opened as the loop began, in front of the exercise window.
                shown = p().oHelp2 ? p().oHelp2->topic() : -1;
                if (shown > 0) {
                    EXPECT_TRUE(p().oHelp2->window()->isVisible());
                    EXPECT_EQ(p().oHelp2->window()->parentWidget(), markingtest::exerciseWindow(b));
                }
                exit(b);
            });
            ana.answer(true);
        });
        EXPECT_EQ(shown, attempts <= 2 ? 21 : 0) << attempts;
    }
}

TEST_F(Marking, TheTextComesFromTheQuestionnairesWordFilesOrTheReadingText)
{
    testsupport::writeFile(workFile("PA3S0000100001.txt"), QString::fromUtf8("bosque raíz lluvia").toUtf8());
    // The literal is split after \xed because the "a" that follows is a hexadecimal digit too and
    // would be read as part of the escape.
    testsupport::writeFile(workFile("PA3I0000100001.txt"), QByteArray("sequ\xed" "a viento")); // Windows-1252
    // Origin 1 reads the first file, 2 the second, and any other number tried here falls back to
    // the reading text. That text is cut after its last full stop: "Ab. Cd" would become "Ab.".
    const struct {
        int nOrigen;
        QString text;
    } cases[] = {
        { 1, QString::fromUtf8("bosque raíz lluvia") },
        { 2, QString::fromUtf8("sequía viento") },
        { 0, kText.left(kText.lastIndexOf(QLatin1Char('.')) + 1) },
        { 7, kText.left(kText.lastIndexOf(QLatin1Char('.')) + 1) },
    };
    for (const auto& c : cases) {
        QString shown;
        runMarca(c.nOrigen, false, 50, [&](Student& ana) {
            inMarking(ana, [&](QWidget* b) {
                shown = textField(b)->text();
                exit(b);
            });
            ana.answer(true);
        });
        EXPECT_EQ(shown, c.text) << c.nOrigen;
    }
    // A missing words file gives an empty text, and the stages run as usual.
    QFile::remove(workFile("PA3S0000100001.txt"));
    // With no words to mark and nothing written, the exercise still needs its three presses and a
    // grade, and it gives a result as usual.
    const bool value = runMarca(1, false, 50, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) {
            EXPECT_TRUE(textField(b)->text().isEmpty());
            finish(b);
            finish(b);
            markingtest::chooseGrade(gradeBox(b), QStringLiteral("Regular"));
            finish(b);
        });
    });
    EXPECT_TRUE(value);
    EXPECT_EQ(workFileBytes(resultFile()), QByteArray("25.00;25.00;puntos"));
}

TEST_F(Marking, ADoubleClickLooksTheWordUpInTheEncyclopedia)
{
    // Stands in for the desktop's browser and logs the addresses it is asked to open, so nothing
    // leaves the test.
    testsupport::FakeDesktop desktop;
    p().settings.encyclopedia = QStringLiteral("https://es.ejemplo.org/wiki/Especial:Buscar?search=");
    const QString address = p().settings.encyclopedia + QStringLiteral("%1&fulltext=Buscar");
    runMarca(0, false, 50, [&](Student& ana) {
        inMarking(ana, [&](QWidget* b) {
            clickWord(textField(b), QString::fromUtf8("árbol"), true);
            EXPECT_EQ(listLine(b)->text(), QStringLiteral(" ")) << "marked by the click, unmarked by the double click";
            // The log file appears some time after the double click, so the exercise is kept open
            // until it does.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(desktop.browserLog()); }, 20000));
            exit(b);
        });
        ana.answer(true);
    });
    EXPECT_EQ(testsupport::readLines(desktop.browserLog()), QStringList { address.arg("%C3%A1rbol") });

    // Both signs have a meaning inside an address: a bare & would start another parameter, and a
    // bare % an escape.
    const std::pair<const char*, const char*> words[] = { { "AT&T", "AT%26T" }, { "50%", "50%25" } };
    for (const auto& [word, query] : words) {
        // Clears the log of the word before, or the wait below would be over at once and the old
        // address would be read.
        desktop.reset();
        reading::lookUp(p(), QString::fromUtf8(word));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(desktop.browserLog()); }, 20000));
        EXPECT_EQ(testsupport::readLines(desktop.browserLog()), QStringList { address.arg(QLatin1String(query)) });
    }
}

TEST_F(Marking, ClosingTheExerciseWindowEndsTheAttemptWithTheGradeTakenIfFinishHadBeenPressed)
{
    // Runs an attempt that ends by closing the exercise window, with or without an earlier Finish.
    // The old result file is removed first, so that one found afterwards belongs to this run.
    const auto closeIn = [&](bool afterFinish) {
        QFile::remove(workFile(resultFile()));
        return runMarca(0, false, 50, [&](Student& ana) {
            inMarking(ana, [&](QWidget* b) {
                markWriteAndGrade(b);
                if (afterFinish)
                    finish(b); // with the box blank: it stays
                markingtest::chooseGrade(gradeBox(b), QStringLiteral("Muy buena"));
                markingtest::exerciseWindow(b)->close();
            });
        });
    };
    // Closing the window is not Exit: the value is true and the summary is kept. The grade in the
    // box counts only after Finish was pressed, giving 75 for "Muy buena" in the second run.
    EXPECT_TRUE(closeIn(false));
    EXPECT_FALSE(workFileBytes(resultFile()));
    EXPECT_EQ(st_->cResumen, kSummary.join("\r\n"));
    EXPECT_TRUE(closeIn(true));
    EXPECT_EQ(workFileBytes(resultFile()), QByteArray("75.00;75.00;puntos"));
}

TEST_F(Marking, TheCallTextRunsTheExerciseAndItsArgumentsAreChecked)
{
    bool shown = false;
    readingtest::Student ana;
    inMarking(ana, [&](QWidget* b) {
        shown = true;
        exit(b);
    });
    ana.answer(true);
    progress(1);
    // The first two arguments may be of any kind tried here, left out or odd, without stopping the
    // call. The third has to be a number and the fourth a logical value, as the two failing calls
    // show.
    const eval::Result r = p().evaluator.evaluate(QStringLiteral("Marca(99999, \"x\", 0, .T.)"));
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    EXPECT_TRUE(shown);
    EXPECT_EQ(r.value().toBool(), false) << "left by Exit";
    EXPECT_FALSE(p().evaluator.evaluate(QStringLiteral("Marca(, , \"uno\", .T.)")).ok());
    EXPECT_FALSE(p().evaluator.evaluate(QStringLiteral("Marca(, , 0, 1)")).ok());
    // The picture step's arguments in the order of another description fail.
    const eval::Result swapped
        = p().evaluator.evaluate(QStringLiteral("MuestraToca(\"Imagenes\\lago.bmp\", 200, 150, \"Sonidos\\a.wav\")"));
    // An assertion, since the error is read next. Its message has to name the function, so that
    // the faulty call can be found in the course's text.
    ASSERT_FALSE(swapped.ok());
    EXPECT_TRUE(swapped.error().message().contains(QStringLiteral("MuestraToca"))) << swapped.error().message().toStdString();
}

using MarkingDeathTest = Marking;

TEST_F(MarkingDeathTest, TheBackdropsCloseEndsTheProgramAtOnce)
{
    // In this style the child process starts the test program afresh and runs this test from its
    // beginning, rather than going on from a copy of a process with windows already open.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells how the child ended: 0 comes from closing the backdrop, while 7 would
    // mean that runMarca had returned and the program had gone on.
    EXPECT_EXIT(
        {
            runMarca(0, true, 0, [&](Student& ana) {
                inMarking(ana, [&](QWidget* b) {
                    clickWord(textField(b), QStringLiteral("hojas"));
                    b->close();
                });
            });
            std::exit(7);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
