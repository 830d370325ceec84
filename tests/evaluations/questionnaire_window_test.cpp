// The questionnaire windows as the student uses them, run from the course
// window as its step.
#include "course/message_boxes.h"
#include "evaluations/questionnaire_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/help.h"
#include "platform/ui/screenshots.h"
#include "platform/ui/window.h"
#include "questionnaire_window_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>

namespace {

using evaltest::answerNext;
using evaltest::inPixels;
using evaltest::Presses;
using evaltest::Windows;
using ui::Box;

// Both lines of the cancel question, in the order in which answerNext gathers its labels. The
// backdrop's close and the cancel control must both lead to this same text.
const QStringList kCancelQuestion{"Al cancelar, su calificación será 0 (cero).", "¿Está de acuerdo?"};

// The whole screen into the screenshots folder, named with its size.
void shoot(const QString& name)
{
    const QSize desk = ui::desktopSize();
    // Runs the event loop for 20 ms so that pending paints reach the screen before it is saved.
    QTest::qWait(20);
    ui::saveScreen(QStringLiteral("%1-%2x%3").arg(name).arg(desk.width()).arg(desk.height()));
}

// Typing over the selection replaces the old text, so the editor ends up with exactly `text`. A
// second call for a longer answer must therefore pass the whole answer, not just the added words.
void selectAllAndType(QPlainTextEdit* editor, const QString& text)
{
    editor->setFocus();
    editor->selectAll();
    testsupport::typeText(editor, text);
}

class QuestionnaireRuns : public evaltest::QuestionnaireWindows {
protected:
    // The rows that the last attempt left in evalua3, by record of evalua2.
    std::map<int, int> rowsByQuestion(int first)
    {
        // Maps the evalua2 record number of each question to its evalua3 row, joining the two on
        // nSecuencia, so that tests need not know the shuffled order. Rows before `first` are
        // skipped, and a question found twice keeps its later row. The current record of both
        // tables moves, so callers must go to their row again afterwards.
        std::map<int, int> rows;
        dbf::Table& t = p().tables.evalua3();
        dbf::Table& questions = p().tables.evalua2();
        for (int r = first; r <= t.recCount(); ++r) {
            t.goTo(r);
            questions.locate([&] { return questions.integer("nSecuencia") == t.integer("nSecuencia"); });
            rows[questions.recNo()] = r;
        }
        return rows;
    }
};

// Walks through the five-option form without reaching review: opening state, answering, paging
// back and forth, a refused finish, a refused cancel and a confirmed one. The answers given before
// the cancel must still be stored, but without any points.
TEST_F(QuestionnaireRuns, FiveOptionsOpenOnTheFirstQuestionKeepWhatIsTypedAndCancel)
{
    step("Evaluacion2(7, 5, 2, .T.)");
    const QSize desk = ui::desktopSize();
    const double W = desk.width(), H = desk.height();
    QString typed = QStringLiteral("Que la luz guía a los barcos.");
    ASSERT_TRUE(runStep([&](const Windows& w) {
        EXPECT_EQ(w.backdrop->windowTitle(), "Comprensión lectora: Preguntas: Cuestionario");
        EXPECT_EQ(w.dialog->windowTitle(), w.backdrop->windowTitle());
        EXPECT_EQ(ui::placedBox(w.backdrop), (Box{0, 0, W, H}));
        // The box is centred and then moved by 4. On 1024x768 that gives x = (1024 - 650) / 2 =
        // 187 and y = (768 - 399) / 2 + 4 = 188.5. Because of such halves the expected box goes
        // through inPixels, as a placed window stands on whole pixels.
        EXPECT_EQ(ui::placedBox(w.dialog), inPixels({(W - 650) / 2, (H - 399) / 2 + 4, 650, 399}));
        EXPECT_EQ(w.dialog->parentWidget(), w.backdrop);
        auto* plate = w.named<ui::PictureView>("plate");
        EXPECT_EQ(plate->pictureNumber(), 3009) << "a written question first";
        EXPECT_EQ(ui::placedBox(plate).x, W == 800 ? 11 : (W - 500) / 2);
        // The opening text has two spaces before the total, while the counter after paging has
        // one. Both forms are checked literally.
        EXPECT_EQ(w.counter(), "Pregunta 1 de  5");
        EXPECT_EQ(w.text(1), "Pregunta 1 de  5");
        EXPECT_EQ(w.text(2), "¿Cuál es la idea principal del relato?");
        // Each of the five questions is worth 100 / 5 = 20 points; entry 3 holds the points earned
        // so far.
        EXPECT_EQ(w.text(24), "20.00");
        EXPECT_EQ(w.text(3), " 0.00");
        EXPECT_EQ(w.named<QGroupBox>("oStatRes")->title(), "Respuestas");
        EXPECT_TRUE(w.editor()->isVisible());
        EXPECT_TRUE(w.named("oStatResPr")->isVisible()) << "the model's place, empty";
        EXPECT_EQ(w.at<QPlainTextEdit>(31)->toPlainText(), "");
        EXPECT_FALSE(w.named("oComboGB2")->isVisible());
        EXPECT_FALSE(w.box(1)->isVisible());
        EXPECT_EQ(w.dialog->focusWidget(), w.editor()) << "the help, on the first attempt, has the window's focus";

        Presses presses(st->oBotA);
        // The evaluation blocks the course window here, so the press must not even reach the
        // button. In the three-option form it does.
        testsupport::clickAsUser(st->oBotA);
        EXPECT_EQ(presses.count, 0) << "the course window takes no input";

        selectAllAndType(w.editor(), typed);
        // The help opened in front on this first attempt and would cover the questionnaire in the
        // screenshot.
        p().oHelp2->window()->close();
        shoot("cuestionario-escrita");
        // Straight to the finish picture, which takes no focus: the answer
        // counts.
        QStringList first;
        // The editor still has the focus when the picture is pressed, so the typed text has to be
        // counted without a focus change: 5 - 1 = 4 answers missing. "No" returns to the same
        // question.
        answerNext("No", &first);
        testsupport::clickAsUser(w.at(32));
        EXPECT_EQ(first.value(0), "Faltan 4 respuestas y ya no se admitirán cambios.");
        QTest::keyClick(w.editor(), Qt::Key_PageDown);
        EXPECT_EQ(w.counter(), "Pregunta 2 de 5");
        EXPECT_EQ(w.text(2), "Sinónimo de veloz: rápido");
        EXPECT_TRUE(w.box(1)->isVisible());
        EXPECT_TRUE(w.box(5)->isVisible());
        EXPECT_FALSE(w.editor()->isVisible());
        EXPECT_EQ(w.text(5), "lento");
        EXPECT_EQ(w.text(9), "frío");
        EXPECT_EQ(w.named<QGroupBox>("oStatRes")->title(), "Opciones");
        EXPECT_EQ(w.dialog->focusWidget(), w.box(1)) << "the focus went with the editor";
        EXPECT_EQ(plate->pictureNumber(), 3009) << "the plate stays";
        testsupport::clickAsUser(w.box(3));
        testsupport::clickAsUser(w.box(1));
        EXPECT_TRUE(w.box(1)->isChecked());
        EXPECT_FALSE(w.box(3)->isChecked()) << "one choice per question";

        QTest::keyClick(w.box(1), Qt::Key_PageUp);
        EXPECT_EQ(w.counter(), "Pregunta 1 de 5");
        EXPECT_EQ(w.editor()->toPlainText(), typed);
        EXPECT_EQ(w.dialog->focusWidget(), w.editor());
        testsupport::clickAsUser(w.named<QPushButton>("next"));
        EXPECT_TRUE(w.box(1)->isChecked()) << "the choice kept";
        testsupport::clickAsUser(w.named<QPushButton>("previous"));

        typed += QStringLiteral(" Y a todos.");
        selectAllAndType(w.editor(), typed);
        QStringList asked;
        // The written answer and the choice in question 2 now count, so 5 - 2 = 3 are missing.
        // Retyping an answer does not count it twice.
        answerNext("No", &asked);
        testsupport::clickAsUser(w.at(32));
        EXPECT_EQ(asked, (QStringList{"Faltan 3 respuestas y ya no se admitirán cambios.", "¿Está de acuerdo?"}));

        QStringList cancel;
        answerNext("No", &cancel);
        // Closing the backdrop asks the same question as the cancel control, and "No" must leave
        // the evaluation running.
        w.backdrop->close();
        EXPECT_EQ(cancel, kCancelQuestion);
        EXPECT_TRUE(w.dialog->isVisible()) << "\"No\" goes on";
        // answerNext appends, so without clearing the list the second comparison would see four
        // lines.
        cancel.clear();
        answerNext("Sí", &cancel);
        testsupport::clickAsUser(w.named("cancel"));
        EXPECT_EQ(cancel, kCancelQuestion);
    }));

    dbf::Table& log = p().tables.bitacora();
    ASSERT_EQ(log.recCount(), 1);
    log.goTop();
    EXPECT_EQ(log.number("nPtje"), 0);
    EXPECT_EQ(log.text("cUnidad"), "puntos");
    EXPECT_FALSE(log.logical("lCancela")) << "a cancel is a result of 0";
    EXPECT_FALSE(QFile::exists(workFile("R000010000100030.txt"))) << "read and erased";
    dbf::Table& t = p().tables.evalua3();
    ASSERT_EQ(t.recCount(), 5);
    // Every question has its row even though three were never answered. The rows are looked up by
    // question because they need not lie in the order in which the questions were added.
    const std::map<int, int> rows = rowsByQuestion(1);
    for (const auto& [question, row] : rows) {
        t.goTo(row);
        EXPECT_EQ(t.number("nValor"), 0) << "no unearned share";
        EXPECT_EQ(t.number("nValorOrig"), 20);
        EXPECT_EQ(t.text("cSesion"), log.text("cSesion"));
        EXPECT_EQ(t.text("cHoraIni"), log.text("cHoraIni")) << "the pair finds the attempt";
        EXPECT_EQ(t.text("cFecha"), "02/03/2027");
    }
    t.goTo(rows.at(written1));
    EXPECT_EQ(t.get(9).toText(), typed);
    t.goTo(rows.at(choiceM));
    EXPECT_EQ(t.integer("nOpcion"), 1) << "the choice kept";
    t.goTo(rows.at(written2));
    EXPECT_EQ(t.get(9).toText(), " ") << "never written";
    // Cancelled: the words of right and wrong answers all the same.
    EXPECT_EQ(readWorkFile("PA3I0000100001.txt"), "rápido París 1492");
    EXPECT_FALSE(QFile::exists(workFile("PA3S0000100001.txt")));
}

// Finishes with one choice right, one wrong and one unanswered, then goes backwards through the
// review from question 5 to 1. The two written answers get their points from the student's own
// grade, and the step ends with 20 + 20 = 40 points.
TEST_F(QuestionnaireRuns, ReviewShowsTheVerdictsAndTheStudentGradesHisAnswers)
{
    step("Evaluacion2(7, 5, 2, .T.)");
    // An older word file is left in place so that the check at the end proves it is replaced, not
    // extended.
    testsupport::writeFile(workFile("PA3S0000100001.txt"), "viejo");
    coursetest::Notices notices;
    ASSERT_TRUE(runStep([&](const Windows& w) {
        selectAllAndType(w.editor(), QStringLiteral("La luz guía."));
        QTest::keyClick(w.editor(), Qt::Key_PageDown);
        testsupport::clickAsUser(w.box(3)); // right
        QTest::keyClick(w.box(3), Qt::Key_PageDown);
        testsupport::clickAsUser(w.box(1)); // wrong, indispensable
        QTest::keyClick(w.box(1), Qt::Key_PageDown);
        QTest::keyClick(w.editor(), Qt::Key_PageDown);
        EXPECT_EQ(w.counter(), "Pregunta 5 de 5");
        QTest::keyClick(w.box(1), Qt::Key_PageDown);
        EXPECT_EQ(w.counter(), "Pregunta 5 de 5") << "no wrap-around";
        p().oHelp2->window()->close();
        shoot("cuestionario-opciones");

        // Three of the five questions are answered: the first text and two choices. The blank
        // written question 4 and the choice on screen make up the 2 missing.
        QStringList asked;
        answerNext("Sí", &asked);
        testsupport::clickAsUser(w.at(32));
        EXPECT_EQ(asked.value(0), "Faltan 2 respuestas y ya no se admitirán cambios.");
        // Review of the unanswered choice on screen.
        for (int k = 1; k <= 5; ++k) {
            // Entry 14 + k is the verdict beside option k. With no option chosen all five read
            // "Mala ", so the review does not give the right one away.
            EXPECT_EQ(w.text(14 + k), "Mala ");
            EXPECT_EQ(w.at(14 + k)->palette().color(QPalette::WindowText), ui::colour(ui::Colour::Pink));
            EXPECT_FALSE(w.box(k)->isEnabled());
        }
        EXPECT_EQ(w.text(24), "  0.00");

        testsupport::clickAsUser(w.named<QPushButton>("previous"));
        EXPECT_EQ(w.counter(), "Pregunta 4 de 5");
        EXPECT_TRUE(w.editor()->isReadOnly());
        EXPECT_EQ(w.at<QPlainTextEdit>(31)->toPlainText(), "El faro vuelve a encenderse.");
        auto* combo = w.named<QComboBox>("oComboGB2");
        EXPECT_TRUE(combo->isVisible());
        EXPECT_TRUE(w.named("oStatGB1")->isVisible());
        // Index -1 means that no grade has been chosen yet, which is what holds the student on
        // this question. It applies even though the answer was left blank.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->placeholderText(), "- Opciones -");
        QStringList refusal;
        answerNext("Aceptar", &refusal);
        testsupport::clickAsUser(w.named<QPushButton>("previous"));
        EXPECT_EQ(refusal.value(0), "Debes calificar tu respuesta antes de pasar a otra pregunta.");
        EXPECT_EQ(w.counter(), "Pregunta 4 de 5") << "stays until graded";
        refusal.clear();
        answerNext("Aceptar", &refusal);
        QTest::keyClick(w.editor(), Qt::Key_PageUp);
        EXPECT_EQ(refusal.value(0), "Debes calificar tu respuesta antes de pasar a otra pregunta.") << "the page keys too";
        EXPECT_EQ(w.counter(), "Pregunta 4 de 5");
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the signal is sent by hand. Without it the grade would not be taken.
        combo->setCurrentIndex(5);
        emit combo->activated(5); // "No la supe"
        testsupport::clickAsUser(w.named<QPushButton>("previous"));
        EXPECT_EQ(w.counter(), "Pregunta 3 de 5");
        EXPECT_TRUE(w.box(1)->isChecked());
        // The verdict stands beside the chosen option 1, with two asterisks for a question of
        // categoria "i". Option 2 is the right one, yet its entry 16 stays blank.
        EXPECT_EQ(w.text(15), "Mala**");
        EXPECT_EQ(w.text(16), " ");
        testsupport::clickAsUser(w.named<QPushButton>("previous"));
        // One asterisk marks a question of categoria "m". Option 3 was right, so it earns the full
        // 20 points.
        EXPECT_EQ(w.text(17), "Buena*");
        EXPECT_EQ(w.at(17)->palette().color(QPalette::WindowText), ui::colour(ui::Colour::Red));
        EXPECT_EQ(w.at(17)->palette().color(QPalette::Window), ui::colour(ui::Colour::PaleGrey));
        EXPECT_EQ(w.text(24), " 20.00");
        testsupport::clickAsUser(w.named<QPushButton>("previous"));
        EXPECT_EQ(w.editor()->toPlainText(), "La luz guía.");
        // "Excelente" grants the whole share of 20. With the 20 of the right choice the total
        // becomes 40, as "No la supe" added nothing.
        combo->setCurrentIndex(0);
        emit combo->activated(0); // "Excelente"
        EXPECT_EQ(w.text(24), " 20.00");
        EXPECT_EQ(w.text(3), " 40.00");
        shoot("cuestionario-revision");
        testsupport::clickAsUser(w.at(32)); // nothing left to grade: it closes
    }));
    // The missed question is choiceI, of categoria "i". The notice comes once, after the grading
    // is complete.
    EXPECT_EQ(notices.texts(), (QStringList{"No se contestaron bien preguntas indispensables.\nHaga clic en Continuar."}));
    dbf::Table& log = p().tables.bitacora();
    log.goTop();
    EXPECT_EQ(log.number("nPtje"), 40);
    EXPECT_EQ(log.number("nPtReal"), 40);
    EXPECT_TRUE(log.logical("lFalIndi"));
    // Both questions of categoria "m" earned their points, the choice by being right and the text
    // by its self-grade, so this flag stays off.
    EXPECT_FALSE(log.logical("lFalImpo"));
    // The words are split by result: the right choice goes to the first file, the wrong and the
    // unanswered ones to the second.
    EXPECT_EQ(readWorkFile("PA3S0000100001.txt"), "rápido");
    EXPECT_EQ(readWorkFile("PA3I0000100001.txt"), "París 1492");
    const std::map<int, int> rows = rowsByQuestion(1);
    dbf::Table& t = p().tables.evalua3();
    t.goTo(rows.at(written1));
    EXPECT_EQ(t.number("nValor"), 20) << "the self-grade";
    t.goTo(rows.at(choiceI));
    EXPECT_EQ(t.integer("nOpcion"), 1);
    EXPECT_EQ(t.integer("nBuena"), 2);
    EXPECT_EQ(t.number("nValor"), 0);
}

// Runs the same exercise four times and cancels each run. A confirmed cancel still counts as an
// attempt, so nAcuVeces goes 0, 1, 2, 3 and the last run must open without the help.
TEST_F(QuestionnaireRuns, TheHelpOpensOnTheFirstThreeAttemptsAndStaysUsable)
{
    step("Evaluacion2(7, 5)");
    for (int attempts = 0; attempts <= 3; ++attempts) {
        SCOPED_TRACE(attempts);
        // Drops the help left by the previous round, since it stays open after the questionnaire
        // and would otherwise pass for one opened by this attempt.
        p().oHelp2.reset();
        // The guarded pointer becomes null if the help window is destroyed, so the check after the
        // step can tell that apart from a window still standing.
        QPointer<QWidget> help;
        ASSERT_TRUE(runStep([&](const Windows& w) {
            EXPECT_EQ(p().tables.acumulad().integer("nAcuVeces"), attempts);
            help = p().oHelp2 ? p().oHelp2->window() : nullptr;
            EXPECT_EQ(help && help->isVisible(), attempts <= 2);
            if (help)
                evaltest::expectHelpInFront(p(), "Lee con calma.");
            answerNext("Sí");
            w.backdrop->close();
        },
            [&] { EXPECT_EQ(help && help->isVisible(), attempts <= 2) << "not closed with the questionnaire"; }));
    }
}

// Covers what the three-option form does differently: its own layout, a finish button that changes
// its picture, and a course window that still receives the mouse. Two right choices and a
// half-valued written answer end in 83.33 points.
TEST_F(QuestionnaireRuns, ThreeOptionsAskThreeChoicesAndTheFinishButtonTurnsToClosing)
{
    step("Evaluacion2a(8, 3, 1)");
    const QSize desk = ui::desktopSize();
    QPointer<QWidget> dialog;
    ASSERT_TRUE(runStep([&](const Windows& w) {
        dialog = w.dialog;
        EXPECT_EQ(w.dialog->parentWidget(), static_cast<QWidget*>(courseWindow->window())) << "owned by the course window";
        EXPECT_EQ(ui::placedBox(w.dialog), inPixels(evaluations::dialogBox(evaluations::Form::ThreeOptions, desk)));
        EXPECT_EQ(w.text(2), "Número de patas de un perro: cuatro.");
        EXPECT_EQ(w.named<QGroupBox>("oStatRes")->title(), "");
        EXPECT_EQ(w.at<QLabel>(1)->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
        EXPECT_EQ(w.text(7), "cuatro");
        // The question is stored with five options, but this form has controls for three. Their
        // texts are entries 5 to 7, so entry 8 must not exist.
        EXPECT_EQ(w.at(8), nullptr) << "no fourth option";
        EXPECT_EQ(w.at(13), nullptr);
        EXPECT_EQ(w.dialog->findChildren<QCheckBox*>().size(), 3);
        auto* finish = w.named<ui::PictureButton>("oXbpBoTe");
        EXPECT_EQ(finish->pictureNumber(), 89);
        EXPECT_FALSE(w.backdrop->findChild<QWidget*>("plate"));

        testsupport::clickAsUser(w.box(3));
        QStringList asked;
        answerNext("No", &asked);
        testsupport::clickAsUser(finish);
        EXPECT_EQ(asked.value(0), "Faltan 2 respuestas y ya no se admitirán cambios.");
        // The picture changes on the first press even though the question was answered "No" and
        // the evaluation goes on.
        EXPECT_EQ(finish->pictureNumber(), 90) << "from the first press on";
        EXPECT_TRUE(w.dialog->isVisible());

        // The course window keeps its input, but runs nothing under the step.
        Presses presses(st->oBotA);
        // The press arrives, but the unchanged picture and the still visible dialog show that it
        // started nothing while the step is running.
        const int picture = st->oBotA->pictureNumber();
        testsupport::clickAsUser(st->oBotA);
        EXPECT_EQ(presses.count, 1);
        EXPECT_EQ(st->oBotA->pictureNumber(), picture);
        EXPECT_TRUE(w.dialog->isVisible());

        QStringList cancel;
        answerNext("No", &cancel);
        w.backdrop->close();
        EXPECT_EQ(cancel, kCancelQuestion);
        EXPECT_TRUE(w.dialog->isVisible());

        testsupport::clickAsUser(w.named<QPushButton>("next"));
        EXPECT_TRUE(w.editor()->isVisible());
        selectAllAndType(w.editor(), QStringLiteral("Es grande y azul."));
        testsupport::clickAsUser(w.named<QPushButton>("next"));
        testsupport::clickAsUser(w.box(2));
        p().oHelp2->window()->close();
        shoot("cuestionario-tres-opciones");
        answerNext("Sí");
        testsupport::clickAsUser(finish);
        EXPECT_EQ(w.text(16), "Buena ");
        testsupport::clickAsUser(w.named<QPushButton>("previous"));
        auto* combo = w.named<QComboBox>("oComboGB2");
        // "Buena" is worth half a share. Each question is worth 100 / 3 = 33.33, so the total is
        // 33.33 + 33.33 + 16.67 = 83.33.
        combo->setCurrentIndex(2);
        emit combo->activated(2); // "Buena"
        EXPECT_EQ(w.text(3), " 83.33");
        testsupport::clickAsUser(finish);
    }));
    // The pointer was taken inside the run. It reads null here only because the dialog has really
    // been destroyed, not just hidden.
    EXPECT_TRUE(dialog.isNull()) << "the dialog goes with the step";
    dbf::Table& log = p().tables.bitacora();
    log.goTop();
    EXPECT_NEAR(log.number("nPtje"), 83.33, 0.001);
    EXPECT_FALSE(QFile::exists(workFile("PA3S0000100001.txt"))) << "no word files without lPalabras";
}

// Drives the countdown with a clock of its own, so no real time has to pass. The last argument of
// the call, 1, gives one minute: 1:00, then 0:59, 0:54, 0:53 and finally 0:00, which opens the
// review by itself.
TEST_F(QuestionnaireRuns, TheCountdownGoesOnUnderTheCancelQuestionAndRunsOutIntoReview)
{
    step("Evaluacion2(8, 3, 1)");
    double clock = 1000;
    // The source returns seconds from a local variable. Time stands still until the test moves it,
    // and trigger() then makes the display catch up.
    p().clock.setSource([&] { return clock; });
    ASSERT_TRUE(runStep([&](const Windows& w) {
        EXPECT_TRUE(p().timer.isActive());
        EXPECT_EQ(w.text(4), "  1:00");
        clock += 1;
        p().timer.trigger();
        EXPECT_EQ(w.text(4), "  0:59");

        testsupport::whenShown("Confirmación", [&](QWidget* question) {
            // These 5 seconds do count, taking the display from 0:59 to 0:54, because the timer
            // keeps running under this question.
            clock += 5;
            p().timer.trigger(); // the cancel question stops nothing
            testsupport::clickAsUser(testsupport::buttonNamed(question, "No"));
        });
        testsupport::clickAsUser(w.named("cancel"));
        EXPECT_EQ(w.text(4), "  0:54");
        EXPECT_TRUE(p().timer.isActive());

        testsupport::clickAsUser(w.box(3));
        bool stopped = false;
        testsupport::whenShown("Confirmación", [&](QWidget* question) {
            // The state is read while the question is open, since after "No" the timer runs again.
            // The 30 seconds added here must not be charged, so one more second gives 0:53.
            stopped = !p().timer.isActive();
            clock += 30; // the time of the question is not counted
            testsupport::clickAsUser(testsupport::buttonNamed(question, "No"));
        });
        testsupport::clickAsUser(w.at(32));
        EXPECT_TRUE(stopped) << "stopped while the finish control asks";
        clock += 1;
        p().timer.trigger();
        EXPECT_EQ(w.text(4), "  0:53") << "\"No\" goes on from the same time";

        // Far more than the 53 seconds left, so the display must stop at 0:00 instead of going
        // below it.
        clock += 120;
        p().timer.trigger();
        EXPECT_EQ(w.text(4), "0:00");
        EXPECT_FALSE(p().timer.isActive());
        EXPECT_FALSE(testsupport::findWindow("Confirmación")) << "time over asks nothing";
        EXPECT_TRUE(w.at(17)->isVisible()) << "review";
        EXPECT_EQ(w.text(17), "Buena ");
        // One right choice out of three questions: 100 / 3 = 33.33.
        EXPECT_EQ(w.text(3), " 33.33");
        // Closing the review with a written answer still ungraded asks for confirmation, so a "Sí"
        // has to be waiting. The ungraded answer adds no points.
        answerNext("Sí");
        testsupport::clickAsUser(w.at(32)); // the written answer is left ungraded
    }));
    dbf::Table& log = p().tables.bitacora();
    log.goTop();
    EXPECT_NEAR(log.number("nPtje"), 33.33, 0.001);
}

TEST_F(QuestionnaireRuns, APanelStepShowsItsTextAndLeavesTheAttemptIncomplete)
{
    step("PanelEvaluacion(\"Ahora lee el texto con atención.\")");
    // The expected box follows this size rather than the desktop: x = (700 - 300) / 2 = 200.
    p().session.aSize = QSize(700, 700); // as the last exercise window left it
    bool shown = false;
    testsupport::whenShown("AVISO", [&](QWidget* panel) {
        shown = true;
        EXPECT_EQ(ui::placedBox(panel), (Box{200, 155, 300, 336}));
        EXPECT_EQ(panel->findChild<QPlainTextEdit*>()->toPlainText(), "Ahora lee el texto con atención.");
        shoot("panel-evaluacion");
        testsupport::clickAsUser(testsupport::buttonNamed(panel, "Aceptar"));
    });
    // Without a drive, runStep watches for no evaluation dialog and returns false. The panel has
    // its own watcher, which must be set before this call because the call blocks until the course
    // is left.
    EXPECT_FALSE(runStep({}));
    EXPECT_TRUE(shown);
    dbf::Table& log = p().tables.bitacora();
    log.goTop();
    // Unlike a confirmed cancel in a questionnaire, which is logged as a result of 0, a panel
    // gives no result and leaves lCancela set.
    EXPECT_TRUE(log.logical("lCancela")) << "no result: incomplete";
}

// No question is stored for questionnaire 9, so the step must end with a notice, write no answer
// rows and log the attempt as incomplete.
TEST_F(QuestionnaireRuns, AQuestionnaireWithoutQuestionsSaysSoAndLeavesNoResult)
{
    step("Evaluacion2a(9, 5)");
    coursetest::Notices notices;
    EXPECT_FALSE(runStep({}));
    EXPECT_EQ(notices.texts(), (QStringList{"El curso 1 no tiene preguntas del cuestionario 9.\nAvise a su instructor."}));
    dbf::Table& log = p().tables.bitacora();
    log.goTop();
    EXPECT_TRUE(log.logical("lCancela"));
    EXPECT_EQ(p().tables.evalua3().recCount(), 0);
}

// Checks the layout functions directly, without opening a window, so both desktop sizes are
// covered whatever the real screen is. The boxes are exact, halves included, as no rounding to
// pixels takes place here.
TEST(QuestionnaireLayout, PlatesAndDialogsFollowTheDesktop)
{
    using evaluations::Form;
    const struct {
        QSize desk;
        bool choiceFirst;
        Box plate, finish, cancel, five, three;
        int picture;
    } cases[] = {
        {{800, 600}, true, {11, 35, 500, 65}, {630, 32, 70, 70}, {710, 32, 70, 70}, {75, 104.5, 650, 399},
         {75, 118.5, 650, 460}, 3008},
        {{1024, 768}, false, {262, 35, 500, 65}, {854, 32, 70, 70}, {934, 32, 70, 70}, {187, 188.5, 650, 399},
         {187, 157.5, 650, 460}, 3009},
    };
    // The finish and cancel pictures keep their distance from the right edge: 800 - 170 = 630 and
    // 1024 - 170 = 854, and likewise 90 for cancel. The plate is centred on the wider desktop,
    // (1024 - 500) / 2 = 262, but stands at 11 on the narrow one.
    for (const auto& c : cases) {
        const evaluations::BackdropPictures b = evaluations::backdropPictures(c.desk, c.choiceFirst);
        EXPECT_EQ(b.instructions.box, c.plate);
        EXPECT_EQ(b.instructions.picture, c.picture);
        EXPECT_EQ(b.finish.box, c.finish);
        EXPECT_EQ(b.finish.picture, 1372);
        EXPECT_EQ(b.cancel.picture, 1373);
        EXPECT_EQ(b.cancel.box, c.cancel);
        EXPECT_EQ(evaluations::dialogBox(Form::FiveOptions, c.desk), c.five);
        EXPECT_EQ(evaluations::dialogBox(Form::ThreeOptions, c.desk), c.three);
    }
    // A few controls of each form where their tables put them.
    const struct {
        Form form;
        int entry;
        Box box;
    } controls[] = {
        {Form::FiveOptions, 10, {560, 257, 12, 24}}, {Form::FiveOptions, 14, {560, 45, 12, 24}},
        {Form::FiveOptions, 19, {576, 41, 50, 24}},  {Form::FiveOptions, 29, {16, 36, 492, 51}},
        {Form::FiveOptions, 24, {442, 24, 51, 24}},  {Form::ThreeOptions, 12, {552, 37, 12, 24}},
        {Form::ThreeOptions, 17, {576, 120, 50, 24}}, {Form::ThreeOptions, 27, {8, 10, 492, 80}},
        {Form::ThreeOptions, 7, {24, 98, 476, 70}},
    };
    for (const auto& c : controls) {
        // Without this flag an entry absent from the layout would pass unnoticed, as the loop
        // would compare nothing.
        bool found = false;
        for (const evaluations::Placed& placed : evaluations::dialogLayout(c.form))
            if (placed.entry == c.entry) {
                found = true;
                EXPECT_EQ(placed.control.box, c.box) << c.entry;
            }
        EXPECT_TRUE(found) << c.entry;
    }
}

} // namespace
