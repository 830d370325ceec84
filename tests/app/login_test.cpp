// The start window and the login dialog on the offscreen platform.
#include "app/login_dialog.h"
#include "app/passwords.h"
#include "app/start_window.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "platform/ui/geometry.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/screenshots.h"
#include "platform/ui/window.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <map>

namespace {

// Must match the title in the demo course letter by letter, because choose finds the course by its
// text.
const QString kDemoCourse = QString::fromUtf8("Lectura eficaz: curso de demostración");
const QString kSupervisor = QString::fromUtf8("Vigía 7");

QPushButton* button(QWidget* window, const QString& text) { return testsupport::buttonNamed(window, text); }

void writeLastStudent(const apptest::Installation& inst, const QByteArray& content)
{
    // Opening the file does not create its folder, so the work folder must exist beforehand. The
    // file is closed when this function returns, which puts the content on disk before a start
    // window looks for it.
    QFile f(inst.folders().work + "/UltAlumno1.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray lastStudent(int course, int student)
{
    // Two numbers of five digits, filled with zeros and without a separator: course 1 and student
    // 12 give "0000100012".
    return QString("%1%2").arg(course, 5, 10, QChar('0')).arg(student, 5, 10, QChar('0')).toLatin1();
}

// A started demo installation with students in the demo course (which uses
// passwords) and in a course without passwords, and a supervisor password.
class Login : public ::testing::Test {
protected:
    void SetUp() override
    {
        p = inst.program();
        p->settings.supervisorHash = app::hashPassword(kSupervisor);
        // anabel is added before ana on purpose: a search that accepts the beginning of a name
        // would stop at her record when it looks for "ana".
        anabel = apptest::addStudent(*p, "anabel", "otra", "f", "Anabel", "Ruiz");
        ana = apptest::addStudent(*p, "ana", QString::fromUtf8("Ñandú2024"), "f", "Ana", "Gómez");
        vacio = apptest::addStudent(*p, "vacio", {}, "m", "Iván", "Paz");
        freeCourse = apptest::addCourse(*p, "Curso libre", false);
        for (int student : { anabel, ana, vacio }) {
            apptest::enrol(*p, student, 1);
            apptest::enrol(*p, student, freeCourse);
        }
        // The start-up ran before the free course was added, so its title has to be put into the
        // list of available courses by hand.
        p->session.aDisponibles << "Curso libre";
        // Takes the place of the course window and counts the entries, so that a test can tell an
        // accepted login from a refused one.
        p->hooks.V1 = [this](app::Program&) {
            ++entries;
            return true;
        };
    }

    std::unique_ptr<app::LoginDialog> dialog()
    {
        auto d = std::make_unique<app::LoginDialog>(*p, nullptr);
        // The tests send keys and check the focus, which need a window that is really on the
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d->window()));
        return d;
    }

    // Chooses the course and the student as the student would, and types the password.
    void choose(app::LoginDialog& d, const QString& course, const QString& user, const QString& typed)
    {
        const app::LoginDialog::Controls& c = d.aCamposV3();
        const int i = c.course->findText(course);
        // A failed assertion leaves this helper, not the test that called it; the trace shows the
        // title that was missing.
        ASSERT_GE(i, 0) << course.toStdString();
        c.course->setCurrentIndex(i);
        // Qt sends activated only when a user picks an entry, not when the index is set from code,
        // so the signal is sent by hand to make the dialog react.
        emit c.course->activated(i);
        const int u = c.users->findText(user);
        ASSERT_GE(u, 0) << user.toStdString();
        c.users->setCurrentIndex(u);
        emit c.users->activated(u);
        // In a course without passwords the field is disabled and the typed text is left out.
        // Otherwise the field is emptied first, also when nothing is to be typed, so that neither
        // an earlier password nor the refusal message remains in it.
        if (c.password->isEnabled()) {
            c.password->setFocus();
            c.password->selectAll();
            QTest::keyClick(c.password, Qt::Key_Delete);
            testsupport::typeText(c.password, typed);
        }
    }

    // Declared before the program, and therefore destroyed after it: the tables are released
    // before the temporary folder is removed.
    apptest::Installation inst;
    std::unique_ptr<app::Program> p;
    int anabel = 0, ana = 0, vacio = 0, freeCourse = 0;
    int entries = 0;
};

} // namespace

