#pragma once

#include <QString>

namespace app {
struct Session;
}

namespace drills {

// The last score file of the speed test and the drills: "VE" and the student
// and course numbers (aVariables[3], [6]), five digits each, ".txt", in the
// work folder. Nothing in the program reads it.
//   student 12, course 3 → <work>/VE0001200003.txt
QString lastScorePath(const app::Session& s);

// Writes the score text alone (the result line's first field, "69.23") as
// the whole file, without a line end, replacing it; false, with the reason
// in Spanish, when it cannot be written.
bool writeLastScore(const app::Session& s, const QString& score, QString* error = nullptr);

// The end of a scored exercise: the result line to the result file and its
// score alone to the last score file; a file that cannot be written is told
// in a notice.
void writeScores(const app::Session& s, const QString& resultLine, const QString& score);

} // namespace drills
