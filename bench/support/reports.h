#pragma once

#include "app/program.h"

namespace benchsupport {

// Runs a report and closes its viewer as soon as it shows, as the student
// would after a look. The call of a tagged report returns when its viewer
// closes.
bool runReport(app::Program& p, bool (*report)(app::Program&), bool tagged = false);

} // namespace benchsupport
