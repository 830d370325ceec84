/*
 * Derives from the table definitions which folders and files a user's data consists of. Created
 * tables and copy entries take their folder names from the same function, so both land in the same
 * places. Nothing is copied here: firstRunCopy only returns the ordered list.
 */
#include "data/installation.h"

#include "platform/dbf/table.h"

#include <QDir>

namespace data {

QString tableFile(const QString& root, const TableDef& table)
{
    return QDir(root).filePath(
        folderName(table.folder) + QLatin1Char('/') + table.name + QStringLiteral(".dbf"));
}

QStringList userFolders()
{
    return {folderName(Folder::Bd), folderName(Folder::Sctl), kTempFolder, kPackagesFolder};
}

void createEmptyUserFolder(const QString& user)
{
    // The folders come first, because the tables are created inside bd and sctl.
    for (const QString& f : userFolders())
        QDir(user).mkpath(f);
    for (const TableDef& def : tableDefs())
        dbf::Table::create(tableFile(user, def), def.layout);
}

QString CopyItem::relativePath() const
{
    if (folder.isEmpty())
        return file;
    if (file.isEmpty())
        return folder;
    return folder + QLatin1Char('/') + file;
}

namespace {

void addTables(std::vector<CopyItem>& items, Folder folder)
{
    for (const TableDef& t : tableDefs()) {
        if (t.folder != folder)
            continue;
        items.push_back({folderName(folder), t.name + QStringLiteral(".dbf")});
        // Memo text lives in a second file: ejercici gives ejercici.dbf and ejercici.dbt, alumnos
        // only alumnos.dbf.
        if (t.hasMemo())
            items.push_back({folderName(folder), t.name + QStringLiteral(".dbt")});
    }
}

} // namespace

std::vector<CopyItem> firstRunCopy()
{
    std::vector<CopyItem> items
        = {{QString(), kFamilyHelp}, {QString(), kEditionHelp}, {QString(), kMarkerFile}};
    addTables(items, Folder::Bd);
    // With no file name, everyFile is true and relativePath gives just Cursos.
    items.push_back({kPackagesFolder, QString()});
    addTables(items, Folder::Sctl);
    return items;
}

const std::vector<PackagePart>& packageParts()
{
    static const std::vector<PackagePart> parts = {
        {QLatin1Char('c'), QStringLiteral("cursos")},
        {QLatin1Char('e'), QStringLiteral("ejercici")},
        {QLatin1Char('o'), QStringLiteral("condicio")},
        {QLatin1Char('v'), QStringLiteral("evalua2")},
    };
    return parts;
}

} // namespace data
