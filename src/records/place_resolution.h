#pragma once

#include <QString>

namespace app {
struct Session;
}

namespace records {

// The place of residence that a registration form carries: settles the
// session's chosen country, state and municipality (cxPais, cxEstado,
// cxMunicipio) from the parts handed over, completing a blank state with the
// country's first state and a blank municipality with the state's first
// municipality, as the location list aUbicaciones orders them. A level the
// list lacks (or a blank country) is taken as received and the levels below
// it as handed over. Touches no control and no table; always true.
//   ("México", "", "")  → México, Ciudad de México, Cuauhtémoc (the first ones)
//   ("Chile", "", "x")  → Chile, "", "x" (the list has no row of Chile)
bool CargaPaises(app::Session& s, const QString& pais, const QString& estado, const QString& municipio);
// The state level of the same resolution, under the chosen country cxPais.
bool CargaEstados(app::Session& s, const QString& estado, const QString& municipio);
// The municipality level: cxMunicipio := municipio.
bool CargaMunicipios(app::Session& s, const QString& municipio);

} // namespace records
