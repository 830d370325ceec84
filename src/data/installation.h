#pragma once

#include "data/layouts.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace data {

// Names in the installation folder and in the per-user data folder. The table
// folders carry the same names in both, so one relative path serves both sides.
inline constexpr QLatin1StringView kPackagesFolder{"Cursos"};
inline constexpr QLatin1StringView kTempFolder{"Temp"};
inline constexpr QLatin1StringView kMarkerFile{"Secuen.cia"};
inline constexpr QLatin1StringView kControlFolder{"ctldorveta"};
inline constexpr QLatin1StringView kFamilyHelp{"Quivo.chm"};
inline constexpr QLatin1StringView kEditionHelp{"Dorveta.chm"};
inline constexpr QLatin1StringView kReadingTextsFolder{"Textos/Lecturas"};
inline constexpr QLatin1StringView kUserFolderName{"QuivoDorveta7"};

// Path of a table's DBF below a data or installation folder: root/bd/alumnos.dbf.
QString tableFile(const QString& root, const TableDef& table);

// The folders that the first run makes below the per-user data folder.
QStringList userFolders(); // bd, sctl, Temp, Cursos

// Makes a per-user data folder with its folders and every table, empty (for
// fixtures and benchmarks that fill it themselves); throws dbf::Error.
void createEmptyUserFolder(const QString& user);

// One entry of the first-run copy: a file of the installation, or every file of
// one of its folders when `file` is empty, copied to the same relative place in
// the per-user data folder.
struct CopyItem {
    QString folder; // relative; empty for the folder itself
    QString file;

    bool everyFile() const { return file.isEmpty(); }
    QString relativePath() const; // "bd/alumnos.dbf", "Quivo.chm", "Cursos"
};

// What the first run copies, in order: the two help files and the marker (the
// marker before any table), the bd tables with their memo files, every file of
// Cursos, then the sctl tables.
std::vector<CopyItem> firstRunCopy();

// The four files of a course package: prefix letter + suffix + ".dbf", each with
// the layout of the course table that its records are appended to.
struct PackagePart {
    QChar prefix;
    QString table;
};
const std::vector<PackagePart>& packageParts(); // c cursos, e ejercici, o condicio, v evalua2
inline constexpr int kMaxPackageSuffix = 9;

} // namespace data
