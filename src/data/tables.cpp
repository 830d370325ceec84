#include "data/tables.h"

#include "data/installation.h"

#include <QElapsedTimer>

#include <utility>
#include <vector>

namespace data {

namespace {

QString typeLetter(dbf::FieldType t)
{
    return QString(QLatin1Char(static_cast<char>(t)));
}

// The keys that the course window and the sequencing look records up by,
// many times per attempt, in tables that grow to a school's size.
const std::vector<std::pair<QString, QStringList>>& indexedKeys()
{
    static const std::vector<std::pair<QString, QStringList>> keys {
        { QStringLiteral("acumulad"), { QStringLiteral("nUsuario"), QStringLiteral("nCurso") } },
        { QStringLiteral("ejercici"), { QStringLiteral("nCurso"), QStringLiteral("nEjercicio") } },
        { QStringLiteral("activida"), { QStringLiteral("nCurso"), QStringLiteral("nUsuario") } },
        { QStringLiteral("bitacora"), { QStringLiteral("nUsuario"), QStringLiteral("nCurso") } },
        { QStringLiteral("evalua3"), { QStringLiteral("nUsuario"), QStringLiteral("nCurso") } },
        // The evaluations report finds every question it lists.
        { QStringLiteral("evalua2"),
            { QStringLiteral("nCurso"), QStringLiteral("nEvalua"), QStringLiteral("nSecuencia") } },
    };
    return keys;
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
    for (const auto& [alias, fields] : indexedKeys())
        table(alias).indexNumbers(fields);
    folder_ = dataFolder;
    open_ = true;
}

void Tables::prepareIndexesWhileIdle()
{
    // One part takes a few milliseconds at a school's size: input waits no
    // longer than that.
    constexpr int kRecordsAPart = 20000;
    constexpr qint64 kMillisecondsATurn = 8;
    idle_ = std::make_unique<QTimer>();
    idle_->setInterval(0);
    QObject::connect(idle_.get(), &QTimer::timeout, idle_.get(), [this] {
        QElapsedTimer turn;
        turn.start();
        try {
            for (const auto& [alias, fields] : indexedKeys())
                while (!table(alias).prepareIndexes(kRecordsAPart))
                    if (turn.elapsed() >= kMillisecondsATurn)
                        return;
        } catch (const dbf::Error&) {
            // Closed or damaged: the lookup itself will say so.
        }
        idle_->stop();
    });
    idle_->start();
}

} // namespace data
