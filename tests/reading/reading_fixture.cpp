/*
 * Plays a student against windows that block their caller, and builds the small course that the
 * reading tests run on. A test queues steps on a Student and then makes the call that opens the
 * window; timers started by the Student fire inside that window's event loop and run the steps one
 * by one, in order. When the call returns, done() tells whether the queue was used up.
 * Readings::SetUp creates the course, the student and the picture first, setReading then fills an
 * exercise, and openReadings gives the course window whose state the tests inspect.
 * checkWindowLayouts joins these parts into one complete attempt, abandoned at the end.
 */
#include "reading_fixture.h"

#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "reading/steps.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace readingtest {

namespace {

using testsupport::desktopSizeName;
using testsupport::expectPicture;
using testsupport::expectPlaced;
using ui::Box;

// Needs the exact text, blanks included. A miss is recorded as a failure without ending the test,
// and the caller gets null.
QWidget* label(QWidget* window, const QString& text)
{
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    ADD_FAILURE() << "no text " << text.toStdString();
    return nullptr;
}

} // namespace


// Polling starts before there are steps, which is harmless: a timer fires only when an event loop
// runs, and an empty queue is skipped.
Student::Student()
{
    poll();
}

// context_ is declared after steps_ and so is destroyed before it; the pending timer is dropped
// while the queue it would read still exists.
Student::~Student() = default;

// The callbacks run later, so the variables they capture by reference must outlive the Student;
// the tests declare such variables before it.
Student& Student::when(std::function<bool()> ready, std::function<void()> act)
{
    steps_.push_back({ std::move(ready), std::move(act) });
    return *this;
}

// The window is looked up again when the step runs instead of being kept from the check. The name
// is captured by value because both lambdas outlive this call.
Student& Student::inFront(const QString& objectName, std::function<void(QWidget*)> act)
{
    return when([objectName] { return inFrontNamed(objectName) != nullptr; },
        [objectName, act] { act(inFrontNamed(objectName)); });
}

// The question is known by its window title, not by an object name. Later steps wait until it has
// appeared and been answered, even if their own window is already there.
Student& Student::answer(bool yes)
{
    const auto question = [] { return testsupport::findWindow(QStringLiteral("Confirmación")); };
    return when([question] { return question() != nullptr; },
        [question, yes] {
            QWidget* q = question();
            testsupport::buttonNamed(q, yes ? QStringLiteral("Sí") : QStringLiteral("No"))->click();
        });
}

void Student::poll()
{
    // A new timer for every poll: a timer does not fire again while its own
    // step still runs in a nested loop, a new one does.
    QTimer::singleShot(5, &context_, [this] {
        // Arms the next timer before the step runs. A step may click a button that opens another
        // window and not return until that window closes; with the order reversed nobody would
        // answer it.
        poll();
        if (!steps_.empty() && steps_.front().ready()) {
            // The step is copied and removed before it acts, because a nested poll looks at the
            // front of the queue and would run the same step again. So done() becomes true when
            // the last step starts, not when it ends.
            const Step step = steps_.front();
            steps_.pop_front();
            step.act();
        }
    });
}

// A window of that name behind another one gives null, so a step for the summary window waits
// while a question or a notice is in front of it.
QWidget* inFrontNamed(const QString& objectName)
{
    QWidget* front = ui::frontWindow();
    return front && front->isVisible() && front->objectName() == objectName ? front : nullptr;
}

QWidget* control(QWidget* window, const QString& objectName)
{
    QWidget* c = window ? window->findChild<QWidget*>(objectName) : nullptr;
    EXPECT_TRUE(c) << objectName.toStdString();
    return c;
}

QPlainTextEdit* editorOf(QWidget* v2)
{
    // The cast is unchecked: it relies on "oMleResumen" being a QPlainTextEdit. A missing control
    // stays null.
    return static_cast<QPlainTextEdit*>(control(v2, QStringLiteral("oMleResumen")));
}

// No Return follows the last line, so a second call goes on in the same line: "segunda" and then
// "y tercera" give "segunday tercera".
void typeLines(QPlainTextEdit* editor, const QStringList& lines)
{
    editor->moveCursor(QTextCursor::End);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return);
        testsupport::typeText(editor, lines[i]);
    }
}

void Readings::SetUp()
{
    reading::registerFunctions(p());
    course_ = addCourse();
    addExercise(course_, { 1, QString::fromUtf8("Comprensión"), "El agua", "Resumir", "El viaje del agua" });
    addExercise(course_, { 2, QString::fromUtf8("Comprensión"), "El agua", "Resumir", "Otra lectura" });
    ana_ = addStudent("ana", "Ana", "Ruiz");
    // The size and the colour are repeated in the tests as 200 x 150 and kLake; change them
    // together.
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    picture.save(&bmp, "BMP");
    writeInstallFile("Imagenes/lago.bmp", bmp.data());
}

void Readings::setReading(int exercise, int words)
{
    // Runs of blanks, too, between words.
    QString text = QStringLiteral(
        "{C}El viaje del agua\r\n\r\n{B}{200,150}Imagenes\\lago.bmp\r\n\r\n{J}Dos  palabras con   espacios. ");
    const QStringList vocabulary = QString::fromUtf8(
        "el agua del mar sube al cielo como vapor y vuelve en forma de lluvia sobre los ríos "
        "las montañas guardan el hielo mientras el sol evapora el océano cada día")
                                       .split(QLatin1Char(' '));
    // The 31 vocabulary words repeat in a circle, and a paragraph ends after each 60th word: 100
    // words give one break, 900 give fifteen. At least 29 words are needed for "océano", the last
    // of the listed key words, to appear.
    for (int i = 0; i < words; ++i) {
        text += vocabulary[i % vocabulary.size()];
        text += (i + 1) % 60 == 0 ? QStringLiteral(".\r\n") : QStringLiteral(" ");
    }
    text += QStringLiteral("fin.");
    setExercise(course_, exercise, "mTexto", text);
    // "$" marks a stem, so "$evapor" catches "evapora"; braces hold a group, of which both "mar"
    // and "océano" are coloured.
    setExercise(course_, exercise, "cLPalIndi", "lluvia $evapor");
    setExercise(course_, exercise, "cLPalImpo", QString::fromUtf8("{mar océano} agua-dulce"));
    setExercise(course_, exercise, "cLPalDese", "hielo");
}

