#pragma once

namespace app {
class Program;
}

namespace records {

struct UnitLevel;

// The supervisor's administration of one organisation level: a window with
// the level's unit list, a name field and the buttons to add a unit, rename
// or delete the chosen one, and leave. Each change is written at once: a new
// unit takes the level's counter in configur plus one (under the "Configur"
// lock) and is appended under the file lock of its table; a renaming locks
// the unit's record; a deletion, asked first, marks the record deleted under
// the file lock, and its number is never issued again. A refused lock ends
// the program. "Salir" and the close box end only this window. Only a
// supervisor's session opens it: otherwise a notice, and false.
bool administerUnits(app::Program& p, const UnitLevel& level);

// The three levels' windows, as the course window's menu calls them by name.
bool Division(app::Program& p);
bool Area(app::Program& p);
bool Depto(app::Program& p);

} // namespace records
