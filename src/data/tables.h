#pragma once

#include "data/layouts.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QTimer>

#include <memory>

namespace data {

// The program's work areas: the 24 tables, open for the whole run under their
// names, and whatever else is opened beside them (course package files,
// temporary tables) in the same workspace.
class Tables {
public:
    Tables() = default;
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // Opens the 24 tables below a data folder (its bd and sctl folders) in the
    // start-up's order, each under its name as alias; division, area and depto
    // shared. Throws dbf::Error naming the file when a table or its memo file is
    // missing, damaged, or lacks a field of its layout (or has it at the wrong
    // position or of the wrong type); the tables opened before it are closed
    // again, so either all 24 are open or none is.
    void open(const QString& dataFolder);
    // Builds the tables' lookup indexes while the program waits for the
    // student (a few milliseconds at a time, between events), so that the
    // first lookups of his session find them made instead of building them
    // there. Stops once they are made, or when the tables close.
    void prepareIndexesWhileIdle();
    bool preparingIndexes() const { return idle_ && idle_->isActive(); }
    bool isOpen() const { return open_; }
    QString dataFolder() const { return folder_; }

    dbf::Workspace& workspace() { return ws_; }
    // A table by alias; throws dbf::Error for one that is not open.
    dbf::Table& table(const QString& alias) { return ws_.table(alias); }

    dbf::Table& evalua2() { return table(QStringLiteral("evalua2")); }
    dbf::Table& evalua3() { return table(QStringLiteral("evalua3")); }
    dbf::Table& dicciona() { return table(QStringLiteral("dicciona")); }
    dbf::Table& alumnos() { return table(QStringLiteral("alumnos")); }
    dbf::Table& cursos() { return table(QStringLiteral("cursos")); }
    dbf::Table& permisos() { return table(QStringLiteral("permisos")); }
    dbf::Table& configur() { return table(QStringLiteral("configur")); }
    dbf::Table& division() { return table(QStringLiteral("division")); }
    dbf::Table& area() { return table(QStringLiteral("area")); }
    dbf::Table& depto() { return table(QStringLiteral("depto")); }
    dbf::Table& ejercici() { return table(QStringLiteral("ejercici")); }
    dbf::Table& condicio() { return table(QStringLiteral("condicio")); }
    dbf::Table& acumulad() { return table(QStringLiteral("acumulad")); }
    dbf::Table& activida() { return table(QStringLiteral("activida")); }
    dbf::Table& bitacora() { return table(QStringLiteral("bitacora")); }
    dbf::Table& paises() { return table(QStringLiteral("paises")); }
    dbf::Table& codpos() { return table(QStringLiteral("codpos")); }
    dbf::Table& proyec() { return table(QStringLiteral("proyec")); }
    dbf::Table& parame() { return table(QStringLiteral("parame")); }
    dbf::Table& patroc() { return table(QStringLiteral("patroc")); }
    dbf::Table& patpro() { return table(QStringLiteral("patpro")); }
    dbf::Table& banner() { return table(QStringLiteral("banner")); }
    dbf::Table& bapapr() { return table(QStringLiteral("bapapr")); }
    dbf::Table& resban() { return table(QStringLiteral("resban")); }

private:
    dbf::Workspace ws_;
    QString folder_;
    bool open_ = false;
    std::unique_ptr<QTimer> idle_;
};

// Checks that an open table holds every field of a layout by name and type,
// and the fields read by position at their positions; throws dbf::Error naming
// the file otherwise. Also used for course package files.
void checkLayout(const dbf::Table& table, const TableDef& def);

} // namespace data