TEST_F(Login, DialogStartsWithOnlyTheCourseListAndItsButtons)
{
    auto d = dialog();
    const app::LoginDialog::Controls& c = d->aCamposV3();
    const QSize desk = ui::desktopSize();
    const ui::Box placed = ui::placedBox(&d->window());
    // Half a pixel of tolerance covers the rounding of odd differences. On a desktop 768 high,
    // (768 - 373) / 2 + 30 is 227.5, and both 227 and 228 pass. The 30 is added because these
    // boxes measure y from the bottom.
    EXPECT_NEAR(placed.x, (desk.width() - 568) / 2.0, 0.5);
    EXPECT_NEAR(placed.y, (desk.height() - 373) / 2.0 + 30, 0.5) << "centred, 30 pixels up";
    EXPECT_EQ(placed.w, 568);
    EXPECT_EQ(placed.h, 373);
    EXPECT_EQ(d->window().windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);

    QStringList items;
    for (int i = 0; i < c.course->count(); ++i)
        items << c.course->itemText(i);
    EXPECT_EQ(items, QStringList({ kDemoCourse, "Curso libre" })) << "the practice course is left out";
    // Nothing is chosen yet, so the list shows its placeholder in place of a title.
    EXPECT_EQ(c.course->currentIndex(), -1);
    EXPECT_EQ(c.course->placeholderText(), "Elige un curso");
    EXPECT_TRUE(c.course->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*> { c.users, c.password, c.enter, c.passwordLabel })
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    for (const char* b : { "Ayuda", "Usuario nuevo", "Salir" })
        EXPECT_TRUE(button(&d->window(), b)->isEnabled()) << b;
    EXPECT_EQ(c.password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(c.password->maxLength(), 20);
    EXPECT_EQ(c.enter->text(), "Entrar");

    button(&d->window(), "Ayuda")->click();
    // An assertion and not an expectation, because the next lines go through these pointers.
    ASSERT_TRUE(p->oHelp1 && p->oHelp1->window());
    EXPECT_TRUE(p->oHelp1->window()->isVisible());
    EXPECT_EQ(p->oHelp1->window()->windowTitle(), "Ayuda");
    EXPECT_TRUE(p->oHelp1->file().endsWith("QuivoDorveta7/Quivo.chm"));
    p->oHelp1->window()->close();

    bool registered = false;
    // The assignment is also the result: the hook would note the call and report a saved student.
    p->hooks.V5 = [&](app::Program&, int) { return registered = true; };
    button(&d->window(), "Usuario nuevo")->click();
    EXPECT_FALSE(registered) << "no course chosen yet: the button does nothing";
}

TEST_F(Login, ChoosingACourseLoadsItsStudentsAndItsPasswordSetting)
{
    auto d = dialog();
    const app::LoginDialog::Controls& c = d->aCamposV3();
    choose(*d, kDemoCourse, "ana", {});
    // The demo installation's own student comes first, then those of SetUp in the order they were
    // enrolled.
    EXPECT_EQ(p->session.aPermitidos, QStringList({ "demo", "anabel", "ana", "vacio" }));
    EXPECT_EQ(c.courseCaption->text(), kDemoCourse);
    EXPECT_EQ(p->session.aVariables[6].toInt(), 1);
    EXPECT_EQ(p->session.V_nCURSO_ANT, 1);
    EXPECT_EQ(p->session.aVariables[7].toText(), kDemoCourse);
    EXPECT_TRUE(c.password->isEnabled() && c.enter->isEnabled() && c.users->isEnabled());
    EXPECT_EQ(c.nameCaption->text(), QString::fromUtf8("Ana Gómez"))
        << "ana, not anabel, whose name begins so";

    // Going from a course with passwords to one without shows that the field is disabled again and
    // that the user list returns to its placeholder.
    choose(*d, "Curso libre", "vacio", {});
    EXPECT_FALSE(c.password->isEnabled());
    EXPECT_EQ(p->session.aVariables[6].toInt(), freeCourse);
    EXPECT_EQ(c.users->placeholderText(), "Elige tu nombre");

    // Two courses of one title: the first in record order is chosen.
    const int first = apptest::addCourse(*p, "Repetido", false);
    // The second course differs in its password setting, so the state of the password field also
    // tells which of the two was taken. The blanks after the title in the next call must not
    // prevent the match.
    apptest::addCourse(*p, "Repetido", true);
    d->SeleccionaCurso("Repetido  ");
    EXPECT_EQ(p->session.aVariables[6].toInt(), first);
    EXPECT_FALSE(c.password->isEnabled());
}

TEST_F(Login, PasswordCheck)
{
    struct Case {
        const char* course; // "demo" (passwords) or "libre"
        const char* user;
        QString typed;
        bool accepted;
        bool supervisor;
    };
    // The cases run in this order on one dialog and one session, so each also checks that nothing
    // is left from the one before. The supervisor's entry is followed directly by an ordinary one
    // for that reason.
    const std::vector<Case> cases = {
        { "libre", "ana", "", true, false },
        { "libre", "ana", kSupervisor, true, false }, // no supervisor in a course without passwords
        { "demo", "ana", QString::fromUtf8("Ñandú2024"), true, false },
        { "demo", "ana", "equivocada", false, false }, { "demo", "ana", "", false, false },
        { "demo", "ana", QString::fromUtf8("Ñandú"), false, false }, // the start of the right one
        { "demo", "ana", QString::fromUtf8("Ñandú20245"), false, false },
        { "demo", "ana", "  " + kSupervisor + " ", true, true },
        { "demo", "ana", QString::fromUtf8("Ñandú2024"), true,
            false }, // the next entry starts without rights
        { "demo", "anabel", QString::fromUtf8("Ñandú2024"), false, false },
        { "demo", "anabel", "otra", true, false },
        { "demo", "vacio", "", false, false }, // no password stored: one must be typed
    };
    auto d = dialog();
    const app::LoginDialog::Controls& c = d->aCamposV3();
    for (const Case& k : cases) {
        // Names the course, user and typed text in a failure, since all cases share the same lines
        // below.
        SCOPED_TRACE(std::string(k.course) + " " + k.user + " «" + k.typed.toStdString() + "»");
        choose(*d, QString(k.course) == "demo" ? kDemoCourse : "Curso libre", k.user, k.typed);
        EXPECT_EQ(d->ChecaContrase2(), k.accepted);
        EXPECT_EQ(p->session.lSupervisor, k.supervisor);
        EXPECT_EQ(p->session.aVariables[12].toText(), " ") << "never a password";
        // An accepted entry leaves alumnos on the student's own record; the checks after this
        // block are for refusals.
        if (k.accepted) {
            EXPECT_EQ(p->session.aVariables[4].toText(), k.user);
            EXPECT_EQ(p->tables.alumnos().text("cUsuario"), k.user);
            continue;
        }
        EXPECT_EQ(c.password->text(), "**Clave inválida**");
        // The message has 18 characters and is selected as a whole, so the next key typed replaces
        // all of it.
        EXPECT_EQ(c.password->selectionStart(), 0);
        EXPECT_EQ(c.password->selectedText().size(), 18);
        EXPECT_EQ(c.password->echoMode(), QLineEdit::Normal) << "the message is readable";
        EXPECT_TRUE(c.password->hasFocus());
        // The field still holds the message at this point, and the message must not be taken for a
        // typed password.
        EXPECT_FALSE(d->ChecaContrase2()) << "pressing again without typing refuses again";
        EXPECT_EQ(c.password->text(), "**Clave inválida**");
        // The first key must also bring the masking back, or the new password would be readable
        // while it is typed.
        testsupport::typeText(c.password, "x");
        EXPECT_EQ(c.password->text(), "x") << "typing replaces the message";
        EXPECT_EQ(c.password->echoMode(), QLineEdit::Password);
    }
}

TEST_F(Login, FirstEntryWithoutAStoredPasswordSetsTheTypedOne)
{
    auto d = dialog();
    dbf::Table& alumnos = p->tables.alumnos();
    // Searches again at each call, because a login moves alumnos, and leaves the table on this
    // student's record.
    const auto stored = [&] {
        alumnos.locate([&] { return alumnos.text("cUsuario") == "vacio"; });
        return alumnos.text("cContrase");
    };
    // The student has no password yet, so whatever he types could become his. The supervisor's
    // password lets him in but must not be stored, which the empty field afterwards proves.
    choose(*d, kDemoCourse, "vacio", kSupervisor);
    EXPECT_TRUE(d->ChecaContrase2());
    EXPECT_FALSE(p->session.lSupervisor) << "a student without a password gives no supervisor entry";
    EXPECT_EQ(stored(), "") << "nor does the supervisor's password become his";

    // From here on the typed text is his password: it is stored as a hash, another text is refused
    // and the same one is accepted again.
    choose(*d, kDemoCourse, "vacio", "Nueva 1");
    EXPECT_TRUE(d->ChecaContrase2());
    const QString hash = stored();
    EXPECT_TRUE(app::verifyPassword(hash, "Nueva 1"));
    EXPECT_FALSE(hash.contains("Nueva"));
    choose(*d, kDemoCourse, "vacio", "otra");
    EXPECT_FALSE(d->ChecaContrase2());
    choose(*d, kDemoCourse, "vacio", "Nueva 1");
    EXPECT_TRUE(d->ChecaContrase2());
}

TEST_F(Login, EnteringFillsTheSessionAndOpensTheCourseWindow)
{
    auto d = dialog();
    const app::LoginDialog::Controls& c = d->aCamposV3();
    int seen = 0;
    // Replaces the hook of SetUp, so the entries are counted in seen here. The checks stand inside
    // the hook because they concern the state at the moment the course window would open, before
    // the dialog goes on.
    p->hooks.V1 = [&](app::Program& prog) {
        ++seen;
        const value::XArray& v = prog.session.aVariables;
        EXPECT_EQ(v[3].toInt(), ana);
        EXPECT_EQ(v[4].toText(), "ana");
        EXPECT_EQ(v[5].toText(), QString::fromUtf8("Ana Gómez"));
        EXPECT_EQ(v[12].toText(), " ");
        EXPECT_EQ(v[22].toText(), "02:00");
        EXPECT_EQ(v[23].toText(), "00:10");
        // The record holds "09/03/2011", which is read with the day first: 9 March.
        EXPECT_EQ(v[24].toDate(), QDate(2011, 3, 9));
        EXPECT_EQ(v[25].toText(), "f");
        EXPECT_EQ(v[26].toInt(), 3);
        EXPECT_EQ(v[29].toText(), QString::fromUtf8("México"));
        EXPECT_EQ(v[30].toText(), "Jalisco");
        EXPECT_EQ(prog.session.V_cMUNICIPIO, "Guadalajara");
        EXPECT_EQ(prog.session.V_cCOLONIA, "Centro");
        EXPECT_EQ(prog.session.nCursoInicial, 1);
        EXPECT_EQ(c.password->text(), "") << "the password is gone before the course window opens";
        dbf::Table& a = prog.tables.acumulad();
        int records = 0;
        // The comparison adds 1 for each record of this student and 0 for the others.
        for (a.goTop(); !a.eof(); a.skip())
            records += a.integer("nUsuario") == ana;
        // The packages of both courses are counted, although only the reading course was chosen.
        // Taking the numbers from the files keeps the test valid when the demo courses grow.
        EXPECT_EQ(records,
            apptest::packageRecords(inst, 'e', "lectura01") + apptest::packageRecords(inst, 'e', "practica"))
            << "a progress record for every exercise of every course";
        return true;
    };
    // A refused password comes first, to show that the button alone does not open the course.
    choose(*d, kDemoCourse, "ana", "equivocada");
    c.enter->click();
    EXPECT_EQ(seen, 0);
    choose(*d, kDemoCourse, "ana", QString::fromUtf8("Ñandú2024"));
    c.enter->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(c.course->currentText(), kDemoCourse) << "back from the course: the same choice";
    EXPECT_EQ(c.users->currentText(), "ana");
    EXPECT_EQ(c.password->text(), "");
}

TEST_F(Login, NewStudentIsEnrolledInEveryCourse)
{
    auto d = dialog();
    const app::LoginDialog::Controls& c = d->aCamposV3();
    int asked = 0;
    bool save = false;
    int added = 0;
    // Stands in for the student form. The save flag lets one hook play both endings: the first
    // call cancels, the second adds the student. The number 0 it receives asks for a new student
    // instead of an existing one.
    p->hooks.V5 = [&](app::Program& prog, int student) {
        ++asked;
        EXPECT_EQ(student, 0);
        // While the form is open, the dialog's lists, fields and enter button must not react.
        for (QWidget* w : std::initializer_list<QWidget*> {
                 c.course, c.courseCaption, c.users, c.password, c.enter, c.passwordLabel, c.nameCaption })
            EXPECT_FALSE(w->isEnabled());
        if (!save)
            return false;
        added = apptest::addStudent(prog, "nuevo", "Clave 9", "m", "Nuevo", "Alumno");
        // What the form leaves for the dialog: the number, the login name, the full name and the
        // password as typed. The checks after the second click show each of them being used.
        prog.session.aVariables[3] = added;
        prog.session.aVariables[4] = "nuevo";
        prog.session.aVariables[5] = "Nuevo Alumno";
        prog.session.typedPassword = "Clave 9"; // what he typed in the form
        return true;
    };
    choose(*d, kDemoCourse, "ana", {});
    // Noted before the clicks: the enrolment walks through the courses, and cursos must be back on
    // this record at the end.
    const int courseRecord = p->tables.cursos().recNo();
    const int enrolments = p->tables.permisos().recCount();

    button(&d->window(), "Usuario nuevo")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p->tables.permisos().recCount(), enrolments) << "cancelled: nothing changes";
    EXPECT_TRUE(c.users->isEnabled() && c.password->isEnabled());

    save = true;
    button(&d->window(), "Usuario nuevo")->click();
    EXPECT_EQ(asked, 2);
    QList<int> courses;
    dbf::Table& permisos = p->tables.permisos();
    for (permisos.goTop(); !permisos.eof(); permisos.skip())
        if (permisos.integer("nUsuario") == added) {
            EXPECT_EQ(permisos.text("cUsuario"), "nuevo");
            courses << permisos.integer("nCurso");
        }
    // In the order the records were added. Course 2 is the practice course: it is missing from the
    // dialog's list, yet the new student is enrolled in it too.
    EXPECT_EQ(courses, QList<int>({ 1, 2, freeCourse }));
    EXPECT_EQ(p->tables.cursos().recNo(), courseRecord);
    EXPECT_TRUE(p->session.aPermitidos.contains("nuevo"));
    EXPECT_EQ(c.users->currentText(), "nuevo");
    EXPECT_EQ(c.nameCaption->text(), "Nuevo Alumno");
    EXPECT_EQ(c.password->text(), "Clave 9") << "in the masked field, so that he enters at once";
    // The typed password is handed over once and then cleared from the session, so that it stays
    // in the masked field alone.
    EXPECT_TRUE(p->session.typedPassword.isEmpty());
    EXPECT_TRUE(c.password->isEnabled() && c.enter->isEnabled());

    // Enters without choosing or typing anything more. The course window's hook is still the one
    // of SetUp, so the entry shows in its counter.
    c.enter->click();
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(p->session.aVariables[3].toInt(), added);
}

