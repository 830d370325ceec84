#pragma once

#include "course/window_state.h"

#include <QString>

#include <vector>

class QMenuBar;

namespace app {
class Program;
}

namespace course {

// The "~Ir a" menu as data: one submenu per subject, in it one per topic, in
// it one item per exercise that may be opened out of sequence (lIra), in the
// order of the student's progress records; a subject or topic opens a new
// submenu whenever it differs from the exercise offered before. Captions
// have their trailing blanks removed; an item reads lesson, ": " and title.
struct IraEntry {
    QString caption;
    IraItem target;
    bool operator==(const IraEntry&) const = default;
};
struct IraTopic {
    QString caption;
    std::vector<IraEntry> items;
    bool operator==(const IraTopic&) const = default;
};
struct IraSubject {
    QString caption;
    std::vector<IraTopic> topics;
    bool operator==(const IraSubject&) const = default;
};
// From the session student's progress records of the session's course;
// leaves acumulad and ejercici where they stood.
std::vector<IraSubject> iraTree(app::Program& p);

// The course window's title: dictionary text 40, ": ", the course title,
// three blanks, dictionary text 13, ": " and the student's display name.
QString courseWindowTitle(const app::Program& p);

// The title of an exercise's own windows: the subject, topic and lesson of
// the exercise on which ejercici stands, each without trailing blanks,
// joined by ": ".
QString exerciseWindowTitle(app::Program& p);

// Builds the window's menu bar: "~Archivos" (with "~Grupos" for the
// supervisor when the course names its three organisation levels), "~Ir a",
// "~Resultados" and "~Ayuda"; fills aMenus and aEjeTra. Items whose windows
// are functions of the program called by name are enabled only when the
// program has them. Expects cursos on the current course's record.
void CreateMenuSystem(app::Program& p, WindowState& st, QMenuBar* bar);
// Empties "~Ir a" (aMenus[2]) and fills it again for the session's course.
void fillIra(app::Program& p, WindowState& st);

} // namespace course
