#pragma once

namespace app {

class Program;

// Registers what course data may call by name from the shared utilities and
// the start-up (the notices, the random numbers, the phrase cuts, the sound
// and registry calls, the HTML viewer, the error log) and exposes the session
// values that call and condition texts read: aVariables (slot 12 hidden),
// aAcumulados, nIdioma and lSupervisor.
void registerCommonFunctions(Program& p);

} // namespace app
