/*
 * Opens the program's message windows and checks their placement, colours, return values and the
 * ways they can be dismissed. Most of the calls block until the window is answered, so a test
 * first registers a handler with whenShown; the handler runs inside the blocking call, inspects
 * the window and has to end it, or the call would not return. PanelMensa returns at once, so its
 * notice is looked up afterwards instead. Questions are found by the title "Confirmación" and
 * notices by "AVISO", and many tests finish by checking that no such window is left to be mistaken
 * for the next one.
 */
#include "common/dialogs.h"
#include "platform/ui/builder.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using testsupport::buttonNamed;
using ui::Box;

namespace {

// Matches the whole text exactly and returns the first hit, or null. Callers use a null result as
// proof that a line is not shown as expected.
QLabel* labelNamed(QWidget* window, const QString& text)
{
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

// No window of that title is left, shown or hidden.
bool gone(const QString& title)
{
    // topLevelWidgets also lists hidden windows, so a dialog that was hidden but not destroyed
    // still fails this check.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == title)
            return false;
    return true;
}

// Works in double because an odd remainder gives half a pixel: a desktop 1365 wide and a window of
// 400 give 482.5. Integer division would lose the half and the box comparison would fail.
double centredX(double w) { return (ui::desktopSize().width() - w) / 2; }

} // namespace

TEST(SalirOk, AsksWithTwoLinesAndAnswersByButtonOrCloseBox)
{
    struct Case {
        const char* answer; // a button's caption, or empty for the close box
        int result;
    };
    // The three answers have separate results: 1 for yes, 2 for no, 3 for closing without an
    // answer.
    for (const Case c : {Case{"Sí", 1}, Case{"No", 2}, Case{"", 3}}) {
        QWidget owner;
        owner.show();
        // Shows that the handler really ran. Without it, a call that returned the right number
        // without showing a question would pass.
        bool asked = false;
        // Has to be registered before SalirOk is called, since that call does not return until the
        // question is answered.
        testsupport::whenShown(QStringLiteral("Confirmación"), [&](QWidget* question) {
            asked = true;
            const QSize desk = ui::desktopSize();
            // The window is 120 high but is centred as if it were 100: on a desktop 800 high y is
            // 350, not 340.
            EXPECT_EQ(ui::placedBox(question), (Box{centredX(400), (desk.height() - 100) / 2.0, 400, 120}));
            EXPECT_EQ(question->parentWidget(), &owner);
            QLabel* first = labelNamed(question, QStringLiteral("Acumulad no puede ser actualizado."));
            QLabel* second = labelNamed(question, QStringLiteral("¿Quiere reintentar?"));
            // A failed ASSERT inside a lambda leaves just the handler, not the test.
            ASSERT_TRUE(first && second);
            EXPECT_EQ(ui::placedBox(first), (Box{10, 52, 380, 20}));
            EXPECT_EQ(ui::placedBox(second), (Box{10, 39, 380, 16}));
            EXPECT_EQ(first->font().pixelSize(), ui::font(QStringLiteral("8.Arial Bold")).pixelSize());
            EXPECT_TRUE(first->font().bold());
            EXPECT_EQ(first->palette().color(QPalette::Window), QColor(Qt::white));
            EXPECT_EQ(first->alignment(), Qt::AlignCenter);
            QPushButton* yes = buttonNamed(question, QStringLiteral("Sí"));
            QPushButton* no = buttonNamed(question, QStringLiteral("No"));
            ASSERT_TRUE(yes && no);
            EXPECT_EQ(ui::placedBox(yes), (Box{75, 7, 121, 25}));
            EXPECT_EQ(ui::placedBox(no), (Box{200, 7, 121, 25}));
            // An empty caption has the terminating zero as its first character, so the test is
            // false and the window is closed instead of a button being clicked.
            if (*c.answer)
                testsupport::clickAsUser(buttonNamed(question, QString::fromUtf8(c.answer)));
            else
                question->close();
        });
        EXPECT_EQ(common::SalirOk(&owner, QStringLiteral("Acumulad no puede ser actualizado."),
                                  QStringLiteral("¿Quiere reintentar?")),
                  c.result)
            << c.answer;
        EXPECT_TRUE(asked);
        EXPECT_TRUE(gone(QStringLiteral("Confirmación"))) << "the question is gone when the call returns";
    }
}

TEST(SalirOk, WorksWithoutAnOwnerAndWithOneButton)
{
    testsupport::whenShown(QStringLiteral("Confirmación"), [](QWidget* question) {
        EXPECT_EQ(question->parentWidget(), nullptr);
        EXPECT_EQ(buttonNamed(question, QStringLiteral("No")), nullptr);
        QPushButton* ok = buttonNamed(question, QStringLiteral("Aceptar"));
        ASSERT_NE(ok, nullptr);
        // A button 150 wide at x 125 is in the middle of a width of 400, the width of the
        // two-button question: (400 - 150) / 2 = 125.
        EXPECT_EQ(ui::placedBox(ok), (Box{125, 7, 150, 25}));
        testsupport::clickAsUser(ok);
    });
    EXPECT_TRUE(common::SalirOk1(nullptr, QStringLiteral("Terminaste."), QStringLiteral(" ")));
    EXPECT_TRUE(gone(QStringLiteral("Confirmación")));

    // Second round with the window closed instead of the button pressed. SalirOk1 returns true
    // either way, unlike SalirOk, which reports closing as 3.
    testsupport::whenShown(QStringLiteral("Confirmación"), [](QWidget* question) { question->close(); });
    EXPECT_TRUE(common::SalirOk1(nullptr, QStringLiteral("Terminaste."), QStringLiteral(" ")));
    EXPECT_TRUE(gone(QStringLiteral("Confirmación")));
}

TEST(SalirOk, EnterPressesTheFocusedButtonAndNothingBeforeAButtonHasTheFocus)
{
    struct Case {
        const char* focused; // empty: no button has the focus
        int result;
    };
    for (const Case c : {Case{"Sí", 1}, Case{"No", 2}, Case{"", 3}}) {
        testsupport::whenShown(QStringLiteral("Confirmación"), [&](QWidget* question) {
            // A button can hold the keyboard focus only in the active window, so this comes before
            // setFocus.
            question->activateWindow();
            if (*c.focused)
                buttonNamed(question, QString::fromUtf8(c.focused))->setFocus();
            else if (QWidget* f = question->focusWidget())
                f->clearFocus();
            // The key goes to the native window, not to a chosen widget, so the focus decides who
            // receives it. Sent to a button directly, it would press that button whatever the
            // focus was.
            QTest::keyClick(question->windowHandle(), Qt::Key_Return);
            // Where Enter pressed nothing the question waits on, till this.
            QTimer::singleShot(100, question, [question] { question->close(); });
        });
        EXPECT_EQ(common::SalirOk(nullptr, QStringLiteral("Salir"), QStringLiteral("¿Estás de acuerdo?")), c.result)
            << c.focused;
    }
}

TEST(SalirOk, ALongLineIsShownWholeInASmallerSize)
{
    const QString longLine = QStringLiteral("El programa cerrará la ventana de evaluación para regresar a la ventana principal.");
    testsupport::whenShown(QStringLiteral("Confirmación"), [&](QWidget* question) {
        QLabel* line = labelNamed(question, longLine);
        ASSERT_NE(line, nullptr);
        // The text's drawn width has to fit the label, so nothing is cut off. The next check shows
        // that this was reached by a smaller font.
        EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(longLine), line->width());
        EXPECT_LT(line->font().pixelSize(), ui::font(QStringLiteral("8.Arial Bold")).pixelSize());
        // The size is chosen for each line separately: the long first line must not shrink the
        // short second one.
        EXPECT_EQ(labelNamed(question, QStringLiteral("¿Estás de acuerdo?"))->font().pixelSize(),
                  ui::font(QStringLiteral("8.Arial Bold")).pixelSize()) << "a line that fits keeps its size";
        testsupport::clickAsUser(buttonNamed(question, QStringLiteral("No")));
    });
    EXPECT_EQ(common::SalirOk(nullptr, longLine, QStringLiteral("¿Estás de acuerdo?")), 2);
}

