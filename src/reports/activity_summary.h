#pragma once

#include "reports/control_figure.h"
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

// One progress record (acumulad) of the course with its exercise's titles.
struct SummaryRow {
    QString materia, tema, leccion; // empty when the course no longer has the exercise
    QString titulo;
    double nPeorPtje = 0, nMejorPtje = 0, nAcuPtje = 0, nAcuVeces = 0, nPtjeMin = 0;
    QString cAcuTiempo;
    bool lEvMateria = false, lEvTema = false, lEvLeccion = false;
};

// The five figures that the control figure carries: the attempts at the
// subject evaluations, then the best and the average score of the last
// subject and of the last topic evaluation with attempts (0 without one;
// averages unrounded).
Figures summaryFigures(const std::vector<SummaryRow>& rows);

// "RESUMEN DE ACTIVIDAD": every exercise under its subject, topic and lesson
// headings with its worst, best and average score, minimum, time and
// attempts; after each evaluation its improvement on the previous evaluation
// of its level (subject, topic, lesson), at the end each level's improvement
// over the evaluation that opened its chain, and last the control figure of
// summaryFigures, drawn with `random`.
ReportText summaryText(Form form, const QString& student, const QDate& date, const QString& course,
    const std::vector<SummaryRow>& rows, common::Random& random);

// The session student's progress records in the session's course, in record
// order, found by the key index; every table stays where it stood.
std::vector<SummaryRow> summaryRows(app::Program& p);

// The activity summary: ArmaResumenT the plain form, beside the program;
// ArmaResumen the tagged one, waited for. False only when the report file
// could not be written (a notice says why).
bool ArmaResumenT(app::Program& p);
bool ArmaResumen(app::Program& p);

} // namespace reports
