// The checks of the registration form's save button.
#include "platform/ui/controls.h"
#include "records/registration_checks.h"
#include "records_fixture.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Runs the checks on bare controls put into the slots by hand, without opening the registration
// form. The student juanperez is there so that a login name can be a duplicate.
class Checks : public recordstest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        addCourse(QStringLiteral("Con contraseñas"), true, false);
        addStudent({ .usuario = QStringLiteral("juanperez"), .apellido = QStringLiteral("Pérez") });
        // Slots 8 to 10 stay unfilled, and 7 is the sex list added below; the checks have to
        // manage with these.
        for (int slot : { 1, 2, 3, 4, 5, 6, 11 }) {
            auto* edit = new QLineEdit(&form);
            edit->setMaxLength(slot == 11 ? 254 : 20);
            campos[slot] = edit;
        }
        auto* sex = new QComboBox(&form);
        sex->addItems({ p->session.texto(37), p->session.texto(38) });
        campos[7] = sex;
    }

    // Fills the fields, runs the check and gives the texts of slots 1 to 4
    // and 6 afterwards.
    QStringList check(const QStringList& typed, int sex, bool& ok)
    {
        // Maps places in the typed list to slots: the fifth text goes to slot 6, the birth date,
        // because 5 is not among the fields compared.
        const int shown[] = { 1, 2, 3, 4, 6 };
        for (int i = 0; i < 5; ++i)
            campos.edit(shown[i])->setText(typed.value(i));
        // -1 leaves the list with nothing chosen.
        campos.combo(7)->setCurrentIndex(sex);
        ok = records::RegistroUsuario(*p, campos);
        QStringList after;
        for (int slot : shown)
            after << campos.edit(slot)->text();
        return after;
    }

    // Qt parent of the controls, which are deleted along with it.
    QWidget form;
    records::CamposV5 campos;
};

TEST_F(Checks, WriteTheirMessageIntoEveryFieldInError)
{
    const QString t39 = p->session.texto(39), t35 = p->session.texto(35), t36 = p->session.texto(36);
    // These two messages are constants of the checks, not dictionary texts, so setText cannot
    // change them.
    const QString dup = QString::fromUtf16(records::kDuplicado),
                  blanks = QString::fromUtf16(records::kTieneBlancos);
    const QString date = QStringLiteral("18/04/2007");
    struct Case {
        const char* what;
        QStringList typed; // login name, password, confirmation, surname, birth date
        QStringList after;
        bool ok;
    };
    // One run marks every field in error and leaves the others as typed. With all four texts
    // empty, the login name, password and surname get text 39 and the confirmation text 35. In a
    // mismatch such as "clave" and "cla" only the confirmation is overwritten. Blanks alone count
    // as empty, not as a name with a blank inside, and so does a message still standing in the
    // login field.
    const Case cases[] = {
        { "all valid", { "ana", "clave", "clave", "Ruiz", date }, { "ana", "clave", "clave", "Ruiz", date },
            true },
        { "login of blanks", { "   ", "c", "c", "Ruiz", date }, { t39, "c", "c", "Ruiz", date }, false },
        { "blank inside", { "ana ruiz", "c", "c", "Ruiz", date }, { blanks, "c", "c", "Ruiz", date }, false },
        { "duplicate", { "juanperez", "c", "c", "Ruiz", date }, { dup, "c", "c", "Ruiz", date }, false },
        { "message left", { dup, "c", "c", "Ruiz", date }, { t39, "c", "c", "Ruiz", date }, false },
        // Login names are compared exactly everywhere: another letter case is another student.
        { "case only", { "Juanperez", "c", "c", "Ruiz", date }, { "Juanperez", "c", "c", "Ruiz", date },
            true },
        { "leading part", { "juan", "c", "c", "Ruiz", date }, { "juan", "c", "c", "Ruiz", date }, true },
        { "mismatch", { "ana", "clave", "cla", "Ruiz", date }, { "ana", "clave", t35, "Ruiz", date }, false },
        { "empty pair", { "ana", "", "", "Ruiz", date }, { "ana", t39, t35, "Ruiz", date }, false },
        { "all four empty", { "", "", "", "", date }, { t39, t39, t35, t39, date }, false },
        { "no surname", { "ana", "c", "c", " ", date }, { "ana", "c", "c", t39, date }, false },
        { "bad date", { "ana", "c", "c", "Ruiz", "31/02/2007" }, { "ana", "c", "c", "Ruiz", t36 }, false },
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(check(c.typed, 0, ok), c.after) << c.what;
        EXPECT_EQ(ok, c.ok) << c.what;
    }
}

