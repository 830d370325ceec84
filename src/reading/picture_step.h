#pragma once

#include <QSize>
#include <QString>

namespace app {
class Program;
}
namespace course {
struct WindowState;
}
namespace ui {
class PresentationSpace;
}

namespace reading {

// Draws the picture of the picture step (MT): the file that course data
// names, through the path resolver, at its own size, its lower-left corner
// at ((W - width) / 2, (H - height) / 2) on a desktop of W x H, so that a
// width or height that is not the picture's moves it but does not scale it.
// A picture that is missing, refused or unreadable leaves a placeholder of
// width x height there (320 x 240 when those are not above 0). True.
bool MT(app::Program& p, ui::PresentationSpace& ps, const QString& picture, double width, double height,
    QSize desktop);

// The picture step MuestraToca: the picture centred on a dark blue window
// over the whole desktop, read again at every paint, with a sound button
// when there is a recording (each press starts it or stops it, by turns),
// continue and exit. Continue stops the sound and either opens the summary
// window over the picture, when the exercise asks for a summary (after a
// consult the picture shows again), or ends the step with the result
// "100.00;0.00;palabras". Exit stops the sound and ends it without a result
// (false); so does the close box, which gives true. The step's window is the
// reading steps' (oDlgPanel, lDlgPanel while open), and it ends with lListo
// set, so that the step run opens no summary window after it.
bool MuestraToca(app::Program& p, course::WindowState& st, const QString& picture, const QString& wave,
    double width, double height);

} // namespace reading
