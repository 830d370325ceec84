#pragma once

namespace app {
class Program;
}

namespace records {

// The registration form: with 0 a new student registers, with a student's
// number he edits his own record of alumnos. Runs its own window and loop
// until the student saves (true) or cancels (false: nothing written, the
// session untouched); its close box, and a refused "Configur" or "Alumnos"
// lock while saving, end the program.
//
// On true alumnos stands on the record written and the session has the
// student's login name (aVariables[4]), display name (5: given names, one
// blank, surname), birth date (24), sex letter (25) and organisation units
// (26 to 28); a new student also his number (3), the counter nUltUsu + 1. An
// edit keeps the student of the session, the counter and the login name. A
// new student registered while the course window is open (the enrolment
// window's link) is handed back through alumnos alone: the session keeps the
// student who entered.
// Passwords are stored hashed; the form never shows one, and while editing an
// empty password with an empty confirmation keeps the stored one.
// aVariables[12] never holds a password: in a course with passwords it is
// left blank, and a new student's typed password waits in typedPassword
// until the login dialog takes it.
bool V5(app::Program& p, int student);

} // namespace records
