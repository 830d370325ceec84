#pragma once

#include <QSize>
#include <QString>

namespace common {

// The small notice of one text that course data can show between exercises
// (the evaluations' PanelEvaluacion, the drills' Paneldiagnostico99): a
// window of 300 x 336 without title bar, listed in the task bar, with the
// text read-only and wrapped at its field's width (never scrolled sideways)
// above an "Aceptar" button. It stands centred across an area of `area`
// (the size that the last exercise window took, aSize; the desktop's when
// empty) with its lower edge y pixels above the area's, moved in where that
// would put it partly off the desktop. The other windows keep their input
// meanwhile: the notice ends on "Aceptar" (or Enter), on Escape or its close
// event, and as soon as another window becomes active, whose click then acts
// as usual. True once it has gone.
//   area 1024 x 768, y = 768 - 545: the notice at (362, 223), 300 x 336
bool textPanel(const QString& text, QSize area, double y);

} // namespace common
