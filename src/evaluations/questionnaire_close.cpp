/*
 * Turns a finished or cancelled Questionnaire into what is kept of it: the result line, the notice
 * about failed questions, the table rows and the two word files. Score, points and flags are taken
 * as they stand, so Califica and the self-grading must be over before an attempt that was not
 * cancelled is closed. The lists that keyWords builds are the input of writeWordFiles. A cancel
 * shows in the result line and in the points of the rows.
 */
#include "evaluations/questionnaire_close.h"

#include "course/result_file.h"
#include "platform/dbf/table.h"
#include "platform/os/text_files.h"
#include "platform/value/format.h"

#include <QFile>

namespace evaluations {

using value::Value;

QString resultLine(const Questionnaire& q)
{
    if (q.lCancela)
        return QStringLiteral("0.00;0;puntos");
    const QString score = value::number(q.nPuntajeCal, 2);
    return score + QLatin1Char(';') + score + QStringLiteral(";puntos");
}

std::optional<std::pair<QString, QString>> failedNotice(const Questionnaire& q)
{
    const QString next = QStringLiteral("Haga clic en Continuar.");
    // Tested first because this branch also words the case of both failures; the other order would
    // leave the indispensable questions out of the notice.
    if (q.lFaltanIndi)
        return std::pair{QStringLiteral("No se contestaron bien preguntas indispensables")
                             + (q.lFaltanImpo ? QStringLiteral(" e importantes.") : QStringLiteral(".")),
                         next};
    if (q.lFaltanImpo)
        return std::pair{QStringLiteral("No se contestaron bien preguntas importantes."), next};
    return std::nullopt;
}

QString keyWord(const QString& cPregunta)
{
    const QString q = cPregunta.trimmed();
    qsizetype from = q.indexOf(QLatin1Char(':')) + 1; // 0 without one
    qsizetype to = q.size();
    // The comparison protects a text that is empty or ends at its colon: "Capital:" gives from =
    // to = 8, no character is read and the word is empty.
    if (from < to && !q[from].isLetterOrNumber())
        ++from;
    if (to > from && !q[to - 1].isLetterOrNumber())
        --to;
    return q.mid(from, to - from).trimmed();
}

WordLists keyWords(const Questionnaire& q)
{
    WordLists w;
    for (size_t j = 0; j < q.asked.size(); ++j) {
        const Question& question = q.asked[j];
        if (!question.isChoice())
            continue;
        // An unanswered question has chosen 0 while right is at least 10, so its word goes to the
        // wrong list.
        const ChoiceRow& row = q.aRespuestas[j];
        (row.chosen == row.right ? w.right : w.wrong) += keyWord(question.cPregunta) + QLatin1Char(' ');
    }
    w.right = w.right.trimmed();
    w.wrong = w.wrong.trimmed();
    return w;
}

void appendRows(dbf::Table& t, const Questionnaire& q, const AttemptStamp& stamp)
{
    const auto number = [&t](const char* field, double v) { t.set(QLatin1String(field), Value(v, 2)); };
    for (size_t j = 0; j < q.asked.size(); ++j) {
        const Question& question = q.asked[j];
        const ChoiceRow& choice = q.aRespuestas[j];
        const WrittenRow& written = q.aRespuestasT[j];
        t.append();
        t.set(QStringLiteral("cSesion"), stamp.cSesion);
        t.set(QStringLiteral("nCurso"), stamp.course);
        t.set(QStringLiteral("nUsuario"), stamp.student);
        t.set(QStringLiteral("nEjercicio"), stamp.exercise);
        t.set(QStringLiteral("nEvalua"), question.nEvalua);
        t.set(QStringLiteral("nSecuencia"), question.nSecuencia);
        t.set(QStringLiteral("cFecha"), stamp.cFecha);
        t.set(QStringLiteral("cHoraIni"), stamp.cHoraIni);
        number("nValorTot", 100);
        // Both rows of a question hold the same weight, so the written one serves for choice
        // questions too.
        number("nValorOrig", q.share(written.weight));
        const double given = question.isChoice() ? choice.points : written.points;
        // A cancel zeroes the points here, while the option or the text stored below stays as the
        // student left it.
        number("nValor", q.lCancela ? 0 : given);
        if (question.isChoice()) {
            // Box 12 is stored as option 3. No choice is handled apart, since the formula would
            // turn 0 into -9.
            t.set(QStringLiteral("nOpcion"), choice.chosen == 0 ? 0 : choice.chosen - kFirstBox + 1);
            t.set(QStringLiteral("nBuena"), question.nBuena);
            for (int k = 1; k <= 5; ++k)
                t.set(QStringLiteral("cOpcion%1").arg(k), question.cOpcion[size_t(k - 1)]);
        } else {
            t.set(QStringLiteral("nBuena"), 0);
            t.set(QStringLiteral("mRespuesta"), written.answer);
        }
    }
}

bool writeWordFiles(const app::Session& s, const WordLists& words, QString* error)
{
    const std::pair<const char*, const QString*> files[] = {{"PA3S", &words.right}, {"PA3I", &words.wrong}};
    bool ok = true;
    for (const auto& [prefix, list] : files) {
        const QString path = course::studentCourseFile(s, QLatin1String(prefix));
        if (list->isEmpty()) {
            // A file that does not exist counts as erased, so just a failed removal is an error.
            if (QFile::exists(path) && !QFile::remove(path)) {
                if (error && ok)
                    *error = QStringLiteral("No se pudo borrar el archivo «%1».").arg(path);
                ok = false;
            }
            continue;
        }
        QString why;
        if (!os::writeTextFile(path, *list, &why)) {
            // ok is still true at the first failure alone, so *error keeps the first reason; the
            // test has to come before ok is cleared. The loop goes on after a failure, so the
            // other file is still handled.
            if (error && ok)
                *error = why;
            ok = false;
        }
    }
    return ok;
}

} // namespace evaluations
