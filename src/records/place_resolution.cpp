/*
 * Settles the session's country, state and municipality by going down one level per function.
 * CargaPaises and CargaEstados each store their own part, look for the first matching row of
 * aUbicaciones and hand on the next part, filled from that row when blank; where no row matches
 * they store what is left and stop.
 */
#include "records/place_resolution.h"

#include "app/session.h"
#include "platform/value/format.h"

namespace records {

namespace {

bool blank(const QString& s)
{
    return value::alltrim(s).isEmpty();
}

} // namespace

bool CargaPaises(app::Session& s, const QString& pais, const QString& estado, const QString& municipio)
{
    s.cxPais = pais;
    const app::Ubicacion* first = nullptr;
    for (const app::Ubicacion& u : s.aUbicaciones)
        if (u.pais == pais) {
            first = &u;
            break;
        }
    if (blank(pais) || !first) {
        s.cxEstado = estado;
        s.cxMunicipio = municipio;
        return true;
    }
    // cxPais must be set by now, as CargaEstados matches the rows against it.
    return CargaEstados(s, blank(estado) ? first->estado : estado, municipio);
}

bool CargaEstados(app::Session& s, const QString& estado, const QString& municipio)
{
    s.cxEstado = estado;
    const app::Ubicacion* first = nullptr;
    for (const app::Ubicacion& u : s.aUbicaciones)
        if (u.pais == s.cxPais && u.estado == estado) {
            first = &u;
            break;
        }
    if (!first) {
        s.cxMunicipio = municipio;
        return true;
    }
    return CargaMunicipios(s, blank(municipio) ? first->municipio : municipio);
}

bool CargaMunicipios(app::Session& s, const QString& municipio)
{
    s.cxMunicipio = municipio;
    return true;
}

} // namespace records
