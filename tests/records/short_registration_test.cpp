// The short registration form: a new student or the session's own, with his
// division, area and department chosen from their lists.
#include "app/passwords.h"
#include "platform/ui/window.h"
#include "records/short_registration_form.h"
#include "records_fixture.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// SetUp empties these three tables before it adds units of its own, so every entry a list shows
// here comes from the fixture.
const char* const kUnitTables[] = { "division", "area", "depto" };

// A view of the open form that looks each control up by object name on every call. It owns nothing
// and is good only while the window exists. A control the form did not build comes back as null,
// which the course without levels relies on.
struct Form {
    QWidget* window;
    QLineEdit* field(int slot) const
    {
        return window->findChild<QLineEdit*>(QStringLiteral("aCamposV5_%1").arg(slot));
    }
    // Slots 8, 9 and 10 by level: 0 division, 1 area, 2 department.
    QComboBox* units(int level) const
    {
        return window->findChild<QComboBox*>(QStringLiteral("aCamposV5_%1").arg(8 + level));
    }
    void type(int slot, const QString& text) const { testsupport::typeText(field(slot), text); }
    void choose(int level, int entry) const
    {
        // Setting the index from code does not make a combo box emit activated, which Qt keeps for
        // a choice by the user. The signal is therefore sent by hand, after the index, so that a
        // handler already finds the new entry current.
        units(level)->setCurrentIndex(entry);
        emit units(level)->activated(entry);
    }
    void press(const QString& caption) const { testsupport::clickAsUser(testsupport::buttonNamed(window, caption)); }
};

class ShortRegistration : public recordstest::ProgramFixture {
protected:
    // The seven units carry numbers that do not repeat across the levels, so a value stored in the
    // wrong field shows at once. List positions differ from numbers on purpose: division entries
    // 0, 1 and 2 are units 1, 2 and 3, two of them called Norte, while area 4 is added as deleted
    // and leaves unit 5 as entry 0.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        addCourse(QStringLiteral("Lectura eficaz"), true, false);
        setCourse({ { "cTitDiv", "Escuela" }, { "cTitArea", "Grado" }, { "cTitDepto", "Grupo" } });
        for (const char* table : kUnitTables) {
            dbf::Table& t = p->tables.table(QLatin1String(table));
            for (t.goTop(); !t.eof(); t.skip())
                t.deleteRecord();
        }
        addUnit(QStringLiteral("division"), 1, QStringLiteral("Norte"));
        addUnit(QStringLiteral("division"), 2, QStringLiteral("Norte Alto"));
        addUnit(QStringLiteral("division"), 3, QStringLiteral("Norte"));
        addUnit(QStringLiteral("area"), 4, QStringLiteral("Primero"), true);
        addUnit(QStringLiteral("area"), 5, QStringLiteral("Segundo"));
        addUnit(QStringLiteral("depto"), 6, QStringLiteral("A"));
        addUnit(QStringLiteral("depto"), 7, QStringLiteral("B"));
    }

    QString texto(int n) const { return p->session.texto(n); }
    dbf::Table& alumnos() { return p->tables.alumnos(); }
    // Reads the record on which alumnos stands, so it must follow the save or the insertion it is
    // meant to check, with no move of the table between them.
    QList<int> storedUnits()
    {
        return { alumnos().integer(QStringLiteral("nDivision")), alumnos().integer(QStringLiteral("nArea")),
            alumnos().integer(QStringLiteral("nDepto")) };
    }
    // Writes to the current record and does no search. The caller has just added the student, and
    // that record must still be current.
    void setUnits(int division, int area, int depto)
    {
        alumnos().set(QStringLiteral("nDivision"), division);
        alumnos().set(QStringLiteral("nArea"), area);
        alumnos().set(QStringLiteral("nDepto"), depto);
    }
    // The session of the student who entered.
    void enter(int student, const QString& usuario)
    {
        // Elements 3, 4 and 5 hold the student's number, user name and full name. The full name is
        // a marker that no student here has, so a test can tell whether a save replaced it or left
        // it alone.
        p->session.aVariables[3] = student;
        p->session.aVariables[4] = usuario;
        p->session.aVariables[5] = QStringLiteral("Quien Entró");
        p->session.aVariables[12] = QStringLiteral(" ");
    }

    // Opens the form for that student, 0 meaning a new one, and returns what V5a returns: true
    // after a save, false after a cancel. The action is queued before the call because V5a does
    // not return until the form is done.
    bool run(int student, const std::function<void(const Form&)>& action)
    {
        bool acted = false;
        testsupport::whenShown(texto(21), [&](QWidget* w) {
            // Keyboard focus exists only in an active window, and one test checks which field has
            // it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            action(Form { w });
            acted = true;
            // An action that saved has finished the form already. Otherwise, as when a check in
            // the form refused the data, the cancel button is pressed here so that V5a can return
            // and the test can report.
            if (!static_cast<ui::Window*>(w)->isFinished())
                testsupport::clickAsUser(testsupport::buttonNamed(w, texto(8)));
        });
        const bool saved = records::V5a(*p, student);
        EXPECT_TRUE(acted) << "the form did not show";
        return saved;
    }
    // Registers a new student with those entries chosen (-1: none).
    QList<int> registerWith(const QString& name, int division, int area, int depto)
    {
        // Both password fields get the same text, since the form refuses two that differ. A level
        // given as -1 is not touched at all, which is different from choosing entry 0.
        EXPECT_TRUE(run(0, [&](const Form& f) {
            f.type(1, name);
            f.type(2, QStringLiteral("Clave-1"));
            f.type(3, QStringLiteral("Clave-1"));
            f.type(4, QStringLiteral("Ruiz"));
            f.type(5, QStringLiteral("Eva"));
            const int chosen[] = { division, area, depto };
            for (int level = 0; level < 3; ++level)
                if (chosen[level] >= 0)
                    f.choose(level, chosen[level]);
            f.press(texto(30));
        }));
        return storedUnits();
    }
};

