// Course packages put into the per-user folder: numbering, stamping, the
// appends, and packages that are left for a later start.
#include "app/package_import.h"
#include "app_fixture.h"
#include "data/layouts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// A name starts with "c", since writePackage drops that first character to get the suffix the e-,
// o- and v-files share. A number of 0 marks a package not yet imported; a number already in the
// c-file makes the importer pass it over.
struct Package {
    QString name; // of the c-file without ".dbf"; the others use its suffix cut to nine characters
    int exercises = 2;
    int number = 0; // nCurso of every record
};

// Takes the layout by value, so erasing the field changes just this copy and not the caller's
// layout.
dbf::Layout without(dbf::Layout l, const QString& field)
{
    std::erase_if(l, [&](const dbf::Field& f) { return f.name.compare(field, Qt::CaseInsensitive) == 0; });
    return l;
}

// Writes a package's files with the table engine. The c-file carries a field
// that cursos lacks; the e-file lacks cLPalIndi.
void writePackage(const QString& folder, const Package& pk, const QString& leaveOut = {})
{
    // "cabcdefghijkl" gives "abcdefghi": the leading c is skipped and nine characters are kept, so
    // its e-file is eabcdefghi.dbf while the c-file keeps the whole name.
    const QString suffix = pk.name.mid(1, 9);
    const auto write = [&](QChar prefix, const dbf::Layout& layout, int records, const auto& fill) {
        // The default leaveOut is an empty string, which equals no prefix, so all four files are
        // written.
        if (leaveOut == prefix)
            return;
        const QString path = folder + "/" + (prefix == 'c' ? pk.name : prefix + suffix) + ".dbf";
        dbf::Table::create(path, layout);
        auto t = dbf::Table::open(path);
        for (int i = 1; i <= records; ++i) {
            t->append();
            // Stamped before fill runs, so each record of each file carries the package's number
            // whatever else the callback sets.
            t->set("nCurso", pk.number);
            fill(*t, i);
        }
        t->unlock();
    };
    dbf::Layout courses = data::layout("cursos");
    courses.push_back({ "cExtra", dbf::FieldType::Character, 10, 0 });
    write('c', courses, 1, [&](dbf::Table& t, int) {
        t.set("cTitulo", "Curso " + pk.name);
        t.set("cExtra", "sobra");
    });
    // Records count from 1, so nEjercicio runs from 1 to pk.exercises.
    write('e', without(data::layout("ejercici"), "cLPalIndi"), pk.exercises, [&](dbf::Table& t, int i) {
        t.set("nEjercicio", i);
        t.set("cTitulo", QString("Ejercicio %1 de %2").arg(i).arg(pk.name));
        t.set("mTexto", QString::fromUtf8("Un texto de lectura, con acentos: leído."));
    });
    write('o', data::layout("condicio"), 1, [](dbf::Table& t, int) { t.set("nCondicion", 1); });
    write('v', data::layout("evalua2"), 1, [](dbf::Table& t, int) { t.set("cPregunta", "¿Qué leíste?"); });
}

// Walks the whole table and leaves it at its end; a caller that reads fields afterwards has to
// position it again.
QList<int> numbers(dbf::Table& t)
{
    QList<int> n;
    for (t.goTop(); !t.eof(); t.skip())
        n << t.integer("nCurso");
    return n;
}

// Opens the file by its path instead of going through the program's tables, so it shows the
// numbers stamped into the package itself.
QList<int> numbersIn(const QString& path)
{
    auto t = dbf::Table::open(path);
    return numbers(*t);
}

class Import : public ::testing::Test {
protected:
    void SetUp() override
    {
        p = inst.program();
        folder = inst.userFile("Cursos");
        // With the counter at 5, the first package imported in a test becomes course 6.
        p->tables.configur().goTop();
        p->tables.configur().set("nUltCur", 5);
    }
    // Goes back to the first record before reading, so the result does not depend on where
    // configur was left.
    int counter()
    {
        p->tables.configur().goTop();
        return p->tables.configur().integer("nUltCur");
    }
    // Adds the comparison itself, 1 for a match and 0 otherwise, and leaves the table at its end.
    int count(const char* table, int course)
    {
        dbf::Table& t = p->tables.table(table);
        int n = 0;
        for (t.goTop(); !t.eof(); t.skip())
            n += t.integer("nCurso") == course;
        return n;
    }

