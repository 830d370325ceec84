#pragma once

#include "reports/report_text.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace app {
class Program;
struct Session;
} // namespace app

// What the reports share around their text: the report file and its viewers,
// the date and the head of the session's student, and the title lookups.
namespace reports {

// The report file: "Prevista.tx" in the work folder. Every report replaces it.
QString reportPath(const app::Session& s);

// Today, on the clock of the open course window (the system's when none is open).
QDate reportDate(app::Program& p);

// The session student's display name (aVariables[5]), as the heads show it.
QString studentName(const app::Program& p);

// Writes the report file (beside it first, then renamed over it, so that a
// failed write leaves the old file whole) and hands it to the viewer of its
// form, owned by the course window: the plain viewer, which stays beside the
// program, or the tagged one, which the call waits for. When the file cannot
// be written, a notice names the file and the reason, no viewer opens (it
// would show an older report) and the result is false.
bool writeReport(app::Program& p, const ReportText& text);

// The order of a temporary index on these keys: their positions, the keys
// ascending in code page 850 order, equal keys in their own order.
//   {"b", "a", "B", "a"} → {2, 1, 3, 0}
std::vector<size_t> indexOrder(const QStringList& keys);
// The rows in that order, keys[i] being row i's key.
template <class Row> std::vector<Row> inIndexOrder(std::vector<Row> rows, const QStringList& keys)
{
    std::vector<Row> ordered;
    ordered.reserve(rows.size());
    for (size_t i : indexOrder(keys))
        ordered.push_back(std::move(rows[i]));
    return ordered;
}

// An exercise's subject, topic and lesson without trailing blanks, its
// number, and its title as stored.
struct ExerciseTitles {
    QString materia, tema, leccion;
    int number = 0;
    QString titulo;
};
// TituloEj: the titles of the first exercise of ejercici with that course and
// number, which it leaves current (or the table at its end, and empty titles
// with number 0, when there is none).
ExerciseTitles TituloEj(app::Program& p, int course, int exercise);
// TituloCu: the stored title (trailing blanks kept) of the first cursos record
// with that number, blank when there is none. cursos stays on the course it
// stood on, which is the session's current course.
QString TituloCu(app::Program& p, int course);

} // namespace reports
