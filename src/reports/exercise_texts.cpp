/*
 * Produces the report of a course's reading texts in two steps: one pass over the exercise table
 * copies what is needed into rows, and the layout then works on those rows alone, without tables.
 * The entry point joins the two with the session's student, date and course title, and leaves the
 * writing and the viewer to writeReport.
 */
#include "reports/exercise_texts.h"

#include "app/program.h"
#include "common/line_breaking.h"
#include "course/step_run.h"
#include "data/layouts.h"
#include "platform/dbf/guards.h"
#include "reports/report_output.h"

namespace reports {

ReportText exerciseTextsText(const QString& student, const QDate& date, const QString& course,
    const std::vector<ExerciseTextRow>& rows)
{
    ReportText t(Form::Tagged);
    t.head({ QStringLiteral("TEXTOS DE EJERCICIOS"), student, date, course, {} });
    // Made once, outside the loop, because it remembers the last titles written; made per row, it
    // would repeat every heading.
    GroupHeadings headings(kGroupHeadings, Tag::Body);
    for (const ExerciseTextRow& r : rows) {
        headings.write(t, r.materia, r.tema, r.leccion);
        t.empty();
        t.line(Tag::Body, common::PARTEESP(r.texto, 90, 16));
    }
    t.rule(Tag::Body);
    return t;
}

std::vector<ExerciseTextRow> exerciseTextRows(app::Program& p)
{
    dbf::Table& exercises = p.tables.ejercici();
    const dbf::KeepRecord keep(exercises);
    std::vector<ExerciseTextRow> rows;
    for (bool found
         = exercises.locateNumbers({ { QStringLiteral("nCurso"), p.session.aVariables[6].toNumber() } });
         found; found = exercises.continueLocate()) {
        const QString texto = course::readingText(exercises.get(data::kEjerciciTextoPos).toText());
        // The empty test comes first because chopped(1) needs at least one character. Dropping the
        // last character makes a text such as " ." count as blank, so it gives no row.
        if (texto.isEmpty() || texto.chopped(1).trimmed().isEmpty())
            continue;
        rows.push_back({ exercises.text(QStringLiteral("cMateria")), exercises.text(QStringLiteral("cTema")),
            exercises.text(QStringLiteral("cLeccion")), texto });
    }
    return rows;
}

bool ArmaTextos(app::Program& p)
{
    return writeReport(p,
        exerciseTextsText(
            studentName(p), reportDate(p), p.session.aVariables[7].toText(), exerciseTextRows(p)));
}

} // namespace reports
