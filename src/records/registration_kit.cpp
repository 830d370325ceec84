/*
 * Holds the steps that the registration forms share: creating the controls, finding the student to
 * edit, writing his record and passing it on to the session. A form calls buildForm before its
 * window runs and saveStudent after it; saveStudent leaves alumnos on the written record, and
 * takeSavedStudent reads that record, so it must follow directly. takesSavedStudent decides
 * beforehand whether the session may change at all.
 */
#include "records/registration_kit.h"

#include "app/login_dialog.h"
#include "app/passwords.h"
#include "app/program.h"
#include "common/dialogs.h"
#include "platform/dbf/guards.h"
#include "platform/value/format.h"
#include "records/registration_checks.h"

#include <QLineEdit>

namespace records {

namespace {

// Draws the next student number from the counter, under its record lock.
int nextStudentNumber(app::Program& p)
{
    dbf::Table& configur = p.tables.configur();
    p.tables.workspace().select(QStringLiteral("configur"));
    // The counters are kept in the first record of configur. An empty table raises the error below
    // before a lock is asked for.
    configur.goTop();
    if (configur.eof())
        throw dbf::Error(configur.path(), QStringLiteral("falta el registro de los contadores"));
    // The lock comes before the read, so that two programs cannot draw the same number: with
    // nUltUsu at 41 one gets 42 and the next 43. It is released on return, before saveStudent asks
    // for the lock on alumnos, so the two are not held together.
    p.lockRecordOrQuit(configur, QStringLiteral("Configur"), p.oDlgV1);
    const dbf::UnlockAtEnd unlock(configur);
    const int number = configur.integer(QStringLiteral("nUltUsu")) + 1;
    configur.set(QStringLiteral("nUltUsu"), number);
    return number;
}

} // namespace

void buildForm(QWidget* form, const std::vector<Placed>& rows, CamposV5& campos)
{
    for (const Placed& row : rows) {
        QWidget* w = ui::build(form, row.control);
        if (row.slot) {
            // Slots count from 1, and operator[] takes one off for the array; a slot outside 1 to
            // 13 makes at() throw.
            campos[row.slot] = w;
            w->setObjectName(QStringLiteral("aCamposV5_%1").arg(row.slot));
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && row.maxLength)
            edit->setMaxLength(row.maxLength);
    }
}

bool findStudentToEdit(app::Program& p, int student)
{
    dbf::Table& alumnos = p.tables.alumnos();
    p.tables.workspace().select(QStringLiteral("alumnos"));
    // A successful search leaves alumnos on the student found, where the forms then read recNo()
    // and the fields.
    if (alumnos.locate([&] { return alumnos.integer(QStringLiteral("nUsuario")) == student; }))
        return true;
    common::PanelDiagnostico(QStringLiteral("No se encontró al alumno número %1.").arg(student),
        QStringLiteral("Sus datos no se pueden editar."));
    return false;
}

void saveStudent(app::Program& p, int record, const Identity& id,
    const std::function<void(dbf::Table& alumnos)>& formFields)
{
    dbf::Table& alumnos = p.tables.alumnos();
    // Hashing is slow: done before any lock is taken.
    // Without trailing blanks, as the login compares what is typed there.
    const QString hash = id.writesPassword ? app::hashPassword(value::rtrim(id.password)) : QString();

    // An edit draws no number. For a new student the number is spent here, even if a later step
    // fails.
    const int number = record ? 0 : nextStudentNumber(p);
    p.tables.workspace().select(QStringLiteral("alumnos"));
    p.lockTableOrQuit(alumnos, QStringLiteral("Alumnos"), p.oDlgV1);
    const dbf::UnlockAtEnd unlock(alumnos);
    if (record) {
        // The record found at the opening, wherever alumnos stands now.
        alumnos.goTo(record);
    } else {
        // The append needs the lock on the whole table, which the edit shares. Number and login
        // name are set here alone, so an edit cannot change them.
        alumnos.append();
        alumnos.set(QStringLiteral("nUsuario"), number);
        alumnos.set(QStringLiteral("cUsuario"), id.usuario);
    }
    // When skipped, an existing record keeps its hash and a new one keeps cContrase as append left
    // it.
    if (id.writesPassword)
        alumnos.set(QStringLiteral("cContrase"), hash);
    alumnos.set(QStringLiteral("cApellido"), id.apellido);
    alumnos.set(QStringLiteral("cNombre"), id.nombre);
    // Called last and still under the lock, so the form's own fields and the identity are written
    // under one lock.
    if (formFields)
        formFields(alumnos);
}

bool takesSavedStudent(const app::Program& p, bool newStudent)
{
    return !newStudent || !p.oDlgV1;
}

void takeSavedStudent(app::Program& p, bool newStudent, bool passwords)
{
    value::XArray& v = p.session.aVariables;
    const dbf::Table& alumnos = p.tables.alumnos();
    // An edit leaves the session's student number as it is.
    if (newStudent)
        v[3] = alumnos.integer(QStringLiteral("nUsuario"));
    v[4] = alumnos.text(QStringLiteral("cUsuario"));
    v[5] = app::displayName(alumnos);
    if (passwords)
        v[12] = QStringLiteral(" "); // never a password
}

bool namesUnitLevels(const dbf::Table& cursos)
{
    // One title that is not blank is enough. Field texts may be padded, so they are trimmed before
    // the test.
    for (const char* field : { "cTitDiv", "cTitArea", "cTitDepto" })
        if (!cursos.text(QLatin1String(field)).trimmed().isEmpty())
            return true;
    return false;
}

} // namespace records
