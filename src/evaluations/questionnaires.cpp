/*
 * Registers the questionnaire functions and takes one questionnaire from its arguments to its
 * stored results. runQuestionnaire() reads the questions of the course, shuffles them, narrows the
 * table to them and lets the window run; closeQuestionnaire() then writes what the Questionnaire
 * holds. Window and filter are still alive during that writing and are undone in reverse order on
 * return. The result is true even for a cancelled run or a course without questions.
 */
#include "evaluations/questionnaires.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "common/text_panel.h"
#include "common/time_texts.h"
#include "course/course_window.h"
#include "course/result_file.h"
#include "evaluations/evaluation_window.h"
#include "evaluations/phrase_window.h"
#include "evaluations/questionnaire_close.h"
#include "evaluations/questionnaire_window.h"
#include "platform/dbf/guards.h"
#include "platform/eval/registry.h"
#include "platform/value/format.h"

#include <unordered_set>

namespace evaluations {

namespace {

using value::Type;
using value::Value;

// While the questionnaire runs the question table shows its questions
// alone; however it ends, all of them again.
class QuestionFilter {
public:
    // The set is moved into the filter function, which owns it from then on, so it does not depend
    // on the questions. The table is held by reference and has to outlive this object.
    QuestionFilter(dbf::Table& t, const std::vector<Question>& questions) : t_(t)
    {
        std::unordered_set<int> records;
        for (const Question& q : questions)
            records.insert(q.recNo);
        t.setFilter([&t, records = std::move(records)] { return records.contains(t.recNo()); });
    }
    ~QuestionFilter() { t_.clearFilter(); }
    // A copy would clear the filter at its own end, with the original still in use.
    QuestionFilter(const QuestionFilter&) = delete;
    QuestionFilter& operator=(const QuestionFilter&) = delete;

private:
    dbf::Table& t_;
};

// A start time already in nIniciaEje goes first; otherwise it comes from the course window's
// clock, or from SECONDS() without such a window. v[6] is the course number that
// runQuestionnaire() reads too.
AttemptStamp stampOf(app::Program& p)
{
    const course::WindowState* st = course::openWindowState(p);
    const value::XArray& v = p.session.aVariables;
    const double start = p.session.nIniciaEje.value_or(st ? st->clock.seconds() : common::SECONDS());
    return {v[1].toText(),
            v[6].toInt(),
            v[3].toInt(),
            v[9].toInt(),
            value::dtoc(st ? st->clock.today() : QDate::currentDate()),
            common::SAC8(start)};
}

// Result, notices, rows and word files, in this order.
void closeQuestionnaire(app::Program& p, const Questionnaire& q, bool lPalabras)
{
    app::Session& s = p.session;
    QString error;
    // A failed write is reported and the remaining steps still run.
    if (!course::writeResultFile(s, resultLine(q), &error))
        common::PanelDiagnostico(error);
    // Cancelling leaves out the notice alone: result, rows and word files are handled as for a
    // finished questionnaire.
    if (!q.lCancela)
        if (const auto notice = failedNotice(q))
            common::PanelDiagnostico(notice->first, notice->second);
    if (course::WindowState* st = course::openWindowState(p)) {
        st->lFaltanIndi = q.lFaltanIndi;
        st->lFaltanImpo = q.lFaltanImpo;
    }
    // One lock for all the rows: refused, none is written and the program ends.
    dbf::Table& rows = p.tables.evalua3();
    p.lockTableOrQuit(rows, QStringLiteral("Evalua3"), p.oDlgV1);
    {
        // The inner block gives the lock back before the word files are written.
        const dbf::UnlockAtEnd unlock(rows);
        appendRows(rows, q, stampOf(p));
    }
    if (lPalabras && !writeWordFiles(s, keyWords(q), &error))
        common::PanelDiagnostico(error);
}

} // namespace

// The positions follow the parameter list in registerFunctions(); a new order there has to be
// repeated here.
QuestionnaireArguments questionnaireArguments(const eval::Args& a)
{
    QuestionnaireArguments q;
    q.nEvalua = a.integer(1);
    q.nBloquesPre = wholeCount(a, 2, QStringLiteral("nBloquesPre"));
    q.nMinutos = minutesAllowed(a, 3, QStringLiteral("nMinutos"));
    q.lPalabras = a.logical(4);
    return q;
}

bool runQuestionnaire(app::Program& p, const QuestionnaireArguments& a, Form form)
{
    // Cleared before the early return below, so the flags of an earlier questionnaire do not
    // survive one without questions.
    if (course::WindowState* st = course::openWindowState(p))
        st->lFaltanIndi = st->lFaltanImpo = false;
    const int course = p.session.aVariables[6].toInt();
    dbf::Table& evalua2 = p.tables.evalua2();
    const std::vector<Question> read = readQuestions(evalua2, course, a.nEvalua, optionCount(form));
    // No window is made without questions, as build() and run() take asked.front().
    if (read.empty()) {
        common::PanelDiagnostico(
            QStringLiteral("El curso %1 no tiene preguntas del cuestionario %2.").arg(course).arg(a.nEvalua),
            QStringLiteral("Avise a su instructor."));
        return true;
    }
    Questionnaire q(read, shuffle(read, p.random), a.nBloquesPre, optionCount(form), countdownSeconds(a.nMinutos));
    // Declared before the window, so the table stays filtered until the window is gone.
    const QuestionFilter filter(evalua2, read);
    QuestionnaireWindow window(p, q, form);
    window.run();
    closeQuestionnaire(p, q, a.lPalabras);
    return true;
}

// The last argument grows with the area: 55 for a height of 600, 223 for 768.
bool PanelEvaluacion(app::Program& p, const QString& text)
{
    // Before any exercise window opened, the desktop.
    const QSize area = p.session.aSize.isValid() ? p.session.aSize : ui::desktopSize();
    return common::textPanel(text, area, area.height() - 545);
}

void registerFunctions(app::Program& p)
{
    registerPhraseEvaluation(p);
    const std::vector<eval::Param> params{
        {QStringLiteral("nEvalua"), Type::Number, eval::Param::Required},
        {QStringLiteral("nBloquesPre"), Type::Number, eval::Param::Required},
        {QStringLiteral("nMinutos"), Type::Number},
        {QStringLiteral("lPalabras"), Type::Logical},
    };
    const std::pair<const char*, Form> forms[] = {{"Evaluacion2", Form::FiveOptions},
                                                  {"Evaluacion2a", Form::ThreeOptions}};
    // form is copied into the function, as the loop is over when it gets called; p is held by
    // reference and has to outlive the registered functions.
    for (const auto& [name, form] : forms)
        p.registry.addFunction(QLatin1String(name), params, [&p, form](const eval::Args& a) {
            return Value(runQuestionnaire(p, questionnaireArguments(a), form));
        });
    p.registry.addFunction(QStringLiteral("PanelEvaluacion"), {{QStringLiteral("cTexto"), Type::Text}},
                           [&p](const eval::Args& a) { return Value(PanelEvaluacion(p, a.text(1))); });
}

} // namespace evaluations