// Each row gives list entries and the unit numbers they must become. In the second row division
// entry 0 is unit 1, area entry 0 is unit 5 because unit 4 is deleted, and department entry 1 is
// unit 7, hence 1, 5, 7.
TEST_F(ShortRegistration, ANewStudentStoresTheUnitsOfTheEntriesHeChose)
{
    // The counter holds the last number issued, so the four students get 10 to 13.
    setCounter(9);
    struct Case {
        const char* what;
        int division, area, depto;
        QList<int> stored;
    };
    const Case cases[] = {
        { "nothing chosen stores 0 on every level", -1, -1, -1, { 0, 0, 0 } },
        { "the shorter of two names that begin alike", 0, 0, 1, { 1, 5, 7 } },
        { "the longer one", 1, -1, 0, { 2, 0, 6 } },
        { "the second unit of one name, not the first", 2, 0, 0, { 3, 5, 6 } },
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("eva%1").arg(++n);
        EXPECT_EQ(registerWith(name, c.division, c.area, c.depto), c.stored) << c.what;
        EXPECT_EQ(alumnos().text(QStringLiteral("cUsuario")), name);
        EXPECT_EQ(alumnos().integer(QStringLiteral("nUsuario")), 9 + n) << "from the counter";
        // The stored password is tested by verification against the typed one and not by comparing
        // the two texts.
        EXPECT_TRUE(app::verifyPassword(alumnos().text(QStringLiteral("cContrase")), QStringLiteral("Clave-1")));
        EXPECT_EQ(p->session.aVariables[3].toInt(), 9 + n) << "outside a course session he is the session's";
    }
}