// Covers three states in turn: a course without passwords, where "x" and "y" may differ; an edit
// with both fields empty, which passes; and an edit with only the first filled, which fails at the
// confirmation, element 2 of the result.
TEST_F(Checks, PasswordsCountOnlyInACourseWithPasswordsAndAnEditMayKeepThem)
{
    bool ok = false;
    p->tables.cursos().set(QStringLiteral("lContrase"), false);
    EXPECT_EQ(check({ "ana", "x", "y", "Ruiz", "18/04/2007" }, 0, ok),
        (QStringList { "ana", "x", "y", "Ruiz", "18/04/2007" }));
    EXPECT_TRUE(ok) << "neither password field is looked at";

    p->tables.cursos().set(QStringLiteral("lContrase"), true);
    p->session.lEdicion = true;
    EXPECT_EQ(check({ "juanperez", "", "", "Ruiz", "18/04/2007" }, 1, ok),
        (QStringList { "juanperez", "", "", "Ruiz", "18/04/2007" }));
    EXPECT_TRUE(ok) << "an empty pair keeps the password; his own name is no duplicate";
    EXPECT_EQ(check({ "juanperez", "nueva", "", "Ruiz", "18/04/2007" }, 1, ok)[2], p->session.texto(35));
    EXPECT_FALSE(ok);
}

TEST_F(Checks, TheSexMustBeChosen)
{
    bool ok = true;
    check({ "ana", "c", "c", "Ruiz", "18/04/2007" }, -1, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(campos.combo(7)->currentIndex(), -1);
    // With nothing chosen the list shows its placeholder, so the message can appear there while
    // the index stays -1 and the next save still finds the choice missing.
    EXPECT_EQ(campos.combo(7)->placeholderText(), p->session.texto(39));
    check({ "ana", "c", "c", "Ruiz", "18/04/2007" }, 1, ok);
    EXPECT_TRUE(ok);
}

TEST_F(Checks, AMismatchSelectsThePasswordForRetyping)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    bool ok = true;
    check({ "ana", "secreta", "secre", "Ruiz", "18/04/2007" }, 0, ok);
    QLineEdit* password = campos.edit(2);
    EXPECT_EQ(form.focusWidget(), password);
    EXPECT_EQ(password->selectedText(), QStringLiteral("secreta"));
    // The whole text is selected with the cursor at its start, so the selection runs backwards; a
    // long password would otherwise show its end.
    EXPECT_EQ(password->cursorPosition(), 0) << "its beginning in sight";
    EXPECT_EQ(campos.edit(3)->text(), p->session.texto(35));
}

TEST_F(Checks, AMessageLeftInAFieldFailsAgainWhateverItsWording)
{
    setText(39, QStringLiteral("Falta este dato")); // without the "**" marker
    bool ok = true;
    check({ "ana", "c", "c", "", "18/04/2007" }, 0, ok);
    ASSERT_FALSE(ok);
    QLineEdit* surname = campos.edit(4);
    EXPECT_EQ(surname->text(), QStringLiteral("Falta este dato"));
    // The field itself is known to hold a message, so recognising it does not depend on the
    // wording, which has just been changed.
    EXPECT_TRUE(ui::holdsMessage(surname));
    // Pressed again without correcting it: the message is no surname.
    EXPECT_FALSE(records::RegistroUsuario(*p, campos));
    EXPECT_EQ(surname->text(), QStringLiteral("Falta este dato"));
    testsupport::typeText(surname, QStringLiteral("Ruiz")); // typing replaces the whole message
    EXPECT_EQ(surname->text(), QStringLiteral("Ruiz"));
    EXPECT_TRUE(records::RegistroUsuario(*p, campos));
}

// The date needs two digits for day and month, four for the year, slashes between them and nothing
// after, so "1/4/2007" and a trailing blank both fail. It must also exist: 29/02 passes in 2008, a
// leap year, and fails in 2007.
TEST_F(Checks, ChecaFechaTakesOnlyRealDatesWrittenInFull)
{
    const std::pair<const char*, bool> cases[] = {
        { "18/04/2007", true },
        { "29/02/2008", true },
        { "1/4/2007", false },
        { "18/4/2007", false },
        { "18/04/07", false },
        { "29/02/2007", false },
        { "31/02/2007", false },
        { "dieciocho", false },
        { "aa/bb/cccc", false },
        { "", false },
        { "18/04/2007 ", false },
        { "18-04-2007", false },
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLineEdit* date = campos.edit(6);
    for (const auto& [typed, valid] : cases) {
        // Focus is moved away first, so that finding it on the date field afterwards shows that
        // the check put it there.
        campos.edit(1)->setFocus();
        date->setText(QString::fromUtf8(typed));
        EXPECT_EQ(records::ChecaFecha(*p, campos), valid) << typed;
        if (valid) {
            EXPECT_EQ(date->text(), QString::fromUtf8(typed));
            continue;
        }
        EXPECT_EQ(date->text(), p->session.texto(36)) << typed;
        // Compared up to 20 characters, the limit SetUp gives this field.
        EXPECT_EQ(date->selectedText(), p->session.texto(36).left(20));
        EXPECT_EQ(form.focusWidget(), date);
    }
}

} // namespace
