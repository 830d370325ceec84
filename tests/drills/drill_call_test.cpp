/*
 * Checks how the arguments of a drill call and the small settings files become the values that a
 * drill runs with, and how the texts of its bar are built. The calls go through args(), which
 * wraps a list of values as the interpreter's arguments; drillCall() then fills in defaults or
 * throws an eval::Failure with the number of the refused argument. Argument numbers count from 1
 * while the vectors count from 0, so v[12] is argument 13. The settings parsers behave
 * differently: they fall back to defaults instead of throwing.
 */
#include "app/session.h"
#include "drills/drill_call.h"
#include "platform/eval/registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using value::Value;

eval::Args args(std::vector<Value> v) { return eval::Args("AbreEjercicios", std::move(v)); }

// Fixes the default of each argument, which calls that leave arguments out rely on.
TEST(DrillCall, ACallWithoutArgumentsTakesEveryDefault)
{
    const drills::DrillCall c = drills::drillCall(args({}));
    EXPECT_EQ(c.nCuanto, 5);
    EXPECT_EQ(c.cTipo, "SERIES");
    EXPECT_EQ(c.cModalidad, "PAGINA");
    EXPECT_EQ(c.cParametro, "PRACTICAS");
    EXPECT_EQ(c.cArchivo, "");
    EXPECT_EQ(c.nFrecuencia, 1);
    EXPECT_EQ(c.nLapso, 0.4);
    EXPECT_EQ(c.nBloque, 30);
    EXPECT_EQ(c.cFuente, "MEDIANA");
    EXPECT_FALSE(c.lConFondo);
    EXPECT_FALSE(c.colourF || c.colourL || c.colourR);
    EXPECT_EQ(c.margins, (drills::Margins { 120, 30, 10, 20 }));
    EXPECT_EQ(drills::drillParams().size(), 19u);
}

TEST(DrillCall, MarginsCountOnlyWhenAllFourAreGivenAndTheTopOneGainsNinety)
{
    // Default-made values count as arguments not given, so a test can fill in just the positions
    // it needs.
    std::vector<Value> v(19);
    v[15] = 5.0;
    v[16] = 6.0;
    // A zero is a given margin, unlike an empty value. Were it taken as missing, the second check
    // would yield the defaults.
    v[17] = 0.0;
    EXPECT_EQ(drills::drillCall(args(v)).margins, (drills::Margins { 120, 30, 10, 20 })) << "three given";
    v[18] = 7.0;
    // The last two arguments come first in the result: 0 + 90 = 90 and 7, followed by 5 and 6 from
    // arguments 16 and 17. The default 120 is not raised again.
    EXPECT_EQ(drills::drillCall(args(v)).margins, (drills::Margins { 90, 7, 5, 6 }));
}

TEST(DrillCall, ColourNamesGiveTheirPaletteNumbers)
{
    std::vector<Value> v(14);
    v[13] = QString("ROJO");
    const drills::DrillCall c = drills::drillCall(args(v));
    EXPECT_EQ(c.colourR, 3);
    EXPECT_FALSE(c.colourF);
    EXPECT_EQ(drills::paletteColour(3), QColor(Qt::red));
    EXPECT_EQ(drills::paletteNumber("GRIS"), 6);
    // Names must match in case; 0 stands for no colour, which is why the tests above can read an
    // unset colour as false.
    EXPECT_EQ(drills::paletteNumber("gris"), 0);
}

// Each case carries the number of the argument that must be refused. Which values argument 4
// accepts depends on the kind in argument 2: OTRO passes with SERIES and is refused with TEXTOS.
TEST(DrillCall, KindsLayoutsSourcesAndColoursOutsideTheirListsAreRefused)
{
    struct Case {
        std::vector<Value> v;
        int argument; // 0: accepted
    };
    // The parameter comes before the layout here, because more cases vary it, but the vector puts
    // them in the order of the call: layout third, parameter fourth.
    const auto call = [](QString tipo, QString param = "PRACTICAS", QString modalidad = "PAGINA") {
        return std::vector<Value> { 1.0, tipo, modalidad, param };
    };
    std::vector<Value> colour = call("SERIES");
    // Resizing fills arguments 5 to 12 with empty values, so the colour in argument 13 is the one
    // thing left to refuse.
    colour.resize(13);
    colour[12] = QString("VERDE");
    const std::vector<Case> cases {
        { call("SERIE"), 2 },
        { call("series"), 2 },
        { call("TEXTOS", "OTRO"), 4 },
        { call("AZAR", ""), 4 },
        { call("SERIES", "OTRO"), 0 }, // a series answer mode that expects nothing
        { call("TEXTOS", "LECCIONES"), 0 },
        { call("AZAR", "3"), 0 },
        { call("AZAR", "COLORES"), 0 },
        { call("TEXTOS", "EVAPRACTICAS", "COLUMNA"), 0 },
        { call("SERIE1", "RATON", "ABAJO"), 3 },
        { colour, 13 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v[1].toText().toStdString() + " " + c.v[3].toText().toStdString());
        if (c.argument == 0) {
            EXPECT_NO_THROW(drills::drillCall(args(c.v)));
            continue;
        }
        try {
            drills::drillCall(args(c.v));
            ADD_FAILURE() << "accepted";
        } catch (const eval::Failure& f) {
            EXPECT_EQ(f.argument(), c.argument);
            EXPECT_FALSE(f.cause().isEmpty());
        }
    }
}

