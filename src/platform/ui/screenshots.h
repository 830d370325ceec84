#pragma once

#include <QString>
#include <QList>
#include <QStringList>

class QWidget;

namespace ui {

// Saves a PNG of the window into the folder that QD_SCREENSHOTS names, when
// it is set: "<folder>/<name>.png". Returns the path written, or an empty text.
QString saveScreenshot(QWidget* window, const QString& name);
// The same with the windows that stand in front of it (a panel it owns)
// painted in, each where it stands on the desktop.
QString saveScreenshot(QWidget* window, const QString& name, const QList<QWidget*>& inFront);
// The same for every visible top-level window, "<name>-1.png", "<name>-2.png"...
// in the order Qt lists them.
QStringList saveScreenshots(const QString& name);

} // namespace ui