TEST(PanelDiagnostico, PlacesOneOrTwoLinesAndTheNoticeOnTheDesktop)
{
    const QSize desk = ui::desktopSize();
    struct Case {
        QString line2;
        std::optional<int> y;
        double expectedY;
        std::vector<std::pair<QString, Box>> lines;
    };
    // Without a y the notice is centred on the desktop; with one, that value is used as given. A
    // single line spans 20 to 50 and two lines span 5 to 65, so both layouts are centred on 35.
    const Case cases[] = {
        {QString(), std::nullopt, (desk.height() - 100) / 2.0, {{QStringLiteral("Una línea"), {10, 20, 480, 30}}}},
        {QStringLiteral("Segunda"), 200, 200,
         {{QStringLiteral("Una línea"), {10, 35, 480, 30}}, {QStringLiteral("Segunda"), {10, 5, 480, 30}}}},
    };
    for (const Case& c : cases) {
        testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* notice) {
            EXPECT_EQ(ui::placedBox(notice), (Box{centredX(500), c.expectedY, 500, 100}));
            // Activation arrives through the event loop some time after the window is shown, so it
            // is waited for and not read once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == notice; }))
                << "the notice takes the focus";
            QLabel* heading = labelNamed(notice, QStringLiteral("AVISO"));
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(ui::placedBox(heading), (Box{10, 70, 480, 20}));
            EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(255, 255, 0));
            EXPECT_EQ(notice->palette().color(QPalette::Window), QColor(0, 0, 128));
            // The heading plus the lines: two labels in the first case, three in the second. An
            // empty second line therefore must not leave an empty label behind.
            EXPECT_EQ(notice->findChildren<QLabel*>().size(), 1 + qsizetype(c.lines.size()));
            for (const auto& [text, box] : c.lines) {
                QLabel* line = labelNamed(notice, text);
                ASSERT_NE(line, nullptr) << text.toStdString();
                EXPECT_EQ(ui::placedBox(line), box);
                EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(Qt::white));
            }
            notice->close(); // the window system's close command
        });
        EXPECT_TRUE(common::PanelDiagnostico(QStringLiteral("Una línea"), c.line2, c.y));
        EXPECT_TRUE(gone(QStringLiteral("AVISO")));
    }
}

