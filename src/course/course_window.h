#pragma once

#include "course/window_state.h"

#include <QSize>

#include <memory>

namespace app {
class Program;
}

namespace course {

// What a course window is opened with besides the program: the desktop's
// size (taken afresh when empty), what its actions run, and the clock.
struct WindowOptions {
    QSize desktop;
    Actions actions;
    Clock clock = Clock::system();
};

// The course window of one student's session in a course. Opening it (the
// constructor) declares its state afresh, shows the window covering the
// desktop but a strip of 30 pixels at the bottom, restores the student's
// position, builds the menu, the course tree and the button bar. run() then
// serves it until SALIDA or the close box has ended the session (Fin).
// While one of its actions runs (a step, a form, a notice), the window keeps
// painting but takes no input: nothing of it can run under another.
class CourseWindow {
public:
    CourseWindow(app::Program& p, WindowOptions options = {});
    ~CourseWindow();
    CourseWindow(const CourseWindow&) = delete;
    CourseWindow& operator=(const CourseWindow&) = delete;

    // The window's loop; returns once it has been left and hidden. True.
    bool run();

    WindowState& state() { return *st_; }
    ui::Window* window() const;

private:
    class Impl;
    std::unique_ptr<WindowState> st_;
    std::unique_ptr<Impl> d_;
};

// The course window, as the login opens it when a student enters: after
// the session slots of aVariables are filled, with cursos on the course;
// its steps run the reading subsystem's panel and summary scoring through
// the hooks. True once the student has left it.
bool V1(app::Program& p, const ReadingHooks& reading = {});

// The state of the course window that is open, or null.
WindowState* openWindowState(app::Program& p);

// What follows the closing of a window opened over the course window (a
// step's window, the summary): the course window's banner strip is painted
// again (MuIm, offset 0) and the course window takes the focus. Nothing
// when no course window is open.
void returnToCourseWindow(app::Program& p);

// Makes what the course window offers to call and condition texts readable
// by name: its position variables and flags (lPendiente, lTerminado,
// lRepaso, nMateriaPrev, ...), read from the open window (their empty values
// when none is open), the progress columns of Ejercicio; and callable: the
// banner choice ElBan, the banner chart GRAFICA1 and the help hooks
// LLAMAAYUDA and CHECA.
void registerFunctions(app::Program& p);

} // namespace course
