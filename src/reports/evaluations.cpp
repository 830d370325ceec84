/*
 * Prints a student's answers in a course question by question, grouped by subject, topic, lesson
 * and attempt. evaluationRows joins three tables: the answers lead, the work log adds the
 * attempt's time, score and failure flags, and the questionnaire adds the question's text,
 * category and model answer. It then passes the rows on in key order, which evaluationsText needs,
 * since it detects a new attempt by comparing a row with the one before. Plain and tagged forms
 * share this path and differ in spacing and in which options they show.
 */
#include "reports/evaluations.h"

#include "app/program.h"
#include "common/line_breaking.h"
#include "data/layouts.h"
#include "platform/dbf/guards.h"
#include "platform/value/format.h"
#include "reports/report_output.h"

#include <QHash>

namespace reports {

namespace {

const QString kTitle = QStringLiteral("EVALUACIONES DE COMPRENSIÓN");
const QString kHeading = QStringLiteral(
    "              Ejercicio                 Fecha  Tiempo  Calificación         Comentarios");
const QString kIndent7(7, QLatin1Char(' '));
const QString kIndent13(13, QLatin1Char(' '));

// The date in eight columns: "18/04/2027" → "18/04/27", with its two-digit
// year; a text that is no date keeps its first eight characters.
QString shortDate(const QString& cFecha)
{
    const QDate d = value::ctod(cFecha);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : cFecha;
}

QString decimals2(double v)
{
    return value::alltrim(value::str(v, 20, 2));
}

QString attemptLine(Form form, const EvaluationRow& r)
{
    // Without a row in the work log the line is built from a default AttemptLog, so it keeps its
    // columns and the attempt still gets its line.
    const AttemptLog log = r.log.value_or(AttemptLog {});
    QString comment;
    // Indispensable questions outrank important ones: with both flags set, just the first remark
    // is printed.
    if (log.lFalIndi)
        comment = QStringLiteral("* MAL RESPUESTAS INDISPENSABLES *");
    else if (log.lFalImpo)
        comment = QStringLiteral("* MAL RESPUESTAS IMPORTANTES *");
    const QString gap = form == Form::Plain ? QStringLiteral("  ") : QString();
    const QString blank = form == Form::Plain ? QStringLiteral(" ") : QString();
    return kIndent7 + QStringLiteral("-- ") + PONEC(r.titulo, 25) + gap + PONEC(shortDate(r.cFecha), 8)
        + blank + PONEC(log.cTeje, 5) + QLatin1Char(' ') + value::str(log.nPtje, 6, 2)
        + QStringLiteral("/100") + comment;
}

QString questionEnding(const QString& cCategoria)
{
    // Categories are compared in lower case after trimming; a blank or other value, as when the
    // question was not found, ends in a plain colon.
    const QString c = cCategoria.trimmed();
    if (c == QLatin1String("i"))
        return QStringLiteral(" (INDISPENSABLE):");
    if (c == QLatin1String("m"))
        return QStringLiteral(" (IMPORTANTE):");
    return QStringLiteral(":");
}

QString optionMark(int option, const EvaluationRow& r)
{
    // With option 2 chosen and 4 right, option 2 is marked as wrongly chosen, 4 as the correct
    // one, and the rest get a blank. If both numbers are the same, that option alone is marked, as
    // correctly chosen.
    const bool chosen = r.nOpcion == option, right = r.nBuena == option;
    if (chosen)
        return PONEC(right ? QStringLiteral(" (*Elegida correctamente*)")
                           : QStringLiteral(" (*Elegida incorrectamente*)"),
            30);
    if (right)
        return PONEC(QStringLiteral(" (*Opción correcta*)"), 25);
    return QStringLiteral(" ");
}

void writeOptions(ReportText& t, const EvaluationRow& r)
{
    for (int n = 1; n <= 5; ++n) {
        const QString& text = r.cOpcion[size_t(n - 1)];
        // Options 4 and 5 of the plain form: only where they say something.
        if (!t.tagged() && n > 3 && text.trimmed().isEmpty() && r.nOpcion != n && r.nBuena != n)
            continue;
        t.empty();
        t.line(Tag::Body, common::PARTEESP(text, 60, 15) + optionMark(n, r));
    }
    if (!t.tagged())
        t.empty();
}

// For questions without a right option number: the student's own text comes first, then the model
// answer to compare it with. The model answer is empty when the questionnaire has no such
// question.
void writeAnswers(ReportText& t, const EvaluationRow& r)
{
    t.empty();
    t.line(Tag::Body2, kIndent13 + QStringLiteral("RESPUESTA DEL ALUMNO"));
    t.line(Tag::Body, common::PARTEESP(r.mRespuesta, 90, 15));
    t.empty();
    t.line(Tag::Body2, kIndent13 + QStringLiteral("RESPUESTA CORRECTA"));
    t.line(Tag::Body, common::PARTEESP(r.mRespModelo, 90, 15));
}

} // namespace

ReportText evaluationsText(Form form, const QString& student, const QDate& date, const QString& course,
    const std::vector<EvaluationRow>& rows)
{
    ReportText t(form);
    t.head({ kTitle, student, date, course, { kHeading } });
    GroupHeadings headings(kEvaluationHeadings, Tag::Body2);
    // Points into rows, which stays unchanged during the loop, so the pointer remains valid from
    // one pass to the next.
    const EvaluationRow* previous = nullptr;
    int question = 0;
    for (const EvaluationRow& r : rows) {
        headings.write(t, r.materia, r.tema, r.leccion);
        // Two runs of the program may share a start time: the session tells them apart.
        if (!previous || previous->cSesion != r.cSesion || previous->cHoraIni != r.cHoraIni) {
            // Numbering starts again at 1 with each attempt. This works because the rows of an
            // attempt stand together; if they were scattered, its line would be printed repeatedly
            // and its numbering broken.
            question = 0;
            t.empty();
            t.line(Tag::Body2, attemptLine(form, r));
        }
        previous = &r;
        ++question;
        // An attempt missing from the log counts as not flagged, so its question values are
        // printed. In a flagged attempt they are left out, and the remark on the attempt's line
        // stands instead.
        const bool flagged = r.log && (r.log->lFalIndi || r.log->lFalImpo);
        t.empty();
        t.line(Tag::Body2,
            kIndent7 + QStringLiteral("PREGUNTA ") + QString::number(question)
                + questionEnding(r.cCategoria));
        if (!flagged) {
            // A right option above 0 marks a multiple-choice question, whose value the program
            // assigned; otherwise the text credits the student. The same test below chooses
            // between the options and the two written answers.
            const QString by = r.nBuena > 0 ? QStringLiteral(". Asignado por el programa: ")
                                            : QStringLiteral(". Asignado por el alumno: ");
            t.line(Tag::Body2,
                kIndent7 + QStringLiteral("Valor original: ") + decimals2(r.nValorOrig) + by
                    + decimals2(r.nValor));
            t.empty();
        }
        t.line(Tag::Body2, common::PARTEESP(r.cPregunta, 80, 7));
        if (r.nBuena > 0)
            writeOptions(t, r);
        else
            writeAnswers(t, r);
    }
    t.rule(Tag::Body);
    return t;
}

std::vector<EvaluationRow> evaluationRows(app::Program& p)
{
    dbf::Table& answers = p.tables.evalua3();
    dbf::Table& questions = p.tables.evalua2();
    dbf::Table& log = p.tables.bitacora();
    // The loops and lookups below move through these tables, so their positions are kept for the
    // caller until the function returns.
    const dbf::KeepRecord keepAnswers(answers), keepQuestions(questions), keepLog(log),
        keepExercises(p.tables.ejercici());
    const double student = p.session.aVariables[3].toNumber(), course = p.session.aVariables[6].toNumber();
    const auto stored
        = [](const dbf::Table& t, const char* field) { return t.get(QString::fromLatin1(field)).toText(); };

    // The attempts of the work log: the first row of each, among hers.
    QHash<QPair<QString, QString>, AttemptLog> attempts;
    for (bool found = log.locateNumbers(
             { { QStringLiteral("nUsuario"), student }, { QStringLiteral("nCurso"), course } });
         found; found = log.continueLocate()) {
        const QPair<QString, QString> key(stored(log, "cSesion"), stored(log, "cHoraIni"));
        // Rows of one attempt share session and start time. QHash::insert would replace an
        // existing entry, so this test is what keeps the first row. The whole log is read before
        // the answers, which look their attempt up here.
        if (!attempts.contains(key))
            attempts.insert(key,
                { stored(log, "cTeje"), log.number(QStringLiteral("nPtje")),
                    log.logical(QStringLiteral("lFalIndi")), log.logical(QStringLiteral("lFalImpo")) });
    }

    // Titles already looked up, by exercise number: many answers belong to one exercise, and
    // TituloEj then runs once for it instead of once per answer.
    QHash<int, ExerciseTitles> exercises;
    std::vector<EvaluationRow> rows;
    QStringList keys;
    for (bool found = answers.locateNumbers(
             { { QStringLiteral("nUsuario"), student }, { QStringLiteral("nCurso"), course } });
         found; found = answers.continueLocate()) {
        EvaluationRow r;
        r.cSesion = stored(answers, "cSesion");
        r.cHoraIni = stored(answers, "cHoraIni");
        const int exercise = answers.integer(QStringLiteral("nEjercicio"));
        const double evalua = answers.number(QStringLiteral("nEvalua")),
                     secuencia = answers.number(QStringLiteral("nSecuencia"));
        // One key per row, added in step with the rows, since inIndexOrder receives both lists.
        // Session and start time lead, which brings an attempt's questions together; the numbers
        // are right-aligned to five characters so that they sort as text in numeric order, "    9"
        // before "   10".
        keys << r.cSesion + r.cHoraIni + value::str(exercise, 5, 0) + value::str(evalua, 5, 0)
                + value::str(secuencia, 5, 0);
        auto titles = exercises.find(exercise);
        if (titles == exercises.end())
            titles = exercises.insert(exercise, TituloEj(p, int(course), exercise));
        r.materia = titles->materia;
        r.tema = titles->tema;
        r.leccion = titles->leccion;
        r.titulo = titles->titulo;
        r.cFecha = stored(answers, "cFecha");
        // No match leaves the log empty, which the printing code handles as an attempt without
        // flags.
        const auto attempt = attempts.constFind({ r.cSesion, r.cHoraIni });
        if (attempt != attempts.constEnd())
            r.log = *attempt;
        r.nBuena = answers.integer(QStringLiteral("nBuena"));
        r.nOpcion = answers.integer(QStringLiteral("nOpcion"));
        r.nValorOrig = answers.number(QStringLiteral("nValorOrig"));
        r.nValor = answers.number(QStringLiteral("nValor"));
        for (int n = 1; n <= 5; ++n)
            r.cOpcion[size_t(n - 1)] = answers.get(QStringLiteral("cOpcion%1").arg(n)).toText();
        r.mRespuesta = answers.get(data::kEvalua3RespuestaPos).toText();
        // The question of the course's questionnaire; the key index finds its first record.
        if (questions.locateNumbers({ { QStringLiteral("nCurso"), course },
                { QStringLiteral("nEvalua"), evalua }, { QStringLiteral("nSecuencia"), secuencia } })) {
            // Reached when the questionnaire still has the question. Otherwise these three fields
            // stay empty and the answer is printed all the same, with its number and values.
            r.cCategoria = stored(questions, "cCategoria");
            r.cPregunta = stored(questions, "cPregunta");
            r.mRespModelo = questions.get(data::kEvalua2RespModeloPos).toText();
        }
        rows.push_back(std::move(r));
    }
    // The answers were read in the order of the search; the report needs them in key order.
    return inIndexOrder(std::move(rows), keys);
}

bool ArmaEvaluaT(app::Program& p)
{
    // The rows are fully read before writeReport starts, so the tables are back on their earlier
    // records by then.
    return writeReport(p,
        evaluationsText(
            Form::Plain, studentName(p), reportDate(p), p.session.aVariables[7].toText(), evaluationRows(p)));
}

bool ArmaEvalua(app::Program& p)
{
    return writeReport(p,
        evaluationsText(Form::Tagged, studentName(p), reportDate(p), p.session.aVariables[7].toText(),
            evaluationRows(p)));
}

} // namespace reports
