#include "drills/functions.h"

#include "app/program.h"
#include "drills/drill_call.h"
#include "drills/drill_window.h"
#include "drills/speed_test.h"

namespace drills {

void registerFunctions(app::Program& p)
{
    using eval::Param;
    p.registry.addFunction(QStringLiteral("V6"),
        { Param(QStringLiteral("cArchivo"), value::Type::Text, Param::Required),
            Param(QStringLiteral("nVelocidad"), value::Type::Number, Param::Required) },
        [&p](const eval::Args& a) {
            if (a.number(2) <= 0)
                throw eval::Failure(QStringLiteral("la velocidad de referencia debe ser mayor que 0"), 2);
            return value::Value(V6(p, a.text(1), a.number(2)));
        });
    p.registry.addFunction(QStringLiteral("AbreEjercicios"), drillParams(),
        [&p](const eval::Args& a) { return value::Value(AbreEjercicios(p, drillCall(a))); });
}

} // namespace drills
