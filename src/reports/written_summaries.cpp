/*
 * Lists the written summaries a student left in a course, each with its score and a review comment
 * for the teacher. writtenSummaryRows picks the attempts from the work log and sorts them,
 * writtenSummariesText lays them out under their group headings, and ArmaResumenes joins the two
 * and hands the text to writeReport. The random generator is passed in by the caller, and each row
 * laid out takes one number from it.
 */
#include "reports/written_summaries.h"

#include "app/program.h"
#include "common/line_breaking.h"
#include "common/random.h"
#include "common/time_texts.h"
#include "data/layouts.h"
#include "platform/dbf/guards.h"
#include "platform/value/format.h"
#include "reading/marking_files.h"
#include "reports/report_output.h"

#include <QFileInfo>

namespace reports {

namespace {

const QString kTitle = QStringLiteral("RESÚMENES DE TEXTOS");
const QString kHeading = QStringLiteral(
    "                       Ejercicio                Fecha    Tiempo   Calificación       Comentarios");
// As wide as the indent given to PARTEESP below, so that the detail line and its summary start in
// the same column.
const QString kIndent16(16, QLatin1Char(' '));

} // namespace

QString reviewComment(const WrittenSummaryRow& row, common::Random& random)
{
    QString comment = QStringLiteral(" ");
    // The draw comes before the other tests and depends on none of them, so the number of draws
    // follows from the number of rows alone. Later tests overwrite earlier ones: a score of 95 in
    // less than the minimum time ends as "*** Revisar ***", whatever was drawn.
    if (random.AZAR(10) == 1)
        comment = QStringLiteral("* Revisar *");
    if (row.nPtje > 90)
        comment = QStringLiteral("** Revisar **");
    if (common::CAS5(row.cTeje) < common::CAS5(row.cT_Min_Ej))
        comment = QStringLiteral("*** Revisar ***");
    return comment;
}

ReportText writtenSummariesText(const QString& student, const QDate& date, const QString& course,
    const std::vector<WrittenSummaryRow>& rows, common::Random& random)
{
    ReportText t(Form::Tagged);
    t.head({ kTitle, student, date, course, { kHeading } });
    GroupHeadings headings(kGroupHeadings, Tag::Body);
    for (const WrittenSummaryRow& r : rows) {
        headings.write(t, r.materia, r.tema, r.leccion);
        t.empty();
        t.line(Tag::Body,
            kIndent16 + QStringLiteral("-- ") + PONEC(r.cTitulo_Ej, 25) + PONEC(r.cFecha, 12)
                + PONEC(r.cTeje, 8) + PONEC(QStringLiteral(" "), 1) + cell(r.nPtje, 6, 2, 10)
                + PONEC(reviewComment(r, random), 20));
        t.empty();
        t.line(Tag::Body, common::PARTEESP(r.mResumen, 90, 16));
    }
    t.rule(Tag::Body);
    return t;
}

std::vector<WrittenSummaryRow> writtenSummaryRows(app::Program& p)
{
    dbf::Table& log = p.tables.bitacora();
    const dbf::KeepRecord keepLog(log), keepExercises(p.tables.ejercici());
    const auto text = [&log](const char* field) { return log.get(QString::fromLatin1(field)).toText(); };
    const int student = p.session.aVariables[3].toInt(), course = p.session.aVariables[6].toInt();
    std::vector<WrittenSummaryRow> rows;
    QStringList keys;
    for (bool found = log.locateNumbers({ { QStringLiteral("nUsuario"), double(student) },
             { QStringLiteral("nCurso"), double(course) } });
         found; found = log.continueLocate()) {
        const QString summary = log.get(data::kBitacoraResumenPos).toText();
        // Tested before the file, so an attempt without a summary costs no look at the disk.
        if (summary.trimmed().isEmpty())
            continue;
        const int exercise = log.integer(QStringLiteral("nEjercicio"));
        const QString session = log.get(QStringLiteral("cSesion")).toText();
        // The marking exercise's file decides whether the attempt is listed;
        // its text is the attempt's own summary, which a later attempt of the
        // same run would have replaced in the file.
        if (!QFileInfo::exists(
                reading::summaryFilePath(p.session.cDirectorioTemporal, student, course, session, exercise)))
            continue;
        WrittenSummaryRow r;
        r.cTitulo_Ej = text("cTitulo_Ej");
        r.cFecha = text("cFecha");
        r.cTeje = text("cTeje");
        r.nPtje = log.number(QStringLiteral("nPtje"));
        r.cT_Min_Ej = text("cT_Min_Ej");
        r.mResumen = summary;
        const ExerciseTitles titles = TituloEj(p, course, exercise);
        r.materia = titles.materia;
        r.tema = titles.tema;
        r.leccion = titles.leccion;
        // Key and row are added together, after both skips, so that keys[i] belongs to rows[i].
        // The number is padded on the left to five places to make text order agree with number
        // order: "    9" sorts before "   10", where "9" would sort after "10".
        keys << value::str(exercise, 5, 0) + session;
        rows.push_back(std::move(r));
    }
    return inIndexOrder(std::move(rows), keys);
}

bool ArmaResumenes(app::Program& p)
{
    // The course title comes from the session and not from a row, so the head names the course
    // even when no summary is listed.
    return writeReport(p,
        writtenSummariesText(studentName(p), reportDate(p), p.session.aVariables[7].toText(),
            writtenSummaryRows(p), p.random));
}

} // namespace reports
