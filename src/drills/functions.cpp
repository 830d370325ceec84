/*
 * Puts three drill steps within reach of call texts by registering each under its name with its
 * parameter list. A registered lambda reads its arguments, counted from 1, passes them on with the
 * captured program and wraps the bool that comes back in a value.
 */
#include "drills/functions.h"

#include "app/program.h"
#include "common/text_panel.h"
#include "drills/drill_call.h"
#include "drills/drill_window.h"
#include "drills/speed_test.h"
#include "platform/ui/geometry.h"

namespace drills {

bool Paneldiagnostico99(app::Program& p, const QString& cTexto)
{
    // On an area 768 high the notice stands at 436 and its 336 pixels end at 772.
    const QSize area = p.session.aSize.isValid() ? p.session.aSize : ui::desktopSize();
    return common::textPanel(cTexto, area, area.height() - 332);
}

void registerFunctions(app::Program& p)
{
    using eval::Param;
    p.registry.addFunction(QStringLiteral("V6"),
        { Param(QStringLiteral("cArchivo"), value::Type::Text, Param::Required),
            Param(QStringLiteral("nVelocidad"), value::Type::Number, Param::Required) },
        [&p](const eval::Args& a) {
            // The score divides by this speed, so 0 and below stop here before V6 opens anything.
            if (a.number(2) <= 0)
                throw eval::Failure(QStringLiteral("la velocidad de referencia debe ser mayor que 0"), 2);
            return value::Value(V6(p, a.text(1), a.number(2)));
        });
    p.registry.addFunction(QStringLiteral("AbreEjercicios"), drillParams(),
        [&p](const eval::Args& a) { return value::Value(AbreEjercicios(p, drillCall(a))); });
    p.registry.addFunction(QStringLiteral("Paneldiagnostico99"), { Param(QStringLiteral("cTexto"), value::Type::Text) },
        [&p](const eval::Args& a) { return value::Value(Paneldiagnostico99(p, a.text(1))); });
}

} // namespace drills
