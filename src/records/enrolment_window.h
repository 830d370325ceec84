#pragma once

#include <QPoint>

#include <optional>

namespace app {
class Program;
}

namespace records {

// The enrolment window of the current course (cursos' current record): the
// course's key when it has one, its description, the student's login name
// from the list of students (or a new student through the registration form
// of its link), his password when the course uses passwords, and his
// requirements and expectations when the course asks for them; the enrol
// button appends his enrolment to permisos under the "Permisos" file lock.
// A student enrolled already is told so in the list and not enrolled twice.
// The course key is compared in capitals. The session keeps its student:
// only the course's user limit (aVariables[8]) and its session times (22 and
// 23) are written. True after an enrolment and after a cancel alike; the
// close box and a refused lock end the program.
//
// The position is the window's lower-left corner on the desktop, used when
// the course asks neither text; otherwise, and without one, the window is
// centred with its lower edge at least 30 pixels above the desktop's. With
// onlySession the list offers the session's student alone.
bool V4(app::Program& p, std::optional<QPoint> position = {}, bool onlySession = false);

} // namespace records
