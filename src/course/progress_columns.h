#pragma once

#include "platform/value/value.h"

namespace app {
class Program;
}

namespace course {

// Column n (1 to 29, in the order of aAcumulados) of the session student's
// progress record of exercise e of the session's course, for condition
// texts: Ejercicio(3, 5) is his best score there. An exercise without a
// record gives the column's empty value (0, a blank text or false).
// acumulad and aAcumulados are left as they were, and acumulad selected.
// A column outside 1 to 29 throws eval::Failure.
value::Value Ejercicio(app::Program& p, int exercise, int column);

// Makes Ejercicio callable by name from call and condition texts.
void registerProgressColumns(app::Program& p);

} // namespace course
