/*
 * Binds the reading steps to the names that call texts use, and supplies the course window's
 * hooks. Each registration gives the parameters and a lambda that reads its arguments by position,
 * counted from 1, and wraps the step's result in a value. The lambdas hold p by reference, so it
 * must outlive them. HISTORIA, MuestraToca and Marca look up the open course window's state at
 * each call and throw when there is none; EP needs no such state.
 */
#include "reading/steps.h"

#include "app/program.h"
#include "course/course_window.h"
#include "reading/marking_exercise.h"
#include "reading/picture_step.h"
#include "reading/reading_panel.h"
#include "reading/summary_finish.h"
#include "reading/test_step.h"

namespace reading {

namespace {

// The course window's state, which the reading steps share with it.
course::WindowState& openCourse(app::Program& p, const QString& step)
{
    course::WindowState* st = course::openWindowState(p);
    // Throwing here lets the callers take a reference and use it without a null check of their
    // own.
    if (!st)
        throw eval::Failure(step + QStringLiteral(" es un paso de un ejercicio y no hay un curso abierto"));
    return *st;
}

} // namespace

void registerFunctions(app::Program& p)
{
    using eval::Param;
    p.registry.addFunction(QStringLiteral("EP"),
        { { QStringLiteral("cTitulo"), value::Type::Text },
            { QStringLiteral("nMaximo"), value::Type::Number },
            { QStringLiteral("cUnidad"), value::Type::Text } },
        [&p](const eval::Args& a) {
            // Argument 2 is read twice: its value is the bound, and its decimals set those of the
            // real value drawn.
            return value::Value(EP(p, a.text(1), a.number(2), a.decimals(2), a.text(3)));
        });
    p.registry.addFunction(QStringLiteral("HISTORIA"), {}, [&p](const eval::Args&) {
        course::WindowState* st = course::openWindowState(p);
        // Checked here and not through openCourse, because the message has its own wording.
        if (!st)
            throw eval::Failure(QStringLiteral("HISTORIA muestra el texto del ejercicio y no hay un curso abierto"));
        return value::Value(HISTORIA(p, *st));
    });
    p.registry.addFunction(QStringLiteral("MuestraToca"),
        { Param(QStringLiteral("cImagen"), value::Type::Text, Param::Required),
            Param(QStringLiteral("cSonido"), value::Type::Text),
            Param(QStringLiteral("nAncho"), value::Type::Number, Param::Required),
            Param(QStringLiteral("nAlto"), value::Type::Number, Param::Required) },
        [&p](const eval::Args& a) {
            course::WindowState& st = openCourse(p, QStringLiteral("MuestraToca"));
            // The wave keeps position 2, so width and height are arguments 3 and 4.
            return value::Value(MuestraToca(p, st, a.text(1), a.text(2), a.number(3), a.number(4)));
        });
    // Its first two arguments are accepted and ignored.
    p.registry.addFunction(QStringLiteral("Marca"),
        { Param(QStringLiteral("xNada")), Param(QStringLiteral("xNada2")),
            Param(QStringLiteral("nOrigen"), value::Type::Number),
            Param(QStringLiteral("lPasaClaves"), value::Type::Logical) },
        [&p](const eval::Args& a) {
            // The two ignored arguments still hold positions 1 and 2, so nOrigen is read as 3 and
            // lPasaClaves as 4.
            course::WindowState& st = openCourse(p, QStringLiteral("Marca"));
            return value::Value(Marca(p, st, a.integer(3), a.logical(4)));
        });
}

course::ReadingHooks readingHooks()
{
    // Matched to the hooks by position: the panel first, then the finish picture.
    return { PanelEj, SalResumen };
}

} // namespace reading