TEST(PanelDiagnostico, GoesWhenAnotherWindowTakesTheFocus)
{
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("Otra"));
    elsewhere.show();
    // The other window has to be on screen before the notice opens, or activating it could not
    // take the focus away.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget*) { elsewhere.activateWindow(); });
    // The handler never closes the notice itself, so the return of this call is the proof that
    // losing the focus ends it.
    EXPECT_TRUE(common::PanelDiagnostico2(QStringLiteral("Muy bien."), QStringLiteral("Sigue así.")));
    EXPECT_TRUE(gone(QStringLiteral("AVISO")));
}

TEST(PanelDiagnostico, GoesOnAClickOnAnotherWindowOfTheProgramWhichTheClickDoesNotReach)
{
    // The course window behind runs its loop; the notice runs in front of it.
    const QSize desk = ui::desktopSize();
    ui::Window course(nullptr, {0, 0, double(desk.width()), double(desk.height())}, QStringLiteral("Curso"));
    int pressed = 0;
    QWidget* button = ui::build(&course, ui::Control::button({10, 10, 200, 40}, QStringLiteral("SALIDA"))
                                             .onClick([&] { ++pressed; }));
    // Queued with no delay, so it runs once course.exec() below has started its loop. The notice
    // then runs a loop nested inside that one.
    QTimer::singleShot(0, [&] {
        // Ends the course window however this lambda is left; otherwise exec() would go on waiting
        // and the test would hang.
        const auto done = qScopeGuard([&] { course.finish(); });
        testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* notice) {
            testsupport::clickAsUser(button);
            // The click has to finish the notice immediately. If it did not, the failure is
            // recorded and the notice closed by hand, so that PanelDiagnostico still returns.
            if (!static_cast<ui::Window*>(notice)->isFinished()) {
                ADD_FAILURE() << "the notice stayed";
                notice->close();
            }
        });
        EXPECT_TRUE(common::PanelDiagnostico(QStringLiteral("Muy bien."), QStringLiteral("Sigue así.")));
        // The same button is clicked twice. The first click is used up by ending the notice, so
        // the count stays 0; the second, with no notice open, brings it to 1.
        EXPECT_EQ(pressed, 0) << "the click only ended the notice";
        testsupport::clickAsUser(button);
        EXPECT_EQ(pressed, 1) << "the course window takes input again";
    });
    course.exec();
}

