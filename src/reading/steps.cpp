#include "reading/steps.h"

#include "app/program.h"
#include "course/course_window.h"
#include "reading/reading_panel.h"
#include "reading/summary_finish.h"
#include "reading/test_step.h"

namespace reading {

void registerFunctions(app::Program& p)
{
    p.registry.addFunction(QStringLiteral("EP"),
        { { QStringLiteral("cTitulo"), value::Type::Text },
            { QStringLiteral("nMaximo"), value::Type::Number },
            { QStringLiteral("cUnidad"), value::Type::Text } },
        [&p](const eval::Args& a) {
            return value::Value(EP(p, a.text(1), a.number(2), a.decimals(2), a.text(3)));
        });
    p.registry.addFunction(QStringLiteral("HISTORIA"), {}, [&p](const eval::Args&) {
        course::WindowState* st = course::openWindowState(p);
        if (!st)
            throw eval::Failure(QStringLiteral("HISTORIA muestra el texto del ejercicio y no hay un curso abierto"));
        return value::Value(HISTORIA(p, *st));
    });
}

course::ReadingHooks readingHooks()
{
    return { PanelEj, SalResumen };
}

} // namespace reading
