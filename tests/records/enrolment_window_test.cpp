// The enrolment window as a student uses it: the course key, the enrolment
// check, the texts of the enrolment, the new-student link, the session.
#include "app/passwords.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "records/enrolment_window.h"
#include "records_fixture.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Types lines into a memo, each line end as the Enter key.
void typeLines(QPlainTextEdit* memo, const QString& text)
{
    // Splitting gives one piece more than there are line ends, so Enter goes before each piece but
    // the first: "Leer mejor\ncada día" is two pieces with one Enter between. An empty text is one
    // empty piece and presses no Enter.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i)
            QTest::keyClick(memo, Qt::Key_Return);
        testsupport::typeText(memo, lines[i]);
    }
}

// The open window, found by its slots of aCamposV4.
struct Enrolment {
    // Not owned. The pointer is good only while the window lives, so an Enrolment is used inside
    // the action given to run().
    QWidget* window;

    // Looks the child up anew at each call, by object name and by type. The result is null when
    // the window has no such field, which the test of the requirements uses to see that a memo is
    // absent.
    template <class T> T* slot(int n) const
    {
        return window->findChild<T*>(QStringLiteral("aCamposV4_%1").arg(n));
    }
    QLineEdit* key() const { return slot<QLineEdit>(1); }
    QPushButton* validate() const { return slot<QPushButton>(2); }
    QPlainTextEdit* description() const { return slot<QPlainTextEdit>(3); }
    QComboBox* users() const { return slot<QComboBox>(4); }
    QLineEdit* password() const { return slot<QLineEdit>(5); }
    QLabel* link() const { return slot<QLabel>(6); }
    QPlainTextEdit* requirements() const { return slot<QPlainTextEdit>(7); }
    QPlainTextEdit* expectations() const { return slot<QPlainTextEdit>(8); }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < users()->count(); ++i)
            out << users()->itemText(i);
        return out;
    }
    // With no row selected the list shows its placeholder, and the check's message for a student
    // enrolled already is read from there.
    QString shownUser() const
    {
        return users()->currentIndex() < 0 ? users()->placeholderText() : users()->currentText();
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand. A name not in the list gives index -1, which leaves nothing chosen.
    void choose(const QString& name) const
    {
        users()->setCurrentIndex(users()->findText(name));
        emit users()->activated(users()->currentIndex());
    }
    void typeKey(const QString& text) const
    {
        key()->setFocus();
        testsupport::typeText(key(), text);
        QTest::keyClick(key(), Qt::Key_Return);
    }
    void press(const QString& caption) const
    {
        // A missing button becomes a test failure instead of a click on a null pointer.
        if (QPushButton* b = testsupport::buttonNamed(window, caption))
            return testsupport::clickAsUser(b);
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
};

class EnrolmentWindow : public recordstest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // An empty function in place of the pause, so that a test which reaches it goes on without
        // waiting.
        p->lockPause = [] {};
        // The session of the student who entered the course.
        value::XArray& v = p->session.aVariables;
        // These four slots are what an enrolment must leave alone: number, login, name and a
        // single blank in slot 12. The tests compare them with the same values after enrolling
        // another student.
        v[3] = 1;
        v[4] = QStringLiteral("demo");
        v[5] = QStringLiteral("Ana Pérez Lira");
        v[12] = QStringLiteral(" ");
        // The courses here are new: the demo's enrolments out of sight.
        dbf::Table& permisos = p->tables.permisos();
        for (permisos.goTop(); !permisos.eof(); permisos.skip())
            permisos.deleteRecord();
    }

    // A plain course: no key, passwords in use, neither memo. The tests name only the settings
    // they change, and designated initializers must keep the order of declaration, so moving a
    // field here breaks those calls.
    struct Settings {
        bool key = false;
        QString clave {};
        bool passwords = true;
        bool requirements = false;
        bool expectations = false;
    };
    int course(const Settings& c)
    {
        addCourse(QStringLiteral("Lectura veloz"), c.passwords, false);
        // The limit of 30 and the two times come back in slots 8, 22 and 23 of the session after
        // an enrolment; change them here and in that test together.
        setCourse({ { "lClave", c.key }, { "cClave", c.clave }, { "lRequi", c.requirements },
            { "lExpec", c.expectations }, { "cDescrip", "Un curso para leer más rápido." }, { "nLimUsu", 30 },
            { "cTiempoMax", "01:30" }, { "cTiempoMin", "00:20" } });
        // Read from the current record of cursos, so the new course has to be the current one by
        // now. title() reads the same record afterwards.
        return p->tables.cursos().integer(QStringLiteral("nCurso"));
    }

    QString title() const
    {
        return texto(9) + QStringLiteral(" ") + p->tables.cursos().text(QStringLiteral("cTitulo"));
    }
    QString texto(int n) const { return p->session.texto(n); }

    // Runs the window and, once it shows, the action; true when the action ran.
    bool run(const std::function<void(const Enrolment&)>& action, bool onlySession = false)
    {
        bool acted = false;
        // Set up before V4 is called, because V4 returns only after the window has closed; the
        // action runs while that call is still going on.
        testsupport::whenShown(title(), [&](QWidget* w) {
            // The actions check and move the keyboard focus, which QApplication::focusWidget()
            // reports only for an active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            action(Enrolment { w });
            acted = true;
            // An action that did not end the window leaves it open, and V4 would then never
            // return. Button text 8 cancels it; after an enrolment the window has finished already
            // and is not touched.
            if (!static_cast<ui::Window*>(w)->isFinished())
                testsupport::clickAsUser(testsupport::buttonNamed(w, texto(8)));
        });
        // True is expected after a cancel as well as after an enrolment, so the result does not
        // tell the two apart; the tests look into permisos for that.
        EXPECT_TRUE(records::V4(*p, {}, onlySession));
        EXPECT_TRUE(acted) << "the window did not show";
        return acted;
    }

    // The enrolments of a course, as "login name|requirements".
    QStringList enrolments(int nCurso)
    {
        // The texts are taken as stored, with their padding: a login fills 20 characters, so "ana"
        // is followed by 17 blanks before the bar.
        QStringList out;
        dbf::Table& permisos = p->tables.permisos();
        permisos.forEach([&] {
            if (permisos.integer(QStringLiteral("nCurso")) == nCurso)
                out << permisos.get(QStringLiteral("cUsuario")).toText() + QLatin1Char('|')
                        + permisos.get(QStringLiteral("mRequi")).toText();
        });
        return out;
    }
};