TEST(PanelDiagnostico, GoesOnAClickInItOrOnEnterOrEscape)
{
    // Without a window manager nothing else may ever take the focus.
    testsupport::whenShown(QStringLiteral("AVISO"), [](QWidget* notice) {
        // Aimed at the text label and not the bare window, so a click on a child has to dismiss
        // the notice too.
        testsupport::clickAsUser(labelNamed(notice, QStringLiteral("Muy bien.")));
    });
    EXPECT_TRUE(common::PanelDiagnostico(QStringLiteral("Muy bien."), QStringLiteral("Sigue así.")));
    EXPECT_TRUE(gone(QStringLiteral("AVISO")));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        testsupport::whenShown(QStringLiteral("AVISO"), [key](QWidget* notice) { QTest::keyClick(notice, key); });
        EXPECT_TRUE(common::PanelDiagnostico(QStringLiteral("Muy bien."), QStringLiteral("Sigue así.")));
        EXPECT_TRUE(gone(QStringLiteral("AVISO")));
    }
}

TEST(PanelDiagnostico1, ShowsAWrappedTextThatCannotBeEdited)
{
    const QString text = QStringLiteral("Este es un texto largo que no cabe en una sola línea de la caja, así que "
                                        "se parte en palabras y sigue en las líneas de abajo sin barra horizontal.");
    QWidget elsewhere;
    elsewhere.show();
    testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* notice) {
        EXPECT_EQ(ui::placedBox(notice), (Box{centredX(500), 30, 500, 97}));
        auto* box = notice->findChild<QPlainTextEdit*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ui::placedBox(box), (Box{9, 5, 476, 76}));
        EXPECT_TRUE(box->isReadOnly());
        // For a plain text edit the document layout gives its height in lines, not pixels, so more
        // than 1 means that the text was wrapped.
        EXPECT_GT(box->document()->documentLayout()->documentSize().height(), 1) << "wrapped over lines";
        EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The box gets the focus first, so that the typed letter would really arrive. The
        // unchanged text then shows that it is read-only.
        box->setFocus();
        testsupport::typeText(box, QStringLiteral("ñ"));
        EXPECT_EQ(box->toPlainText(), text);
        // This is what ends the notice; without it PanelDiagnostico1 would keep waiting.
        elsewhere.activateWindow();
    });
    EXPECT_TRUE(common::PanelDiagnostico1(text));
    EXPECT_TRUE(gone(QStringLiteral("AVISO")));
}

TEST(PanelMensa, ReturnsAtOnceAndLeavesTheNoticeUntilClicked)
{
    EXPECT_TRUE(common::PanelMensa(QStringLiteral("Espera un momento."), QStringLiteral(" ")));
    // No handler is needed because the call above has already returned with the notice open.
    // QPointer turns null when the widget is destroyed, so the wait at the end checks for
    // destruction and not mere hiding, and no dangling pointer is read.
    QPointer<QWidget> notice = testsupport::findWindow(QStringLiteral("AVISO"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(ui::placedBox(notice), (Box{centredX(500), 30, 500, 100}));
    QLabel* line = labelNamed(notice, QStringLiteral("Espera un momento."));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->palette().color(QPalette::Window), QColor(Qt::white));
    // The heading is magenta here, while PanelDiagnostico's is yellow, although both windows have
    // the same title.
    EXPECT_EQ(labelNamed(notice, QStringLiteral("AVISO"))->palette().color(QPalette::WindowText),
              QColor(255, 0, 255));
    testsupport::clickAsUser(line);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); }));
}

