/*
 * Turns one student's attempts in a course into the work log report, in a plain or a tagged form.
 * workLogRows copies the matching records into plain rows, workLogText lays those rows out and
 * calls workLogNotes for the remarks under each, and writeReport receives the finished text. The
 * layout functions work on the rows alone and open no table. A session is closed when the next
 * row's cSesion differs, so the averages rely on the records of one session standing together.
 */
#include "reports/work_log.h"

#include "app/program.h"
#include "common/line_breaking.h"
#include "platform/dbf/guards.h"
#include "platform/value/format.h"
#include "reports/report_output.h"

#include <QHash>

namespace reports {

namespace {

const QString kTitle = QStringLiteral("BITÁCORA DE TRABAJO");
// The blanks are part of the layout: the second heading's words stand over the columns that
// workLogText pads to fixed widths, so a changed width there needs the same change here.
const QStringList kHeadings {
    QStringLiteral("                   LECCIÓN"),
    QStringLiteral("                  Ejercicio             Puntaje    Real      Unidad         Fecha    Inicio    Final  Vez"),
};

// The notes of an attempt, in their order; each has its first form and the
// form that follows an earlier note.
struct Note {
    // The second form may stay empty for a note that no other can precede, such as the cancelled
    // and the review notes.
    QString first, following;
};

// A cancelled attempt returns at once with its single note, so its scores, times and dates are not
// compared. For the rest the tests are independent of each other, and the order of the pushes is
// the order of the words in the sentence.
std::vector<Note> notesOf(const WorkLogRow& r)
{
    if (r.lCancela)
        return { { QStringLiteral("** Ejercicio cancelado"), {} } };
    std::vector<Note> notes;
    if (r.lRepaso)
        notes.push_back({ QStringLiteral("** Repaso"), {} }); // always the first
    if (r.nPtje < r.nPtje_Min)
        notes.push_back({ QStringLiteral("** Puntaje abajo del mínimo"), QStringLiteral(", puntaje abajo del mínimo") });
    if (r.nPtReal < r.nPtRea_Min)
        notes.push_back(
            { QStringLiteral("** Puntaje real abajo del mínimo"), QStringLiteral(", puntaje real abajo del mínimo") });
    // A blank maximum sets no limit and skips the comparison. The comparison is strict, so a time
    // equal to the maximum gives no note.
    if (!r.cT_Max_Ej.trimmed().isEmpty() && SEG5(r.cT_Acu_Ej) > SEG5(r.cT_Max_Ej))
        notes.push_back({ QStringLiteral("** Tiempo acumulado en ejercicio arriba del máximo"),
            QStringLiteral(", tiempo acumulado en ejercicio arriba del máximo") });
    if (!r.cT_Max_Se.trimmed().isEmpty() && SEG5(r.cT_Sesion) > SEG5(r.cT_Max_Se))
        notes.push_back({ QStringLiteral("** Tiempo acumulado en la sesión arriba del máximo"),
            QStringLiteral(", tiempo acumulado en la sesión arriba del máximo") });
    // A blank or damaged earlier date tells nothing about days without work.
    const QDate day = value::ctod(r.cFecha), before = value::ctod(r.cFecha_Ant);
    if (day.isValid() && before.isValid()) {
        const qint64 d = before.daysTo(day);
        // The note counts the days strictly between the two dates. Work on the 3rd and then on the
        // 7th gives d = 4 and "3 días"; d = 2 gives "1 día", in the singular; the same day, the
        // next day or an earlier date out of order gives no note.
        if (d > 1) {
            const QString n = value::alltrim(value::str(double(d - 1), 3, 0));
            const QString days = n + QStringLiteral(" día") + (d > 2 ? QStringLiteral("s") : QString());
            notes.push_back({ QStringLiteral("** No trabajó ") + days, QStringLiteral(", no trabajó ") + days });
        }
    }
    return notes;
}

// The two times are copied from the session's last row, not summed over its rows; the average
// alone uses all of them. The count must be above zero, which holds because workLogText raises it
// before it calls here.
void closeSession(ReportText& t, const WorkLogRow& latest, double sum, int count)
{
    t.rule(Tag::Body);
    t.line(Tag::Body, QStringLiteral("Tiempo en sesión: ") + latest.cT_Sesion.trimmed());
    t.line(Tag::Body, QStringLiteral("Tiempo efectivo de trabajo: ") + latest.cT_Ejerci.trimmed());
    t.line(Tag::Body, QStringLiteral("Promedio de calificación: ") + value::ltrim(value::str(sum / count, 6, 2)));
    t.rule(Tag::Body);
    t.rule(Tag::Body);
}

} // namespace

QString workLogNotes(Form form, const WorkLogRow& row)
{
    const std::vector<Note> notes = notesOf(row);
    if (notes.empty())
        return {};
    QString text = QStringLiteral(" ");
    bool written = false;
    for (const Note& n : notes) {
        // The first note takes the tag, when the form has tags, and its starred wording; the later
        // ones join with a comma. Trimming on each pass also removes the blank the text starts
        // with.
        text = value::rtrim(text) + (written ? n.following : (form == Form::Tagged ? tagText(Tag::Body) : QString()) + n.first);
        written = true;
    }
    text = common::PARTE(text, 110) + QStringLiteral(".\r\n");
    // The last comma is the one before the last note, so three notes read "** Repaso, puntaje
    // abajo del mínimo y no trabajó 3 días". A single note has no comma in its wording and stays
    // as it is.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        text.replace(comma, 1, QStringLiteral(" y"));
    return text;
}

ReportText workLogText(Form form, const QString& student, const QDate& date, const std::vector<WorkLogRow>& rows)
{
    ReportText t(form);
    t.head({ kTitle, student, date, rows.empty() ? QString() : rows.front().cTitulo.trimmed(), kHeadings });
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const WorkLogRow& r = rows[i];
        ++count;
        sum += r.nPtje;
        t.empty();
        t.line(Tag::Body, PONEC(capitals(r.leccion), 40));
        t.line(Tag::Body,
            PONEC(r.cTitulo_Ej, 40) + cell(r.nPtje, 6, 2, 6) + cell(r.nPtReal, 7, 0, 7) + PONEC(r.cUnidad, 16)
                + PONEC(r.cFecha, 10) + PONEC(r.cHoraIni, 8) + PONEC(r.cHoraFin, 8) + cell(r.nVeces_Ej, 3, 0, 3));
        t.append(workLogNotes(form, r));
        // Testing for the last row first keeps rows[i + 1] inside the vector. Sessions A, A, B are
        // closed after the second and the third row, and the sum and count start again from zero
        // after each, so no score is carried into the next average.
        if (i + 1 == rows.size() || rows[i + 1].cSesion != r.cSesion) {
            closeSession(t, r, sum, count);
            sum = 0;
            count = 0;
        }
    }
    return t;
}

