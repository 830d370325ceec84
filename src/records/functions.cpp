#include "records/functions.h"

#include "app/program.h"
#include "records/unit_admin.h"

namespace records {

using eval::Args;
using value::Value;

void registerFunctions(app::Program& p)
{
    eval::Registry& r = p.registry;
    r.addFunction(QStringLiteral("Division"), {}, [&p](const Args&) { return Value(Division(p)); });
    r.addFunction(QStringLiteral("Area"), {}, [&p](const Args&) { return Value(Area(p)); });
    r.addFunction(QStringLiteral("Depto"), {}, [&p](const Args&) { return Value(Depto(p)); });
}

} // namespace records
