#pragma once

#include "reports/report_text.h"

#include <QDate>
#include <QString>

#include <vector>

namespace app {
class Program;
}
namespace common {
class Random;
}

namespace reports {

// An attempt of the work log that left a written summary, with its
// exercise's titles.
struct WrittenSummaryRow {
    QString materia, tema, leccion; // empty when the course no longer has the exercise
    QString cTitulo_Ej, cFecha, cTeje;
    double nPtje = 0;
    QString cT_Min_Ej; // the exercise's minimum time, "HH:MM"; blank when it sets none
    QString mResumen;
};

// The review comment of a row; one draw of AZAR(10) for every row: "* Revisar
// *" when it gives 1, "** Revisar **" over a score of 90, "*** Revisar ***"
// for a time under the minimum (whole minutes), each later one first; " "
// otherwise.
QString reviewComment(const WrittenSummaryRow& row, common::Random& random);

// "RESÚMENES DE TEXTOS", tagged only: every row under subject, topic and
// lesson headings with its exercise, date, time, score and review comment,
// then its summary wrapped at 90 columns, 16 blanks in.
ReportText writtenSummariesText(const QString& student, const QDate& date, const QString& course,
    const std::vector<WrittenSummaryRow>& rows, common::Random& random);

// The session student's attempts in the session's course whose summary is
// not blank and whose summary file the marking exercise left in the work
// folder, by exercise number (as a five-character text) and session, ties in
// record order; every table stays where it stood.
std::vector<WrittenSummaryRow> writtenSummaryRows(app::Program& p);

// The written summaries report, waited for. False only when the report
// file could not be written (a notice says why).
bool ArmaResumenes(app::Program& p);

} // namespace reports