TEST_F(Login, TabGoesAsTheStudentReadsAndEnterInThePasswordFieldEnters)
{
    auto d = dialog();
    const app::LoginDialog::Controls& c = d->aCamposV3();
    EXPECT_EQ(d->window().focusWidget(), c.course) << "nothing chosen: the course list first";
    choose(*d, kDemoCourse, "ana", QString::fromUtf8("Ñandú2024"));
    // Keys go to the window and not to a chosen widget, so that Qt passes them to whichever
    // control has the focus, as with a real keyboard.
    QWindow* keys = d->window().windowHandle();
    c.course->setFocus();
    QList<QWidget*> order { QApplication::focusWidget() };
    // Seven steps from the course list visit the six other controls and come back to it. The
    // repeated first entry shows that the circle is closed.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(keys, Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    EXPECT_EQ(order,
        QList<QWidget*>({ c.course, c.users, c.password, button(&d->window(), "Usuario nuevo"), c.enter,
            button(&d->window(), "Ayuda"), button(&d->window(), "Salir"), c.course }));

    c.password->setFocus();
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(entries, 1);
    // The second entry checks the same key on the enter button itself, where a course without
    // passwords leaves no field to type in.
    choose(*d, "Curso libre", "vacio", {}); // no password: the focus would be on the enter button
    c.enter->setFocus();
    QTest::keyClick(keys, Qt::Key_Return);
    EXPECT_EQ(entries, 2);
}

