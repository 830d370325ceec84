#pragma once

#include <QString>

#include <array>

class QComboBox;

namespace app {
class Program;
}
namespace dbf {
class Table;
}

namespace records {

// One of the three organisation levels: its unit table with the unit number
// and name fields, its counter in configur, the field of cursos that names
// the level, the label of its table's locks.
struct UnitLevel {
    QString table;     // "division"
    QString number;    // "nDivision"
    QString name;      // "cDivision"
    QString counter;   // "nUltDiv"
    QString title;     // "cTitDiv"
    QString lockLabel; // "División"
};

// Division, area and department, in that order.
const std::array<UnitLevel, 3>& unitLevels();

// Fills a unit list afresh: one entry per unit that is not deleted, in
// record order, its name without trailing blanks, tied to the unit's record,
// units that another copy of the program added meanwhile included.
void fillUnits(QComboBox* list, dbf::Table& units, const UnitLevel& level);
// The record of the unit that an entry stands for; 0 for no entry.
int unitRecord(const QComboBox* list, int entry);
// The first entry whose unit has that number; -1 when none has.
int unitEntry(const QComboBox* list, dbf::Table& units, const UnitLevel& level, int number);
// The number of the chosen entry's unit: 0 when nothing is chosen or the unit
// has been deleted since the list was filled.
int chosenUnitNumber(const QComboBox* list, dbf::Table& units, const UnitLevel& level);

} // namespace records
