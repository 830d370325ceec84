#include "platform/ui/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace ui {

QString saveScreenshot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("QD_SCREENSHOTS");
    if (dir.isEmpty() || !window)
        return {};
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    return window->grab().save(path) ? path : QString();
}

QStringList saveScreenshots(const QString& name)
{
    QStringList paths;
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        const QString path = saveScreenshot(w, QStringLiteral("%1-%2").arg(name).arg(++n));
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

} // namespace ui
