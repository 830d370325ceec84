#pragma once

#include <QString>

#include <optional>

namespace app {
class Program;
struct Session;
} // namespace app

namespace course {

// The result file through which every step reports its outcome: "R" and the
// student, course and exercise numbers (aVariables[3], [6], [9]), five digits
// each, ".txt", in the work folder. One line without line end: score, real
// value and unit, separated by ";".
//   student 12, course 3, exercise 45 → <work>/R000120000300045.txt
QString resultFilePath(const app::Session& s);

// A work file of the session's student and course: the prefix, the student
// and course numbers (aVariables[3], [6]), five digits each, and ".txt", in
// the work folder.
//   "VE", student 12, course 3 → <work>/VE0001200003.txt
QString studentCourseFile(const app::Session& s, const QString& prefix);
// The previous text pointer file, "A" and the student and course numbers:
// the name of the text that the last reading (or text drill) left, which the
// phrase evaluation takes.   student 12, course 3 → <work>/A0001200003.txt
QString previousTextPointerPath(const app::Session& s);
// Its copy kept per exercise, "E" and the student, course and exercise
// numbers: the text of an earlier attempt at that exercise.
QString keptTextPointerPath(const app::Session& s);

// A result line as the steps write it: "75.00;120.50;P.P.M.".
struct ResultLine {
    double score = 0;
    double real = 0;
    QString unit;
};

// Reads a result line: the score is the text before the first ";", the real
// value the text up to the second, the unit all the rest, each number read
// as xBase VAL reads it ("abc" → 0). A line without ";" is a score alone, and
// one with a single ";" has no unit.
//   "80;1500;P.P.M.\r\n" → {80, 1500, "P.P.M.\r\n"}    "95" → {95, 0, ""}
ResultLine parseResultLine(const QString& line);

// The result file's line, or none when the step left no file.
std::optional<ResultLine> readResultFile(const app::Session& s);

// Writes the line as the whole file, replacing it; false, with the reason in
// Spanish, when it cannot be written (the attempt then stays incomplete).
bool writeResultFile(const app::Session& s, const QString& line, QString* error = nullptr);

// The result that the step run gives an exercise that produces none of its
// own (a reading without steps, a document) when it asks for no summary.
inline const QString kDefaultResult = QStringLiteral("100.00;0.00;palabras");

} // namespace course
