#pragma once

#include "platform/dbf/table.h"

#include <QString>

#include <vector>

namespace data {

// The two table folders of an installation and of the per-user data folder.
enum class Folder { Bd, Sctl };
QString folderName(Folder folder); // "bd", "sctl"

// One of the 24 tables: its file name (also its alias), folder, open mode and layout.
struct TableDef {
    QString name;
    Folder folder = Folder::Bd;
    dbf::OpenMode mode = dbf::OpenMode::Default;
    dbf::Layout layout;

    bool hasMemo() const;
    // 1-based position of a field, 0 when the layout lacks it (names without regard to case).
    int fieldPos(const QString& field) const;
};

// The 24 tables in the order in which the start-up opens them.
const std::vector<TableDef>& tableDefs();
// The table of that name (without regard to case), or nullptr.
const TableDef* findTable(const QString& name);
// The layout of a table; throws std::out_of_range for a name that is not one of the 24.
const dbf::Layout& layout(const QString& table);

// Fields that readers take by position, not by name: every layout keeps them there.
inline constexpr int kEjerciciTextoPos = 56; // ejercici.mTexto, the reading text
inline constexpr int kEvalua2RespModeloPos = 14; // evalua2.mRespModelo, the model answer
inline constexpr int kEvalua3RespuestaPos = 9; // evalua3.mRespuesta, the written answer
inline constexpr int kBitacoraResumenPos = 37; // bitacora.mResumen, the written summary

// The name of fields that only keep a field read by position in its place;
// a table need not have them.
inline constexpr QLatin1StringView kReservedField{"cReservado"};

struct FixedField {
    QString table;
    int position;
    QString field;
};
const std::vector<FixedField>& fixedFields();

} // namespace data
