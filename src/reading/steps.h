#pragma once

#include "course/window_state.h"

namespace app {
class Program;
}

namespace reading {

// Makes the reading steps callable by name from call texts: the test step
// EP(title, bound, unit), and those that need the course window open:
// HISTORIA(), the picture step MuestraToca(picture, wave, width, height) and
// the word-marking exercise Marca(, , nOrigen, lPasaClaves).
void registerFunctions(app::Program& p);

// The reading panel and the summary window's finish picture, as the course
// window's hooks.
course::ReadingHooks readingHooks();

} // namespace reading
