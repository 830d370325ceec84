/*
 * Enters the records windows in the program's function registry. Each entry is a lambda that
 * fetches its arguments, if it has any, calls the window's function and wraps the result as a
 * Value.
 */
#include "records/functions.h"

#include "app/program.h"
#include "records/enrolment_window.h"
#include "records/short_registration_form.h"
#include "records/unit_admin.h"

namespace records {

namespace {

using eval::Args;
using eval::Param;
using value::Type;
using value::Value;

// {x, y}: anything else places the window as if no position were given.
std::optional<QPoint> position(const Args& a, int i)
{
    const Value& v = a.value(i);
    if (!v.isArray())
        return std::nullopt;
    const value::XArray xy = v.toArray();
    // XArray counts from 1, so the pair is xy[1] and xy[2]; the size is tested first so that
    // neither is read from a shorter array.
    if (xy.size() != 2 || !xy[1].isNumber() || !xy[2].isNumber())
        return std::nullopt;
    return QPoint(xy[1].toInt(), xy[2].toInt());
}

} // namespace

void registerFunctions(app::Program& p)
{
    eval::Registry& r = p.registry;
    // The lambdas refer to p instead of copying it, so p must outlive their use.
    r.addFunction(QStringLiteral("Division"), {}, [&p](const Args&) { return Value(Division(p)); });
    r.addFunction(QStringLiteral("Area"), {}, [&p](const Args&) { return Value(Area(p)); });
    r.addFunction(QStringLiteral("Depto"), {}, [&p](const Args&) { return Value(Depto(p)); });
    r.addFunction(QStringLiteral("V4"),
        { { QStringLiteral("aPosicion") }, { QStringLiteral("lUsuario"), Type::Logical } },
        [&p](const Args& a) { return Value(V4(p, position(a, 1), a.logical(2))); });
    r.addFunction(QStringLiteral("V5a"), { { QStringLiteral("n"), Type::Number, Param::Required } },
        [&p](const Args& a) { return Value(V5a(p, a.integer(1))); });
}

} // namespace records