// Reads the first three characters as one digit each, from 1 to 6, and ignores what follows: 3261
// gives 3, 2, 6. A single bad character drops all three, so 074 gives 1, 5, 4 and not a mixture. A
// leading blank is not skipped.
TEST(DrillSettings, TheColourFileGivesThreeNumbersOrTheDefaults)
{
    const std::vector<std::pair<QString, drills::ColourNumbers>> cases { { "154", { 1, 5, 4 } },
        { "326", { 3, 2, 6 } }, { "3261", { 3, 2, 6 } }, { "", { 1, 5, 4 } }, { "25", { 1, 5, 4 } },
        { "074", { 1, 5, 4 } }, { "1a4", { 1, 5, 4 } }, { "714", { 1, 5, 4 } }, { " 26", { 1, 5, 4 } } };
    for (const auto& [text, numbers] : cases)
        EXPECT_EQ(drills::parseColourFile(text), numbers) << text.toStdString();
}

TEST(DrillSettings, TheFontFileAndTheSizeClasses)
{
    // Class names are matched with their case, and an unknown one gives 12 points, the same as
    // MEDIANA.
    for (const auto& [name, points] : { std::pair { "CHICA", 10 }, { "MEDIANA", 12 }, { "GRANDE", 16 },
             { "SUPER", 20 }, { "MEGA", 24 }, { "mega", 12 }, { "ENORME", 12 } })
        EXPECT_EQ(drills::sizeClass(name), points) << name;

    using F = drills::DrillFont;
    struct Case {
        QString text;
        QString cFuente;
        F font;
    };
    // A size that is no number, is zero or is absent is taken from the size class: abc with MEGA
    // gives 24, 0 with CHICA gives 10. Flags are true for .T. even with text after it, and false
    // for .t. or when absent.
    const std::vector<Case> cases {
        { "Courier New,12,.T.,.F.,.F.,.F.", "MEGA", {} },
        { "Arial, 8,.F.,.T.,.F.,.F.", "MEDIANA", { "Arial", 8, false, true, false, false } },
        { "Times New Roman,abc,.T.,.F.,.T.,.T.", "MEGA", { "Times New Roman", 24, true, false, true, true } },
        { "Arial, 0,.T.x,.t.,.F.,.F.", "CHICA", { "Arial", 10, true, false, false, false } },
        { "Arial", "GRANDE", { "Arial", 16, false, false, false, false } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(drills::parseFontFile(c.text, c.cFuente), c.font) << c.text.toStdString();

    app::Session s;
    s.cDirectorioTemporal = "/tmp/trabajo";
    s.aVariables[3] = 12;
    s.aVariables[6] = 3;
    // Both numbers are padded to five digits, so 12 and 3 make 0001200003 and the names of two
    // different pairs can't run together.
    EXPECT_EQ(drills::colourFilePath(s), "/tmp/trabajo/COLOR0001200003.txt");
    EXPECT_EQ(drills::fontFilePath(s), "/tmp/trabajo/FONT0001200003.txt");
}

TEST(DrillTexts, TheBarShowsFrequencyLengthCountsAndTargetWords)
{
    // The frequency is given in seconds and shown in tenths, so 1 becomes 10.00.
    EXPECT_EQ(drills::frequencyMessage(1, 13), "Frecuencia: 10.00 decimas Longitud: 13 caracteres");
    EXPECT_EQ(drills::frequencyMessage(0.5, 29), "Frecuencia: 5.00 decimas Longitud: 29 caracteres");
    EXPECT_EQ(drills::countersLine(0, 0, 0), "Aciertos: 0 Omisiones: 0 Errores: 0");
    // Each counter has three places; 1000 doesn't fit and shows as asterisks, while its neighbours
    // keep their figures.
    EXPECT_EQ(drills::countersLine(999, 1000, 12), "Aciertos: 999 Omisiones: *** Errores: 12");
    EXPECT_EQ(drills::targetWordsMessage({}), "Palabras:  ");
    // Capitals must also reach letters outside ASCII, as ñ shows.
    EXPECT_EQ(drills::targetWordsMessage({ "casa", "Sol", "niño" }), "Palabras: CASA, SOL, NIÑO");
}

} // namespace
