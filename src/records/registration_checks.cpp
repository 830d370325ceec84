/*
 * Checks the fields of a registration form and writes each complaint into the field it concerns.
 * RegistroUsuario goes through the controls that the form has, without stopping at the first
 * error, and reports whether all passed; ChecaContrase and ChecaFecha are single checks that it
 * calls and that write their own messages. refuse shows a message, selects its beginning and takes
 * the focus, and the enrolment window uses it too.
 */
#include "records/registration_checks.h"

#include "app/program.h"
#include "platform/dbf/guards.h"
#include "platform/ui/controls.h"
#include "platform/value/format.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace records {

namespace {

constexpr int kRequired = 39; // a field that must not be empty
constexpr int kMismatch = 35; // the confirmation differs from the password
constexpr int kBadDate = 36; // the birth date is no date
constexpr int kDateSelection = 20;

const QString kMarker = QStringLiteral("**");

bool blank(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

// Empty, or still showing a message: the check writes its message anew.
bool stillInError(const QLineEdit* field)
{
    return blank(field->text()) || field->text().contains(kMarker) || ui::holdsMessage(field);
}

bool hasBlank(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

// Selects the field's text from its first character, the beginning in sight.
void selectFromStart(QLineEdit* field, int characters)
{
    // The selection runs backwards, from n to 0, which leaves the cursor at the start. A text of 5
    // characters with 20 asked gives n = 5.
    const int n = std::min(characters, int(field->text().size()));
    field->setSelection(n, -n);
}

bool isDuplicate(app::Program& p, const QString& name)
{
    dbf::Table& alumnos = p.tables.alumnos();
    const dbf::KeepRecord back(alumnos);
    alumnos.refresh(); // students that another copy of the program registered
    return alumnos.locate([&] { return alumnos.text(QStringLiteral("cUsuario")) == name; });
}

} // namespace

QLineEdit* CamposV5::edit(int slot) const
{
    // Null when the slot is empty or holds another kind of control; the checks below skip such a
    // field.
    return qobject_cast<QLineEdit*>((*this)[slot]);
}

QComboBox* CamposV5::combo(int slot) const
{
    return qobject_cast<QComboBox*>((*this)[slot]);
}

bool RegistroUsuario(app::Program& p, const CamposV5& campos)
{
    const app::Session& s = p.session;
    bool ok = true;
    const auto fail = [&ok](QLineEdit* field, const QString& message) {
        ui::writeMessage(field, message);
        ok = false;
    };

    if (QLineEdit* name = campos.edit(1)) {
        // The name gets one message at most, and the table is searched last. While editing, no
        // duplicate is sought, since the student's own record would match an unchanged name.
        if (stillInError(name))
            fail(name, s.texto(kRequired));
        else if (hasBlank(name->text()))
            fail(name, QString::fromUtf16(kTieneBlancos));
        else if (!s.lEdicion && isDuplicate(p, name->text()))
            fail(name, QString::fromUtf16(kDuplicado));
    }

    QLineEdit* password = campos.edit(2);
    QLineEdit* confirmation = campos.edit(3);
    // While editing, two empty password fields mean that the password is not being changed, so
    // they are not checked.
    const bool keepsPassword = s.lEdicion && password && confirmation && password->text().isEmpty()
        && confirmation->text().isEmpty();
    if (p.tables.cursos().logical(QStringLiteral("lContrase")) && password && confirmation
        && !keepsPassword) {
        if (stillInError(password))
            fail(password, s.texto(kRequired));
        const bool matches = ChecaContrase(p, password, confirmation);
        // Equal texts are not enough: a message still standing in the confirmation is refused too.
        if (!matches || confirmation->text().contains(kMarker) || ui::holdsMessage(confirmation))
            fail(confirmation, s.texto(kMismatch));
    }

    if (QLineEdit* surname = campos.edit(4); surname && stillInError(surname))
        fail(surname, s.texto(kRequired));

    if (campos.edit(6) && !ChecaFecha(p, campos))
        ok = false;

    if (QComboBox* sex = campos.combo(7); sex && sex->currentIndex() < 0) {
        ui::writeMessage(sex, s.texto(kRequired));
        ok = false;
    }
    return ok;
}

bool ChecaContrase(app::Program& p, QLineEdit* password, QLineEdit* confirmation)
{
    if (password->text() == confirmation->text())
        return true;
    ui::writeMessage(confirmation, p.session.texto(kMismatch));
    // The whole password is selected for retyping, while the message stands in the confirmation.
    selectFromStart(password, int(password->text().size()));
    password->setFocus();
    return false;
}

bool ChecaFecha(app::Program& p, const CamposV5& campos)
{
    QLineEdit* date = campos.edit(6);
    if (!date)
        return true;
    const QString typed = date->text();
    // The text must come back unchanged from ctod and dtoc, so a date in another form than dtoc
    // writes is refused too.
    if (value::dtoc(value::ctod(typed)) == typed && !ui::holdsMessage(date))
        return true;
    refuse(date, p.session.texto(kBadDate), kDateSelection);
    return false;
}

void refuse(QLineEdit* field, const QString& message, int selected)
{
    ui::writeMessage(field, message);
    // Comes after the message, because the selection is limited by the length of the text then in
    // the field.
    selectFromStart(field, selected);
    field->setFocus();
}

} // namespace records
