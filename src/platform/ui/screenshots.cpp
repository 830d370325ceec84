#include "platform/ui/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

// The PNG's path in the QD_SCREENSHOTS folder; empty when it is not set.
QString shotPath(const QString& name)
{
    const QString dir = qEnvironmentVariable("QD_SCREENSHOTS");
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    return QDir(dir).filePath(name + QStringLiteral(".png"));
}

} // namespace

QString saveScreenshot(QWidget* window, const QString& name)
{
    const QString path = shotPath(name);
    if (path.isEmpty() || !window)
        return {};
    return window->grab().save(path) ? path : QString();
}

QString saveScreen(const QString& name)
{
    const QString path = shotPath(name);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (path.isEmpty() || !screen)
        return {};
    return screen->grabWindow(0).save(path) ? path : QString();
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
