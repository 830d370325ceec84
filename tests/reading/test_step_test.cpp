/*
 * Runs the EP step as a course does, by evaluating its call text, and checks the window, the
 * proposed line and the file written on closing. The fixture sets the session values that name the
 * file, and run() acts on the window while the call is still in progress. The last test asks
 * proposedLine directly, to see how its numbers follow the bound.
 */
#include "course/course_fixture.h"
#include "course/result_file.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "reading/steps.h"
#include "reading/test_step.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

class TestStep : public coursetest::CourseFixture {
protected:
    void SetUp() override
    {
        // These three values, each padded to five digits, make the result file's name: 00012,
        // 00003 and 00045 after the "R".
        value::XArray& v = p().session.aVariables;
        v[3] = 12;
        v[6] = 3;
        v[9] = 45;
        reading::registerFunctions(p());
    }
    QByteArray result() { return readWorkFile("R000120000300045.txt"); }

    // Runs the call text; `use` gets the window and its field while it is open.
    void run(const QString& call, const std::function<void(ui::Window*, QLineEdit*)>& use)
    {
        // Removed first, so that a result left by an earlier run cannot pass for this one.
        QFile::remove(workFile("R000120000300045.txt"));
        bool shown = false;
        // Must be set up before the call is evaluated: the window opens and closes inside
        // evaluate(), and `use` has to close it.
        testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgEjePru"; },
            [&](QWidget* w) {
                shown = true;
                use(static_cast<ui::Window*>(w), w->findChild<QLineEdit*>("oSle"));
            });
        const eval::Result r = p().evaluator.evaluate(call);
        ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
        EXPECT_TRUE(r.value().toBool());
        EXPECT_TRUE(shown);
    }
};

TEST_F(TestStep, ProposesALineAndWritesWhatTheFieldHoldsWhenClosed)
{
    const QSize desk = ui::desktopSize();
    QString proposed;
    run("EP('Ejercicio de prueba', 50, '  palabras ')", [&](ui::Window* w, QLineEdit* field) {
        EXPECT_EQ(w->windowTitle(), "Ejercicio de prueba");
        // Centred on the desktop: at 800 x 600 the corner would be at 200, 250.
        EXPECT_EQ(ui::placedBox(w),
            (ui::Box { (desk.width() - 400) / 2.0, (desk.height() - 100) / 2.0, 400, 100 }));
        EXPECT_EQ(w->parentWidget(), nullptr) << "not owned by the course window";
        ASSERT_TRUE(field);
        EXPECT_EQ(ui::placedBox(field), (ui::Box { 14, 21, 364, 24 }));
        proposed = field->text();
        testsupport::saveScreenshot(w, "test-step");
        w->close();
    });
    // The unit comes out trimmed, though the call has blanks around it. The first number goes up
    // to 100, the second up to the call's bound of 50.
    const QRegularExpressionMatch m = QRegularExpression("^(\\d+);(\\d+);palabras$").match(proposed);
    ASSERT_TRUE(m.hasMatch()) << proposed.toStdString();
    EXPECT_LE(m.captured(1).toInt(), 100);
    EXPECT_LE(m.captured(2).toInt(), 50);
    EXPECT_EQ(result(), proposed.toUtf8()) << "unchanged, without a line end";

    // Whatever the person typed is the result, exactly.
    run("EP('Prueba', 10, 'puntos')", [](ui::Window* w, QLineEdit* field) {
        // Selected so that typing replaces the proposed line instead of adding to it.
        field->selectAll();
        testsupport::typeText(field, "85;40;años y más ");
        w->close();
    });
    EXPECT_EQ(result(), QString("85;40;años y más ").toUtf8());
}

TEST_F(TestStep, TheProposedRealValueFollowsTheBound)
{
    p().random.setSeed(0.5);
    for (int i = 0; i < 20; ++i) {
        // A bound of 2.5 still gives whole numbers, and 3 is accepted as 2.5 rounded up.
        const QStringList small = reading::proposedLine(p(), 2.5, 1, "P.P.M.").split(';');
        ASSERT_EQ(small.size(), 3);
        EXPECT_TRUE(small[1] == "0" || small[1] == "1" || small[1] == "2" || small[1] == "3")
            << small[1].toStdString();
        EXPECT_EQ(small[2], "P.P.M.");
    }
    // A real value of six figures does not fit in five characters.
    bool stars = false;
    // Repeated because a draw below 100000 fits in five characters and shows no stars.
    for (int i = 0; i < 20 && !stars; ++i)
        stars = reading::proposedLine(p(), 5000000, 0, "palabras").split(';')[1] == "*****";
    EXPECT_TRUE(stars);
}

} // namespace
