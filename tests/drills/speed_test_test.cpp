// The reading-speed test's window, over a course window, with the program's
// clock in the test's hands and the test driving the tick.
#include "course/attempts.h"
#include "course/lookups.h"
#include "drills/functions.h"
#include "drills/last_score.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/help.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The 400 is the reference speed that earns the full score. The path has backslashes and a capital
// T while SetUp writes texto.txt with slashes, so each run also covers finding the file despite
// both.
const QString kCall = QStringLiteral("V6('Textos\\Lecturas\\Texto.txt', 400)");

// The window's controls while it is open.
struct Shown {
    ui::Window* window = nullptr;
    QPushButton *show = nullptr, *done = nullptr;
    QLineEdit *words = nullptr, *time = nullptr;
    QPlainTextEdit* text = nullptr;
    ui::PictureView* exit = nullptr;
};

// The desktop's size as the screenshots are named: "1024x768".
QString sizeName()
{
    const QSize desk = ui::desktopSize();
    return QStringLiteral("%1x%2").arg(desk.width()).arg(desk.height());
}

// Builds exactly n words with single blanks between them, so the count the window shows and the
// speeds worked out from it are known beforehand.
QByteArray words(int n)
{
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("palabra%1").arg(i);
    return w.join(QLatin1Char(' ')).toUtf8();
}

// Sets up one student, one exercise and a text of 300 words, with the course window open behind. A
// test calls run() with a function that plays the student; that function moves the clock with
// tick() and reads the fields, and the files are looked at once run() is back.
class SpeedTests : public coursetest::Attempts {
protected:
    void SetUp() override
    {
        const int course = addCourse();
        addExercise(course, { 1, "Velocidad", "Lectura rápida", "Primera", "Prueba", "Leer rápido.(00025)" });
        enter(addStudent("ana", "Ana", "Ruiz"), course);
        writeInstallFile("Textos/Lecturas/texto.txt", words(300));
        drills::registerFunctions(p());
        // The clock reads the member at each call, so a test moves time by assigning to seconds.
        p().clock.setSource([this] { return seconds; });
        courseWindow = open(ui::desktopSize());
        // The help topic comes from here; a topic of 0 keeps the help from opening by itself.
        courseWindow->state().nMapId = 25;
        // As the step run leaves them.
        ASSERT_TRUE(course::findExercise(p(), 1));
        // Leaves the progress table on this student's record, which the help test later changes in
        // place to set the number of attempts.
        course::findRequiredProgress(p(), 1);
        QFile::remove(course::resultFilePath(p().session));
    }

    // Evaluates the call text; `use` drives the window once it shows.
    eval::Result run(const QString& call, const std::function<void(const Shown&)>& use)
    {
        bool shown = false;
        // The hook has to be in place before the evaluation, which comes back only after the
        // window has been left; nothing after that call could still drive the window.
        testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgVelocidad"; },
            [&](QWidget* w) {
                shown = true;
                QCoreApplication::processEvents(); // what the window does as its loop starts
                use(controls(w));
            });
        const eval::Result r = p().evaluator.evaluate(call);
        EXPECT_TRUE(shown);
        return r;
    }

    static Shown controls(QWidget* w)
    {
        Shown t;
        // The cast is unchecked and rests on run() having matched the window by its object name.
        t.window = static_cast<ui::Window*>(w);
        t.show = testsupport::buttonNamed(w, "Despliega texto");
        t.done = testsupport::buttonNamed(w, "Terminé de leer");
        const QList<QLineEdit*> fields = w->findChildren<QLineEdit*>();
        // The two fields have no names to go by, so their order among the children tells them
        // apart: the word count first, the time second. With another number of fields both stay
        // null and the check below fails.
        if (fields.size() == 2) {
            t.words = fields[0];
            t.time = fields[1];
        }
        t.text = w->findChild<QPlainTextEdit*>();
        for (QWidget* c : w->findChildren<QWidget*>())
            if (auto* v = dynamic_cast<ui::PictureView*>(c); v && v->pictureNumber() == 1373)
                t.exit = v;
        EXPECT_TRUE(t.show && t.done && t.words && t.time && t.text && t.exit);
        return t;
    }

    // Answers the next "Confirmación" question.
    static void answer(const QString& button, bool* asked = nullptr)
    {
        // Call this before the click that raises the question, since that click waits for the
        // reply. The button's name is copied into the hook, which runs after this method has
        // returned; the flag behind asked must still exist by then.
        testsupport::whenShown("Confirmación", [button, asked](QWidget* q) {
            if (asked)
                *asked = true;
            testsupport::clickAsUser(testsupport::buttonNamed(q, button));
        });
    }

    // Takes a time on the clock, not a step: tick(1065) is 65 seconds after a start at 1000. The
    // clock is set first because the handler reads it when the timer fires.
    void tick(double at)
    {
        seconds = at;
        p().timer.trigger();
    }

    QByteArray result() { return testsupport::readFile(course::resultFilePath(p().session)); }
    QByteArray lastScore() { return testsupport::readFile(drills::lastScorePath(p().session)); }
    // True if either file is there, so a false answer proves that neither the result nor the last
    // score was left behind.
    bool written()
    {
        return QFile::exists(course::resultFilePath(p().session))
            || QFile::exists(drills::lastScorePath(p().session));
    }

    double seconds = 1000;
    std::unique_ptr<course::CourseWindow> courseWindow;
};

