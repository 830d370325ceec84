/*
 * Finds windows and their parts among the live widgets of the application, and acts on them as a
 * user would. The finders return null when nothing matches. whenShown() polls findWindow() from a
 * timer, so it works inside the loop of a modal window too, while clicks and close requests enter
 * through the window system and so respect modal blocking.
 */
#include "support/windows.h"

#include "platform/ui/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testsupport {

QWidget* findWindow(const std::function<bool(QWidget*)>& match)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && match(w))
            return w;
    return nullptr;
}

QWidget* findWindow(const QString& title)
{
    return findWindow([&title](QWidget* w) { return w->windowTitle() == title; });
}

QPushButton* buttonNamed(QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

QWidget* pictureNumbered(QWidget* window, int number)
{
    // PictureView declares no meta-object of its own: findChildren cannot tell it.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (auto* v = dynamic_cast<ui::PictureView*>(w); v && v->pictureNumber() == number)
            return v;
    return nullptr;
}

QWidget* expectPicture(QWidget* window, int number)
{
    QWidget* v = pictureNumbered(window, number);
    if (!v)
        ADD_FAILURE() << "no picture " << number;
    return v;
}

void expectPlaced(QWidget* w, const ui::Box& box, const char* what)
{
    if (w) {
        EXPECT_EQ(ui::placedBox(w), box) << what;
    }
}

QString desktopSizeName()
{
    const QSize d = ui::desktopSize();
    return QStringLiteral("%1x%2").arg(d.width()).arg(d.height());
}

void whenShown(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    // Lives on the heap because the lambda holds its captures as constants and the count must last
    // from tick to tick. It adds up intervals, not clock time, so a busy event loop stretches the
    // timeout.
    auto* elapsed = new int(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        *elapsed += timer->interval();
        QWidget* w = findWindow(match);
        if (!w && *elapsed < timeoutMs)
            return;
        // The timer stops before the action, which may run an event loop of its own and would
        // otherwise be started again. deleteLater() keeps the lambda, and the action in it, alive
        // until the call is over. On a timeout nothing is reported, so the test must notice that
        // the action did not run.
        timer->stop();
        timer->deleteLater();
        delete elapsed;
        if (w)
            action(w);
    });
    timer->start();
}

void whenShown(const QString& title, std::function<void(QWidget*)> action, int timeoutMs)
{
    // The title is captured by value because the match runs after this call has returned.
    whenShown([title](QWidget* w) { return w->windowTitle() == title; }, std::move(action), timeoutMs);
}

void clickAsUser(QWidget* widget, QPoint pos)
{
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    // The event goes to the native window, so the window must have been shown and the position is
    // mapped to it.
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, pos));
}

void closeAsUser(QWidget* window)
{
    // Synchronous delivery has the request handled before this returns.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->window()->windowHandle());
}

} // namespace testsupport
