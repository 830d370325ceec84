// Where the enrolment window and the short registration form stand, and how
// their layouts follow the course's settings, on the 800 x 600 desktop they
// are laid out for.
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "records/functions.h"
#include "records/short_registration_form.h"
#include "records_fixture.h"
#include "support/windows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

namespace {

using ui::Box;

// Each test starts on a course with passwords and without unit titles, and changes the course's
// fields from there. The tests go through open, which checks a window while it is on screen and
// then closes it.
class Geometry : public recordstest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The enrolment test fetches V4 by name from the program's registry, so the functions have
        // to be registered before it runs.
        records::registerFunctions(*p);
        addCourse(QStringLiteral("Lectura veloz"), true, false);
    }

    // Runs the window that the call opens, hands it to the action and closes
    // it with the button of that dictionary text.
    void open(const QString& title, int closeWith, const std::function<void()>& call,
        const std::function<void(QWidget*)>& action)
    {
        // The handler is set before the call and must have run by the time the call returns.
        // Without this flag a window that never appeared would pass, since none of the checks in
        // the action would have been made.
        bool acted = false;
        testsupport::whenShown(title, [&](QWidget* w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            action(w);
            acted = true;
            testsupport::clickAsUser(testsupport::buttonNamed(w, p->session.texto(closeWith)));
        });
        call();
        EXPECT_TRUE(acted);
    }
};

// A control that is missing, or is of another type than T, gives a box of -1 values, so a test can
// expect absence with the same comparison it uses for a place.
template <class T> Box slotBox(QWidget* w, const QString& name)
{
    const T* c = w->findChild<T*>(name);
    return c ? ui::placedBox(c) : Box { -1, -1, -1, -1 };
}

TEST_F(Geometry, TheEnrolmentWindowShrinksForWhatTheCourseDoesNotAsk)
{
    struct Case {
        bool key, requirements, expectations;
        value::Value position; // the first argument of V4
        Box window;
        double requirementsY; // -1: no requirements field
    };
    value::XArray at;
    at.append(50);
    at.append(60);
    // Cloned so that the third number stays out of at, which the cases below need with exactly
    // two.
    value::XArray three = at.clone();
    three.append(70);
    // The full height is 570. No key takes off 30, and a missing requirements or expectations
    // field 130 each, so a course with none of them gets 570 - 30 - 260 = 280. The window is
    // centred, (600 - 280) / 2 = 160, but not above 30: 570 would give 15. The position 50, 60
    // counts for the windows with neither large field; the full window ignores it, and so does any
    // window given three numbers or a plain 5.
    const Case cases[] = {
        { true, true, true, {}, { 116, 30, 568, 570 }, 186 },
        { false, true, true, {}, { 116, 30, 568, 540 }, 186 },
        { true, true, false, {}, { 116, 80, 568, 440 }, 56 },
        { false, false, true, {}, { 116, 95, 568, 410 }, -1 },
        { true, true, true, value::Value(at), { 116, 30, 568, 570 }, 186 },
        { true, false, false, value::Value(at), { 50, 60, 568, 310 }, -1 },
        { false, false, false, value::Value(at), { 50, 60, 568, 280 }, -1 },
        { false, false, false, {}, { 116, 160, 568, 280 }, -1 },
        { false, false, false, value::Value(three), { 116, 160, 568, 280 }, -1 },
        { false, false, false, value::Value(5), { 116, 160, 568, 280 }, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << c.requirements << c.expectations << " "
                                        << c.position.describe().toStdString());
        setCourse({ { "lClave", c.key }, { "lRequi", c.requirements }, { "lExpec", c.expectations } });
        const QString title = p->session.texto(9) + QStringLiteral(" Lectura veloz");
        open(
            title, 8,
            [&] {
                const auto v4 = p->registry.function(QStringLiteral("V4"));
                v4->call(eval::Args(QStringLiteral("V4"), { c.position }));
            },
            [&](QWidget* w) {
                EXPECT_EQ(ui::placedBox(w), c.window);
                EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("aCamposV4_1")) != nullptr, c.key);
                // Field 3 stands below both optional blocks and moves up 130 for each one left
                // out: 402 with both, 272 with one, 142 with none.
                const double s = (c.requirements ? 0 : 130) + (c.expectations ? 0 : 130);
                EXPECT_EQ(slotBox<QPlainTextEdit>(w, QStringLiteral("aCamposV4_3")), (Box { 24, 402 - s, 512, 72 }));
                // Expectations come first, at 56. Requirements follow at 186, or take over 56 when
                // there are no expectations.
                EXPECT_EQ(slotBox<QPlainTextEdit>(w, QStringLiteral("aCamposV4_7")).y, c.requirementsY);
                EXPECT_EQ(slotBox<QPlainTextEdit>(w, QStringLiteral("aCamposV4_8")).y, c.expectations ? 56 : -1);
            });
    }
}

TEST_F(Geometry, TheShortFormLosesItsUnitsBlockWhenTheCourseNamesNoLevel)
{
    struct Case {
        const char* division;
        Box window;
        double loginY;
        bool block;
    };
    // The units block is 88 high: without it the window shrinks from 374 to 286 and the login
    // field rises from 260 to 172. The top stays at 113, the centre for the taller form, and is
    // not worked out again for the shorter one.
    for (const Case& c : { Case { "Escuela", { 116, 113, 568, 374 }, 260, true },
             Case { "", { 116, 113, 568, 286 }, 172, false } }) {
        setCourse({ { "cTitDiv", c.division } });
        open(
            p->session.texto(21), 8, [&] { records::V5a(*p, 0); },
            [&](QWidget* w) {
                EXPECT_EQ(ui::placedBox(w), c.window) << c.division;
                EXPECT_EQ(slotBox<QLineEdit>(w, QStringLiteral("aCamposV5_1")), (Box { 126, c.loginY, 140, 20 }));
                EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("aCamposV5_8")) != nullptr, c.block);
                EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            });
    }
}

} // namespace
