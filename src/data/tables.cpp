#include "data/tables.h"

#include "data/installation.h"

namespace data {

namespace {

QString typeLetter(dbf::FieldType t)
{
    return QString(QLatin1Char(static_cast<char>(t)));
}

} // namespace

void checkLayout(const dbf::Table& table, const TableDef& def)
{
    for (const dbf::Field& want : def.layout) {
        if (want.name == kReservedField)
            continue;
        const int pos = table.fieldPos(want.name);
        if (pos == 0)
            throw dbf::Error(table.path(), QStringLiteral("le falta el campo %1").arg(want.name));
        const dbf::Field& have = table.layout()[static_cast<size_t>(pos - 1)];
        if (have.type != want.type)
            throw dbf::Error(table.path(),
                QStringLiteral("el campo %1 es de tipo %2 y debe ser de tipo %3")
                    .arg(want.name, typeLetter(have.type), typeLetter(want.type)));
    }
    for (const FixedField& fixed : fixedFields()) {
        if (fixed.table != def.name)
            continue;
        if (table.fieldPos(fixed.field) != fixed.position)
            throw dbf::Error(table.path(),
                QStringLiteral("el campo %1 debe ser el campo número %2")
                    .arg(fixed.field)
                    .arg(fixed.position));
    }
}

void Tables::open(const QString& dataFolder)
{
    if (open_)
        throw dbf::Error(dataFolder, QStringLiteral("las tablas ya están abiertas"));
    std::vector<QString> opened;
    try {
        for (const TableDef& def : tableDefs()) {
            // Opening names the file that is missing, not a file or without its memo file.
            dbf::Table& t = ws_.open(tableFile(dataFolder, def), def.name, def.mode);
            opened.push_back(def.name);
            checkLayout(t, def);
        }
    } catch (...) {
        for (const QString& alias : opened)
            ws_.close(alias);
        throw;
    }
    // The keys that the course window and the sequencing look records up by,
    // many times per attempt, in tables that grow to a school's size.
    acumulad().indexNumbers({ QStringLiteral("nUsuario"), QStringLiteral("nCurso") });
    ejercici().indexNumbers({ QStringLiteral("nCurso"), QStringLiteral("nEjercicio") });
    activida().indexNumbers({ QStringLiteral("nCurso"), QStringLiteral("nUsuario") });
    bitacora().indexNumbers({ QStringLiteral("nUsuario"), QStringLiteral("nCurso") });
    evalua3().indexNumbers({ QStringLiteral("nUsuario"), QStringLiteral("nCurso") });
    // The evaluations report finds every question it lists.
    evalua2().indexNumbers({ QStringLiteral("nCurso"), QStringLiteral("nEvalua"), QStringLiteral("nSecuencia") });
    folder_ = dataFolder;
    open_ = true;
}

} // namespace data
