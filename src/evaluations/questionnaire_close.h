#pragma once

#include "evaluations/questionnaire.h"

#include <QString>

#include <optional>
#include <utility>

namespace app {
struct Session;
}
namespace dbf {
class Table;
}

namespace evaluations {

// The result line: "0.00;0;puntos" after a cancel, else the score twice with
// two decimals and the unit: 85.5 → "85.50;85.50;puntos".
QString resultLine(const Questionnaire& q);

// The notice's two lines when indispensable or important questions were
// failed; none otherwise.
std::optional<std::pair<QString, QString>> failedNotice(const Questionnaire& q);

// The key word of a question: what follows its first ":" (the text without
// its first character when it has none), without the question's last
// character; the first and the last character go only when they are not a
// letter or a digit, and the rest is trimmed.
//   "Capital de Francia: París." → "París"   "Sinónimo de veloz: rápido" → "rápido"
QString keyWord(const QString& cPregunta);

// The key words of the choice questions, in asked order, each followed by a
// blank, the whole trimmed: those answered right, and the others.
struct WordLists {
    QString right;
    QString wrong;
};
WordLists keyWords(const Questionnaire& q);

// The attempt that the rows of evalua3 belong to: aVariables 1, 6, 3 and 9,
// the date of writing and the attempt's start as its work-log row has it.
struct AttemptStamp {
    QString cSesion;
    int course = 0;
    int student = 0;
    int exercise = 0;
    QString cFecha; // "dd/mm/yyyy"
    QString cHoraIni; // "hh:mm:ss"
};

// One row of evalua3 per question asked, in asked order; the caller holds
// the table's lock. After a cancel every row carries 0 points, the choice
// as it stood.
void appendRows(dbf::Table& evalua3, const Questionnaire& q, const AttemptStamp& stamp);

// The work files of the key words: "PA3S" (right) and "PA3I" (wrong) with the
// session's student and course numbers (course::studentCourseFile). A blank
// list erases the file of its name, so that no older list passes for this
// one. False, with the reason in Spanish, when one cannot be written.
bool writeWordFiles(const app::Session& s, const WordLists& words, QString* error = nullptr);

} // namespace evaluations
