#pragma once

namespace app {
class Program;
}

namespace records {

// Makes the windows of the students' and organisation records callable by
// name: Division(), Area() and Depto(), which the course window's menu calls;
// V4([aPosicion], [lUsuario]), the enrolment window, whose position counts
// only as an array of two numbers {x, y}; V5a(n), the short registration form.
void registerFunctions(app::Program& p);

} // namespace records