// The caller owns the window, and a reference taken from its state() ends with it.
std::unique_ptr<course::CourseWindow> Readings::openReadings()
{
    return std::make_unique<course::CourseWindow>(p(),
        course::WindowOptions { ui::desktopSize(), course::programActions(reading::readingHooks()), clock() });
}

void Readings::checkWindowLayouts()
{
    const double w = ui::desktopSize().width(), h = ui::desktopSize().height();
    // Centred on 800, the plate would reach from 150 to 650 and run under the sound button at 550,
    // so there it stands at 11 and ends at 511. On 1024 it runs from 262 to 762, clear of the
    // button at 774.
    const double plate = w == 800 ? 11 : (w - 500) / 2;
    // Forty words keep the text on one page, which the caption "Página 1 de 1" below depends on.
    setReading(1, 40);
    setExercise(course_, 1, "AudioEje", "Sonidos\\agua.wav");
    setExercise(course_, 1, "lResumen", true);
    enter(ana_, course_);
    auto cw = openReadings();
    course::WindowState& st = cw->state();

    bool panelSeen = false, summarySeen = false;
    readingtest::Student ana;
    ana.inFront("oDlgPanel", [&](QWidget* panel) {
           panelSeen = true;
           EXPECT_EQ(panel->windowTitle(), QString::fromUtf8("Comprensión: El agua: Resumir"));
           EXPECT_EQ(ui::placedBox(panel), (Box { 0, 0, w, h }));
           expectPlaced(expectPicture(panel, 1001), { 0, h - 128, w, 30 }, "top band");
           expectPlaced(expectPicture(panel, 1002), { 0, 94, w, 30 }, "bottom band");
           expectPlaced(expectPicture(panel, 14), { (w - 436) / 2, h - 89, 436, 47 }, "heading");
           expectPlaced(expectPicture(panel, 3004), { plate, 35, 500, 65 }, "instructions");
           // The three labels touch: on 1024 they start at 412, 462 and 562, with widths of 50,
           // 100 and 50.
           expectPlaced(label(panel, QString::fromUtf8("RePág <")), { (w - 100) / 2 - 50, 119, 50, 20 }, "previous");
           expectPlaced(label(panel, "Página 1 de 1"), { (w - 100) / 2, 119, 100, 20 }, "caption");
           expectPlaced(label(panel, QString::fromUtf8("> AvPág")), { (w - 100) / 2 + 100, 119, 50, 20 }, "next");
           expectPlaced(expectPicture(panel, 1371), { w - 250, 32, 70, 70 }, "sound");
           expectPlaced(expectPicture(panel, 1372), { w - 170, 32, 70, 70 }, "continue");
           expectPlaced(expectPicture(panel, 1373), { w - 90, 32, 70, 70 }, "exit");
           testsupport::clickAsUser(control(panel, "continuar"));
       })
        .inFront("oDlgV2", [&](QWidget* v2) {
            summarySeen = true;
            EXPECT_EQ(v2->parentWidget(), st.oDlgPanel.data()) << "in front of the reading panel";
            EXPECT_EQ(ui::placedBox(v2), (Box { 0, 0, w, h }));
            expectPlaced(expectPicture(v2, 1001), { 0, h - 128, w, 30 }, "top band");
            expectPlaced(expectPicture(v2, 1002), { 0, 94, w, 30 }, "bottom band");
            expectPlaced(expectPicture(v2, 3005), { plate, 35, 500, 65 }, "instructions");
            expectPlaced(expectPicture(v2, 15), { (w - 436) / 2, h - 89, 436, 47 }, "heading");
            // On 1024 x 768 the editor spans 116 to 653 in height, so it overlaps the lower band
            // (94 to 124) by 8 and the upper one (640 to 670) by 13.
            expectPlaced(control(v2, "oMleResumen"), { 0, 116, w - 8, h - 231 }, "editor");
            expectPlaced(control(v2, "oStatConsulta"), { w - 250, 32, 70, 70 }, "consult");
            expectPlaced(control(v2, "oStatV2"), { w - 170, 32, 70, 70 }, "finish");
            expectPlaced(control(v2, "abandonar"), { w - 90, 32, 70, 70 }, "abandon");
            EXPECT_EQ(v2->focusWidget(), readingtest::editorOf(v2)) << "the editor takes the input";
            readingtest::typeLines(readingtest::editorOf(v2), { QString::fromUtf8("Resumen del viaje del agua:"),
                QString::fromUtf8("el sol evapora el océano.") });
            testsupport::saveScreenshot(v2, "summary-window-" + desktopSizeName());
            testsupport::clickAsUser(control(v2, "abandonar"));
        })
        .answer(true);
    // Starts the attempt and returns when it is over, so the steps above had to be queued first.
    st.oBotA->click();
    EXPECT_TRUE(ana.done());
    EXPECT_TRUE(panelSeen && summarySeen);
    EXPECT_TRUE(lastLog().logical("lCancela")) << "abandoned: no result";
}

} // namespace readingtest