// Follows one attempt from the waiting window to the files, with the clock starting at 1000. The
// order matters: the texts and enabled buttons checked at each stage depend on the clicks before
// it.
TEST_F(SpeedTests, WaitingReadingDoneAndWritten)
{
    const QSize desk = ui::desktopSize();
    const eval::Result r = run(kCall, [&](const Shown& t) {
        // Waiting.
        EXPECT_EQ(t.window->windowTitle(), "Velocidad: Lectura rápida: Primera");
        EXPECT_EQ(ui::placedBox(t.window), (ui::Box { 0, 0, double(desk.width()), double(desk.height()) }));
        EXPECT_EQ(t.window->parentWidget(), courseWindow->window()) << "owned by the course window";
        EXPECT_EQ(p().session.aSize, desk);
        EXPECT_EQ(t.words->text(), "El archivo contiene 300 palabras.");
        EXPECT_EQ(t.time->text(), "Tiempo transcurrido (mm:ss): 0:00");
        EXPECT_TRUE(t.text->toPlainText().isEmpty());
        EXPECT_TRUE(t.show->isEnabled());
        EXPECT_FALSE(t.done->isEnabled());
        QTest::keyClick(t.text, Qt::Key_Escape);
        QTest::keyClick(t.window, Qt::Key_Escape);
        EXPECT_TRUE(t.window->isVisible()) << "Escape closes nothing";
        testsupport::saveScreenshot(t.window, "speed-test-waiting-" + sizeName());

        // Reading: the seconds come from the clock, not from the count of ticks.
        testsupport::clickAsUser(t.show);
        EXPECT_EQ(t.text->toPlainText(), QString::fromUtf8(words(300)));
        EXPECT_FALSE(t.show->isEnabled());
        EXPECT_TRUE(t.done->isEnabled());
        EXPECT_TRUE(p().timer.isActive());
        EXPECT_EQ(p().timer.period(), 100);
        // Seconds are cut, not rounded up: 30.4 shows as 0:30, and 65.3 further down still as
        // 1:05.
        tick(1030.4);
        EXPECT_EQ(t.time->text(), "Tiempo transcurrido: 0:30 (mm:ss)");
        tick(1065);
        EXPECT_EQ(t.time->text(), "Tiempo transcurrido: 1:05 (mm:ss)");
        testsupport::saveScreenshot(t.window, "speed-test-reading-" + sizeName());
        // Had this second click started the reading again at 1065, the next tick would show 0:00
        // instead of 1:05.
        testsupport::clickAsUser(t.show); // once only
        tick(1065.3);
        EXPECT_EQ(t.time->text(), "Tiempo transcurrido: 1:05 (mm:ss)");

        // Done.
        testsupport::clickAsUser(t.done);
        // The 65.3 seconds count as 65: 300 words * 60 / 65 = 276.92, shown as 277. With the
        // fraction kept it would be 275.65, shown as 276.
        EXPECT_EQ(t.time->text(), "Tu velocidad de lectura es: 277 P.P.M.");
        EXPECT_TRUE(t.text->toPlainText().isEmpty());
        EXPECT_FALSE(t.done->isEnabled());
        EXPECT_FALSE(p().timer.isActive());
        // Fires the stopped timer by hand, so that a late tick is shown not to write a time over
        // the speed.
        tick(1200);
        EXPECT_EQ(t.time->text(), "Tu velocidad de lectura es: 277 P.P.M.");
        EXPECT_FALSE(written()) << "nothing before the student leaves";
        testsupport::saveScreenshot(t.window, "speed-test-done-" + sizeName());
        testsupport::clickAsUser(t.exit); // no question now
    });
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    EXPECT_TRUE(r.value().toBool());
    // The score comes from the unrounded speed: 276.92 / 400 gives 69.23, whereas the 277 shown
    // would give 69.25.
    EXPECT_EQ(result(), "69.23;277;P.P.M.");
    EXPECT_EQ(lastScore(), "69.23");
    EXPECT_FALSE(p().timer.isActive());
    EXPECT_FALSE(p().oHelp2) << "the help went with the window";
}

