#pragma once

#include "reports/report_text.h"

#include <QDate>
#include <QString>

#include <vector>

namespace app {
class Program;
}

namespace reports {

// An exercise's reading text, cut after its last full stop, with the
// exercise's own subject, topic and lesson.
struct ExerciseTextRow {
    QString materia, tema, leccion;
    QString texto;
};

// "TEXTOS DE EJERCICIOS", tagged only: the texts one after the other under
// subject, topic and lesson headings, each wrapped at 90 columns, 16 blanks
// in; a heading block with one rule and no exercise titles.
ReportText exerciseTextsText(const QString& student, const QDate& date, const QString& course,
    const std::vector<ExerciseTextRow>& rows);

// The session course's exercises in record order whose reading text has
// something before its last "."; every table stays where it stood.
std::vector<ExerciseTextRow> exerciseTextRows(app::Program& p);

// The exercise texts report, waited for. False only when the report file
// could not be written (a notice says why).
bool ArmaTextos(app::Program& p);

} // namespace reports
