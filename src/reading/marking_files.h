#pragma once

#include <QString>

namespace reading {

// The files that the word-marking exercise leaves in the work folder.

// The summary file that keeps a marking attempt's summary for the summaries
// report: "PA5", the student and course numbers in five digits each, the
// first 12 characters of the session stamp (aVariables[1], a work-log
// record's cSesion), the exercise number in five digits, ".txt", in the work
// folder.
//   (work, 12, 3, "202703021005", 45) → <work>/PA5000120000320270302100500045.txt
QString summaryFilePath(const QString& workFolder, int student, int course, const QString& cSesion, int exercise);

} // namespace reading
