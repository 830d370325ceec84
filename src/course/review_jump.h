#pragma once

namespace app {
class Program;
}

namespace course {

struct IraItem;
struct WindowState;

// The "~Ir a" jump: makes the item's exercise current out of the course's
// sequence, in review (lRepaso): its position and objective in the panels,
// the grade box cleared, the big button at ENTRAR AL EJERCICIO (no action
// for the supervisor), the exercise current until now as the return point,
// and its progress record loaded. The item carries its exercise, so that
// topics of the same title never lead to another's; an exercise that is
// gone from the course, or no longer open for review, changes nothing. The
// tree keeps its mark until the next exercise is shown. True.
bool Ira(app::Program& p, WindowState& st, const IraItem& item);

} // namespace course
