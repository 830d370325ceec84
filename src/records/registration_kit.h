#pragma once

#include "platform/ui/builder.h"

#include <QString>

#include <functional>
#include <vector>

namespace app {
class Program;
}
namespace dbf {
class Table;
}

namespace records {

class CamposV5;

// One control of a registration form's layout and the slot of its controls
// that it fills (0: none); an edit field's maximum length (0: none).
struct Placed {
    ui::Control control;
    int slot = 0;
    int maxLength = 0;
};
// Creates the rows on the form in order, which is also the order of Tab,
// and puts each slot's control into campos, named "aCamposV5_<slot>".
void buildForm(QWidget* form, const std::vector<Placed>& rows, CamposV5& campos);

// What every registration form writes of a student, as typed.
struct Identity {
    QString usuario; // a new student's only: an edit keeps the login name
    QString password; // written only when writesPassword
    bool writesPassword = false;
    QString apellido, nombre;
};

// Puts alumnos on the record of the student with that number, for a form
// that edits it; a number of no student gets a notice, and false.
bool findStudentToEdit(app::Program& p, int student);

// The save of the registration forms. A new student (record 0) gets the next
// number of the counter nUltUsu, drawn under the "Configur" record lock; then,
// under the "Alumnos" file lock, a new record with that number, or the
// student's own record when editing, gets the identity and whatever the form
// writes of its own (formFields, called on alumnos). The password is stored
// as a hash, made before either lock is taken. A refused lock ends the
// program. alumnos is left on the record written.
void saveStudent(app::Program& p, int record, const Identity& id,
    const std::function<void(dbf::Table& alumnos)>& formFields = {});

// Whether a student saved by a form becomes the session's: an edit always
// does (a student edits only his own record); a new student only outside a
// course session, since while the course window is open its work log and
// results belong to the student who entered.
bool takesSavedStudent(const app::Program& p, bool newStudent);

// The session slots of the student on whose alumnos record the table stands:
// his login name (aVariables[4]) and display name (5), a blank password slot
// (12) in a course with passwords; a new student also his number (3).
void takeSavedStudent(app::Program& p, bool newStudent, bool passwords);

// The current course (cursos' current record) names at least one
// organisation level.
bool namesUnitLevels(const dbf::Table& cursos);

} // namespace records
