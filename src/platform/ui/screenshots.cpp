#include "platform/ui/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace ui {

QString saveScreenshot(QWidget* window, const QString& name)
{
    return saveScreenshot(window, name, {});
}

QString saveScreenshot(QWidget* window, const QString& name, const QList<QWidget*>& inFront)
{
    const QString dir = qEnvironmentVariable("QD_SCREENSHOTS");
    if (dir.isEmpty() || !window)
        return {};
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    QPixmap shot = window->grab();
    QPainter p(&shot);
    for (QWidget* w : inFront)
        if (w && w->isVisible())
            p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)), w->grab());
    p.end();
    return shot.save(path) ? path : QString();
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
