#include "platform/ui/window.h"

#include "platform/ui/pictures.h"
#include "platform/ui/presentation_space.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>
#include <qdrawutil.h>

namespace ui {

namespace {

Qt::WindowFlags flagsFor(const WindowStyle& s)
{
    Qt::WindowFlags f = s.taskBar ? Qt::Window : Qt::Tool;
    if (!s.titleBar)
        return f | Qt::FramelessWindowHint;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (s.closeBox)
        f |= Qt::WindowCloseButtonHint;
    if (s.minimiseBox)
        f |= Qt::WindowMinimizeButtonHint;
    if (s.maximiseBox)
        f |= Qt::WindowMaximizeButtonHint;
    return f;
}

QWidget* ownerWindow(QWidget* owner) { return owner ? owner->window() : nullptr; }

} // namespace

Window::Window(QWidget* owner, const Box& outer, const QString& title, const WindowStyle& style)
    : QWidget(ownerWindow(owner), flagsFor(style)), style_(style)
{
    setWindowTitle(title);
    if (style.icon)
        setWindowIcon(programIcon());
    if (!style.resizable)
        setFixedSize(1, 1); // place() keeps a fixed window fixed at its new size
    place(this, outer);
}

Window::~Window() = default;

int Window::exec(Behind behind)
{
    if (loop_)
        return code_;
    if (!finished_) {
        const bool shown = isVisible();
        if (shown)
            hide(); // modality changes only while hidden
        if (behind == Behind::Live) {
            setWindowModality(Qt::NonModal);
            showAlongside(this); // in front of a loop that runs behind, which would block it
        } else {
            setWindowModality(Qt::ApplicationModal);
            show();
            raise();
            activateWindow();
        }
        QEventLoop loop;
        loop_ = &loop;
        if (!finished_)
            loop.exec();
        loop_ = nullptr;
    }
    hide();
    setWindowModality(Qt::NonModal);
    return code_;
}

void Window::finish(int code)
{
    finished_ = true;
    code_ = code;
    if (loop_)
        loop_->exit(code);
}

void Window::setBackground(Colour c) { setBackground(colour(c)); }

void Window::setBackground(const QColor& c)
{
    if (!c.isValid())
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
}

PresentationSpace& Window::ps()
{
    if (!ps_)
        ps_ = new PresentationSpace(this);
    return *ps_;
}

void Window::setOuterBox(const Box& outer) { place(this, outer); }

void Window::closeEvent(QCloseEvent* event)
{
    if (closeHandler_ && !closeHandler_()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!finished_) // the handler may have set its own code
        finish(0);
}

void Window::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        const std::function<void()>& handler = isActiveWindow() ? activateHandler_ : deactivateHandler_;
        if (handler)
            handler();
    }
    QWidget::changeEvent(event);
}

void Window::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (style_.raisedBorder) {
        QPainter p(this);
        qDrawWinPanel(&p, rect(), palette(), false);
    }
}

namespace {

bool ownedBy(const QWidget* window, const QWidget* owner)
{
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

} // namespace

void showAlongside(QWidget* window)
{
    // A running loop blocks every window but its own and those it owns.
    QWidget* front = QApplication::activeModalWidget();
    if (front && front != window && !ownedBy(window, front))
        reown(window, front);
    window->show();
    window->raise();
    window->activateWindow();
}

void reown(QWidget* window, QWidget* owner)
{
    const QRect frame = window->frameGeometry();
    const bool shown = window->isVisible();
    window->setParent(owner, window->windowFlags()); // which hides it
    window->move(frame.topLeft());
    if (shown)
        window->show();
}

} // namespace ui
