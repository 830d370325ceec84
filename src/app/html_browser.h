#pragma once

#include <QString>

class QWidget;

namespace app {

class Program;

// Shows a web page or an HTML file (a name as course data writes it) in a
// window of its own that covers the desktop from its top edge down to 190
// pixels above its bottom, the viewer always filling the window; returns when
// the window is closed. Pages this viewer cannot load (web addresses, missing
// files, names outside the program's folders) show a page that says so. Its
// links, pictures and style sheets obey the same rule: a link it refuses
// leaves the page as it was and says so in a notice; web links (http,
// https) open in the desktop's browser, links of other schemes nowhere.
void HTMLBrowser(Program& p, const QString& address);

// Gives a control the whole of its parent's drawing area.
void ResizeControl(QWidget* control);

} // namespace app
