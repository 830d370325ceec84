#pragma once

#include <QString>

#include <optional>

namespace app {
struct Session;
}

namespace course {

// The work files of summaries, in the work folder.

// The key-words file that the word-marking exercise leaves for a student and
// course: "PA4", the student and course numbers (aVariables[3], [6]) in five
// digits each, ".txt". The reading panel and the summary scoring take it as
// the indispensable list of an exercise that has none of its own.
//   student 12, course 3 → <work>/PA40001200003.txt
QString keyWordsFilePath(const app::Session& s);
// Its whole text, in the Windows code page; none when there is no file.
std::optional<QString> readKeyWordsFile(const app::Session& s);

// The unfinished summary, "Temporal.txt": the draft that the summary window
// keeps while the student reads the text again. The file is private to the
// program: it records whose draft it is (student, course and exercise,
// aVariables[3], [6], [9]), so that on a desktop account shared by students
// no one's draft fills another's window.
QString unfinishedSummaryPath(const app::Session& s);
// Writes the draft as it stands (CR LF line ends), replacing any; false,
// with the reason in Spanish, when it cannot be written.
bool saveUnfinishedSummary(const app::Session& s, const QString& draft, QString* error = nullptr);
// The draft of the session's student, course and exercise; none when there
// is none. A draft of anyone or anything else is erased unread.
std::optional<QString> loadUnfinishedSummary(const app::Session& s);
// Erases the draft, if any.
void eraseUnfinishedSummary(const app::Session& s);

} // namespace course