TEST_F(ShortRegistration, EditingShowsTheStoredUnitsAndKeepsThemAndThePassword)
{
    const int pedro = addStudent({ .usuario = QStringLiteral("pedro"),
        .password = QStringLiteral("Clave-9"),
        .apellido = QStringLiteral("Ortiz"),
        .nombre = QStringLiteral("Pedro"),
        .fecNac = QStringLiteral("18/04/2007"),
        .sexo = QStringLiteral("m") });
    // Division 3 shares its name with unit 1, so a lookup by name would select entry 0 where entry
    // 2 is right.
    setUnits(3, 5, 7);
    // Two edits follow before the next registration. Its number 21 shows that editing draws
    // nothing from the counter.
    setCounter(20);
    enter(pedro, QStringLiteral("pedro"));

    // The password fields are left empty here, and the old password must still verify after the
    // save.
    EXPECT_TRUE(run(pedro, [&](const Form& f) {
        EXPECT_EQ(f.field(1)->text(), QStringLiteral("pedro"));
        EXPECT_FALSE(f.field(1)->isEnabled());
        EXPECT_EQ(f.field(2)->text(), QString()) << "a stored password is never shown";
        EXPECT_EQ(f.field(3)->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), f.field(2));
        EXPECT_EQ(f.units(0)->currentIndex(), 2) << "the unit of his number, not the first of its name";
        EXPECT_EQ(f.units(1)->currentText(), QStringLiteral("Segundo"));
        EXPECT_EQ(f.units(2)->currentText(), QStringLiteral("B"));
        // The field already holds the stored surname, so it is emptied before the new one is
        // typed.
        f.field(4)->clear();
        f.type(4, QStringLiteral("Ortiz Sol"));
        testsupport::saveScreenshot(f.window, QStringLiteral("registro-breve-con-grupos"));
        f.press(texto(30));
    }));
    EXPECT_EQ(storedUnits(), (QList<int> { 3, 5, 7 }));
    EXPECT_EQ(alumnos().text(QStringLiteral("cApellido")), QStringLiteral("Ortiz Sol"));
    EXPECT_TRUE(app::verifyPassword(alumnos().text(QStringLiteral("cContrase")), QStringLiteral("Clave-9")));
    // The test types neither value into the form, so a save that rewrote the whole record would
    // show up here as a loss.
    const QStringList untouched { alumnos().text(QStringLiteral("cFecNac")), alumnos().text(QStringLiteral("cSexo")) };
    EXPECT_EQ(untouched, (QStringList { "18/04/2007", "m" }));
    EXPECT_EQ(p->session.aVariables[5].toText(), QStringLiteral("Pedro Ortiz Sol"));

    // A unit deleted while the form is open stores 0; the next new student
    // follows the highest number issued.
    EXPECT_TRUE(run(pedro, [&](const Form& f) {
        // The last department is unit 7, the one this student has. It is deleted inside the
        // action, when the form has already filled its lists, so only the save can notice.
        dbf::Table& depto = p->tables.table(QStringLiteral("depto"));
        depto.goBottom();
        depto.deleteRecord();
        f.press(texto(30));
    }));
    EXPECT_EQ(storedUnits(), (QList<int> { 3, 5, 0 }));
    EXPECT_EQ(registerWith(QStringLiteral("nueva"), -1, -1, -1), (QList<int> { 0, 0, 0 }));
    EXPECT_EQ(alumnos().integer(QStringLiteral("nUsuario")), 21);
}

TEST_F(ShortRegistration, OnlyTheSessionsOwnStudentIsEdited)
{
    const int ana = addStudent({ .usuario = QStringLiteral("ana"), .apellido = QStringLiteral("Ruiz") });
    const int luis = addStudent({ .usuario = QStringLiteral("luis"), .apellido = QStringLiteral("Soto") });
    enter(ana, QStringLiteral("ana"));
    // One number belongs to another student added above and the other to nobody added here; both
    // must be refused with a notice that names the number.
    for (const int other : { luis, 99 }) {
        QString said;
        testsupport::whenShown(QStringLiteral("AVISO"), [&](QWidget* notice) {
            for (QLabel* l : notice->findChildren<QLabel*>())
                said += l->text() + QLatin1Char(' ');
            notice->close();
        });
        // V5a is called directly because run would report a failure when no form appears.
        EXPECT_FALSE(records::V5a(*p, other));
        EXPECT_TRUE(said.contains(QString::number(other))) << said.toStdString();
        EXPECT_EQ(testsupport::findWindow(texto(21)), nullptr);
    }
}

