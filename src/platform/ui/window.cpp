#include "platform/ui/window.h"

#include "platform/ui/pictures.h"
#include "platform/ui/presentation_space.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>
#include <vector>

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

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool isPress(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::NonClientAreaMouseButtonPress
        || t == QEvent::TouchBegin || t == QEvent::TabletPress;
}

// Whether `top` is `owner` or lies under it, directly or through other windows.
bool within(const QWidget* top, const QWidget* owner)
{
    for (const QWidget* w = top; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

// Keeps input away from the windows behind the one whose loop runs in front.
// Not the window system's modality: that would also swallow the close request
// of the start window and the clicks that end a notice, which must be seen.
class InputGate : public QObject {
public:
    static InputGate& instance()
    {
        static InputGate* gate = new InputGate(qApp);
        return *gate;
    }

    void enter(Window* w)
    {
        if (running_.empty())
            qApp->installEventFilter(this);
        running_.emplace_back(w);
    }

    void leave(Window* w)
    {
        running_.erase(std::remove(running_.begin(), running_.end(), w), running_.end());
        if (running_.empty())
            qApp->removeEventFilter(this);
    }

    Window* front() const
    {
        for (auto it = running_.rbegin(); it != running_.rend(); ++it)
            if (*it)
                return *it;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        const bool close = t == QEvent::Close && event->spontaneous();
        const bool activated = t == QEvent::WindowActivate;
        if (!watched->isWidgetType() || !(close || activated || isInput(t)))
            return false;
        Window* front = this->front();
        QWidget* target = static_cast<QWidget*>(watched);
        QWidget* top = target->window();
        if (!front || reaches(top, front))
            return false;
        if (activated) {
            if (target == top && !front->endsWhenClickedAway())
                giveFocusBack();
            return false;
        }
        if (close) {
            const auto* window = dynamic_cast<const Window*>(top);
            if (window && window->closeGoesThrough())
                return false;
            event->ignore();
            return true;
        }
        if (front->endsWhenClickedAway() && isPress(t))
            front->finish();
        event->accept();
        return true;
    }

private:
    using QObject::QObject;

    static bool reaches(const QWidget* top, const Window* front)
    {
        if (within(top, front))
            return true;
        const Qt::WindowType type = top->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            return true;
        // The window system's own dialogs (message boxes) rule while they run.
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && within(top, modal);
    }

    // A window behind took the focus (the window manager gives it on a
    // click): the front window takes it back and stays in front.
    void giveFocusBack()
    {
        if (focusPending_)
            return;
        focusPending_ = true;
        QTimer::singleShot(0, this, [this] {
            focusPending_ = false;
            Window* front = this->front();
            const QWidget* active = QApplication::activeWindow();
            if (!front || !front->isVisible() || !active || reaches(active, front))
                return;
            front->raise();
            front->activateWindow();
        });
    }

    std::vector<QPointer<Window>> running_;
    bool focusPending_ = false;
};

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
        InputGate& gate = InputGate::instance();
        const bool blocks = behind == Behind::Blocked;
        if (blocks) {
            gate.enter(this); // before it shows, so that its first activation is its own
            show();
            raise();
            activateWindow();
        } else {
            showAlongside(this); // in front of a loop that runs behind, which keeps input from others
        }
        QEventLoop loop;
        loop_ = &loop;
        if (!finished_)
            loop.exec();
        loop_ = nullptr;
        if (blocks)
            gate.leave(this);
        // The window behind takes the focus back, unless the student had
        // already turned to another window.
        Window* next = gate.front();
        if (next && isActiveWindow() && next->isVisible())
            next->activateWindow();
    }
    hide();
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

Window* frontWindow()
{
    return InputGate::instance().front();
}

void showAlongside(QWidget* window)
{
    // A running loop keeps input from every window but its own and those it owns.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = frontWindow();
    if (front && front != window && !within(window->parentWidget(), front))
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