TEST_F(SpeedTests, TheButtonsAndFieldsShowTheirWholeText)
{
    // What the frame and margins leave for the text.
    const auto whole = [](const QWidget* w, const QString& text) {
        // Eight pixels of the width are set aside; the text is measured in the widget's own font.
        return QFontMetrics(w->font()).horizontalAdvance(text) <= w->width() - 8;
    };
    run(kCall, [&](const Shown& t) {
        for (const QPushButton* b : { t.show, t.done })
            EXPECT_TRUE(whole(b, b->text())) << b->text().toStdString();
        for (const QLineEdit* f : { t.words, t.time })
            EXPECT_TRUE(whole(f, f->text())) << f->text().toStdString();
        testsupport::clickAsUser(t.show);
        tick(1065);
        EXPECT_TRUE(whole(t.time, t.time->text())) << t.time->text().toStdString();
        testsupport::clickAsUser(t.done);
        EXPECT_EQ(t.time->text(), "Tu velocidad de lectura es: 277 P.P.M.");
        EXPECT_TRUE(whole(t.time, t.time->text()));
        // QLineEdit puts the cursor at the end when its text is set and scrolls to keep it in
        // view, so a long text would lose its beginning without a move back to 0.
        EXPECT_EQ(t.time->cursorPosition(), 0) << "read from its beginning";
        testsupport::clickAsUser(t.exit);
    });
}

TEST_F(SpeedTests, DoneBeforeTheFirstSecondScoresNothing)
{
    const eval::Result r = run(kCall, [&](const Shown& t) {
        testsupport::clickAsUser(t.show);
        // Moves the clock without a tick. The 0.6 seconds count as 0 whole seconds, which must
        // give a speed of 0 and not a division by zero.
        seconds += 0.6;
        testsupport::clickAsUser(t.done);
        EXPECT_EQ(t.time->text(), "Tu velocidad de lectura es: 0 P.P.M.");
        testsupport::clickAsUser(t.exit);
    });
    // A speed of 0 is still a finished attempt: the call gives true and both files are written,
    // unlike a cancelled one.
    EXPECT_TRUE(r.value().toBool());
    EXPECT_EQ(result(), "0.00;0;P.P.M.");
    EXPECT_EQ(lastScore(), "0.00");
}

TEST_F(SpeedTests, LeavingBeforeTheEndAsksAndCancels)
{
    // Stands for work left over in the student's folder; cancelling the attempt has to remove it.
    testsupport::writeFile(workFile("Temporal.txt"), "Un resumen a medias.");
    const eval::Result r = run(kCall, [&](const Shown& t) {
        testsupport::clickAsUser(t.show);
        tick(1010);
        // "No": nothing changes and the tick goes on.
        bool asked = false;
        answer("No", &asked);
        testsupport::clickAsUser(t.exit);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(t.window->isVisible());
        EXPECT_TRUE(t.exit->isEnabled());
        // Time runs on from the first click on the show button: 1020 - 1000 gives 0:20, so the
        // refused exit neither stopped nor restarted the count.
        tick(1020);
        EXPECT_EQ(t.time->text(), "Tiempo transcurrido: 0:20 (mm:ss)");
        // "Sí": the attempt is cancelled.
        answer("Sí");
        testsupport::clickAsUser(t.exit);
    });
    // Cancelling is no error but a false value, and neither file is written.
    EXPECT_FALSE(r.value().toBool());
    EXPECT_FALSE(written());
    EXPECT_FALSE(QFile::exists(workFile("Temporal.txt")));
    EXPECT_FALSE(p().timer.isActive());
}

