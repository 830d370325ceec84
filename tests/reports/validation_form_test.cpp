/*
 * Tests the validation form that the call ContraForma opens: its geometry, verdicts, result, rows
 * and use beside the course window. A code made from known figures by reports::CONTRA is typed
 * into the form, and the rows must show those figures again. Most tests go through
 * Validation::run, which evaluates a call text and hands the open form to a callback as a Form.
 * The callback has to be registered before the call, because the call gives its result only when
 * the form has been closed. Opening the form also puts an item in the course window's menu,
 * through which the form is opened again.
 */
#include "common/random.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/help.h"
#include "platform/ui/window.h"
#include "reports/control_figure.h"
#include "reports/validation_form.h"
#include "reports_fixture.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace ui {
// GoogleTest finds this by the namespace of Box, so it has to stay in ui; a failed comparison then
// prints the four numbers instead of raw bytes.
inline void PrintTo(const Box& b, std::ostream* os)
{
    *os << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}
} // namespace ui

namespace {

using namespace reportstest;
using reports::Figures;
using ui::Box;

// Title, field label, button caption, then one label for each of the five rows. Tests that pass
// expected figures chop off the closing bracket and append further arguments.
const QString kMenuCall = "ContraForma(oDlgV1, 'Validación de datos', 'Cifra de control', 'Validar', 'Evaluaciones', "
                          "'Mejor velocidad', 'Promedio de velocidad', 'Mejor asimilación', 'Promedio asimilación')";

// Goes by the object name, since the title is an argument of the call and differs between tests.
bool isForm(QWidget* w)
{
    return w->objectName() == "oDlgCF";
}

// Uses its own generator with a fixed seed, so the same figures give the same code in each run and
// the program's generator is left alone.
QString code(const Figures& figures, double seed = 0.75)
{
    common::Random random;
    random.setSeed(seed);
    return reports::CONTRA(random, 3, figures);
}

// Spoils the last of the code's 21 characters. A Z becomes S and anything else becomes Z, so the
// result always differs from the code given. The code must have at least 21 characters.
QString broken(QString code)
{
    code[20] = code[20] == QLatin1Char('Z') ? QLatin1Char('S') : QLatin1Char('Z');
    return code;
}

// One open form as the reader sees it.
struct Form {
    // Not owned. The children are looked up anew at each call, so a Form may be copied freely but
    // is of use only while its window lives.
    QWidget* window;
    QLineEdit* field() const { return window->findChild<QLineEdit*>("codigo"); }
    QString message() const { return window->findChild<QLabel*>("mensaje")->text(); }
    // Null when the form has no such row; values() then puts "-" in its place, which keeps figure
    // i at index i - 1.
    QLabel* value(int i) const { return window->findChild<QLabel*>(QStringLiteral("cifra%1").arg(i)); }
    QStringList values() const
    {
        QStringList out;
        for (int i = 1; i <= 5; ++i)
            out << (value(i) ? value(i)->text() : QStringLiteral("-"));
        return out;
    }
    // Clears the field first, so the text replaces the last code; an empty text just leaves the
    // field empty.
    void type(const QString& text) const
    {
        field()->clear();
        testsupport::typeText(field(), text);
    }
    void pressEnter() const { QTest::keyClick(field(), Qt::Key_Return); }
    void pressTest() const { testsupport::buttonNamed(window, "Validar")->click(); }
    void accept() const { testsupport::buttonNamed(window, "Aceptar")->click(); }
};

class Validation : public ReportsFixture {
protected:
    // Runs a call text that opens a form; `use` gets the form once it shows.
    bool run(const QString& call, const std::function<void(const Form&)>& use)
    {
        // Tells a form that never showed from one that returned false. `use` has to close the
        // form, or the evaluation below keeps waiting.
        bool seen = false;
        testsupport::whenShown(isForm, [&](QWidget* w) {
            seen = true;
            use(Form { w });
        });
        const eval::Result r = p().evaluator.evaluate(call);
        EXPECT_TRUE(r.ok()) << r.error().message().toStdString();
        EXPECT_TRUE(seen);
        return r.value().toBool();
    }
    // Collects all matches instead of stopping at the first, so that a doubled item shows up in
    // the count.
    QStringList validationItems(course::CourseWindow& w)
    {
        QStringList out;
        for (QAction* a : w.state().aMenus[5]->actions())
            if (a->text() == "&Validación")
                out << a->text();
        return out;
    }
    QAction* validationItem(course::CourseWindow& w)
    {
        for (QAction* a : w.state().aMenus[5]->actions())
            if (a->text() == "&Validación")
                return a;
        return nullptr;
    }
};

// The two runs add the item without any code being tested: opening the form is enough, and the
// second opening adds no other.
TEST_F(Validation, TheMenuItemsFormAfterAValidTest)
{
    auto window = openWindow();
    EXPECT_TRUE(validationItems(*window).isEmpty());
    run(kMenuCall, [](const Form& f) { f.accept(); });
    run(kMenuCall, [](const Form& f) { f.accept(); });
    EXPECT_EQ(validationItems(*window).size(), 1) << "one item per course window";

    // The third figure has a fraction on purpose: 72.5 must show as 72, cut and not rounded up.
    const QString valid = code({ 3, 80, 72.5, 64, 60 });
    bool seen = false;
    testsupport::whenShown(isForm, [&](QWidget* w) {
        seen = true;
        const Form f { w };
        const QSize desk = ui::desktopSize();
        EXPECT_EQ(w->windowTitle(), "Validación de datos");
        const Box box = ui::placedBox(w);
        // Half a pixel of play, because an odd width cannot be centred exactly: on a desktop 1024
        // wide the place is 355.5, and both 355 and 356 pass.
        EXPECT_NEAR(box.x, (desk.width() - 313) / 2.0, 0.5);
        EXPECT_NEAR(box.y, (desk.height() - 302) / 2.0, 0.5);
        EXPECT_EQ(box.w, 313);
        EXPECT_EQ(box.h, 302);
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetWindowIcon)) << "sets no icon";
        EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << "no task-bar entry";
        EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(w->focusWidget(), f.field());
        EXPECT_EQ(f.message(), " Llena el campo y haz clic en <Validar>.");
        EXPECT_EQ(f.values(), QStringList(5, " "));
        EXPECT_EQ(ui::placedBox(f.field()), (Box { 130, 234, 96, 24 }));
        EXPECT_EQ(ui::placedBox(testsupport::buttonNamed(w, "Validar")), (Box { 234, 234, 60, 24 }));
        EXPECT_EQ(ui::placedBox(w->findChild<QGroupBox*>()), (Box { 6, 42, 288, 189 }));
        // The rows are stacked from the bottom up, 36 apart: row 1 lies at 193 and row 5 at 193 -
        // 144 = 49.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(ui::placedBox(f.value(i)), (Box { 130, 193 - 36.0 * (i - 1), 152, 24 }));
        EXPECT_EQ(ui::placedBox(w->findChild<QLabel*>("mensaje")), (Box { 12, 8, 212, 24 }));
        EXPECT_EQ(ui::placedBox(testsupport::buttonNamed(w, "Aceptar")), (Box { 234, 8, 60, 24 }));
        f.type(valid);
        f.pressEnter();
        EXPECT_EQ(f.message(), "-- Clave válida --");
        EXPECT_EQ(f.values(), (QStringList { "    3", "   80", "   72", "   64", "   60" }));
        testsupport::saveScreenshot(w, "validation-form");
        f.accept();
    });
    validationItem(*window)->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(Validation, VerdictsAndTheResultOfTheForm)
{
    // A second code with other figures and another seed, typed between two tests of `valid` so
    // that its figures must be written afresh.
    const QString valid = code({ 3, 80, 72.5, 64, 60 }), other = code({ 9, 1, 2, 3, 4 }, 0.3);
    EXPECT_FALSE(run(kMenuCall, [](const Form& f) { f.accept(); })) << "no test";
    EXPECT_TRUE(run(kMenuCall, [&](const Form& f) {
        // An empty field, then a valid code by Enter and by the button.
        f.pressTest();
        // The empty field has its own message, different from that of a wrong code, and the rows
        // stay blank.
        EXPECT_EQ(f.message(), "** Datos inválidos 2 **");
        EXPECT_EQ(f.values(), QStringList(5, " "));
        f.type(broken(valid));
        f.pressTest();
        EXPECT_EQ(f.message(), "** Clave inválida **");
        f.type(valid);
        f.pressEnter();
        const QStringList byEnter = f.values();
        f.type(other);
        f.pressTest();
        f.type(valid);
        f.pressTest();
        EXPECT_EQ(f.message(), "-- Clave válida --");
        EXPECT_EQ(f.values(), byEnter);
        // A code refused before its figures are read leaves them as they were.
        f.type("");
        f.pressEnter();
        EXPECT_EQ(f.values(), byEnter);
        // The form returns the verdict of the last test, so the refused empty field has to be
        // followed by a valid code for a true result.
        f.type(valid);
        f.pressEnter();
        f.accept();
    }));
    EXPECT_FALSE(run(kMenuCall, [&](const Form& f) {
        f.type(valid);
        f.pressTest();
        // One trailing space is enough to refuse the code: the text is not trimmed. This later
        // refusal also turns the result of the earlier valid test into false.
        f.type(valid + " ");
        f.pressTest();
        EXPECT_EQ(f.message(), "** Clave inválida **");
        f.accept();
    }));
    // Expected figures: the whole parts of each against its own figure; the
    // close box ends the form as "Aceptar" does.
    EXPECT_TRUE(run(kMenuCall.chopped(1) + ", 3, , 72.9)", [&](const Form& f) {
        // Figure 1 must be 3, figure 2 is left open, and figure 3 is given as 72.9 against 72.5:
        // both have the whole part 72, so the code passes.
        f.type(valid);
        f.pressEnter();
        f.window->close();
    }));
    // Figure 2 is expected to be 81 but the code holds 80. The form refuses it with a message of
    // its own, yet still shows the figures it read.
    EXPECT_FALSE(run(kMenuCall.chopped(1) + ", , 81)", [&](const Form& f) {
        f.type(valid);
        f.pressEnter();
        EXPECT_EQ(f.message(), "** Datos inválidos 4 **");
        EXPECT_EQ(f.values()[1], "   80");
        f.accept();
    }));
}

