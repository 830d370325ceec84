#pragma once

#include <QString>

namespace app {
class Program;
}

namespace course {

struct WindowState;

// The summary window (V2): the student writes the summary of the text just
// read. It covers the desktop in front of the reading panel while one is open
// (lDlgPanel), else in front of the course window, and starts with the
// student's unfinished summary of this exercise when he left one to consult
// the text. Its pictures: consult (keeps the draft, closes the window: true,
// lConsultaTexto set), finish (the reading hook SalResumen scores the summary
// and says whether the window may close: true) and abandon (after "Sí",
// sets lFinPanelEj, erases the draft: false). A draft that cannot be kept is
// told and the window stays open with the text. Its close box ends the
// program at once. The finish picture, disabled while it scores, is usable
// again once the student returns to the editor.
bool V2(app::Program& p, WindowState& st);

// The summary in the open window's editor, with CR LF line ends as the
// scoring and the work log take it; empty when no summary window is open.
QString summaryText(const WindowState& st);
// For the summary written from memory: the editor emptied and the consult
// picture gone until the window closes.
void prepareRetentionPass(WindowState& st);

} // namespace course
