/*
 * Fills the set of callbacks that the course window runs, moving the reading hooks in; LlamaEje
 * goes through a lambda that fixes its call to three arguments.
 */
#include "course/actions.h"

#include "course/attempt_result.h"
#include "course/course_change.h"
#include "course/next_exercise.h"
#include "course/review_jump.h"
#include "course/step_run.h"

namespace course {

Actions programActions(ReadingHooks reading)
{
    Actions a;
    a.reading = std::move(reading);
    a.LlamaEje = [](app::Program& p, WindowState& st, int exercise) { LlamaEje(p, st, exercise); };
    a.ActualizaBd = ActualizaBd;
    a.MuestraSgtEje = MuestraSgtEje;
    a.Ira = Ira;
    a.CambiaCurso = CambiaCurso;
    return a;
}

} // namespace course