TEST_F(Login, LastStudentIsPreselectedOnlyWhenHeStillExists)
{
    struct Case {
        QByteArray file;
        QString course; // the course list's entry afterwards
        QString user;
        std::string focus; // the first control that needs input
    };
    // Each file content is two fields of five characters, course and student. In the last case the
    // first five, "   1 ", give 1, and the rest starts with letters and gives 0, which is no
    // student.
    const std::vector<Case> cases = {
        { lastStudent(1, ana), kDemoCourse, "ana", "password" },
        { lastStudent(freeCourse, vacio), "Curso libre", "vacio", "enter" }, // no passwords there
        { lastStudent(99, ana), "", "", "course" }, // the course is gone
        { lastStudent(1, 999), kDemoCourse, "", "users" }, // the student is gone
        { lastStudent(2, ana), "", "", "course" }, // the practice course is not in the list
        { "   1 ab  ", kDemoCourse, "", "users" }, // blanks, then digits: course 1, student 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file.toStdString());
        writeLastStudent(inst, k.file);
        // Built anew for each case, after the file is written, so that no choice is left from the
        // case before.
        app::StartWindow start(*p);
        // True in each case, also where the course or the student is gone: whether they still
        // exist shows only in what the dialog selects.
        EXPECT_TRUE(start.lastStudentFound());
        EXPECT_FALSE(start.logoShown());
        app::LoginDialog& d = start.buildLogin();
        const app::LoginDialog::Controls& c = d.aCamposV3();
        EXPECT_EQ(c.course->currentText(), k.course);
        EXPECT_EQ(c.users->currentText(), k.user);
        EXPECT_EQ(c.password->text(), "");
        if (k.course.isEmpty()) {
            EXPECT_FALSE(c.enter->isEnabled());
        }
        // The table names its controls by text because it is filled before there is a dialog whose
        // widgets it could point to.
        const std::map<std::string, QWidget*> controls { { "course", c.course }, { "users", c.users },
            { "password", c.password }, { "enter", c.enter } };
        EXPECT_EQ(d.window().focusWidget(), controls.at(k.focus)) << k.focus;
    }
}

