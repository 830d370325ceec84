/*
 * Runs data::Tables against real files in a temporary folder. Each test first writes the full set
 * of empty tables from their definitions, then replaces or damages some files where it needs to,
 * and then opens the set. Between them the tests cover a good opening, index building driven by
 * the event loop, and refusal of a faulty set. Every test has its own folder and its own Tables
 * object, so nothing carries over from one to the next.
 */
#include "data/installation.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// A data folder with the 24 tables written empty.
void writeEmptyTables(const QString& root)
{
    QDir(root).mkpath("bd");
    QDir(root).mkpath("sctl");
    for (const data::TableDef& t : data::tableDefs())
        dbf::Table::create(data::tableFile(root, t), t.layout);
}

// Returns a changed copy and leaves the shared definition alone. The name must match exactly, case
// included; one that matches nothing gives back the full layout, and a case built on it would then
// show no fault.
dbf::Layout without(const QString& table, const QString& field)
{
    dbf::Layout l = data::layout(table);
    std::erase_if(l, [&](const dbf::Field& f) { return f.name == field; });
    return l;
}

TEST(Tables, OpensTheTwentyFourUnderTheirNames)
{
    QTemporaryDir dir;
    writeEmptyTables(dir.path());
    // Only the fields read by position have a fixed place; a reserved field may be another.
    dbf::Layout reversed = data::layout("codpos");
    // Turns the order of codpos around to show that its fields are found by name. Further down,
    // pais is expected at position 5 of this reversed file.
    std::reverse(reversed.begin(), reversed.end());
    dbf::Table::create(dir.path() + "/bd/codpos.dbf", reversed);
    dbf::Layout other = data::layout("ejercici");
    // Index 54 is position 55, just before mTexto at 56. Renaming that field keeps the count, so
    // mTexto stays in its place and the table must still open.
    other[54].name = "cOtro";
    dbf::Table::create(dir.path() + "/bd/ejercici.dbf", other);

    data::Tables tables;
    tables.open(dir.path());
    EXPECT_TRUE(tables.isOpen());
    EXPECT_EQ(tables.dataFolder(), dir.path());
    for (const data::TableDef& t : data::tableDefs()) {
        dbf::Table& table = tables.table(t.name);
        EXPECT_EQ(table.alias(), t.name);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, which would make equal files look different as text.
        EXPECT_EQ(QFileInfo(table.path()).canonicalFilePath(),
            QFileInfo(data::tableFile(dir.path(), t)).canonicalFilePath());
        EXPECT_EQ(table.fieldCount(), static_cast<int>(t.layout.size()));
    }
    EXPECT_EQ(tables.codpos().fieldPos("pais"), 5);
    // Compares addresses: the named accessor and a lookup in other casing must lead to the same
    // open table, not to a second one.
    EXPECT_EQ(&tables.ejercici(), &tables.table("EJERCICI"));
    EXPECT_EQ(tables.ejercici().fieldPos("mTexto"), 56);
    EXPECT_EQ(&tables.resban(), &tables.workspace().table("resban"));
}

TEST(Tables, BuildTheirIndexesBetweenEventsUntilMadeOrClosed)
{
    QTemporaryDir dir;
    writeEmptyTables(dir.path());
    data::Tables tables;
    tables.open(dir.path());
    dbf::Table& progress = tables.acumulad();
    for (int i = 1; i <= 50; ++i) {
        progress.append();
        progress.set("nUsuario", i);
        progress.set("nCurso", 1);
        progress.unlock();
    }
    // Leaves the table on a record in the middle, so that index building which moved the position
    // would show in the recNo check below.
    progress.goTo(7);
    tables.prepareIndexesWhileIdle();
    EXPECT_TRUE(tables.preparingIndexes());
    // qWaitFor keeps processing events while it waits, which the building depends on; a plain loop
    // on the flag would never let it advance.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tables.preparingIndexes(); }));
    EXPECT_TRUE(progress.prepareIndexes(0)) << "the index covers the table";
    EXPECT_EQ(progress.recNo(), 7) << "nothing moved";

    tables.prepareIndexesWhileIdle();
    // Closes the tables through the workspace, behind the back of the Tables object that was asked
    // to prepare them. The preparation has to end by itself.
    tables.workspace().closeAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tables.preparingIndexes(); })) << "closed: it stops";
}

// Applies one fault per case to a complete set, then expects open() to throw a dbf::Error that
// names the file and the fault.
TEST(Tables, RefusesAMissingOrDamagedTableNamingItsFile)
{
    struct Case {
        const char* what;
        std::function<void(const QString& root)> damage;
        // For a lost memo file this is still the .dbf of its table; the name of the .dbt is
        // expected in the fault text.
        QString file; // the file the message names, relative to the data folder
        QString fault; // a part of the message
    };
    const auto remove
        = [](const char* rel) { return [rel](const QString& root) { QFile::remove(root + "/" + rel); }; };
    const auto rewrite = [](const char* table, dbf::Layout layout) {
        return [table, layout](
                   const QString& root) { dbf::Table::create(root + "/bd/" + table + ".dbf", layout); };
    };
    dbf::Layout textAt55 = data::layout("ejercici");
    // Swaps positions 55 and 56, so mTexto is present with the right type but stands one place too
    // early.
    std::swap(textAt55[54], textAt55[55]);
    dbf::Layout wrongType = data::layout("configur");
    wrongType[0].type = dbf::FieldType::Character;
    const std::vector<Case> cases = {
        {"missing table", remove("bd/cursos.dbf"), "bd/cursos.dbf", "no existe"},
        {"missing memo file", remove("bd/ejercici.dbt"), "bd/ejercici.dbf", "ejercici.dbt"},
        {"last table missing", remove("sctl/resban.dbf"), "sctl/resban.dbf", "no existe"},
        {"truncated header",
            [](const QString& root) {
                QFile f(root + "/sctl/parame.dbf");
                // ASSERT_TRUE returns from this lambda alone, not from the test, and compiles here
                // because the lambda returns void.
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                // Ten bytes are less than the 32 that a DBF header starts with.
                f.resize(10);
            },
            "sctl/parame.dbf", ""},
        {"field missing", rewrite("codpos", without("codpos", "colonia")), "bd/codpos.dbf", "colonia"},
        {"text not at 56", rewrite("ejercici", textAt55), "bd/ejercici.dbf", "56"},
        {"text at 56 without the reserved field", rewrite("ejercici", without("ejercici", "cReservado")),
            "bd/ejercici.dbf", "56"},
        {"field of wrong type", rewrite("configur", wrongType), "bd/configur.dbf", "nUltUsu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that faults don't add up.
        QTemporaryDir dir;
        writeEmptyTables(dir.path());
        c.damage(dir.path());
        data::Tables tables;
        try {
            tables.open(dir.path());
            ADD_FAILURE() << "opened";
        } catch (const dbf::Error& e) {
            EXPECT_TRUE(e.message().contains(c.file)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.fault)) << e.message().toStdString();
        }
        // All or nothing: the tables opened before the fault are closed again.
        EXPECT_FALSE(tables.isOpen());
        // evalua2 comes first in the opening order, ahead of every table damaged here, so it would
        // still be found if open() left its earlier tables open.
        EXPECT_EQ(tables.workspace().find("evalua2"), nullptr);
    }
}

} // namespace