std::vector<WorkLogRow> workLogRows(app::Program& p)
{
    dbf::Table& log = p.tables.bitacora();
    dbf::Table& exercises = p.tables.ejercici();
    const dbf::KeepRecord keepLog(log), keepExercises(exercises);
    const auto text = [&log](const char* field) { return log.get(QString::fromLatin1(field)).toText(); };
    const auto number = [&log](const char* field) { return log.number(QString::fromLatin1(field)); };
    QHash<QPair<int, int>, QString> lessons; // by course and exercise: a student repeats his exercises
    std::vector<WorkLogRow> rows;
    const double student = p.session.aVariables[3].toNumber(), course = p.session.aVariables[6].toNumber();
    for (bool found = log.locateNumbers({ { QStringLiteral("nUsuario"), student }, { QStringLiteral("nCurso"), course } });
         found; found = log.continueLocate()) {
        const QPair<int, int> key(log.integer(QStringLiteral("nCurso")), log.integer(QStringLiteral("nEjercicio")));
        // Each pair of course and exercise is looked up once. An empty lesson is stored too, so an
        // exercise the course no longer has is not searched again at its next attempt.
        auto lesson = lessons.find(key);
        if (lesson == lessons.end())
            lesson = lessons.insert(key, TituloEj(p, key.first, key.second).leccion);
        WorkLogRow r;
        r.cTitulo = text("cTitulo");
        r.cSesion = text("cSesion");
        r.leccion = *lesson;
        r.cTitulo_Ej = text("cTitulo_Ej");
        r.nPtje = number("nPtje");
        r.nPtReal = number("nPtReal");
        r.cUnidad = text("cUnidad");
        r.cFecha = text("cFecha");
        r.cHoraIni = text("cHoraIni");
        r.cHoraFin = text("cHoraFin");
        r.nVeces_Ej = number("nVeces_Ej");
        r.lCancela = log.logical(QStringLiteral("lCancela"));
        r.lRepaso = log.logical(QStringLiteral("lRepaso"));
        r.nPtje_Min = number("nPtje_Min");
        r.nPtRea_Min = number("nPtRea_Min");
        r.cT_Acu_Ej = text("cT_Acu_Ej");
        r.cT_Max_Ej = text("cT_Max_Ej");
        r.cT_Sesion = text("cT_Sesion");
        r.cT_Max_Se = text("cT_Max_Se");
        r.cT_Ejerci = text("cT_Ejerci");
        r.cFecha_Ant = text("cFecha_Ant");
        rows.push_back(std::move(r));
    }
    return rows;
}

bool ArmaTexto(app::Program& p)
{
    // The rows are complete and the tables are back on their records before writeReport starts.
    return writeReport(p, workLogText(Form::Plain, studentName(p), reportDate(p), workLogRows(p)));
}

bool ArmaListado(app::Program& p)
{
    return writeReport(p, workLogText(Form::Tagged, studentName(p), reportDate(p), workLogRows(p)));
}

} // namespace reports
