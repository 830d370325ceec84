/*
 * Places widgets by boxes measured upwards from the bottom edge and keeps them there. Placing
 * stores the box on the widget as a property and sets the Qt geometry from it. Event filters later
 * read the same property to place controls again when their parent is resized, and windows when
 * their frame margins change.
 */
#include "platform/ui/geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace ui {

namespace {

constexpr const char* kBoxProperty = "qdBox";

QRectF boxToRectF(const Box& b) { return QRectF(b.x, b.y, b.w, b.h); }
Box rectFToBox(const QRectF& r) { return Box{r.x(), r.y(), r.width(), r.height()}; }

// Re-places the anchored children of a widget whenever its height changes.
class BottomAnchor : public QObject {
public:
    explicit BottomAnchor(QWidget* parent) : QObject(parent) { parent->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* parent = static_cast<QWidget*>(watched);
            for (QObject* child : parent->children()) {
                auto* w = qobject_cast<QWidget*>(child);
                // A child that is a window has its box measured on the desktop, so the parent's
                // height must not move it.
                if (!w || w->isWindow())
                    continue;
                const QVariant v = w->property(kBoxProperty);
                if (v.isValid())
                    w->setGeometry(pixels(toQt(rectFToBox(v.toRectF()), parent->height())));
            }
        }
        return false;
    }
};

// Adds a filter of the given type unless the widget has one already, so repeated placing does not
// stack filters. The new filter is a child of the widget and is deleted with it.
template <class Keeper>
void ensure(QWidget* w)
{
    for (QObject* child : w->children())
        if (dynamic_cast<Keeper*>(child))
            return;
    new Keeper(w);
}

QMargins frameMargins(const QWidget* window)
{
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

void placeWindow(QWidget* window, const Box& box, const QMargins& m)
{
    // Qt sizes a window without its frame and moves it with its frame.
    const QRect outer = pixels(toQt(box, desktopSize().height()));
    // With margins of 4 at the left, right and bottom and 30 at the top, an outer size of 400 x
    // 300 leaves 392 x 266 inside.
    const QSize inner(std::max(0, outer.width() - m.left() - m.right()),
                      std::max(0, outer.height() - m.top() - m.bottom()));
    // Equal minimum and maximum sizes mark a fixed-size window; a plain resize would be held to
    // the old size.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(inner);
    else
        window->resize(inner);
    window->move(outer.topLeft());
}

// Keeps a window's outer size when its frame becomes known, which happens
// only once the window system has shown it.
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            const QMargins m = frameMargins(window);
            const QVariant v = window->property(kBoxProperty);
            if (m != applied_ && v.isValid()) {
                // Recorded before placing, because placing sends Move and Resize events that come
                // back to this filter. While the margins stay the same, a window the user moves is
                // not pulled back.
                applied_ = m;
                placeWindow(window, rectFToBox(v.toRectF()), m);
            }
        }
        return false;
    }

private:
    QMargins applied_;
};

} // namespace

QRectF toQt(const Box& box, double parentHeight)
{
    return QRectF(box.x, parentHeight - box.y - box.h, box.w, box.h);
}

Box fromQt(const QRectF& rect, double parentHeight)
{
    return Box{rect.x(), parentHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

QRect pixels(const QRectF& rect)
{
    // Edges at 0, 10.4 and 20.8 round to 0, 10 and 21, so two touching boxes get widths of 10 and
    // 11 with no gap between them.
    const int left = int(std::lround(rect.left()));
    const int top = int(std::lround(rect.top()));
    const int right = int(std::lround(rect.left() + rect.width()));
    const int bottom = int(std::lround(rect.top() + rect.height()));
    return QRect(left, top, right - left, bottom - top);
}

QSize desktopSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

void place(QWidget* widget, const Box& box)
{
    widget->setProperty(kBoxProperty, boxToRectF(box));
    if (widget->isWindow()) {
        ensure<FrameKeeper>(widget);
        placeWindow(widget, box, frameMargins(widget));
        return;
    }
    QWidget* parent = widget->parentWidget();
    if (!parent)
        return;
    ensure<BottomAnchor>(parent);
    widget->setGeometry(pixels(toQt(box, parent->height())));
}

// Reads the present geometry, not the stored box, so the fractions of a placed box come back as
// whole pixels.
Box placedBox(const QWidget* widget)
{
    if (widget->isWindow())
        return fromQt(widget->frameGeometry(), desktopSize().height());
    const QWidget* parent = widget->parentWidget();
    return fromQt(widget->geometry(), parent ? parent->height() : 0);
}

} // namespace ui
