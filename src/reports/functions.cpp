/*
 * Enters the report builders in the program's function registry, so that they can be called by
 * name. Most share the shape "take the program, return a bool" and go through one small helper;
 * the course title lookup takes an argument and is entered by itself, and the validation form
 * registers its own names.
 */
#include "reports/functions.h"

#include "app/program.h"
#include "reports/activity_summary.h"
#include "reports/evaluations.h"
#include "reports/exercise_texts.h"
#include "reports/report_output.h"
#include "reports/validation_form.h"
#include "reports/work_log.h"
#include "reports/written_summaries.h"

namespace reports {

void registerFunctions(app::Program& p)
{
    // The stored function keeps p by reference, so the program must outlive its registry entries;
    // build is copied, since this helper ends with the call.
    const auto report = [&p](const QString& name, bool (*build)(app::Program&)) {
        p.registry.addFunction(name, {}, [&p, build](const eval::Args&) { return value::Value(build(p)); });
    };
    report(QStringLiteral("ArmaTexto"), ArmaTexto);
    report(QStringLiteral("ArmaListado"), ArmaListado);
    report(QStringLiteral("ArmaResumenT"), ArmaResumenT);
    report(QStringLiteral("ArmaResumen"), ArmaResumen);
    report(QStringLiteral("ArmaEvaluaT"), ArmaEvaluaT);
    report(QStringLiteral("ArmaEvalua"), ArmaEvalua);
    report(QStringLiteral("ArmaResumenes"), ArmaResumenes);
    report(QStringLiteral("ArmaTextos"), ArmaTextos);
    // Arguments count from 1, so integer(1) is nCurso.
    p.registry.addFunction(QStringLiteral("TituloCu"), { { QStringLiteral("nCurso"), value::Type::Number } },
        [&p](const eval::Args& a) { return value::Value(TituloCu(p, a.integer(1))); });
    registerValidation(p);
}

} // namespace reports
