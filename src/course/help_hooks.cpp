/*
 * Runs the help attached to the current exercise, switches the sound setting that selects between
 * its two hooks, and prepares the help viewer of an exercise window. LLAMAAYUDA reads the chosen
 * hook's fields from ejercici and acts by kind; registerHelpHooks wraps it and CHECA for calls by
 * name, looking up the open course window at each call.
 */
#include "course/help_hooks.h"

#include "app/program.h"
#include "course/course_window.h"
#include "course/outside_program.h"
#include "course/window_state.h"
#include "data/installation.h"
#include "platform/ui/help.h"
#include "platform/value/format.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QTimer>

namespace course {

namespace {

// Names the three ejercici fields of one hook, so that LLAMAAYUDA has a single path for both.
struct Hook {
    const char* kind;
    const char* target;
    const char* argument;
    bool helpTopic; // "h" opens the help
};
constexpr Hook kSpoken { "cTipoAa", "cAyuda", "cParaAyuda", false };
constexpr Hook kWritten { "cTipoAt", "cAyudT", "cParaAyudT", true };

} // namespace

QString LLAMAAYUDA(app::Program& p, const WindowState& st)
{
    const Hook& hook = st.lSonido ? kSpoken : kWritten;
    const dbf::Table& e = p.tables.ejercici();
    const QString kind = e.text(QLatin1String(hook.kind)).trimmed().toLower();
    const QString target = e.text(QLatin1String(hook.target)).trimmed();
    const QString argument = e.text(QLatin1String(hook.argument)).trimmed();
    if (kind == QLatin1String("f")) {
        if (target.isEmpty())
            return {};
        const eval::Result r = p.evaluator.evaluate(target);
        return r.ok() ? QString() : r.error().message();
    }
    if (kind == QLatin1String("a")) {
        p.programs.VERDUGO(argument);
        return {};
    }
    // splitCommand keeps double-quoted words together: one "two three" becomes two arguments.
    if (kind == QLatin1String("p"))
        return runOutsideProgram(p, target, QProcess::splitCommand(argument));
    if (kind == QLatin1String("h") && hook.helpTopic && p.oHelp1)
        p.oHelp1->showTopic(int(value::val(argument)));
    return {};
}

bool CHECA(WindowState& st)
{
    st.lSonido = !st.lSonido;
    if (QMenu* menu = st.aMenus[3]) {
        const QList<QAction*> items = menu->actions();
        if (items.size() >= 2) {
            // Qt shows a check mark only on a checkable action, so this comes before setChecked.
            items[1]->setCheckable(true);
            items[1]->setChecked(st.lSonido);
        }
    }
    return true;
}

void openExerciseHelp(app::Program& p, int nMapId, QWidget* window)
{
    // Replaces any earlier viewer, and happens even when no topic is to open by itself.
    p.oHelp2 = std::make_unique<ui::HelpViewer>(
        QDir(p.session.cDirUsu).filePath(data::kEditionHelp), QStringLiteral("Ayuda"));
    if (nMapId <= 0 || p.tables.acumulad().number(QStringLiteral("nAcuVeces")) > 2)
        return;
    // Shown before the window's loop, it would be held behind the window.
    QTimer::singleShot(0, window, [&p, nMapId] {
        // The viewer may have been reset between scheduling and this call.
        if (p.oHelp2)
            p.oHelp2->showTopic(nMapId);
    });
}

void registerHelpHooks(app::Program& p)
{
    p.registry.addFunction(QStringLiteral("LLAMAAYUDA"), {}, [&p](const eval::Args&) -> value::Value {
        const WindowState* open = openWindowState(p);
        const WindowState none; // no window: the sound setting is off
        // A returned text becomes an evaluation failure, so the calling expression fails with that
        // message instead of yielding true.
        const QString fault = LLAMAAYUDA(p, open ? *open : none);
        if (!fault.isEmpty())
            throw eval::Failure(fault);
        return true;
    });
    p.registry.addFunction(QStringLiteral("CHECA"), {}, [&p](const eval::Args&) -> value::Value {
        if (WindowState* open = openWindowState(p))
            CHECA(*open);
        return true;
    });
}

} // namespace course
