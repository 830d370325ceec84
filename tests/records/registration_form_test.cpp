// The registration form as a student uses it: registering, editing, cancelling.
#include "app/passwords.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "records/registration_form.h"
#include "records_fixture.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The open form, found by its slots.
struct Form {
    // Not owned: it belongs to the form that is running, so a Form is meant for use inside the
    // action only.
    QWidget* window;

    // Gives null when the form has no such slot, as with 2 and 3 in a course without passwords.
    QLineEdit* field(int slot) const
    {
        return window->findChild<QLineEdit*>(QStringLiteral("aCamposV5_%1").arg(slot));
    }
    QComboBox* sex() const { return window->findChild<QComboBox*>(QStringLiteral("aCamposV5_7")); }
    void type(int slot, const QString& text) const { testsupport::typeText(field(slot), text); }
    void press(const QString& caption) const
    {
        // A missing button is recorded as a test failure instead of being clicked through a null
        // pointer.
        if (QPushButton* b = testsupport::buttonNamed(window, caption))
            return testsupport::clickAsUser(b);
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
};

// Each test adds its course first, because the course decides which fields the form shows, and
// then drives the form through run. The helpers below read the tables afterwards to see what was
// stored.
class Registration : public recordstest::ProgramFixture {
protected:
    // Runs the form for the student and, once its window shows, the action.
    bool run(int student, const std::function<void(const Form&)>& action)
    {
        // V5 returns only when the form has ended, so the handler is set before it is called, and
        // the action has to end the form itself by a button, Escape or the close box. The result
        // is true for a save and false for a cancel.
        bool acted = false;
        testsupport::whenShown(p->session.texto(21), [&](QWidget* w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            action(Form { w });
            acted = true;
        });
        const bool saved = records::V5(*p, student);
        EXPECT_TRUE(acted) << "the form did not show";
        return saved;
    }

