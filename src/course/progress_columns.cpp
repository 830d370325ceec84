/*
 * Lets a condition text read one value of another exercise's progress record without disturbing
 * the caller. The loading goes through the acumulad table and the session's aAcumulados array,
 * both shared, so their state is saved first and put back once the value has been copied out.
 */
#include "course/progress_columns.h"

#include "app/program.h"
#include "app/progress.h"
#include "course/lookups.h"
#include "platform/dbf/guards.h"

namespace course {

namespace {

constexpr int kColumns = 29;

} // namespace

value::Value Ejercicio(app::Program& p, int exercise, int column)
{
    // Checked before the table or the array is touched, so a refused column leaves nothing to
    // restore.
    if (column < 1 || column > kColumns)
        throw eval::Failure(
            QStringLiteral("la columna %1 no existe: van de 1 a %2").arg(column).arg(kColumns), 2);
    dbf::Table& acumulad = p.tables.acumulad();
    value::XArray& loaded = p.session.aAcumulados;
    // A copy of the items, because CARGAACUMULADOS refills this same array.
    const std::vector<value::Value> before = loaded.items();
    const dbf::KeepRecord keep(acumulad); // the caller's record
    findProgress(p, exercise); // without a record: its empty values
    app::CARGAACUMULADOS(p);
    const value::Value v = loaded[column];
    // The caller's values, whatever it had loaded.
    loaded.items() = before;
    return v;
}

void registerProgressColumns(app::Program& p)
{
    p.registry.addFunction(QStringLiteral("Ejercicio"),
        { { QStringLiteral("nEjercicio"), value::Type::Number, eval::Param::Required },
            { QStringLiteral("nColumna"), value::Type::Number, eval::Param::Required } },
        [&p](const eval::Args& a) { return Ejercicio(p, a.integer(1), a.integer(2)); });
}

} // namespace course
