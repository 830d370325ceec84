/*
 * Chooses the exercise that follows a finished one from the rows of its rule group and makes it
 * current. MuestraSgtEje evaluates the rows in order and hands the first one with an instruction
 * to apply, which turns the target code into an exercise through resolve, moves ejercici there and
 * calls takeAsCurrent. On entry ejercici must stand on the finished exercise, since the group and
 * the relative codes are read from that record. lRegresa carries a detour over to the next call:
 * while it is set, the applied row leads back to aVariables[14] instead of to its own target.
 */
#include "course/next_exercise.h"

#include "app/program.h"
#include "app/progress.h"
#include "course/lookups.h"
#include "course/notices.h"
#include "course/panels.h"
#include "course/position.h"
#include "course/window_state.h"
#include "platform/dbf/guards.h"
#include "platform/ui/window.h"

#include <optional>
#include <vector>

namespace course {

namespace {

// Both detour bounds are exclusive: 10001 to 19999 are detours, 10000 and 20000 are not.
constexpr int kDetourBase = 10000;
constexpr int kDetourEnd = 20000;
constexpr int kFirstSubject = 33333;
constexpr int kReturnPoint = 99999;

// One row of the rule group, as condicio holds it.
struct Rule {
    QString condition;
    QString yes, no; // instructions, as stored
    int yesTarget = 0, noTarget = 0;
};

// The rows are copied out before a condition is evaluated, so an expression that moves condicio
// cannot disturb the choice. condicio is left where the search ended.
std::vector<Rule> ruleGroup(app::Program& p, int group)
{
    dbf::Table& t = p.tables.condicio();
    std::vector<Rule> rules;
    for (bool found = t.locateNumbers({ { QStringLiteral("nCurso"), p.session.aVariables[6].toNumber() },
             { QStringLiteral("nCondicion"), double(group) } });
         found; found = t.continueLocate())
        rules.push_back({ t.text(QStringLiteral("cCondicion")), t.get(QStringLiteral("cInstrucsi")).toText(),
            t.get(QStringLiteral("cInstrucno")).toText(), t.integer(QStringLiteral("nEjercicsi")),
            t.integer(QStringLiteral("nEjercicno")) });
    return rules;
}

// The exercise of the ejercici record next to the finished one, when that
// record belongs to the course too; ejercici is put back.
std::optional<int> neighbour(app::Program& p, int direction)
{
    dbf::Table& e = p.tables.ejercici();
    const dbf::KeepRecord keep(e);
    e.skip(direction);
    if (!e.eof() && !e.bof() && e.integer(QStringLiteral("nCurso")) == p.session.aVariables[6].toInt())
        return e.integer(QStringLiteral("nEjercicio"));
    return std::nullopt;
}

// The exercise that a relative code stands for.
std::optional<int> relative(app::Program& p, const WindowState& st, int code)
{
    // Codes 1004 to 1006 read the record on which ejercici stands, so this must run before
    // findExercise moves the table.
    switch (code) {
    case 1001:
        return st.nMateriaPrev;
    case 1002:
        return st.nTemaPrev;
    case 1003:
        return st.nLeccionPrev;
    case 1004:
        return neighbour(p, -1);
    case 1005:
        return p.tables.ejercici().integer(QStringLiteral("nEjercicio"));
    case 1006:
        return neighbour(p, 1);
    case 1007:
        return st.nEvMateria;
    case 1008:
        return st.nEvTema;
    case 1009:
        return st.nEvLeccion;
    default:
        return std::nullopt;
    }
}

bool isRelative(int code)
{
    return code >= 1001 && code <= 1009;
}

// Where a target code leads: an exercise number, none for the finished
// exercise (0 or less), or nothing that names an exercise.
struct Target {
    std::optional<int> exercise; // none: the finished exercise stays
    bool detour = false;
    bool names = true; // false: the code names no exercise
};

Target resolve(app::Program& p, const WindowState& st, int t, bool withCondition)
{
    // The default Target means stay: it counts as naming an exercise but carries no number, so
    // apply skips the search.
    if (t <= 0)
        return {};
    // 10025 is a detour to exercise 25. 11006 leads to the record after the finished one in a row
    // with a condition, but to exercise 1006 in a row without.
    if (t > kDetourBase && t < kDetourEnd) {
        const int d = t - kDetourBase;
        if (withCondition && isRelative(d)) {
            const std::optional<int> e = relative(p, st, d);
            // When the relative code finds nothing, such as the record after the last one, both
            // flags turn false and no detour starts.
            return { e, e.has_value(), e.has_value() };
        }
        return { d, true, true };
    }
    // In a row without a condition even 1001 or 33333 is a plain exercise number.
    if (!withCondition || t <= 1000)
        return { t, false, true };
    if (isRelative(t)) {
        const std::optional<int> e = relative(p, st, t);
        return { e, false, e.has_value() };
    }
    if (t == kFirstSubject)
        return { st.nPriMate, false, true };
    if (t == kReturnPoint)
        return { p.session.aVariables[14].toInt(), false, true };
    // Reached only in rows with a condition, for codes such as 1500 or 20000.
    return { std::nullopt, false, false };
}

// The target shown is the stored code for an ordinary row, such as 11006, and the exercise number
// when a return fails.
void notFound(app::Program& p, WindowState& st, int group, int target)
{
    Confirma(st.oDlgV1,
        QStringLiteral("La regla %1 del curso %2 lleva a %3, que no es un ejercicio del curso. Sigues en el "
                       "mismo ejercicio.")
            .arg(group)
            .arg(p.session.aVariables[6].toInt())
            .arg(target));
}

// Makes the applied row's target current and says what comes next.
void apply(app::Program& p, WindowState& st, int group, int targetCode, const QString& instruction,
    bool withCondition)
{
    app::Session& s = p.session;
    dbf::Table& ejercici = p.tables.ejercici();
    // findExercise moves ejercici, so a failed search has to be undone with this record number
    // before takeAsCurrent reads the table.
    const int finished = ejercici.recNo();
    setBigButton(st, kNextPicture, st.bContinuar);

    // The return point is read before takeAsCurrent, which overwrites aVariables[14] with the
    // exercise just finished.
    if (s.lRegresa) {
        // Back to where the detour started; the row's own target is set aside.
        const int back = s.aVariables[14].toInt();
        if (findExercise(p, back)) {
            findProgress(p, back);
            app::CARGAACUMULADOS(p);
        } else {
            ejercici.goTo(finished);
            notFound(p, st, group, back);
        }
        showObjective(st, kReturnNotice);
        takeAsCurrent(p, st);
        s.lRegresa = false;
        if (targetCode > kDetourBase && targetCode < kDetourEnd)
            s.lRegresa = true;
        return;
    }

    Target target = resolve(p, st, targetCode, withCondition);
    // An exercise number that the course does not have is treated like a code that names nothing.
    if (target.names && target.exercise && !findExercise(p, *target.exercise))
        target.names = false;
    if (!target.names) {
        ejercici.goTo(finished);
        notFound(p, st, group, targetCode);
        // Without this, lRegresa would be set although the student never left the finished
        // exercise.
        target.detour = false;
    }
    showObjective(st, QStringLiteral("INSTRUCCIONES:\r\n\r\n") + instruction);
    takeAsCurrent(p, st);
    // takeAsCurrent has just put the finished exercise into aVariables[14], where the next call
    // looks. With exercise 12 finished and target 10025, [9] becomes 25 and [14] becomes 12, and
    // the next applied row leads back to 12.
    if (target.detour)
        s.lRegresa = true;
}

} // namespace

bool MuestraSgtEje(app::Program& p, WindowState& st)
{
    const int group = p.tables.ejercici().integer(QStringLiteral("nCondicion"));
    for (const Rule& rule : ruleGroup(p, group)) {
        // A blank condition counts as holding, so the row takes its yes branch, but it does not
        // touch lRepaso.
        const bool withCondition = !rule.condition.trimmed().isEmpty();
        bool holds = true;
        if (withCondition) {
            const eval::Result r = p.evaluator.condition(rule.condition);
            if (!r.ok()) {
                // The choice ends here with the finished exercise still current; later rows are
                // not tried.
                showTextError(r.error());
                return true;
            }
            holds = r.value().toBool();
            // Review ends as soon as a condition holds, even if the row is then passed over for
            // its blank instruction.
            if (holds)
                st.lRepaso = false;
        }
        const QString& instruction = holds ? rule.yes : rule.no;
        // Only the branch taken is tested, and its target is ignored when the instruction is
        // blank: a false condition with a blank cInstrucno moves on to the next row.
        if (instruction.trimmed().isEmpty())
            continue;
        apply(p, st, group, holds ? rule.yesTarget : rule.noTarget, instruction, withCondition);
        return true;
    }
    return true;
}

} // namespace course