    QString texto(int n) const { return p->session.texto(n); }
    dbf::Table& alumnos() { return p->tables.alumnos(); }
    int counter()
    {
        // The counter sits in the top record, where setCounter writes it too.
        p->tables.configur().goTop();
        return p->tables.configur().integer(QStringLiteral("nUltUsu"));
    }
    // Reads the record alumnos stands on, so after a save this also tests where the form left the
    // table.
    QString field(const char* name) { return alumnos().text(QLatin1String(name)); }
};

TEST_F(Registration, ANewStudentGetsTheNextNumberAndAHashedPassword)
{
    addCourse(QStringLiteral("Lectura eficaz"), true, true);
    addStudent({ .usuario = QStringLiteral("juanperez") });
    // The number has to come from this counter and not from the records: after 7 the new student
    // gets 8, although no student with 7 was added here.
    setCounter(7); // numbers issued before and not kept
    const int before = alumnos().recCount();

    const bool saved = run(0, [&](const Form& f) {
        // Centred on the desktop: (800 - 568) / 2 = 116 and (600 - 356) / 2 = 122.
        EXPECT_EQ(ui::placedBox(f.window), (ui::Box { 116, 122, 568, 356 }));
        EXPECT_EQ(f.window->windowTitle(), texto(21));
        // The tab stops, in the order of the form; the sex list and the buttons are none.
        const int order[] = { 1, 2, 3, 4, 5, 6, 11, 1 };
        for (int slot : order) {
            EXPECT_EQ(QApplication::focusWidget(), f.field(slot)) << "slot " << slot;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(f.field(2)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.sex()->currentIndex(), -1) << "nothing chosen for a new student";
        f.type(1, QStringLiteral("anaruiz"));
        f.type(2, QStringLiteral("Señal-7"));
        f.type(3, QStringLiteral("Señal-7"));
        f.type(4, QStringLiteral("Núñez Ruiz"));
        f.type(5, QStringLiteral("Ana María"));
        f.type(6, QStringLiteral("18/04/2007"));
        f.sex()->setCurrentIndex(0);
        f.type(11, QStringLiteral("ana.nunez@example.org"));
        testsupport::saveScreenshot(f.window, QStringLiteral("registro-con-contrasenas"));
        f.press(texto(30));
    });

    ASSERT_TRUE(saved);
    EXPECT_EQ(alumnos().recCount(), before + 1);
    EXPECT_EQ(alumnos().recNo(), alumnos().recCount()) << "alumnos stands on the new record";
    EXPECT_EQ(alumnos().integer(QStringLiteral("nUsuario")), 8);
    EXPECT_EQ(counter(), 8);
    const QStringList stored { field("cUsuario"), field("cApellido"), field("cNombre"), field("cFecNac"),
        field("cSexo"), field("cEmail"), field("cPais"), field("cEstado"), field("cMunicipio"),
        field("cColonia") };
    // The place was never typed in. It is the session's default place, stored because this course
    // names its organisation levels. The "f" is the small first letter of the chosen sex text.
    EXPECT_EQ(stored,
        (QStringList { "anaruiz", "Núñez Ruiz", "Ana María", "18/04/2007", "f", "ana.nunez@example.org",
            "México", "Ciudad de México", "Cuauhtémoc", "Centro" }));
    const QString hash = field("cContrase");
    EXPECT_FALSE(hash.contains(QStringLiteral("Señal")));
    EXPECT_TRUE(app::verifyPassword(hash, QStringLiteral("Señal-7")));
    // A leading part of the password must not pass for the whole.
    EXPECT_FALSE(app::verifyPassword(hash, QStringLiteral("Señal")));

    // A save also loads the student into the session: number, login name, full name with the first
    // name in front, birth date as a real date, and the sex letter. Slots 26 to 28 start at 0.
    const value::XArray& v = p->session.aVariables;
    EXPECT_EQ(v[3].toInt(), 8);
    EXPECT_EQ(v[4].toText(), QStringLiteral("anaruiz"));
    EXPECT_EQ(v[5].toText(), QStringLiteral("Ana María Núñez Ruiz"));
    EXPECT_EQ(v[12].toText(), QStringLiteral(" ")) << "the session keeps no password";
    EXPECT_EQ(v[24].toDate(), QDate(2007, 4, 18));
    EXPECT_EQ(v[25].toText(), QStringLiteral("f"));
    for (int slot : { 26, 27, 28 })
        EXPECT_EQ(v[slot].toInt(), 0) << slot;
    EXPECT_FALSE(p->session.lEdicion);
}

TEST_F(Registration, ACourseWithoutPasswordsAsksForNone)
{
    addCourse(QStringLiteral("Sin contraseñas"), false, false);
    // A value to recognise later: a save in a course with passwords blanks this slot, and here it
    // has to stay.
    p->session.aVariables[12] = QStringLiteral("antes");

    const bool saved = run(0, [&](const Form& f) {
        EXPECT_EQ(ui::placedBox(f.window), (ui::Box { 116, 139, 568, 322 }));
        EXPECT_EQ(f.field(2), nullptr);
        EXPECT_EQ(f.field(3), nullptr);
        // Looks through all the line edits, so a masked field under any other name would be found
        // as well.
        for (QLineEdit* e : f.window->findChildren<QLineEdit*>())
            EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
        f.type(1, QStringLiteral("luis"));
        f.type(4, QStringLiteral("Peña"));
        f.type(5, QStringLiteral("Luis"));
        f.type(6, QStringLiteral("01/12/1999"));
        f.sex()->setCurrentIndex(1);
        testsupport::saveScreenshot(f.window, QStringLiteral("registro-sin-contrasenas"));
        f.press(texto(30));
    });

    ASSERT_TRUE(saved);
    EXPECT_EQ(field("cUsuario"), QStringLiteral("luis"));
    EXPECT_EQ(field("cContrase"), QString());
    EXPECT_EQ(field("cSexo"), QStringLiteral("m"));
    for (const char* place : { "cPais", "cEstado", "cMunicipio", "cColonia" })
        EXPECT_EQ(field(place), QString()) << place << ": the course names no organisation level";
    EXPECT_EQ(p->session.aVariables[12].toText(), QStringLiteral("antes"));
    EXPECT_EQ(p->session.aVariables[5].toText(), QStringLiteral("Luis Peña"));
}

// Edits luisa while a second student, pedro, is there to show whether a save lands on the wrong
// record. Her stored password, login name and the counter must come through unchanged.
TEST_F(Registration, EditingWritesTheStudentsOwnRecordAndKeepsNameCounterAndPassword)
{
    addCourse(QStringLiteral("Lectura eficaz"), true, true);
    addStudent({ .usuario = QStringLiteral("pedro"), .apellido = QStringLiteral("Ortiz") });
    const int pedroRecord = alumnos().recNo();
    const int luisa = addStudent({ .usuario = QStringLiteral("luisa"),
        .password = QStringLiteral("secreta"),
        .apellido = QStringLiteral("Gómez"),
        .nombre = QStringLiteral("Luisa"),
        .fecNac = QStringLiteral("02/03/2001"),
        .sexo = QStringLiteral("f"),
        .pais = QStringLiteral("México"),
        .estado = QStringLiteral("Jalisco"),
        .colonia = QStringLiteral("Americana") });
    // Set above luisa's number, so that a number drawn by mistake would show as 10.
    setCounter(9);
    const int records = alumnos().recCount();
    p->session.aVariables[3] = luisa; // her session in the course window
    p->session.aVariables[4] = QStringLiteral("luisa");

    const bool saved = run(luisa, [&](const Form& f) {
        EXPECT_EQ(f.field(1)->text(), QStringLiteral("luisa"));
        EXPECT_FALSE(f.field(1)->isEnabled());
        EXPECT_EQ(f.field(2)->text(), QString()) << "a stored password is never shown";
        EXPECT_EQ(f.field(3)->text(), QString());
        EXPECT_EQ(f.field(4)->text(), QStringLiteral("Gómez"));
        EXPECT_EQ(f.field(5)->text(), QStringLiteral("Luisa"));
        EXPECT_EQ(f.field(6)->text(), QStringLiteral("02/03/2001"));
        EXPECT_EQ(f.sex()->currentIndex(), 0);
        // The login field is disabled in an edit, so the first field that can take the focus is
        // the password.
        EXPECT_EQ(QApplication::focusWidget(), f.field(2));
        // The save therefore has to find her record again by its number; writing to the current
        // one would change pedro.
        alumnos().goTo(pedroRecord); // something else moves the table while the form is open
        f.field(4)->clear();
        f.type(4, QStringLiteral("Gómez Soto"));
        f.press(texto(30));
    });

    ASSERT_TRUE(saved);
    EXPECT_TRUE(p->session.lEdicion);
    EXPECT_EQ(alumnos().recCount(), records);
    EXPECT_EQ(counter(), 9) << "an edit draws no number";
    // Checked before the fields below, which are read from the current record and would otherwise
    // be those of someone else.
    EXPECT_EQ(alumnos().integer(QStringLiteral("nUsuario")), luisa);
    EXPECT_EQ(field("cUsuario"), QStringLiteral("luisa"));
    EXPECT_EQ(field("cApellido"), QStringLiteral("Gómez Soto"));
    EXPECT_TRUE(app::verifyPassword(field("cContrase"), QStringLiteral("secreta")))
        << "an empty pair keeps it";
    // luisa was added without a cMunicipio. Saving fills in Guadalajara and keeps the three parts
    // of the place that she had.
    const QStringList place { field("cPais"), field("cEstado"), field("cMunicipio"), field("cColonia") };
    EXPECT_EQ(place, (QStringList { "México", "Jalisco", "Guadalajara", "Americana" }));
    EXPECT_EQ(p->session.aVariables[3].toInt(), luisa);
    EXPECT_EQ(p->session.aVariables[5].toText(), QStringLiteral("Luisa Gómez Soto"));
    alumnos().goTo(pedroRecord);
    EXPECT_EQ(field("cApellido"), QStringLiteral("Ortiz")) << "the record the table stood on is untouched";

    // The counterpart of the empty pair: when both fields are filled, the stored hash is replaced.
    EXPECT_TRUE(run(luisa, [&](const Form& f) {
        f.type(2, QStringLiteral("otra"));
        f.type(3, QStringLiteral("otra"));
        f.press(texto(30));
    }));
    EXPECT_TRUE(app::verifyPassword(field("cContrase"), QStringLiteral("otra")));
}

// The stored letter is matched with the initials of the two texts in use, so its place in the list
// depends on the wording: "m" is the second entry with "Femenino" and "Masculino", but the first
// with "Mujer" and "Hombre". Saving without touching the list must write back the same letter.
TEST_F(Registration, EditingAndSavingKeepsTheStoredSexLetterInAnyWording)
{
    addCourse(QStringLiteral("Sin contraseñas"), false, false);
    struct Case {
        const char* first; // dictionary texts 37 and 38
        const char* second;
        const char* stored;
        int shown;
    };
    const Case cases[] = {
        { "Femenino", "Masculino", "f", 0 },
        { "Femenino", "Masculino", "m", 1 },
        { "Mujer", "Hombre", "h", 1 },
        { "Mujer", "Hombre", "m", 0 },
    };
    for (const Case& c : cases) {
        // Both texts are changed before the form opens, so that the list is filled with the new
        // wording.
        setText(37, QString::fromUtf8(c.first));
        setText(38, QString::fromUtf8(c.second));
        // The record count makes each login name different, as a repeated one could be refused as
        // a duplicate.
        const int n = addStudent({ .usuario = QStringLiteral("alumno%1").arg(alumnos().recCount() + 1),
            .apellido = QStringLiteral("Ruiz"),
            .fecNac = QStringLiteral("18/04/2007"),
            .sexo = QString::fromUtf8(c.stored) });
        EXPECT_TRUE(run(n, [&](const Form& f) {
            EXPECT_EQ(f.sex()->currentIndex(), c.shown) << c.first << " " << c.stored;
            f.press(texto(30));
        }));
        EXPECT_EQ(field("cSexo"), QString::fromUtf8(c.stored)) << c.first << " " << c.second;
    }
}

// The first save has a false date, no sex and no passwords, and must leave the form open with a
// message at each of them. The second, with these corrected, must store the student.
TEST_F(Registration, TheBirthDateAndTheSexAreCheckedAndMessagesInMaskedFieldsReadPlainly)
{
    addCourse(QStringLiteral("Lectura eficaz"), true, true);
    const bool saved = run(0, [&](const Form& f) {
        f.type(1, QStringLiteral("ana"));
        f.type(4, QStringLiteral("Ruiz"));
        f.type(6, QStringLiteral("31/02/2007"));
        f.press(texto(30));
        // If the form has closed already, this leaves the action before its fields are used.
        ASSERT_TRUE(f.window->isVisible()) << "nothing is saved yet";
        EXPECT_EQ(f.field(6)->text(), texto(36));
        EXPECT_EQ(QApplication::focusWidget(), f.field(6));
        EXPECT_EQ(f.sex()->placeholderText(), texto(39));
        EXPECT_EQ(f.field(2)->text(), texto(39));
        // In password mode the message would appear as dots, so the field shows plain text for as
        // long as it holds one; typing brings the mask back, as checked further down.
        EXPECT_EQ(f.field(2)->echoMode(), QLineEdit::Normal) << "the message reads in plain letters";
        EXPECT_EQ(f.field(3)->text(), texto(35));
        EXPECT_EQ(f.field(3)->echoMode(), QLineEdit::Normal);
        testsupport::saveScreenshot(f.window, QStringLiteral("registro-mensajes"));

        f.type(6, QStringLiteral("29/02/2008"));
        f.type(2, QStringLiteral("clave"));
        EXPECT_EQ(f.field(2)->text(), QStringLiteral("clave")) << "typing replaces the message";
        EXPECT_EQ(f.field(2)->echoMode(), QLineEdit::Password);
        f.type(3, QStringLiteral("clave"));
        f.sex()->setCurrentIndex(1);
        f.press(texto(30));
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(field("cFecNac"), QStringLiteral("29/02/2008"));
    EXPECT_EQ(field("cSexo"), QStringLiteral("m"));
    EXPECT_TRUE(app::verifyPassword(field("cContrase"), QStringLiteral("clave")));
    EXPECT_EQ(p->session.aVariables[24].toDate(), QDate(2008, 2, 29));
}

// Gives an empty array when the file cannot be opened.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cancels once for a new student and once for an edit, after changing fields in both. Neither the
// two table files nor the session variables may differ afterwards.
TEST_F(Registration, CancelChangesNothing)
{
    addCourse(QStringLiteral("Lectura eficaz"), true, true);
    const int pedro = addStudent({ .usuario = QStringLiteral("pedro"),
        .password = QStringLiteral("clave"),
        .apellido = QStringLiteral("Ortiz"),
        .fecNac = QStringLiteral("18/04/2007"),
        .sexo = QStringLiteral("m") });
    for (int student : { 0, pedro }) {
        // Comparing whole files covers the record count and every field at once, and a number
        // drawn from the counter just by opening the form would show up too.
        const QByteArray alumnosBefore = bytesOf(alumnos().path()),
                         configurBefore = bytesOf(p->tables.configur().path());
        // Kept as text, so the copy cannot change along with the session.
        QStringList variablesBefore;
        for (const value::Value& v : p->session.aVariables.items())
            variablesBefore << v.describe();
        EXPECT_FALSE(run(student, [&](const Form& f) {
            // Only a new student can type a login name; in an edit the field is disabled.
            if (f.field(1)->isEnabled())
                f.type(1, QStringLiteral("nuevo"));
            f.type(2, QStringLiteral("otra"));
            f.type(3, QStringLiteral("otra"));
            f.type(4, QStringLiteral("Cambiado"));
            f.sex()->setCurrentIndex(0);
            // Sent to the native window, so that Qt passes the key on to the focused control as it
            // does with a real key press.
            if (student == 0)
                QTest::keyClick(f.window->windowHandle(), Qt::Key_Escape); // the same as "Cancelar"
            else
                f.press(texto(8));
        }));
        EXPECT_EQ(bytesOf(alumnos().path()), alumnosBefore) << student;
        EXPECT_EQ(bytesOf(p->tables.configur().path()), configurBefore) << student;
        QStringList variablesAfter;
        for (const value::Value& v : p->session.aVariables.items())
            variablesAfter << v.describe();
        EXPECT_EQ(variablesAfter, variablesBefore) << student;
    }
}

// No student has number 42, so V5 shows a notice in place of the form and returns false without
// adding a record.
TEST_F(Registration, AStudentWhoIsNotThereGetsANotice)
{
    addCourse(QStringLiteral("Lectura eficaz"), true, true);
    const int records = alumnos().recCount();
    QString said;
    testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* notice) {
        for (QLabel* l : notice->findChildren<QLabel*>())
            said += l->text() + QLatin1Char('\n');
        // The notice has to be closed here for V5 to return.
        notice->close();
    });
    // Called directly and not through run, which waits for the form's title and would report that
    // the form did not show.
    EXPECT_FALSE(records::V5(*p, 42));
    EXPECT_TRUE(said.contains(QStringLiteral("42"))) << said.toStdString();
    EXPECT_EQ(alumnos().recCount(), records);
}

// The places expected in the other tests rest on this size: a window 568 wide stands at 116 only
// on a desktop 800 wide. It needs no installation, hence no fixture.
TEST(RecordsScreen, TheDesktopIsTheOneTheFormsAreLaidOutFor)
{
    EXPECT_EQ(ui::desktopSize(), QSize(800, 600));
}

// Closing the window by its box is not a cancel: it ends the whole program with exit code 0. That
// would end the test run too, so it happens in a child process.
TEST_F(Registration, TheCloseBoxEndsTheProgram)
{
    // In this style the child starts the test program anew and runs this test from its beginning,
    // rather than going on from a fork of a process that may have several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    addCourse(QStringLiteral("Lectura eficaz"), true, true);
    // The lines after run are reached only when closing the form did not end the program; the
    // child then exits with 1 and the expectation fails.
    EXPECT_EXIT(
        {
            p->end.setHook([this] { // the program's end, and the test's folder with it
                // A process that exits does not run TearDown or destroy the fixture, so the hook
                // clears up in its place. The tables are closed first because some systems refuse
                // to delete open files.
                p->tables.workspace().closeAll();
                dir.remove();
            });
            run(0, [](const Form& f) { f.window->close(); });
            std::fputs("siguió\n", stderr);
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
