/*
 * Observes keys and mouse clicks through event filters on the application, installed on
 * construction and removed on destruction. Both watchers act on events addressed to the window
 * object: one may consume a key, the other only records clicks until they are taken.
 */
#include "platform/ui/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

int keyCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
        return 13;
    case Qt::Key_Enter:
        return 65549;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event->text();
    // "A" gives 65 and a space 32; function keys, control characters and texts of more than one
    // UTF-16 unit give 0.
    return text.size() == 1 && text[0].isPrint() ? text[0].unicode() : 0;
}

KeyWatcher::KeyWatcher(QWidget* window, std::function<bool(int)> handler)
    : QObject(window)
    , window_(window)
    , handler_(std::move(handler))
{
    // Filtering the application lets the watcher exist before the window has its handle, which is
    // looked up at each key press.
    qApp->installEventFilter(this);
}

KeyWatcher::~KeyWatcher() { qApp->removeEventFilter(this); }

bool KeyWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // At the window, where a key arrives once before it goes to the control
    // that has the focus.
    if (event->type() != QEvent::KeyPress || !window_ || watched != window_->windowHandle())
        return false;
    const int code = keyCode(static_cast<QKeyEvent*>(event));
    // A key with code 0 never reaches the handler and goes on to the focused control.
    return code != 0 && handler_(code);
}

ClickWatcher::ClickWatcher() { qApp->installEventFilter(this); }

ClickWatcher::~ClickWatcher() { qApp->removeEventFilter(this); }

// Clears the recorded clicks but keeps the held buttons, so a press made before this call can
// still complete a click after it.
ClickWatcher::Clicks ClickWatcher::take()
{
    const Clicks c = seen_;
    seen_ = {};
    return c;
}

bool ClickWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // At the window, where every mouse event arrives once, before it is
    // handed to the widget under the pointer.
    if (!watched->isWindowType())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease)
        return false;
    auto* window = static_cast<QWindow*>(watched);
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    QSet<QWindow*>* pressed = button == Qt::LeftButton ? &pressedLeft_
        : button == Qt::RightButton                    ? &pressedRight_
                                                       : nullptr;
    if (!pressed)
        return false;
    // Presses are noted even while unarmed, and a release removes its press before armed_ is
    // tested. Arming between press and release therefore counts the click, and an unarmed release
    // leaves no stale press behind.
    if (type != QEvent::MouseButtonRelease) {
        pressed->insert(window);
    } else if (pressed->remove(window) && armed_) {
        (button == Qt::LeftButton ? seen_.left : seen_.right) = true;
    }
    return false;
}

} // namespace ui
