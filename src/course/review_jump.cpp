/*
 * Moves the course window to an exercise picked for review, or leaves it as it was when that
 * exercise cannot be opened.
 */
#include "course/review_jump.h"

#include "app/program.h"
#include "app/progress.h"
#include "course/lookups.h"
#include "course/panels.h"
#include "course/position.h"
#include "course/window_state.h"

namespace course {

bool Ira(app::Program& p, WindowState& st, const IraItem& item)
{
    dbf::Table& ejercici = p.tables.ejercici();
    const int at = ejercici.recNo();
    if (!findExercise(p, item.exercise) || !ejercici.logical(QStringLiteral("lIra"))) {
        // findExercise may have moved ejercici even when lIra then refuses the jump.
        ejercici.goTo(at);
        return true;
    }
    st.lRepaso = true;
    setEnterButton(st, p.session.lSupervisor);
    showExercise(p, st, Fields::Trimmed);
    clearGrade(st);
    takeAsCurrent(p, st);
    // Must come before CARGAACUMULADOS, which loads from the record found here.
    findProgress(p, item.exercise);
    app::CARGAACUMULADOS(p);
    return true;
}

} // namespace course
