/*
 * Links the entries of a unit list on screen to the records of the level's table. Filling stores a
 * unit's record number as its entry's item data; the other functions start from that number, go to
 * the record and read the unit there, so the list must have been filled from the same table.
 */
#include "records/units.h"

#include "platform/dbf/guards.h"

#include <QComboBox>

namespace records {

const std::array<UnitLevel, 3>& unitLevels()
{
    static const std::array<UnitLevel, 3> levels { {
        { QStringLiteral("division"), QStringLiteral("nDivision"), QStringLiteral("cDivision"),
            QStringLiteral("nUltDiv"), QStringLiteral("cTitDiv"), QStringLiteral("División") },
        { QStringLiteral("area"), QStringLiteral("nArea"), QStringLiteral("cArea"), QStringLiteral("nUltAre"),
            QStringLiteral("cTitArea"), QStringLiteral("Área") },
        { QStringLiteral("depto"), QStringLiteral("nDepto"), QStringLiteral("cDepto"),
            QStringLiteral("nUltDepto"), QStringLiteral("cTitDepto"), QStringLiteral("Departamento") },
    } };
    return levels;
}

void fillUnits(QComboBox* list, dbf::Table& units, const UnitLevel& level)
{
    list->clear();
    units.refresh();
    units.forEach([&] { list->addItem(units.text(level.name), units.recNo()); });
}

int unitRecord(const QComboBox* list, int entry)
{
    // Qt gives index -1 when nothing is chosen; it becomes 0, which chosenUnitNumber takes as no
    // unit.
    return entry < 0 ? 0 : list->itemData(entry).toInt();
}

int unitEntry(const QComboBox* list, dbf::Table& units, const UnitLevel& level, int number)
{
    const dbf::KeepRecord back(units);
    for (int entry = 0; entry < list->count(); ++entry) {
        units.goTo(unitRecord(list, entry));
        // The list may be older than the table, so a unit deleted since the filling is passed over
        // even if its number matches.
        if (!units.deleted() && units.integer(level.number) == number)
            return entry;
    }
    return -1;
}

int chosenUnitNumber(const QComboBox* list, dbf::Table& units, const UnitLevel& level)
{
    const int record = unitRecord(list, list->currentIndex());
    if (!record)
        return 0;
    const dbf::KeepRecord back(units);
    units.goTo(record);
    return units.deleted() ? 0 : units.integer(level.number);
}

} // namespace records
