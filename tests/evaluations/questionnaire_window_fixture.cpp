/*
 * Supplies the stored data, the run of the course window and the helpers with which tests drive a
 * questionnaire as a student would. SetUp stores a course with exercise 30 and its questions, step
 * writes the call that exercise makes, and runStep opens the course window, starts the exercise
 * and hands the evaluation's windows to a callback. A click that opens a window does not return
 * until that window is done, so the reaction to it has to be registered before the click.
 */
#include "questionnaire_window_fixture.h"

#include "evaluations/questionnaires.h"

#include "platform/ui/help.h"

#include <QApplication>
#include <QDir>
#include <QTextBrowser>

namespace evaltest {

namespace {

// Finds the button that leaves the course by position: the last push button under oBotA's parent.
// A button added after it there would be taken instead.
QPushButton* salida(const course::WindowState& st)
{
    return st.oBotA->parentWidget()->findChildren<QPushButton*>().last();
}

} // namespace

void expectHelpInFront(app::Program& p, const QString& text)
{
    QWidget* help = p.oHelp2 ? p.oHelp2->window() : nullptr;
    ASSERT_TRUE(help && help->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == help; }));
    QTextBrowser* browser = p.oHelp2->browser();
    EXPECT_TRUE(browser->toPlainText().contains(text));
    browser->setFocus();
    // The key goes to the native window, not to the browser, so text gets selected only if the
    // window passes it on to its focus widget.
    QTest::keyClick(help->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(browser->textCursor().hasSelection()) << "the help takes input";
}

void answerNext(const QString& button, QStringList* lines)
{
    testsupport::whenShown(QStringLiteral("Confirmación"), [button, lines](QWidget* question) {
        // The labels are read before the click, because the click ends the question. Texts are
        // appended, so a list used twice needs clearing, and it must outlive the answer.
        if (lines)
            for (QLabel* l : question->findChildren<QLabel*>())
                *lines << l->text();
        testsupport::clickAsUser(testsupport::buttonNamed(question, button));
    });
}

void QuestionnaireWindows::SetUp()
{
    const int course = addCourse();
    addExercise(course, {30, "Comprensión lectora", "Preguntas", "Cuestionario", "El faro",
                         "Comprender el relato.(00040)"});
    enter(addStudent("ana", "Ana", "Ruiz"), course);
    evaluations::registerFunctions(p());
    // Asked from the seed 0 in the order written1, choiceM, choiceI, written2, choice3.
    choice3 = add({.pregunta = "Año de la llegada: 1492.", .opciones = {"1492", "1500", "1610", "1810", "1910"}});
    choiceI = add({.pregunta = "Capital de Francia: París.",
                   .opciones = {"Roma", "París", "Madrid", "Lima", "Quito"},
                   .buena = 2,
                   .categoria = "i"});
    written2 = add(written("Resume: el final.", 1, "", "El faro vuelve a encenderse."));
    written1 = add(written("¿Cuál es la idea principal del relato?", 1, "m", "Que la luz guía a los demás."));
    choiceM = add({.pregunta = "Sinónimo de veloz: rápido",
                   .opciones = {"lento", "pesado", "rápido", "alto", "frío"},
                   .buena = 3,
                   .categoria = "m"});
    // Questionnaire 8, asked in the order first8, then the other two.
    add({.pregunta = "Color del cielo: azul.", .opciones = {"verde", "azul", "rojo", "negro", "gris"}, .buena = 2,
         .nEvalua = 8});
    first8 = add({.pregunta = "Número de patas de un perro: cuatro.",
                  .opciones = {"dos", "tres", "cuatro", "cinco", "seis"},
                  .buena = 3,
                  .nEvalua = 8});
    Q sea = written("Describe: el mar.", 1, "", "El mar es grande.");
    sea.nEvalua = 8;
    add(sea);
    // The anchor 40 has the same number as the (00040) in the exercise's text, and the tests look
    // for "Lee con calma." in the help.
    testsupport::writeFile(QDir(p().session.cDirUsu).filePath(QStringLiteral("Dorveta.chm")),
                           "<html><body><h1>Ayuda</h1><h2><a name=\"40\"></a>El faro</h2><p>Lee con calma.</p></body></html>");
}

void QuestionnaireWindows::step(const QString& call)
{
    setExercise(1, 30, QStringLiteral("cTipo1"), QStringLiteral("f"));
    setExercise(1, 30, QStringLiteral("cEje1"), call);
}

bool CourseSteps::runStep(const std::function<void(const Windows&)>& drive,
                                   const std::function<void()>& after)
{
    auto window = std::make_unique<course::CourseWindow>(
        p(), course::WindowOptions{{}, course::programActions(),
                                   {[this] { return now; }, [] { return QDate(2027, 3, 2); }}});
    courseWindow = window.get();
    st = &window->state();
    bool shown = false;
    if (drive)
        testsupport::whenShown([this](QWidget* w) { return w->objectName() == dialogName; },
                               [&](QWidget* dialog) {
                                   shown = true;
                                   QWidget* backdrop = testsupport::findWindow([](QWidget* w) {
                                       return w->objectName() == QLatin1String("oDlgEv0");
                                   });
                                   EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != nullptr; }));
                                   drive({backdrop, dialog});
                               });
    // Queued so that it fires inside the event loop of run(). The seed is set just before the
    // click because the order of the questions depends on it. The click returns once the step has
    // ended, so `after` still finds the course window open.
    QTimer::singleShot(0, [&] {
        p().random.setSeed(0);
        st->oBotA->click();
        if (after)
            after();
        salida(*st)->click();
    });
    window->run();
    // The window dies with this function, so neither pointer may be used after the run.
    courseWindow = nullptr;
    st = nullptr;
    return shown;
}

} // namespace evaltest
