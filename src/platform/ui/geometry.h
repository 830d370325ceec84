#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class QWidget;

namespace ui {

// A box in the platform's terms: x from the left edge and y upwards from the
// bottom edge of the parent's drawing area (the desktop for windows), to the
// box's lower-left corner; w and h are its outer size. Fractions are kept until
// a box is turned into pixels.
struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    friend bool operator==(const Box&, const Box&) = default;
};

// The one conversion between the platform's boxes and Qt's top-down
// rectangles, for a parent whose drawing area is parentHeight pixels high.
// toQt({10, 20, 30, 5}, 100) is the rectangle at (10, 75) of size 30 x 5.
QRectF toQt(const Box& box, double parentHeight);
// The inverse, for reading back where something stands.
Box fromQt(const QRectF& rect, double parentHeight);
// Whole pixels: each edge is rounded on its own, so boxes that touch keep touching.
QRect pixels(const QRectF& rect);

// The desktop's current size in pixels (the platform's `aSizeDesktop`); read
// it afresh whenever a window opens.
QSize desktopSize();

// Places a control in its parent's drawing area, or a window (outer frame
// included) on the desktop. A control stays anchored to the bottom of its
// parent when the parent's drawing area changes height, as it does when a
// window manager adds its title bar.
void place(QWidget* widget, const Box& box);
// Where a widget stands now, in the platform's terms (a window's frame
// included); for tests and for layouts that build on a placed control.
Box placedBox(const QWidget* widget);

} // namespace ui
