#pragma once

#include "reports/report_text.h"

#include <QString>

#include <vector>

namespace app {
class Program;
}

namespace reports {

// One attempt of the work log (bitacora) as the report reads it; the lesson
// comes from the exercise's record.
struct WorkLogRow {
    QString cTitulo;    // course title
    QString cSesion;    // session stamp: the report groups by it
    QString leccion;    // the exercise's lesson, empty when the course no longer has it
    QString cTitulo_Ej; // exercise title
    double nPtje = 0, nPtReal = 0;
    QString cUnidad, cFecha, cHoraIni, cHoraFin;
    double nVeces_Ej = 0;
    bool lCancela = false, lRepaso = false;
    double nPtje_Min = 0, nPtRea_Min = 0;
    QString cT_Acu_Ej, cT_Max_Ej, cT_Sesion, cT_Max_Se, cT_Ejerci;
    QString cFecha_Ant; // the date of the student's previous work in the course
};

// "BITÁCORA DE TRABAJO": for every attempt in order a lesson line, a detail
// line and its notes (cancelled, review, below a minimum, above a time limit,
// days without work); each session closed with its times and its average
// score. The head names the student and the date; its course title is the
// first row's.
ReportText workLogText(Form form, const QString& student, const QDate& date, const std::vector<WorkLogRow>& rows);

// The notes line of one attempt, wrapped and ended, or an empty text when it
// has none: "** Repaso, puntaje abajo del mínimo y no trabajó 3 días.\r\n".
QString workLogNotes(Form form, const WorkLogRow& row);

// The session student's attempts in the session's course, in record order,
// found by the work log's key index; every table stays where it stood.
std::vector<WorkLogRow> workLogRows(app::Program& p);

// The work log report: ArmaTexto the plain form, beside the program;
// ArmaListado the tagged one, waited for. False only when the report file
// could not be written (a notice says why).
bool ArmaTexto(app::Program& p);
bool ArmaListado(app::Program& p);

} // namespace reports
