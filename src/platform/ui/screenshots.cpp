/*
 * Saves windows as PNG files, one by one or put together as a picture of the desktop. The paths
 * come from shotPath, and an empty one means that nothing is saved, so the calls can stay in place
 * while QD_SCREENSHOTS is not set.
 */
#include "platform/ui/screenshots.h"

#include "platform/ui/geometry.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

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
    // An empty result also stands for a picture that could not be written.
    return window->grab().save(path) ? path : QString();
}

QStringList saveScreenshots(const QString& name)
{
    QStringList paths;
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        // n counts the visible windows, saved or not, so a failed save leaves a gap in the
        // numbers.
        const QString path = saveScreenshot(w, QStringLiteral("%1-%2").arg(name).arg(++n));
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

QString saveScreen(const QString& name)
{
    const QString path = shotPath(name);
    if (path.isEmpty())
        return {};
    std::vector<std::pair<int, QWidget*>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        int depth = 0;
        for (const QWidget* o = w->parentWidget(); o; o = o->parentWidget())
            ++depth;
        windows.emplace_back(depth, w);
    }
    // Owners have the lower depth and are painted first: 0 for a window without owner, 1 for one
    // it owns, 2 for a dialog of that one. Windows of equal depth keep Qt's order.
    std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QImage screen(desktopSize(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    for (const auto& [depth, w] : windows)
        painter.drawPixmap(w->geometry().topLeft(), w->grab());
    painter.end();
    return screen.save(path) ? path : QString();
}

} // namespace ui
