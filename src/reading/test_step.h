#pragma once

#include <QString>

namespace app {
class Program;
}

namespace reading {

// The test step's proposed result line: a whole score drawn from 0 to 100,
// a real value drawn from 0 to the bound (with the bound's decimals, shown
// rounded to a whole number) and the unit trimmed, each number right-aligned
// in five characters and then left-trimmed: "73;41;palabras". A number of
// five figures or more shows as "*****".
QString proposedLine(app::Program& p, double bound, int boundDecimals, const QString& unit);

// The test step EP, for running a course through its rules with results
// chosen by hand: a small window with the title, away from the course window,
// whose one field holds the proposed line; when its close box is used, the
// field's text, exactly as it stands, becomes the step's result file (a file
// that cannot be written is told in a notice). True.
bool EP(app::Program& p, const QString& title, double bound, int boundDecimals, const QString& unit);

} // namespace reading
