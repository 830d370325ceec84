#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

// Saves a PNG of the window into the folder that QD_SCREENSHOTS names, when
// it is set: "<folder>/<name>.png". Returns the path written, or an empty text.
QString saveScreenshot(QWidget* window, const QString& name);
// The same for every visible top-level window, "<name>-1.png", "<name>-2.png"...
// in the order Qt lists them.
QStringList saveScreenshots(const QString& name);
// The desktop as the student sees it, "<name>.png": every visible top-level
// window drawn at its place, each owner under the windows it owns.
QString saveScreen(const QString& name);

} // namespace ui
