#pragma once

#include "course/window_state.h"

namespace app {
class Program;
}

namespace reading {

// Makes the reading steps callable by name from call texts: the test step
// EP(title, bound, unit) and HISTORIA(), which needs the course window open.
void registerFunctions(app::Program& p);

// The reading panel and the summary window's finish picture, as the course
// window's hooks.
course::ReadingHooks readingHooks();

} // namespace reading