TEST_F(Login, GreetingFollowsTheSexLetter)
{
    struct Case {
        const char* sex;
        const char* salutation;
    };
    // Only the small letter "m" gives the masculine form; a blank and a capital "M" both get
    // "Bienvenida".
    for (const Case k : { Case { "m", "Bienvenido" }, Case { "f", "Bienvenida" }, Case { "", "Bienvenida" },
             Case { "M", "Bienvenida" } }) {
        const int student = apptest::addStudent(*p, QString("s") + k.sex, {}, k.sex, "Luis", "Soto");
        dbf::Table& alumnos = p->tables.alumnos();
        // greetingOf is given the tables and not the numbers, so both must stand on the wanted
        // records before the call.
        alumnos.locate([&] { return alumnos.integer("nUsuario") == student; });
        p->tables.cursos().goTop();
        const app::Greeting g = app::greetingOf(p->tables.cursos(), alumnos);
        EXPECT_EQ(g.salutation, k.salutation) << k.sex;
        EXPECT_EQ(g.name, "Luis Soto");
    }
}

TEST_F(Login, StartWindowShowsTheLogoOrTheGreetingAndRepaintsWithoutMovingRecords)
{
    const QSize desk = ui::desktopSize();
    {
        // No file of the last student exists yet, so this window shows the logo. The block ends
        // its life before the file is written and the second window is built.
        app::StartWindow start(*p);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&start.window()));
        EXPECT_EQ(
            ui::placedBox(&start.window()), (ui::Box { 0, 30, double(desk.width()), desk.height() - 30.0 }));
        EXPECT_EQ(start.window().windowTitle(), "Quivo Dorveta");
        EXPECT_FALSE(start.lastStudentFound());
        EXPECT_TRUE(start.logoShown());
        testsupport::saveScreenshot(&start.window(), "inicio-logo");
        start.removeLogo();
        EXPECT_FALSE(start.logoShown());
    }

    writeLastStudent(inst, lastStudent(1, vacio));
    app::StartWindow start(*p);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start.window()));
    EXPECT_FALSE(start.logoShown());
    // The picture's place (400 x 316 around the centre) holds the greeting.
    const QImage drawn = start.window().ps().image();
    // The image counts its rows from the top, while the picture is placed from the bottom. With a
    // desktop of 1024 by 768 and an image 738 rows high, x0 is 312 and yTop is 738 - 226 - 316 =
    // 196.
    const int x0 = (desk.width() - 400) / 2, yTop = drawn.height() - (desk.height() - 316) / 2 - 316;
    // One point lies five pixels inside the picture's corner and the other five pixels to its
    // left, on either side of the edge.
    EXPECT_EQ(drawn.pixelColor(x0 + 5, yTop + 5), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(x0 - 5, yTop + 5).alpha(), 0) << "the backdrop shows around it";
    testsupport::saveScreenshot(&start.window(), "inicio-saludo");

    dbf::Table& cursos = p->tables.cursos();
    dbf::Table& alumnos = p->tables.alumnos();
    // Both tables are moved away from what the greeting shows, alumnos even past its last record.
    // The repaint has to read the greeted student and then put back both positions, the end of the
    // table included.
    cursos.goTo(3);
    alumnos.goTo(alumnos.recCount() + 1);
    start.window().repaint();
    EXPECT_TRUE(start.RePintaV0());
    EXPECT_EQ(cursos.recNo(), 3);
    EXPECT_TRUE(alumnos.eof());
}

