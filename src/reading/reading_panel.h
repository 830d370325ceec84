#pragma once

#include <QString>

namespace app {
class Program;
}
namespace course {
struct WindowState;
}

namespace reading {

// The platform's key codes of the page keys.
inline constexpr int kPageUpKey = 65569;
inline constexpr int kPageDownKey = 65570;

// The page that a page key leads to, within 1 to the last page; any other
// key stays.   pageAfterKey(1, 3, kPageUpKey) → 1   pageAfterKey(2, 3, kPageDownKey) → 3
int pageAfterKey(int page, int lastPage, int key);

// The reading panel (PanelEj): the text justified and cut into pages over the
// whole desktop, with its pictures and the words of the exercise's three
// key-word lists in their colours, page links and keys, the recording of the
// exercise (AudioEje), continue and exit. Continue opens the summary window
// when the exercise asks for a summary; the panel stays open under it while
// the student consults the text, and ends once the summary is finished or
// abandoned (HISTORIA: at any return but a consult); without a summary
// continue ends it at once. The text is laid out only when aTotalPalabras is
// empty. A recording plays on after the panel closes. The unfinished summary
// is erased when it ends. False after its exit button, true otherwise.
bool PanelEj(app::Program& p, course::WindowState& st, const QString& text);

// The panel's keys (TecladoPanel): Page Up and Page Down turn the page within
// 1 to nUltPag and redraw it; every other key does nothing. True.
bool TecladoPanel(course::WindowState& st, int key);

// The step HISTORIA(): the current exercise's text (cArgumentoHistoria) in the
// reading panel, laid out afresh, in the mode where the first summary that
// passes is final. True.
bool HISTORIA(app::Program& p, course::WindowState& st);

} // namespace reading