TEST_F(Validation, RowsFollowTheLabelsGiven)
{
    // The layout is computed without opening a window. With no labels the height is 120, not the
    // 122 that the formula for rows, 122 + 36 * rows, would give.
    const reports::ValidationLayout none = reports::validationLayout({ "T", "Cifra", "Probar", {} });
    EXPECT_EQ(none.height, 120);
    EXPECT_EQ(none.controls.size(), 5u) << "no frame, no rows";
    EXPECT_EQ(none.controls[0].box, (Box { 12, 54, 90, 24 }));
    EXPECT_EQ(none.controls[3].caption, " Llena el campo y haz clic en <Probar>.");

    const QString valid = code({ 3, 80, 72.5, 64, 60 });
    // The second label is left out but its place still counts: three rows make 122 + 108 = 230 in
    // height. Against the five-row form everything below the rows moves up by 2 * 36 = 72, so the
    // field goes from 234 to 162.
    run("ContraForma(, 'T', 'Cifra', 'Probar', 'Uno', , 'Tres')", [&](const Form& f) {
        EXPECT_EQ(ui::placedBox(f.window).h, 122 + 36 * 3);
        EXPECT_FALSE(f.value(2));
        EXPECT_EQ(ui::placedBox(f.value(1)), (Box { 130, 193 - 72, 152, 24 }));
        EXPECT_EQ(ui::placedBox(f.value(3)), (Box { 130, 193 - 72 - 72, 152, 24 }));
        EXPECT_EQ(ui::placedBox(f.field()), (Box { 130, 234 - 72, 96, 24 }));
        f.type(valid);
        f.pressEnter();
        EXPECT_EQ(f.values(), (QStringList { "    3", "-", "   72", "-", "-" })) << "figure 3 in row 3";
        f.accept();
    });
}

