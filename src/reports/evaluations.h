#pragma once

#include "reports/report_text.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace app {
class Program;
}

namespace reports {

// What the work log holds of an attempt at a questionnaire.
struct AttemptLog {
    QString cTeje; // its duration, "HH:MM:SS"
    double nPtje = 0;
    bool lFalIndi = false, lFalImpo = false;
};

// One question put to the student (evalua3), with its exercise, its
// attempt's work-log row and its question (evalua2). Texts of character
// fields are as stored, trailing blanks included.
struct EvaluationRow {
    QString cSesion, cHoraIni; // the attempt: both together tell it apart
    QString materia, tema, leccion, titulo; // empty when the course no longer has the exercise
    QString cFecha;
    std::optional<AttemptLog> log; // none when the work log lacks the attempt
    QString cCategoria, cPregunta, mRespModelo; // empty when evalua2 lacks the question
    int nBuena = 0; // the right option; 0 for a written answer
    int nOpcion = 0; // the option chosen; 0 for none
    double nValorOrig = 0, nValor = 0;
    std::array<QString, 5> cOpcion;
    QString mRespuesta;
};

// "EVALUACIONES DE COMPRENSIÓN": the rows in their order under subject, topic
// and lesson headings; each attempt opens with its exercise, date, duration,
// score and comment, and numbers its questions from 1; each question shows
// its options with the marks of the choice and of the right one, or the
// written answer above the model answer. The plain form lists options 4 and
// 5 only when they have a text or are chosen or right.
ReportText evaluationsText(Form form, const QString& student, const QDate& date, const QString& course,
    const std::vector<EvaluationRow>& rows);

// The session student's questions in the session's course, ordered by
// session, start time, exercise, questionnaire and question number (the
// numbers as five-character texts, in code page 850 order, ties in record
// order); every table stays where it stood.
std::vector<EvaluationRow> evaluationRows(app::Program& p);

// The evaluations report: ArmaEvaluaT the plain form, beside the program;
// ArmaEvalua the tagged one, waited for. False only when the report file
// could not be written (a notice says why).
bool ArmaEvaluaT(app::Program& p);
bool ArmaEvalua(app::Program& p);

} // namespace reports
