/*
 * Copies two tables into the session at the start: the dictionary's texts by row and language, and
 * the course titles as a list.
 */
#include "app/dictionary.h"

#include "app/program.h"

namespace app {

namespace {

constexpr int kLanguages = 10;

} // namespace

bool CARGAIDIOMAS(Program& p)
{
    dbf::Table& dicciona = p.tables.dicciona();
    std::vector<QStringList>& rows = p.session.aIdiomas;
    rows.assign(size_t(dicciona.recCount()), QStringList(kLanguages));
    size_t row = 0;
    // Columns 0 to 9 come from the fields idioma01 to idioma10. The check on row keeps the writes
    // inside the rows allotted above.
    for (dicciona.goTop(); !dicciona.eof() && row < rows.size(); dicciona.skip(), ++row)
        for (int i = 0; i < kLanguages; ++i)
            rows[row][i] = dicciona.text(QStringLiteral("idioma%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    return true;
}

bool CARGADISPONIBLES(Program& p)
{
    dbf::Table& cursos = p.tables.cursos();
    for (cursos.goTop(); !cursos.eof(); cursos.skip())
        p.session.aDisponibles << cursos.text(QStringLiteral("cTitulo"));
    return true;
}

} // namespace app
