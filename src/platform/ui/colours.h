#pragma once

#include <QColor>

namespace ui {

// The platform's numbered colours. Default is no number of the platform: it
// stands for the window system's own colour for that kind of control.
enum class Colour : int {
    White = -2,
    Black = -1,
    Background = 0, // the default background, white
    Blue = 1,
    Red = 2,
    Pink = 3,
    Green = 4,
    Cyan = 5,
    Yellow = 6,
    Neutral = 7,
    DarkGrey = 8,
    DarkBlue = 9, // navy, the backdrop of the exercise windows
    DarkRed = 10,
    DarkPink = 11,
    DarkGreen = 12,
    DarkCyan = 13,
    Brown = 14,
    PaleGrey = 15,
    Default = 1000,
};

// The shade of a numbered colour; an invalid QColor for Default. A number
// outside the table gives Neutral, so that text stays readable.
QColor colour(Colour c);
QColor colour(int number);

} // namespace ui
