#pragma once

#include <QString>

namespace app {
class Program;
}

namespace course {

struct WindowState;

// LECCIONES and PRÁCTICAS: makes course n current in the open course window.
// Ends the session in the course left (Fin, without the short-session notice,
// keeping that course's bookmark as review left it), then ends review, loads
// the new course and the student's values, puts him at his position in it (or
// at its first exercise, with its introduction), and brings the title, the
// "~Ir a" menu, the course buttons, the big button and the tree in line. The
// grade box keeps the last grade. Nothing happens for the course already
// current; a course that the installation lacks changes nothing but a notice.
// True.
bool CambiaCurso(app::Program& p, WindowState& st, int course);

// The notice for a course that the installation lacks.
QString missingCourseNotice(int course);

} // namespace course
