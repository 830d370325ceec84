#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace app {

class Program;

// A package that was left for a later start, and why, for the "AVISO" notice.
struct ImportNotice {
    QString line1; // "El paquete de curso cX.dbf no se importó."
    QString line2; // the reason, naming the file
};

struct ImportResult {
    QList<int> courses; // the numbers given, in the order imported
    std::vector<ImportNotice> notices;
};

// Imports every new course package of cDirUsu's Cursos folder, in the order of
// the folder's listing (by name): "c" + suffix + ".dbf" and its "e", "o" and
// "v" files (suffix cut to nine characters), each appended field by field to
// cursos, ejercici, condicio and evalua2 under the next course number of
// configur.nUltCur. A package whose c-file's first record already holds a
// course number was imported before. Every file of a package is read whole
// before anything is written, and all its locks are taken first, so a package
// with a missing or damaged file, or whose tables are in use, is left as it is
// (for the next start) with a notice; the number in its c-file, which marks it
// imported, is written last.
ImportResult importPackages(Program& p);

// The start-up's import: importPackages, then one notice for each package left.
bool CargaCursos(Program& p);

} // namespace app