TEST_F(EnrolmentWindow, TheCourseKeyComesFirstAndIsComparedInCapitals)
{
    const int c = course({ .key = true, .clave = QStringLiteral("Lect7a"), .requirements = true, .expectations = true });
    addStudent({ .usuario = QStringLiteral("ana"), .apellido = QStringLiteral("Ruiz") });
    run([&](const Enrolment& e) {
        EXPECT_EQ(QApplication::focusWidget(), e.key());
        EXPECT_EQ(e.key()->echoMode(), QLineEdit::Password);
        // What must hold until the key is accepted, checked at the opening and again after a wrong
        // key. The description has to be empty and not merely disabled, while the key and its
        // button stay usable for another try.
        const auto pending = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(e.description()->toPlainText(), QString());
            for (QWidget* w : std::initializer_list<QWidget*> { e.description(), e.users(), e.password(), e.link(),
                     e.requirements(), e.expectations() })
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(e.key()->isEnabled());
            EXPECT_TRUE(e.validate()->isEnabled());
        };
        pending("at the opening");
        testsupport::saveScreenshot(e.window, QStringLiteral("inscripcion-clave-pendiente"));
        // Enrolling before the key does nothing, whatever the list holds.
        e.choose(QStringLiteral("ana"));
        e.press(texto(20));
        EXPECT_TRUE(e.window->isVisible());

        // The stored key without its last letter: a leading part is not enough.
        e.typeKey(QStringLiteral("Lect7"));
        pending("after a wrong key");
        EXPECT_EQ(e.key()->text(), texto(33));
        EXPECT_EQ(e.key()->echoMode(), QLineEdit::Normal) << "the message reads in plain letters";
        // The message stands in the key field itself, with its first 21 characters selected, or
        // all of it if it is shorter. The test types the next key without clearing the field, and
        // that key must be accepted.
        EXPECT_EQ(e.key()->selectedText(), texto(33).left(21));
        EXPECT_EQ(QApplication::focusWidget(), e.key());

        testsupport::typeText(e.key(), QStringLiteral("lect7a"));
        EXPECT_EQ(e.key()->echoMode(), QLineEdit::Password);
        // The button is the second way to the check; typeKey() uses Enter.
        testsupport::clickAsUser(e.validate());
        // The disabled button is the sign of an accepted key, and the table of keys below relies
        // on it.
        EXPECT_FALSE(e.validate()->isEnabled());
        EXPECT_TRUE(e.key()->isEnabled());
        EXPECT_EQ(e.description()->toPlainText(), QStringLiteral("Un curso para leer más rápido."));
        for (QWidget* w : std::initializer_list<QWidget*> {
                 e.description(), e.users(), e.password(), e.link(), e.requirements(), e.expectations() })
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), e.users());
        testsupport::saveScreenshot(e.window, QStringLiteral("inscripcion-clave-aceptada"));
    });
    EXPECT_EQ(enrolments(c), QStringList()) << "a cancel writes nothing";

    struct Case {
        const char* stored;
        const char* typed;
        bool accepted;
    };
    // Both sides are compared in capitals, so "Lect7a" and "LECT7A" agree, and so do "CLAVE" and
    // "clave". The blank after "Lect7a " does not count, but a missing letter does, and an empty
    // entry never opens a course that has a key.
    for (const Case k : { Case { "Lect7a", "LECT7A", true }, Case { "Lect7a", "Lect7a ", true },
             Case { "Lect7a", "LECT7", false }, Case { "CLAVE", "clave", true }, Case { "CLAVE", "", false } }) {
        setCourse({ { "cClave", k.stored } });
        run([&](const Enrolment& e) {
            e.typeKey(QString::fromUtf8(k.typed));
            EXPECT_EQ(!e.validate()->isEnabled(), k.accepted) << k.stored << " / " << k.typed;
        });
    }
}

