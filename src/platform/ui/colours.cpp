#include "platform/ui/colours.h"

#include <array>

namespace ui {

namespace {

struct Entry {
    int number;
    QRgb rgb;
};

constexpr std::array<Entry, 18> kTable{{
    {-2, qRgb(255, 255, 255)}, // white
    {-1, qRgb(0, 0, 0)},       // black
    {0, qRgb(255, 255, 255)},  // default background
    {1, qRgb(0, 0, 255)},      // blue
    {2, qRgb(255, 0, 0)},      // red
    {3, qRgb(255, 0, 255)},    // pink
    {4, qRgb(0, 255, 0)},      // green
    {5, qRgb(0, 255, 255)},    // cyan
    {6, qRgb(255, 255, 0)},    // yellow
    {7, qRgb(0, 0, 0)},        // neutral
    {8, qRgb(128, 128, 128)},  // dark grey
    {9, qRgb(0, 0, 128)},      // dark blue
    {10, qRgb(128, 0, 0)},     // dark red
    {11, qRgb(128, 0, 128)},   // dark pink
    {12, qRgb(0, 128, 0)},     // dark green
    {13, qRgb(0, 128, 128)},   // dark cyan
    {14, qRgb(128, 128, 0)},   // brown
    {15, qRgb(192, 192, 192)}, // pale grey
}};

} // namespace

QColor colour(int number)
{
    if (number == int(Colour::Default))
        return QColor();
    for (const Entry& e : kTable)
        if (e.number == number)
            return QColor(e.rgb);
    return QColor(qRgb(0, 0, 0));
}

QColor colour(Colour c) { return colour(int(c)); }

} // namespace ui