TEST_F(SpeedTests, TheCloseBoxEndsTheProgramWithoutAResult)
{
    // In the "fast" style the child is forked at the statement and goes on with the fixture as it
    // stands, without running the test again from its start.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (bool afterReading : { false, true }) {
        // Closing the window must end the process itself with code 0. Should run() return instead,
        // the exit(1) after it makes the check fail. The clicks happen in the child, so the
        // parent's own window and clock stay as they were; files are on disk and can be checked
        // from here.
        EXPECT_EXIT(
            {
                run(kCall, [&](const Shown& t) {
                    if (afterReading) {
                        testsupport::clickAsUser(t.show);
                        tick(1065);
                        testsupport::clickAsUser(t.done);
                    }
                    t.window->close();
                });
                std::exit(1);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_FALSE(written()) << afterReading;
    }
}

// The count is of attempts already made: 0, 1 and 2 open the help and 3 does not. The last case
// has no attempts but topic 0, which keeps it shut as well. The help object exists either way;
// what differs is whether its window shows.
TEST_F(SpeedTests, HelpOpensByItselfOnTheFirstThreeAttempts)
{
    const struct {
        int attempts, topic;
        bool opens;
    } cases[] = { { 0, 25, true }, { 1, 25, true }, { 2, 25, true }, { 3, 25, false }, { 0, 0, false } };
    for (const auto& c : cases) {
        p().tables.acumulad().set("nAcuVeces", c.attempts);
        courseWindow->state().nMapId = c.topic;
        run(kCall, [&](const Shown& t) {
            ASSERT_TRUE(p().oHelp2);
            EXPECT_EQ(p().oHelp2->file(), QDir(p().session.cDirUsu).filePath("Dorveta.chm"));
            QWidget* help = p().oHelp2->window();
            EXPECT_EQ(help && help->isVisible(), c.opens) << c.attempts << " " << c.topic;
            if (c.opens) {
                EXPECT_EQ(p().oHelp2->topic(), 25);
                EXPECT_EQ(help->windowTitle(), "Ayuda");
            }
            // Goes through to the end without moving the clock, because leaving a finished attempt
            // raises no question that would need an answer.
            testsupport::clickAsUser(t.show);
            testsupport::clickAsUser(t.done);
            testsupport::clickAsUser(t.exit);
        });
    }
}

// A text that can't be used is told to the student and gives false, while the evaluation itself
// succeeds. Blanks and line ends alone count as no text, and a path that climbs out with ".." is
// refused before any window opens.
TEST_F(SpeedTests, ATextThatCannotBeReadIsToldAndNothingOpens)
{
    writeInstallFile("Textos/Lecturas/vacio.txt", "");
    writeInstallFile("Textos/Lecturas/blancos.txt", "   \r\n");
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        { "Textos\\Lecturas\\no-hay.txt", "No se encontró el archivo Textos\\Lecturas\\no-hay.txt." },
        { "Textos\\Lecturas\\vacio.txt", "El archivo Textos\\Lecturas\\vacio.txt no tiene texto." },
        { "Textos\\Lecturas\\blancos.txt", "El archivo Textos\\Lecturas\\blancos.txt no tiene texto." },
        { "..\\..\\fuera.txt", "No se puede usar la ruta «..\\..\\fuera.txt»" },
    };
    for (const auto& c : cases) {
        // Made anew in each round, so the count of one notice belongs to this case alone.
        coursetest::Notices notices;
        const eval::Result r = p().evaluator.evaluate(QString("V6('%1', 250)").arg(c.name));
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(r.value().toBool()) << c.name;
        ASSERT_EQ(notices.texts().size(), 1) << c.name;
        EXPECT_TRUE(notices.texts()[0].startsWith("La prueba de velocidad no puede empezar:\n"));
        EXPECT_TRUE(notices.texts()[0].contains(QString::fromUtf8(c.said))) << notices.texts()[0].toStdString();
        EXPECT_FALSE(testsupport::findWindow([](QWidget* w) { return w->objectName() == "oDlgVelocidad"; }));
    }
    EXPECT_FALSE(written());
}

// A bad or left out argument is a mistake in the call, so it comes back as an evaluation error,
// not as a notice with a false value as for an unreadable text.
TEST_F(SpeedTests, TheReferenceSpeedMustBeGivenAndAboveZero)
{
    for (const char* call : { "V6('Textos\\Lecturas\\Texto.txt', 0)", "V6('Textos\\Lecturas\\Texto.txt', -5)",
             "V6('Textos\\Lecturas\\Texto.txt')", "V6(, 250)" }) {
        const eval::Result r = p().evaluator.evaluate(call);
        EXPECT_FALSE(r.ok()) << call;
    }
    const eval::Result r = p().evaluator.evaluate("V6('Textos\\Lecturas\\Texto.txt', 0)");
    EXPECT_TRUE(r.error().message().contains("la velocidad de referencia debe ser mayor que 0"))
        << r.error().message().toStdString();
}

TEST_F(SpeedTests, AScoreFileThatCannotBeWrittenIsTold)
{
    // A file can't be opened for writing where a folder has its name, so this makes the write fail
    // without touching permissions.
    QDir().mkpath(drills::lastScorePath(p().session)); // a folder in its place
    coursetest::Notices notices;
    run(kCall, [&](const Shown& t) {
        testsupport::clickAsUser(t.show);
        tick(1065);
        testsupport::clickAsUser(t.done);
        testsupport::clickAsUser(t.exit);
    });
    // The result is kept although the last score couldn't be saved; the one notice names the file
    // that failed.
    EXPECT_EQ(result(), "69.23;277;P.P.M.");
    ASSERT_EQ(notices.texts().size(), 1);
    EXPECT_TRUE(notices.texts()[0].contains("VE0000100001.txt")) << notices.texts()[0].toStdString();
}

} // namespace
