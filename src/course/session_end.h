#pragma once

#include <QString>

namespace app {
class Program;
}

namespace course {

struct WindowState;

// Whether the installation shows sponsor banners: its option is on and it
// names a sponsor project.
bool bannersOn(const app::Program& p);

// Seconds from `start` to `now`, both seconds since midnight: a span that
// crosses midnight counts the seconds after it too.
double elapsedSince(double start, double now);

// Ends the student's session in the current course: the short-session
// notice (unless a course change is under way, whose flag it clears), the
// bookmark in activida (its position only outside review), the banner
// statistics when banners are on, the course chosen at login made current
// again after the practice course, and the last-student file. Ends the
// program when the "Activida" lock is refused. True.
bool Fin(app::Program& p, WindowState& st);

// Writes the last-student file from aVariables[6] and aVariables[3],
// replacing it; a failed write is not reported.
void writeLastStudent(const app::Program& p);

} // namespace course
