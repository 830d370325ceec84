#pragma once

namespace app {
class Program;
}

namespace records {

// The short registration form: login name, password with its confirmation,
// surname and given names and, when the current course names organisation
// levels, the student's division, area and department chosen from their
// lists. With 0 a new student registers; with the session's own student
// number he edits his record (another student's number gets a notice, and
// false). The checks and the save are the registration form's; the levels
// store the number of the unit whose entry was chosen (0 for none, or for a
// unit deleted meanwhile). True when saved, false when cancelled; the close
// box and a refused lock end the program. On true the session has the
// student's login name (aVariables[4]) and display name (5); a new student
// registered outside a course session also becomes the session's (3), while
// inside it the session keeps the student who entered.
bool V5a(app::Program& p, int student);

} // namespace records
