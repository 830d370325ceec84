// The drill window on the smallest desktop the program supports.
#include "drill_windows.h"

#include <QFontMetrics>

namespace {

using drills::EngineState;
using drilltest::DrillWindows;

class SmallDesktop : public DrillWindows { };

// The bar's two fields show their lines whole, however long.
bool showsWhole(const QLineEdit* field)
{
    return QFontMetrics(field->font()).horizontalAdvance(field->text()) <= field->width() - 8;
}

TEST_F(SmallDesktop, TheBarsFieldsShowTheDrillsLinesWhole)
{
    ASSERT_EQ(ui::desktopSize(), QSize(800, 600));
    QStringList cut;
    each = [&](EngineState& s) {
        for (const QLineEdit* field : { s.screen.aCamposE.message, s.screen.aCamposE.time })
            if (s.flow.lTerminar && !showsWhole(field) && !cut.contains(field->text()))
                cut << field->text();
    };
    const eval::Result r = run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        testsupport::clickAsUser(start()); // runs the drill to its end
        EXPECT_TRUE(message().startsWith("*** FIN")) << message().toStdString();
        EXPECT_TRUE(timeField().startsWith("Aciertos: ")) << timeField().toStdString();
        EXPECT_TRUE(showsWhole(st->screen.aCamposE.time)) << timeField().toStdString();
        shot("drill-series-ended-800x600");
        testsupport::clickAsUser(stop()); // "Terminar"
    });
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
}

} // namespace
