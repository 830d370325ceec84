#pragma once

#include "platform/ui/geometry.h"

#include <QString>

namespace app {
class Program;
}

namespace drills {

// The columns of an exercise window's bar across W pixels (the speed test's
// window, the drill panel): four widths L1 = L4 = W * 262/1024 and L2 = L3 =
// W * 219/1024, a gap E = [(W - L1 - L2 - L3 - L4) / 4], the left edges
// P1 = E - 4, P2 = 2E + L1 - 4, P4 = 3E + L1 + L2 + L3 - 4 and the button
// width B = [L1 / 2]. At W = 800: E 12, P1 8, P2 224.6875, P4 578.875, B 102.
struct BarColumns {
    double L1 = 0, L2 = 0, L3 = 0, L4 = 0, E = 0, P1 = 0, P2 = 0, P4 = 0, B = 0;
    // The bar's two buttons, its message field and its time field, on the bar.
    ui::Box firstButton() const { return { P1, 7, B, 24 }; }
    ui::Box secondButton() const { return { P1 + B, 7, B, 24 }; }
    ui::Box messageField() const { return { P2, 7, L2 + L3, 24 }; }
    ui::Box timeField() const { return { P4, 7, L4, 24 }; }
};
BarColumns barColumns(double W);

// Where the speed test's controls stand on a desktop W x H pixels, lower-left
// corners with y upwards; its bar's columns across W.
struct SpeedTestLayout : BarColumns {
    // On the window's drawing area.
    ui::Box topBand, bottomBand, instruction, title, text, exit, bar;
    // On the bar.
    ui::Box showText, doneReading, words, time;
};
SpeedTestLayout speedTestLayout(int W, int H);

// Words per minute: words * 60 / seconds; 0 before the first second.
double readingSpeed(int words, double seconds);
// The score: the speed as a percentage of the reference speed, at most 100.
double speedScore(double speed, double reference);

// The speed as shown and written: rounded half up, 99999 at most ("277").
QString speedFigure(double speed);
// The score as written: two decimals ("69.23", "100.00").
QString scoreFigure(double score);
// The word-count field: "El archivo contiene 300 palabras."; from 10,000
// words on the count does not fit its four places and shows "****".
QString wordCountText(int words);
// The time field at the end: "Tu velocidad de lectura es: 277 P.P.M.".
QString speedText(double speed);
// The result line: "69.23;277;P.P.M.".
QString speedResultLine(double score, double speed);

// V6, the reading-speed test over the course window: the student shows the
// text of the file (a name from course data, below the installation folder),
// reads it while the elapsed time counts, presses "Terminé de leer" and sees
// his words per minute. Leaving by the exit picture then writes the result
// line (score against the reference speed, speed, "P.P.M.") and the last
// score file, and gives true. Leaving before the reading is done asks first;
// "Sí" writes nothing, erases an unfinished summary ("Temporal.txt") and
// gives false. The close box ends the program at once. A text file that is
// missing, cannot be read or holds no text is told in a notice naming it,
// and the test does not open (false). Help opens by itself during the
// exercise's first three attempts.
bool V6(app::Program& p, const QString& cArchivo, double nVelocidad);

} // namespace drills