    apptest::Installation inst;
    std::unique_ptr<app::Program> p;
    QString folder;
};

} // namespace

TEST_F(Import, NewPackagesGetTheNextNumbersInTheListingsOrder)
{
    // c02 is written first on purpose: c01 still gets 6 and c02 gets 7, so the numbers follow the
    // listing and not the order of creation.
    writePackage(folder, { "c02", 3 });
    writePackage(folder, { "c01", 2 });
    const app::ImportResult r = app::importPackages(*p);
    EXPECT_TRUE(r.notices.empty());
    EXPECT_EQ(r.courses, QList<int>({ 6, 7 }));
    EXPECT_EQ(counter(), 7);
    for (const char* part : { "c", "e", "o", "v" }) {
        // The parentheses matter: QList<int>(2, 6) is two records numbered 6, while braces would
        // make a list holding 2 and 6. Only the e-file has one record per exercise; the other
        // three have a single record.
        EXPECT_EQ(numbersIn(folder + "/" + part + "01.dbf"), QList<int>(part[0] == 'e' ? 2 : 1, 6)) << part;
        EXPECT_EQ(numbersIn(folder + "/" + part + "02.dbf"), QList<int>(part[0] == 'e' ? 3 : 1, 7)) << part;
    }
    EXPECT_EQ(count("cursos", 6), 1);
    EXPECT_EQ(count("ejercici", 6), 2);
    EXPECT_EQ(count("ejercici", 7), 3);
    EXPECT_EQ(count("condicio", 7), 1);
    EXPECT_EQ(count("evalua2", 6), 1);

    // Fields by name: the c-file's extra field is dropped, the e-file's
    // missing one stays empty, memo texts arrive whole.
    dbf::Table& cursos = p->tables.cursos();
    ASSERT_TRUE(cursos.locate([&] { return cursos.integer("nCurso") == 7; }));
    EXPECT_EQ(cursos.text("cTitulo"), "Curso c02");
    // Position 0 means the table has no such field, so the import did not widen cursos to fit the
    // package.
    EXPECT_EQ(cursos.fieldPos("cExtra"), 0);
    dbf::Table& ejercici = p->tables.ejercici();
    ASSERT_TRUE(ejercici.locate(
        [&] { return ejercici.integer("nCurso") == 7 && ejercici.integer("nEjercicio") == 3; }));
    EXPECT_EQ(ejercici.text("cTitulo"), "Ejercicio 3 de c02");
    EXPECT_EQ(ejercici.text("cLPalIndi"), "");
    EXPECT_EQ(ejercici.get(data::kEjerciciTextoPos).toText(),
        QString::fromUtf8("Un texto de lectura, con acentos: leído."));

    // Imported once: the next run passes both over and leaves the counter.
    EXPECT_TRUE(app::importPackages(*p).courses.isEmpty());
    EXPECT_EQ(counter(), 7);
    EXPECT_EQ(count("ejercici", 7), 3);
}

// All files start out stamped 9 and then one e-file record goes back to 0. The c-file still says
// 9, and that alone decides. The counter stays at 5, so it does not catch up with the 9 either.
TEST_F(Import, APackageNumberedBeforeIsPassedOverEvenWhenItsOtherFilesChanged)
{
    writePackage(folder, { "cviejo", 4, 9 });
    {
        auto e = dbf::Table::open(folder + "/eviejo.dbf");
        e->goTop();
        e->set("nCurso", 0); // changed by hand
    }
    const int exercises = p->tables.ejercici().recCount();
    EXPECT_TRUE(app::importPackages(*p).courses.isEmpty());
    EXPECT_EQ(counter(), 5);
    EXPECT_EQ(p->tables.ejercici().recCount(), exercises);
}

