// From the login dialog's "Usuario nuevo" through the registration form and
// back, until the new student enters with the password he typed.
#include "app/app_fixture.h"
#include "app/login_dialog.h"
#include "platform/ui/window.h"
#include "records/registration_form.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QPushButton* button(QWidget* window, const QString& caption)
{
    QPushButton* b = testsupport::buttonNamed(window, caption);
    if (!b)
        ADD_FAILURE() << "no button " << caption.toStdString();
    return b;
}

TEST(LoginRegistration, ANewStudentRegistersFromTheLoginAndEntersWithThePasswordHeTyped)
{
    apptest::Installation inst;
    std::unique_ptr<app::Program> p = inst.program(); // the demo installation, started
    p->hooks.V5 = records::V5;
    int entered = 0;
    // Stands in for the course window and notes which student number the session holds on entry.
    // If it is never called, entered stays 0 and the last checks fail.
    p->hooks.V1 = [&](app::Program& prog) {
        entered = prog.session.aVariables[3].toInt();
        return true;
    };
    dbf::Table& configur = p->tables.configur();
    configur.goTop();
    // The number the next student must get, one above the last one given out. It is read before
    // the registration.
    const int expected = configur.integer(QStringLiteral("nUltUsu")) + 1;
    QList<int> courses;
    // Collected in table order and compared as a list at the end, so the enrolments must follow
    // the same order. The loop leaves cursos past its last record; choosing a course in the dialog
    // makes one current again.
    dbf::Table& cursos = p->tables.cursos();
    for (cursos.goTop(); !cursos.eof(); cursos.skip())
        courses << cursos.integer(QStringLiteral("nCurso"));
    ASSERT_GE(courses.size(), 2) << "the demo course and the practice course";

    app::LoginDialog d(*p, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.window()));
    const app::LoginDialog::Controls& c = d.aCamposV3();
    c.course->setCurrentIndex(0); // the demo course, which uses passwords
    // setCurrentIndex alone does not emit activated, so the choice is signalled as a user's click
    // would do it.
    emit c.course->activated(0);
    ASSERT_TRUE(p->tables.cursos().logical(QStringLiteral("lContrase")));

    const QString password = QStringLiteral("Río-Bravo 7 "); // the login leaves out trailing blanks
    bool filled = false;
    // Prepared before the click on "Usuario nuevo", which returns only once the form has been
    // dealt with; filled shows that the form did open.
    testsupport::whenShown(p->session.texto(21), [&](QWidget* form) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        const auto field = [form](int slot) {
            return form->findChild<QLineEdit*>(QStringLiteral("aCamposV5_%1").arg(slot));
        };
        testsupport::typeText(field(1), QStringLiteral("marisol"));
        testsupport::typeText(field(2), password);
        testsupport::typeText(field(3), password);
        testsupport::typeText(field(4), QStringLiteral("Ibáñez"));
        testsupport::typeText(field(5), QStringLiteral("Marisol"));
        testsupport::typeText(field(6), QStringLiteral("05/11/2009"));
        form->findChild<QComboBox*>(QStringLiteral("aCamposV5_7"))->setCurrentIndex(0);
        filled = true;
        testsupport::clickAsUser(button(form, p->session.texto(30)));
    });
    testsupport::clickAsUser(button(&d.window(), QStringLiteral("Usuario nuevo")));
    ASSERT_TRUE(filled);

    dbf::Table& alumnos = p->tables.alumnos();
    // Finding the row also makes it the current record, from which the student number is read
    // next.
    ASSERT_TRUE(
        alumnos.locate([&] { return alumnos.text(QStringLiteral("cUsuario")) == QLatin1String("marisol"); }));
    EXPECT_EQ(alumnos.integer(QStringLiteral("nUsuario")), expected);
    QList<int> enrolled;
    dbf::Table& permisos = p->tables.permisos();
    for (permisos.goTop(); !permisos.eof(); permisos.skip())
        if (permisos.integer(QStringLiteral("nUsuario")) == expected)
            enrolled << permisos.integer(QStringLiteral("nCurso"));
    EXPECT_EQ(enrolled, courses) << "enrolled in every course";
    // Back in the login, the new student is chosen already. His caption puts the first name from
    // field 5 before the surname from field 4.
    EXPECT_EQ(c.users->currentText(), QStringLiteral("marisol"));
    EXPECT_EQ(c.nameCaption->text(), QStringLiteral("Marisol Ibáñez"));
    EXPECT_EQ(c.password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.window().focusWidget(), c.password);
    EXPECT_EQ(p->session.aVariables[12].toText(), QStringLiteral(" ")) << "the session holds no password";
    EXPECT_TRUE(p->session.typedPassword.isEmpty());

    // No password is typed into the login: Enter alone must let him in. The key goes to the native
    // window, so it reaches whichever widget has the focus, as a real key press would.
    QTest::keyClick(c.password->window()->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(entered, expected) << "the new student entered at once, with the password he typed";
    EXPECT_EQ(p->session.aVariables[4].toText(), QStringLiteral("marisol"));
    // The field is emptied on entry, so the password does not stay behind in the dialog.
    EXPECT_EQ(c.password->text(), QString());
}

} // namespace
