#pragma once

#include "course/window_state.h"

namespace course {

// What the program's course window runs: the step run (LlamaEje), its result
// (ActualizaBd), the choice of the next exercise (MuestraSgtEje), the "~Ir a"
// jump (Ira) and the course change (CambiaCurso); the reading steps that
// these run come from the reading subsystem, through main.cpp.
Actions programActions(ReadingHooks reading = {});

} // namespace course
