// The place of residence that the registration form carries.
#include "app/session.h"
#include "records/place_resolution.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

app::Ubicacion row(const char* pais, const char* estado, const char* municipio)
{
    const QString p = QString::fromUtf8(pais), e = QString::fromUtf8(estado),
                  m = QString::fromUtf8(municipio);
    return { p, e, m, QStringLiteral("Centro (00000)"), p + e + m };
}

TEST(PlaceResolution, SettlesCountryStateAndMunicipalityFromTheLocationList)
{
    app::Session s;
    // Sorted as the start-up sorts it: one country's rows together, within
    // them one state's, within those one municipality's.
    s.aUbicaciones = { row("Chile", "Biobío", "Concepción"), row("Chile", "Biobío", "Talcahuano"),
        row("México", "Ciudad de México", "Coyoacán"), row("México", "Ciudad de México", "Cuauhtémoc"),
        row("México", "Jalisco", "Guadalajara"), row("México", "Jalisco", "Zapopan") };
    struct Case {
        const char* given[3];
        const char* chosen[3];
    };
    const Case cases[] = {
        { { "México", "Jalisco", "Zapopan" }, { "México", "Jalisco", "Zapopan" } }, // held whole
        { { "México", "", "" }, { "México", "Ciudad de México", "Coyoacán" } }, // first state, its first town
        { { "México", "", "Zapopan" }, { "México", "Ciudad de México", "Zapopan" } }, // a given town is kept
        { { "México", "Jalisco", "" }, { "México", "Jalisco", "Guadalajara" } }, // the state's first town
        { { "México", "Jalisco", "Tlaquepaque" },
            { "México", "Jalisco", "Tlaquepaque" } }, // towns are not looked up
        { { "Chile", " ", "" }, { "Chile", "Biobío", "Concepción" } }, // blanks only are blank
        { { "Perú", "", "Lima" }, { "Perú", "", "Lima" } }, // country not listed
        { { "México", "Sonora", "" }, { "México", "Sonora", "" } }, // state not listed
        { { "", "Jalisco", "Zapopan" }, { "", "Jalisco", "Zapopan" } }, // blank country
        { { "", "", "" }, { "", "", "" } }, // blank place
        { { "méxico", "", "" }, { "méxico", "", "" } }, // exact: case counts
        { { "Méx", "", "" }, { "Méx", "", "" } }, // exact: no leading part
        { { "México", "Jal", "" }, { "México", "Jal", "" } },
    };
    for (const Case& c : cases) {
        // A place chosen before, for another student, never shows through.
        s.cxPais = s.cxEstado = s.cxMunicipio = QStringLiteral("antes");
        const auto u = [](const char* t) { return QString::fromUtf8(t); };
        EXPECT_TRUE(records::CargaPaises(s, u(c.given[0]), u(c.given[1]), u(c.given[2])));
        const QStringList chosen { s.cxPais, s.cxEstado, s.cxMunicipio };
        EXPECT_EQ(chosen, (QStringList { u(c.chosen[0]), u(c.chosen[1]), u(c.chosen[2]) }))
            << c.given[0] << " / " << c.given[1] << " / " << c.given[2];
    }
}

} // namespace