TEST_F(Login, TheStartWindowsCloseBoxEndsTheProgramAtOnceWhileTheLoginWaits)
{
    // In this style the child process runs the test from its beginning instead of going on from a
    // fork, which is the dependable way when a GUI platform may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            p->end.setHook([this] { // the program's end, and the test's folder with it
                p->tables.workspace().closeAll();
                QDir root(inst.home());
                root.cdUp();
                root.removeRecursively();
            });
            testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgV3"; },
                [](QWidget* login) {
                    // The close request must end the process here with code 0. Were it to return,
                    // the click below would let V3 finish and the code after it would exit with 3,
                    // which fails the test instead of hanging it.
                    testsupport::closeAsUser(testsupport::findWindow("Quivo Dorveta"));
                    button(login, "Salir")->click(); // the request was lost
                });
            app::V3(*p, 0);
            std::fputs("siguió\n", stderr);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LoginRun, TheDemoStudentEntersAndSalirEndsTheProgram)
{
    apptest::Installation inst;
    // Not started here, unlike in the fixture: app::Main has to do the start-up itself.
    app::Program p(inst.folders());
    QStringList seen;
    p.hooks.V1 = [&](app::Program& prog) {
        seen << prog.session.aVariables[4].toText();
        return true;
    };
    bool done = false;
    // Set up before app::Main is called, because Main does not return until the dialog has been
    // left.
    testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgV3"; },
        [&](QWidget* w) {
            // The dialog was made inside Main, so its lists are found by their order among the
            // children, the courses first. value() gives null for a missing one, which the
            // assertion catches before the pointers are used.
            auto* course = w->findChildren<QComboBox*>().value(0);
            auto* users = w->findChildren<QComboBox*>().value(1);
            ASSERT_TRUE(course && users);
            course->setCurrentIndex(0);
            emit course->activated(0);
            users->setCurrentIndex(users->findText("demo"));
            emit users->activated(users->currentIndex());
            auto* password = w->findChild<QLineEdit*>();
            password->setFocus();
            // The demo student has no password stored, so this text becomes his and is verified
            // after the run.
            testsupport::typeText(password, "MiClave1");
            if (QWidget* start = testsupport::findWindow("Quivo Dorveta"))
                testsupport::saveScreenshot(start, "inicio");
            testsupport::saveScreenshot(w, "ingreso");
            ui::saveScreen("login-1024x768");
            button(w, "Entrar")->click();
            // Set once the entry has returned and before the dialog is left, to show that the
            // script got through the login.
            done = true;
            button(w, "Salir")->click();
        });
    app::StartOptions quick;
    quick.greetingPause = 0;
    EXPECT_TRUE(app::Main(p, quick));
    EXPECT_TRUE(done);
    EXPECT_EQ(seen, QStringList({ "demo" }));
    dbf::Table& alumnos = p.tables.alumnos();
    // The demo student's record is the first in the table.
    alumnos.goTop();
    EXPECT_TRUE(app::verifyPassword(alumnos.text("cContrase"), "MiClave1"))
        << "the demo student's first entry";
}