// Two forms are open at once here, one started from the course window's menu while the other still
// waits in its call.
TEST_F(Validation, TheCourseWindowStaysUsableAndOpensFurtherForms)
{
    auto window = openWindow();
    p().oHelp1 = std::make_unique<ui::HelpViewer>(installDir() + "/Quivo.chm");
    const QString first = code({ 3, 80, 72.5, 64, 60 }), second = code({ 9, 1, 2, 3, 4 }, 0.3);
    run(kMenuCall, [&](const Form& outer) {
        // The course window takes input while the form is open.
        QPushButton* help = window->state().oBotA->parentWidget()->findChildren<QPushButton*>()[3];
        testsupport::clickAsUser(help);
        ASSERT_TRUE(p().oHelp1->window());
        EXPECT_TRUE(p().oHelp1->window()->isVisible());
        p().oHelp1->window()->close();

        outer.type(first);
        outer.pressEnter();
        bool inner = false;
        // Both forms have the same object name, so the outer window must be excluded or it would
        // be taken for the new one.
        testsupport::whenShown([&](QWidget* w) { return isForm(w) && w != outer.window; }, [&](QWidget* w) {
            inner = true;
            const Form f { w };
            f.type(second);
            f.pressEnter();
            EXPECT_EQ(f.values()[0], "    9");
            // The inner test has just shown 9 in its own first row; the outer row must still hold
            // its 3.
            EXPECT_EQ(outer.values()[0], "    3");
            f.accept();
        });
        // Returns once the inner form is closed, so the outer form is the only one left for the
        // checks that follow.
        validationItem(*window)->trigger();
        EXPECT_TRUE(inner);
        outer.type(second);
        outer.pressEnter();
        EXPECT_EQ(outer.values()[0], "    9") << "the outer form's test writes into its own fields again";
        outer.accept();
    });
    EXPECT_EQ(validationItems(*window).size(), 1);
}

} // namespace