TEST(FUNCPRUEBA, ShowsThePlainMessageBox)
{
    // The message box is recognised by its class instead of its title, which this test does not
    // depend on.
    testsupport::whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                           [](QWidget* w) {
                               auto* box = static_cast<QMessageBox*>(w);
                               EXPECT_EQ(box->text(), QStringLiteral("Prueba de función"));
                               EXPECT_EQ(box->buttons().size(), 1);
                               // Clicking the one button ends the box, so that FUNCPRUEBA can
                               // return.
                               box->buttons().first()->click();
                           });
    EXPECT_TRUE(common::FUNCPRUEBA(QStringLiteral("Prueba de función")));
}

TEST(Dialogs, CanBeLookedAt)
{
    const auto shoot = [](const QString& title, const QString& name) {
        // Called before the blocking dialog it photographs. The handler runs after shoot has
        // returned, so name is captured by value; a reference could be dead by then.
        testsupport::whenShown(title, [name](QWidget* w) {
            EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
            EXPECT_FALSE(w->grab().isNull());
            testsupport::saveScreenshot(w, name);
            w->close();
        });
    };
    shoot(QStringLiteral("Confirmación"), QStringLiteral("confirmacion"));
    common::SalirOk(nullptr, QStringLiteral("Bitacora bloqueado."), QStringLiteral("¿Quiere reintentar?"));
    shoot(QStringLiteral("AVISO"), QStringLiteral("aviso"));
    common::PanelDiagnostico(QStringLiteral("Faltan palabras indispensables en tu resumen."),
                             QStringLiteral("Revisa el texto y vuelve a intentarlo."));
    shoot(QStringLiteral("AVISO"), QStringLiteral("aviso-texto"));
    common::PanelDiagnostico1(QStringLiteral("Ñandú, pingüino y cigüeña: la lectura atenta ayuda a comprender "
                                             "mejor. ¿Leíste con cuidado? ¡Sí!"));
    common::PanelMensa(QStringLiteral("Espera un momento, por favor."), QStringLiteral("Se prepara el ejercicio."));
    // PanelMensa does not block, so its picture is taken directly after the call, and the notice
    // has to be closed here by hand.
    QWidget* mensa = testsupport::findWindow(QStringLiteral("AVISO"));
    ASSERT_NE(mensa, nullptr);
    testsupport::saveScreenshot(mensa, QStringLiteral("mensa"));
    mensa->close();
}

TEST(PanelMensa, CanBeClickedAwayWhileAnotherWindowRunsItsLoop)
{
    const QSize desk = ui::desktopSize();
    ui::Window course(nullptr, {0, 0, double(desk.width()), double(desk.height())}, QStringLiteral("Curso"));
    QPointer<QWidget> notice;
    QTimer::singleShot(0, [&] {
        // The ASSERT below can leave this lambda early; the guard still finishes the course
        // window, so exec() returns.
        const auto done = qScopeGuard([&] { course.finish(); });
        common::PanelMensa(QStringLiteral("Espera un momento."));
        notice = testsupport::findWindow(QStringLiteral("AVISO"));
        ASSERT_NE(notice, nullptr);
        // The course window covers the desktop and is running its loop, yet the notice must go on
        // receiving clicks. If the course window blocked it, the user could not remove it.
        testsupport::clickAsUser(notice);
        EXPECT_TRUE(QTest::qWaitFor([&] { return notice.isNull(); })) << "the click reached the notice";
    });
    course.exec();
}