TEST_F(Import, ALongNameIsCutToNineCharactersOfSuffix)
{
    writePackage(folder, { "cabcdefghijkl", 2 });
    EXPECT_TRUE(QFileInfo::exists(folder + "/eabcdefghi.dbf"));
    const app::ImportResult r = app::importPackages(*p);
    EXPECT_TRUE(r.notices.empty());
    EXPECT_EQ(r.courses, QList<int>({ 6 }));
    EXPECT_EQ(numbersIn(folder + "/eabcdefghi.dbf"), QList<int>({ 6, 6 }));
    EXPECT_EQ(count("ejercici", 6), 2);
}

TEST_F(Import, APackageWithAMissingOrDamagedFileIsLeftWithANoticeAndTheOthersImported)
{
    struct Case {
        const char* name;
        const char* leaveOut; // a file not written
        const char* damage; // a file overwritten with garbage
        QStringList reason; // words of the notice's second line
    };
    const std::vector<Case> cases = {
        { "cfalta", "o", "", { "ofalta.dbf" } },
        { "croto", "", "vroto.dbf", { "vroto.dbf" } },
        { "cmemo", "", "ememo.dbt", { "ememo" } },
    };
    // The rounds share one folder and one counter, and each uses two numbers: with 5 before, the
    // good package takes 6 and the mended one 7, so the next round starts from 7. Expectations are
    // therefore relative to before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = counter();
        writePackage(folder, { c.name, 2 }, QString::fromLatin1(c.leaveOut));
        if (*c.damage) {
            QFile f(folder + "/" + c.damage);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("esto no es una tabla");
        }
        // The suffix "faltabien" is exactly nine characters, so none of these names is cut and the
        // good package's files stay apart from the broken one's.
        writePackage(folder, { QString(c.name) + "bien", 1 });
        const app::ImportResult r = app::importPackages(*p);
        // Stops the test here if there is no notice, because the next lines read the first one.
        ASSERT_EQ(r.notices.size(), 1u);
        EXPECT_EQ(r.notices[0].line1, QString("El paquete de curso %1.dbf no se importó.").arg(c.name));
        for (const QString& word : c.reason)
            EXPECT_TRUE(r.notices[0].line2.contains(word)) << r.notices[0].line2;
        EXPECT_EQ(r.courses, QList<int>({ before + 1 })) << "the good package is imported";
        EXPECT_EQ(counter(), before + 1);
        // The c-file still holding 0 is what lets a later start try the package again.
        EXPECT_EQ(numbersIn(folder + "/" + c.name + ".dbf"), QList<int>({ 0 })) << "not marked imported";
        EXPECT_EQ(count("cursos", before + 2), 0);

        // Mended, it is imported at the next start.
        for (const QString& f : QDir(folder).entryList({ QString("?") + (c.name + 1) + ".*" }))
            QFile::remove(folder + "/" + f);
        writePackage(folder, { c.name, 2 });
        // Only the mended package is listed: the good one beside it was stamped in the first run
        // and is passed over.
        EXPECT_EQ(app::importPackages(*p).courses, QList<int>({ before + 2 }));
        EXPECT_EQ(count("ejercici", before + 2), 2);
    }
}

TEST_F(Import, ACourseFileWithoutItsRecordNumbersNothing)
{
    writePackage(folder, { "cvacio", 1 });
    {
        // Replaces the c-file with a table that has no records, while the other three files stay
        // complete. There is then no record to take a course number.
        dbf::Table::create(folder + "/cvacio.dbf", data::layout("cursos"));
    }
    const app::ImportResult r = app::importPackages(*p);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_TRUE(r.notices[0].line2.contains("cvacio.dbf"));
    EXPECT_EQ(counter(), 5);
    // The package stays in the folder, so a second run gives the notice again; the counter must
    // still be 5 after both.
    EXPECT_EQ(app::importPackages(*p).notices.size(), 1u) << "and the counter is never burnt";
    EXPECT_EQ(counter(), 5);
}