TEST_F(EnrolmentWindow, TheEnrolmentCheckRefusesWhatItMust)
{
    const int c = course({});
    addStudent({ .usuario = QStringLiteral("ana"), .password = QStringLiteral("Clave9") });
    addStudent({ .usuario = QStringLiteral("beto") }); // no password of his own
    const int carla = addStudent({ .usuario = QStringLiteral("carla"), .password = QStringLiteral("x") });
    enrol(carla, c, QStringLiteral("carla"));

    struct Case {
        const char* what;
        const char* user; // empty: none chosen
        const char* typed;
        const char* userShows; // what the list shows afterwards
        bool passwordRefused;
        bool enrolled;
    };
    // The order matters, since all the cases share one course. The refusals of ana come before the
    // case that enrols her; after it she would be refused as enrolled already.
    const Case cases[] = {
        { "nothing chosen fails silently", "", "", "", false, false },
        { "enrolled already", "carla", "x", "** YA ESTÁ REGISTRADO **", false, false },
        { "no password typed", "ana", "", "ana", true, false },
        { "the beginning of the password", "ana", "Clave", "ana", true, false },
        { "the password in other letter case", "ana", "clave9", "ana", true, false },
        { "his own password", "ana", "Clave9", "", false, true },
        { "a student without a password needs none", "beto", "", "", false, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Counted anew for each case, because the course is not empty: carla makes it 1, the five
        // refusals leave it at 1, then ana makes it 2 and beto 3.
        const int before = int(enrolments(c).size());
        run([&](const Enrolment& e) {
            if (*k.user)
                e.choose(QString::fromUtf8(k.user));
            testsupport::typeText(e.password(), QString::fromUtf8(k.typed));
            e.press(texto(20));
            // A successful enrolment has closed the window, so only a refusal leaves fields to
            // look at.
            if (k.enrolled)
                return;
            EXPECT_TRUE(e.window->isVisible());
            EXPECT_EQ(e.shownUser(), QString::fromUtf8(k.userShows));
            // A refused password is answered in its own field, in plain letters and with the focus
            // put back there. The chosen student stays chosen.
            if (k.passwordRefused) {
                EXPECT_EQ(e.password()->text(), texto(35));
                EXPECT_EQ(e.password()->echoMode(), QLineEdit::Normal);
                EXPECT_EQ(QApplication::focusWidget(), e.password());
            }
        });
        EXPECT_EQ(int(enrolments(c).size()), before + (k.enrolled ? 1 : 0));
    }

    // A course without passwords: any listed student not enrolled yet.
    const int open = course({ .passwords = false });
    run([&](const Enrolment& e) {
        EXPECT_FALSE(e.password()->isEnabled());
        e.choose(QStringLiteral("ana"));
        e.press(texto(20));
    });
    EXPECT_EQ(enrolments(open), QStringList { QStringLiteral("ana                 | ") });
}

TEST_F(EnrolmentWindow, TheRequirementsAndExpectationsGoIntoOneText)
{
    struct Case {
        bool requirements, expectations;
        const char* r;
        const char* e;
        const char* stored;
    };
    // Requirements come first, with line ends stored as CR LF. If the course has both memos,
    // filled requirements are followed by a CR LF even when the expectations are empty; empty
    // requirements add none. A single memo is stored as it is, an empty one as an empty text, and
    // a course with neither stores one blank.
    const Case cases[] = {
        { true, true, "Leer mejor\ncada día", "Aprobar", "Leer mejor\r\ncada día\r\nAprobar" },
        { true, true, "", "Aprobar", "Aprobar" },
        { true, true, "Leer mejor", "", "Leer mejor\r\n" },
        { false, true, "", "Aprobar", "Aprobar" },
        { true, false, "", "", "" },
        { true, false, "Leer mejor", "", "Leer mejor" },
        { false, false, "", "", " " },
    };
    int n = 0;
    for (const Case& k : cases) {
        // Each case has its own course and its own student, alumno1 to alumno7, so no earlier
        // enrolment gets in the way.
        const int c = course({ .passwords = false, .requirements = k.requirements, .expectations = k.expectations });
        const QString name = QStringLiteral("alumno%1").arg(++n);
        const int student = addStudent({ .usuario = name });
        run([&](const Enrolment& e) {
            EXPECT_EQ(e.requirements() != nullptr, k.requirements);
            EXPECT_EQ(e.expectations() != nullptr, k.expectations);
            e.choose(name);
            if (k.requirements)
                typeLines(e.requirements(), QString::fromUtf8(k.r));
            if (k.expectations)
                typeLines(e.expectations(), QString::fromUtf8(k.e));
            e.press(texto(20));
        });
        dbf::Table& permisos = p->tables.permisos();
        // The enrolment just made is expected as the last record; its course and student number
        // are checked before the text, so an older row cannot pass for it.
        permisos.goBottom();
        EXPECT_EQ(permisos.integer(QStringLiteral("nCurso")), c);
        EXPECT_EQ(permisos.integer(QStringLiteral("nUsuario")), student);
        EXPECT_EQ(permisos.get(QStringLiteral("cUsuario")).toText(), name.leftJustified(20)) << "as alumnos stores it";
        EXPECT_EQ(permisos.get(QStringLiteral("mRequi")).toText(), QString::fromUtf8(k.stored))
            << k.requirements << k.expectations << " " << k.r << " / " << k.e;
    }
}

TEST_F(EnrolmentWindow, TheSessionKeepsItsStudentAfterAnEnrolmentAndAfterACancel)
{
    course({});
    addStudent({ .usuario = QStringLiteral("ana"), .password = QStringLiteral("Clave9") });
    // Every slot as text, so that one comparison covers the whole array, including slots this test
    // does not name.
    const auto variables = [this] {
        QStringList out;
        for (const value::Value& v : p->session.aVariables.items())
            out << v.describe();
        return out;
    };
    const QStringList before = variables();
    run([&](const Enrolment& e) {
        e.choose(QStringLiteral("ana"));
        testsupport::typeText(e.password(), QStringLiteral("Clave9"));
        e.press(texto(8));
    });
    EXPECT_EQ(variables(), before) << "a cancel changes nothing";

    run([&](const Enrolment& e) {
        e.choose(QStringLiteral("ana"));
        testsupport::typeText(e.password(), QStringLiteral("Clave9"));
        e.press(texto(20));
    });
    // The student's slots still hold what SetUp() put there, although ana was the one enrolled.
    // Slots 8, 22 and 23 have taken the limit and the times of the course.
    const value::XArray& v = p->session.aVariables;
    EXPECT_EQ(v[3].toInt(), 1);
    EXPECT_EQ(v[4].toText(), QStringLiteral("demo"));
    EXPECT_EQ(v[5].toText(), QStringLiteral("Ana Pérez Lira"));
    EXPECT_EQ(v[12].toText(), QStringLiteral(" "));
    EXPECT_EQ(v[8].toInt(), 30);
    EXPECT_EQ(v[22].toText(), QStringLiteral("01:30"));
    EXPECT_EQ(v[23].toText(), QStringLiteral("00:20"));
}

TEST_F(EnrolmentWindow, WithTheSecondArgumentOnlyTheSessionsStudentIsOffered)
{
    const int c = course({});
    addStudent({ .usuario = QStringLiteral("ana") });
    addStudent({ .usuario = QStringLiteral("luis"), .password = QStringLiteral("Luz-3") });
    // Only the login is changed; slot 3 keeps the number of the demo student. The list must then
    // offer luis alone, although ana could enrol too, and his password is still asked for.
    p->session.aVariables[4] = QStringLiteral("luis");
    run(
        [&](const Enrolment& e) {
            EXPECT_EQ(e.entries(), QStringList { QStringLiteral("luis") });
            EXPECT_EQ(e.users()->currentText(), QStringLiteral("luis"));
            EXPECT_EQ(e.password()->text(), QString()) << "no password is put into a field";
            testsupport::typeText(e.password(), QStringLiteral("Luz-3"));
            e.press(texto(20));
        },
        true);
    EXPECT_EQ(enrolments(c).size(), 1);
}

TEST_F(EnrolmentWindow, TheLinkRegistersANewStudentWhoIsListedOnceAndNotMadeTheSessions)
{
    const int c = course({});
    addStudent({ .usuario = QStringLiteral("ana") });
    QWidget courseWindow; // the course session is running
    p->oDlgV1 = &courseWindow;
    const auto registration = [&](bool save) {
        // This only prepares the answer to a form that opens later, at the click on the link. By
        // then the call has returned, so save is captured by value; a reference to the parameter
        // would dangle.
        testsupport::whenShown(texto(21), [&, save](QWidget* form) {
            const auto field = [form](int slot) {
                return form->findChild<QLineEdit*>(QStringLiteral("aCamposV5_%1").arg(slot));
            };
            testsupport::typeText(field(1), QStringLiteral("nuevo"));
            testsupport::typeText(field(2), QStringLiteral("Mar-5"));
            testsupport::typeText(field(3), QStringLiteral("Mar-5"));
            testsupport::typeText(field(4), QStringLiteral("Marín"));
            testsupport::typeText(field(6), QStringLiteral("01/02/2010"));
            form->findChild<QComboBox*>(QStringLiteral("aCamposV5_7"))->setCurrentIndex(0);
            testsupport::clickAsUser(testsupport::buttonNamed(form, texto(save ? 30 : 8)));
        });
    };
    run([&](const Enrolment& e) {
        const QStringList listed = e.entries();
        registration(false);
        testsupport::clickAsUser(e.link());
        EXPECT_EQ(e.entries(), listed) << "a cancelled registration adds nothing";
        EXPECT_TRUE(e.link()->isEnabled());

        registration(true);
        testsupport::clickAsUser(e.link());
        // Exactly one new entry, at the end and already chosen. The password from the form is not
        // carried over, so the student types it again before enrolling.
        EXPECT_EQ(e.entries(), listed + QStringList { QStringLiteral("nuevo") });
        EXPECT_EQ(e.users()->currentText(), QStringLiteral("nuevo"));
        EXPECT_EQ(e.password()->text(), QString());
        EXPECT_TRUE(e.users()->isEnabled() && e.password()->isEnabled() && e.link()->isEnabled());
        testsupport::typeText(e.password(), QStringLiteral("Mar-5"));
        e.press(texto(20));
    });
    EXPECT_EQ(enrolments(c), QStringList { QStringLiteral("nuevo               | ") });
    EXPECT_EQ(p->session.aVariables[3].toInt(), 1);
    EXPECT_EQ(p->session.aVariables[4].toText(), QStringLiteral("demo"));
    EXPECT_EQ(p->session.aVariables[5].toText(), QStringLiteral("Ana Pérez Lira"));
}

TEST_F(EnrolmentWindow, TheCloseBoxEndsTheProgram)
{
    // In this style the child process runs the test again from its start instead of going on from
    // a fork, which suits a program with threads. The course is therefore created in the child
    // too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    course({});
    EXPECT_EXIT(
        {
            p->end.setHook([this] {
                // The text on stderr is what EXPECT_EXIT looks for. The tables are closed before
                // their directory is removed, and both are done here because an exit does not
                // destroy the fixture. If closing the window did not end the program, the lines
                // after run() would exit with 1 and fail the test.
                std::fputs("fin del programa\n", stderr);
                p->tables.workspace().closeAll();
                dir.remove();
            });
            run([](const Enrolment& e) { e.window->close(); });
            std::fputs("siguió\n", stderr);
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "fin del programa");
}

} // namespace