TEST_F(ShortRegistration, ANewStudentInACourseSessionLeavesTheSessionsStudent)
{
    QWidget courseWindow;
    // A course window that is set marks a course session. It need not be shown for that.
    p->oDlgV1 = &courseWindow;
    enter(1, QStringLiteral("demo"));
    // The new record is written as usual, but the four session elements must keep what enter put
    // there.
    registerWith(QStringLiteral("nuevo"), 0, -1, -1);
    EXPECT_EQ(alumnos().text(QStringLiteral("cUsuario")), QStringLiteral("nuevo"));
    const value::XArray& v = p->session.aVariables;
    const QStringList session { v[3].describe(), v[4].toText(), v[5].toText(), v[12].toText() };
    EXPECT_EQ(session, (QStringList { "1", "demo", "Quien Entró", " " }));
}

TEST_F(ShortRegistration, ACourseWithoutPasswordsOrLevels)
{
    setCourse({ { "lContrase", false }, { "cTitDiv", "" }, { "cTitArea", "" }, { "cTitDepto", "" } });
    EXPECT_TRUE(run(0, [&](const Form& f) {
        for (int slot : { 2, 3 }) {
            // A fatal assertion leaves only this lambda. The form is then cancelled by run, and
            // the outer expectation fails as well.
            ASSERT_NE(f.field(slot), nullptr);
            EXPECT_FALSE(f.field(slot)->isEnabled());
        }
        // An empty level title removes the list altogether, whereas the password fields stay in
        // place and are only disabled.
        EXPECT_EQ(f.units(0), nullptr);
        f.type(1, QStringLiteral("sinclave"));
        f.type(4, QStringLiteral("Paz"));
        testsupport::saveScreenshot(f.window, QStringLiteral("registro-breve-sin-grupos"));
        f.press(texto(30));
    }));
    EXPECT_EQ(alumnos().text(QStringLiteral("cUsuario")), QStringLiteral("sinclave"));
    EXPECT_EQ(alumnos().text(QStringLiteral("cContrase")), QString());
    EXPECT_EQ(storedUnits(), (QList<int> { 0, 0, 0 }));
}

TEST_F(ShortRegistration, TheChecksStandInTheFieldsAndACancelWritesNothing)
{
    const int records = alumnos().recCount();
    // The first press is refused and leaves the form open, with each message written into the
    // field it concerns: 39 where the user name and surname are blank, 35 where the second
    // password differs. The second press cancels.
    EXPECT_FALSE(run(0, [&](const Form& f) {
        f.type(2, QStringLiteral("una"));
        f.type(3, QStringLiteral("otra"));
        f.press(texto(30));
        EXPECT_EQ(f.field(1)->text(), texto(39));
        EXPECT_EQ(f.field(3)->text(), texto(35));
        EXPECT_EQ(f.field(4)->text(), texto(39));
        EXPECT_EQ(f.field(5)->text(), QString()) << "the given names are not checked";
        f.press(texto(8));
    }));
    EXPECT_EQ(alumnos().recCount(), records);
}

TEST_F(ShortRegistration, TheCloseBoxEndsTheProgram)
{
    // In this style the child process runs the test again from its start, so it has its own
    // fixture and windows.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            p->end.setHook([this] {
                // The expectation matches what the child writes to stderr. The hook also closes
                // the tables and removes the directory, because leaving through exit does not run
                // the destructor of the fixture object. Should run return instead, the exit code 1
                // fails the test.
                std::fputs("fin del programa\n", stderr);
                p->tables.workspace().closeAll();
                dir.remove();
            });
            run(0, [](const Form& f) { f.window->close(); });
            std::fputs("siguió\n", stderr);
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "fin del programa");
}

} // namespace
