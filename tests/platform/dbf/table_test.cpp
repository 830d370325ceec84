/*
 * Drives dbf::Table and dbf::Workspace over real files, checking results by record number. A
 * handle has one current record, moved by goTo, skip, append and the lookups, and set and get work
 * on it, so the order of calls within a test matters. Records count from 1, and the position after
 * the last one is a phantom record where eof() holds. Refusals are caught with errorOf and
 * recognised by fragments of their Spanish messages. Where a test opens the same file twice, the
 * handles share the bytes but each has its own position and locks.
 */
#include "dbf_test_util.h"
#include "platform/dbf/table.h"
#include "platform/value/format.h"

#include <QFile>

using namespace dbftest;
using dbf::FieldType;
using dbf::Table;
using value::Value;

namespace {

class Tables : public TableTest {
protected:
    // alumnos-like: five records, numbered 1..5, named as given.
    std::unique_ptr<Table> people(const QStringList& names)
    {
        Table::create(file("alumnos.dbf"), { N("nUsuario", 5), C("cApellido", 20), N("nCurso", 5) });
        auto t = Table::open(file("alumnos.dbf"));
        for (int i = 0; i < names.size(); ++i) {
            t->append();
            t->set("nUsuario", i + 1);
            t->set("cApellido", names[i]);
            // Odd records get course 1 and even records course 2; the filter and index tests count
            // on it.
            t->set("nCurso", (i % 2) + 1);
        }
        // The handle comes back on the last record appended, with that record still locked. A
        // caller that ignores the result closes the table at once, leaving just the file.
        return t;
    }

    // Record numbers in walking order, so deletions, the filter and the temporary index all show
    // in the result. It moves the table and leaves it at the end.
    static std::vector<int> walk(Table& t)
    {
        std::vector<int> recs;
        for (t.goTop(); !t.eof(); t.skip())
            recs.push_back(t.recNo());
        return recs;
    }
};

// One handle writes and is closed before another reads, so every value checked after the reopening
// comes from the file.
TEST_F(Tables, EveryFieldTypeRoundTripsThroughTheFile)
{
    const QString question = QString::fromUtf8("¿Leyó el capítulo? ¡Sí!\r\nSegunda línea, con ñ y Ü.");
    const QString longMemo = QString::fromUtf8("áéíóú ").repeated(100);
    Table::create(file("notas.dbf"),
        { C("nombre", 20), N("nota", 6, 2), N("veces", 5), L("activo"), D("nacido"), M("obs") });
    {
        auto t = Table::open(file("notas.dbf"));
        t->append();
        t->set("nombre", QString::fromUtf8("Ñandú Pérez"));
        t->set("nota", Value(7.25, 2));
        t->set("veces", 12);
        t->set("activo", true);
        t->set("nacido", QDate(2010, 3, 9));
        t->set("obs", question);
        t->append();
        t->set("nombre", QString::fromUtf8("José Núñez, un nombre demasiado largo"));
        t->set("nota", -1.5);
        t->set("activo", false);
        t->set("obs", longMemo);
        t->append();
        // An empty text stored in a memo must read back empty, like a memo never written.
        t->set("obs", QString());
        t->append();
        t->set("nombre", "Borrado");
        t->deleteRecord();
        EXPECT_TRUE(t->deleted());
    }
    auto t = Table::open(file("notas.dbf"));
    ASSERT_EQ(t->fieldCount(), 6);
    EXPECT_EQ(t->layout()[1].name, "NOTA");
    EXPECT_EQ(t->layout()[1].type, FieldType::Numeric);
    EXPECT_EQ(t->layout()[1].width, 6);
    EXPECT_EQ(t->layout()[1].decimals, 2);
    EXPECT_EQ(t->layout()[5].type, FieldType::Memo);
    EXPECT_EQ(t->recCount(), 4);

    t->goTo(1);
    // get() gives the field at its full width, here 11 letters and 9 blanks, while text() drops
    // the blanks at the end.
    EXPECT_EQ(t->get("nombre").toText(), QString::fromUtf8("Ñandú Pérez         ")); // trailing blanks kept
    EXPECT_EQ(t->text("nombre"), QString::fromUtf8("Ñandú Pérez"));
    EXPECT_EQ(t->get("nota").toNumber(), 7.25);
    EXPECT_EQ(t->get("nota").decimals(), 2);
    EXPECT_EQ(t->integer("veces"), 12);
    EXPECT_TRUE(t->logical("activo"));
    EXPECT_EQ(t->date("nacido"), QDate(2010, 3, 9));
    EXPECT_EQ(t->text("obs"), question);

    t->goTo(2);
    EXPECT_EQ(t->text("nombre"), QString::fromUtf8("José Núñez, un nombr")); // cut to the width
    EXPECT_EQ(t->number("nota"), -1.5);
    // Record 2 never got veces or nacido. An unset number reads as 0, and an unset date is invalid
    // but still of type Date.
    EXPECT_EQ(t->number("veces"), 0);
    EXPECT_FALSE(t->logical("activo"));
    EXPECT_FALSE(t->date("nacido").isValid());
    EXPECT_EQ(t->get("nacido").type(), value::Type::Date);
    // longMemo ends in a blank, so it is compared through get(), which keeps trailing blanks.
    EXPECT_EQ(t->get("obs").toText(), longMemo);

    t->goTo(3);
    EXPECT_EQ(t->text("obs"), QString());
    EXPECT_FALSE(t->deleted());
    t->goTo(4);
    EXPECT_TRUE(t->deleted());
    t->recall();
    EXPECT_FALSE(t->deleted());

    // A changed memo reads back changed; the old text stays behind unused.
    t->goTo(1);
    t->set("obs", QString::fromUtf8("Nuevo"));
    EXPECT_EQ(t->text("obs"), "Nuevo");
    // The memo next to the rewritten one must not have been overwritten by the new text.
    t->goTo(2);
    EXPECT_EQ(t->get("obs").toText(), longMemo);
}

TEST_F(Tables, WrongAssignmentsAreRefusedAndNothingIsWritten)
{
    Table::create(file("t.dbf"), { C("cNombre", 5), N("nNota", 6, 2), L("lSi"), D("fDia"), M("mTexto") });
    auto t = Table::open(file("t.dbf"));
    t->append();
    struct Case {
        const char* field;
        Value v;
        const char* fault;
    };
    // A value must already have the type of its field: the text "7" is not turned into a number,
    // nor 7 into text. Each row holds a value and a fragment of the message it must raise.
    const Case cases[] = {
        { "nNota", Value(1000.0, 2), "no cabe" }, // "1000.00" is seven characters
        { "nNota", Value("7"), "es numérico" },
        { "cNombre", Value(7), "es de texto" },
        { "lSi", Value("T"), "es lógico" },
        { "fDia", Value("01/02/2003"), "es de fecha" },
        { "mTexto", Value(3), "es memo" },
        { "cNada", Value("x"), "el campo cNada no existe" },
    };
    for (const Case& c : cases) {
        const QString message = errorOf([&] { t->set(c.field, c.v); });
        EXPECT_TRUE(message.contains(file("t.dbf"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fault))) << message.toStdString();
    }
    // The refused 1000.00 left nothing behind, so the field still reads as never written.
    EXPECT_EQ(t->number("nNota"), 0);
    t->set("nNota", Value(999.99, 2)); // the widest that fits
    EXPECT_EQ(t->number("nNota"), 999.99);
    EXPECT_TRUE(errorOf([&] { t->number("cNombre"); }).contains("no numérico"));
    // Field positions run from 1 to 5 in this table, so 6 is the first one past the end.
    EXPECT_TRUE(errorOf([&] { t->get(6); }).contains(QString::fromUtf8("posición 6")));
}

TEST_F(Tables, ALookupThatFailsLeavesThePhantomRecord)
{
    // One field of each type, because the phantom record must give an empty value of the right
    // type for each.
    Table::create(file("t.dbf"), { C("cNombre", 8), N("nNota", 6, 2), L("lSi"), D("fDia"), M("mTexto") });
    auto t = Table::open(file("t.dbf"));
    t->append();
    t->set("cNombre", "Ana");
    t->set("lSi", true);
    t->set("mTexto", "algo");

    // The predicate takes no argument: it reads the table's current record, which locate moves
    // along. When nothing matches, the table stays at the end, on position 2 of a table with one
    // record.
    EXPECT_FALSE(t->locate([&] { return t->text("cNombre") == "Luis"; }));
    EXPECT_FALSE(t->found());
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recNo(), 2);
    // Record 1 holds Ana, true and a memo text, so a value left over from it would show here. The
    // blank name keeps its width of 8 and the zero its 2 decimals.
    EXPECT_EQ(t->get("cNombre").toText(), "        ");
    EXPECT_EQ(t->get("nNota").toNumber(), 0);
    EXPECT_EQ(t->get("nNota").decimals(), 2);
    EXPECT_FALSE(t->get("lSi").toBool());
    EXPECT_EQ(t->get("fDia").type(), value::Type::Date);
    EXPECT_FALSE(t->get("fDia").toDate().isValid());
    EXPECT_EQ(t->get("mTexto").toText(), QString());
    EXPECT_FALSE(t->deleted());
    // The phantom record can be read but not written, deleted or locked; each attempt raises an
    // error.
    for (const QString& message : { errorOf([&] { t->set("cNombre", "x"); }),
             errorOf([&] { t->deleteRecord(); }), errorOf([&] { t->tryLockRecord(); }) })
        EXPECT_TRUE(message.contains("al final")) << message.toStdString();

    // A later walk starts again from the first record.
    EXPECT_TRUE(t->locate([&] { return t->text("cNombre") == "Ana"; }));
    EXPECT_TRUE(t->found());
    EXPECT_EQ(t->recNo(), 1);
    t->skip();
    // Moving away clears found(), which speaks only of the last lookup.
    EXPECT_FALSE(t->found());
    EXPECT_TRUE(t->eof());
    // A number beyond the table lands on the phantom record, so recNo() is 2 and not 99.
    t->goTo(99);
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recNo(), 2);
}

TEST_F(Tables, AFieldNeverWrittenSinceTheAppendIsBlankAndAWrittenZeroIsNot)
{
    Table::create(file("t.dbf"), { N("nNota", 6, 2), N("nVeces", 5), C("cUnidad", 8), L("lSi") });
    auto t = Table::open(file("t.dbf"));
    t->append();
    for (const char* f : { "nNota", "nVeces", "cUnidad", "lSi" })
        EXPECT_TRUE(t->isBlank(f)) << f;
    t->set("nNota", 0);
    t->set("cUnidad", "");
    EXPECT_FALSE(t->isBlank("nNota")); // "  0.00"
    // The number alone cannot tell a written zero from a field never written; isBlank() can,
    // because it looks at the stored characters.
    EXPECT_EQ(t->number("nNota"), t->number("nVeces")); // both read 0
    EXPECT_TRUE(t->isBlank("nVeces"));
    EXPECT_TRUE(t->isBlank("cUnidad")); // an empty text is written as blanks
    // Another handle reads the same bytes; at the end every field is blank.
    auto other = Table::open(file("t.dbf"), "otra");
    // A newly opened table stands on its first record, so no goTo is needed.
    EXPECT_FALSE(other->isBlank("nNota"));
    other->goTo(2);
    EXPECT_TRUE(other->isBlank("nNota"));
    // A misspelt field name is an error, not a blank field.
    EXPECT_FALSE(errorOf([&] { t->isBlank("nNada"); }).isEmpty());
}

TEST_F(Tables, DeletedRecordsAreHiddenFromEveryWalkButCounted)
{
    auto t = people({ "A", "B", "C", "D", "E" });
    // Leaves 1, 3 and 5 visible, so that single steps below have to jump over a gap.
    for (int r : { 2, 4 }) {
        t->goTo(r);
        t->deleteRecord();
    }
    EXPECT_EQ(walk(*t), (std::vector<int> { 1, 3, 5 }));
    EXPECT_EQ(t->recCount(), 5);
    t->goTo(3);
    EXPECT_EQ(t->visibleCount(), 3);
    EXPECT_EQ(t->recNo(), 3); // counting leaves the position

    // The n-th visible record shifts past a deleted one.
    t->goTop();
    t->skip(1);
    EXPECT_EQ(t->text("cApellido"), "C");
    t->skip(-1);
    EXPECT_EQ(t->recNo(), 1);
    EXPECT_FALSE(t->bof());
    // Stepping back from the first visible record stays on it and only raises bof(). The step
    // before it arrived at record 1 without raising it.
    t->skip(-1);
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->recNo(), 1);
    t->goBottom();
    EXPECT_EQ(t->recNo(), 5);
    t->skip(-1);
    EXPECT_EQ(t->recNo(), 3);
    // Only record 5 lies ahead of record 3, so five steps run off the end. One step back from
    // there reaches the last visible record.
    t->skip(5);
    EXPECT_TRUE(t->eof());
    t->skip(-1);
    EXPECT_EQ(t->recNo(), 5);

    // A deleted record is still reached by its number, and found by no lookup.
    t->goTo(2);
    EXPECT_TRUE(t->deleted());
    EXPECT_EQ(t->text("cApellido"), "B");
    EXPECT_FALSE(t->locate([&] { return t->text("cApellido") == "B"; }));

    for (int r : { 1, 3, 5 }) {
        t->goTo(r);
        t->deleteRecord();
    }
    // With nothing visible there is no record to stand on, so both ends are reported at once,
    // though recCount() still says 5.
    t->goTop();
    EXPECT_TRUE(t->eof());
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->visibleCount(), 0);
    EXPECT_EQ(t->recCount(), 5);
}

TEST_F(Tables, LookupsFollowTheExactComparisonSetting)
{
    dbf::Workspace ws;
    EXPECT_FALSE(ws.exact());
    // The result is dropped, which closes the table before the workspace opens it. Records 1 to 4
    // are PEREZ, PER, the empty name and Núñez.
    people({ "PEREZ", "PER", "", "Núñez" });
    dbf::Table& t = ws.open(file("alumnos.dbf"));
    const auto lookup = [&](const char* wanted) {
        const QString w = QString::fromUtf8(wanted);
        // 0 stands for not found, which no record number can be. The setting is read again at each
        // record, so changing it needs no new lookup code.
        return t.locate([&] { return value::equals(t.get("cApellido"), w, ws.exact()); }) ? t.recNo() : 0;
    };
    struct Case {
        const char* wanted;
        int inexact, exact;
    };
    // Without exact, the field only has to begin with the wanted text: PER stops at PEREZ in
    // record 1, and the empty text matches anything. With exact, PER matches record 2 alone,
    // although the field is padded with blanks to 20. PEREZA is longer than PEREZ and matches
    // neither way.
    const Case cases[]
        = { { "PER", 1, 2 }, { "PEREZ", 1, 1 }, { "", 1, 3 }, { "Núñ", 4, 0 }, { "PEREZA", 0, 0 } };
    for (const Case& c : cases) {
        ws.setExact(false);
        EXPECT_EQ(lookup(c.wanted), c.inexact) << c.wanted;
        ws.setExact(true);
        EXPECT_EQ(lookup(c.wanted), c.exact) << c.wanted << " (exact)";
    }

    // Going on from the record found.
    ws.setExact(false);
    EXPECT_TRUE(t.locate([&] { return value::equals(t.get("cApellido"), QString("PER"), ws.exact()); }));
    EXPECT_EQ(t.recNo(), 1);
    // continueLocate() takes no condition: it goes on with the one last given to locate, from the
    // record after the current one.
    EXPECT_TRUE(t.continueLocate());
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_FALSE(t.continueLocate());
    EXPECT_TRUE(t.eof());
}

TEST_F(Tables, LookupsByNumbersFindWhatTheSameConditionFinds)
{
    Table::create(file("acumulad.dbf"), { N("nUsuario", 5), N("nCurso", 5), N("nNota", 6, 2), C("cX", 3) });
    auto t = Table::open(file("acumulad.dbf"));
    // Records 1, 4, 5, 7 and 8 hold the pair 7 and 1. Record 5 is deleted next, so lookups for
    // that pair must give 1, 4, 7 and 8.
    const int rows[][2] = { { 7, 1 }, { 7, 2 }, { 8, 1 }, { 7, 1 }, { 7, 1 }, { 3, 3 }, { 7, 1 }, { 7, 1 } };
    for (const auto& r : rows) {
        t->append();
        t->set("nUsuario", r[0]);
        t->set("nCurso", r[1]);
        t->set("nNota", 2.5);
    }
    t->goTo(5);
    t->deleteRecord();
    // Numbers written by other programs: zero-padded, left-aligned, with a fraction.
    const auto patch = [&](int record, int offset, const char* bytes) {
        // Changes bytes in the file without going through the table, which must notice them the
        // next time it reads.
        QFile f(file("acumulad.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray head = f.read(12);
        const int headerLength = uchar(head[8]) | uchar(head[9]) << 8;
        const int recordLength = uchar(head[10]) | uchar(head[11]) << 8;
        // The header gives its own length in bytes 8 and 9 and the record length in 10 and 11, low
        // byte first. Byte 0 of a record is the deletion mark, so nUsuario starts at offset 1,
        // nCurso at 6 and nNota at 11. Records here are 20 bytes long, so record 8 begins 140
        // bytes after the header.
        f.seek(headerLength + qint64(record - 1) * recordLength + offset);
        f.write(bytes);
    };
    // These three patches keep the values 7, 7 and 1 but not the characters that set would write.
    // A lookup comparing the key's text with the stored bytes would lose records 7 and 8.
    patch(7, 1, "00007");
    patch(8, 1, "7    ");
    patch(8, 6, "  1.0");
    patch(3, 11, "  3.00"); // nNota 3 in record 3

    // Every record that the same condition as a predicate finds, in the same order.
    const auto byNumbers = [&](std::initializer_list<dbf::NumberKey> keys) {
        std::vector<int> recs;
        for (bool found = t->locateNumbers(keys); found; found = t->continueLocate())
            recs.push_back(t->recNo());
        // A lookup that runs out must end on the phantom record, by index as well as by walking.
        EXPECT_TRUE(t->eof());
        return recs;
    };
    const auto byPredicate = [&](const dbf::Predicate& p) {
        std::vector<int> recs;
        for (bool found = t->locate(p); found; found = t->continueLocate())
            recs.push_back(t->recNo());
        return recs;
    };
    EXPECT_EQ(byNumbers({ { "nUsuario", 7 }, { "nCurso", 1 } }),
        byPredicate([&] { return t->number("nUsuario") == 7 && t->number("nCurso") == 1; }));
    struct Case {
        const char* what;
        std::initializer_list<dbf::NumberKey> keys;
        std::vector<int> records;
    };
    // Keys are compared as numbers and are not rounded to the field first: 2.999 would be stored
    // as 3.00, which record 3 holds, and still must not find it. A key too wide for its field
    // finds nothing and is no error. No keys at all means every visible record, so only the
    // deleted 5 is missing.
    const Case cases[] = {
        { "two keys", { { "nUsuario", 7 }, { "nCurso", 1 } }, { 1, 4, 7, 8 } },
        { "three keys", { { "nCurso", 1 }, { "nNota", 2.5 }, { "nUsuario", 7 } }, { 1, 4, 7, 8 } },
        { "one key", { { "NUSUARIO", 8 } }, { 3 } },
        { "decimals", { { "nNota", 2.5 } }, { 1, 2, 4, 6, 7, 8 } },
        { "a value the field rounds", { { "nNota", 2.999 } }, {} },
        { "a value too wide for the field", { { "nUsuario", 123456 } }, {} },
        { "no record", { { "nUsuario", 9 } }, {} },
        { "no keys: every visible record", {}, { 1, 2, 3, 4, 6, 7, 8 } },
    };
    // Runs twice, first without indexes and then with them, so both ways of searching must give
    // the same records in the same order.
    const auto checkAll = [&](const char* how) {
        for (const Case& c : cases)
            EXPECT_EQ(byNumbers(c.keys), c.records) << c.what << ", " << how;
        // The filter and the temporary index order the lookup as they order locate.
        t->setFilter([&] { return t->recNo() != 4; });
        EXPECT_EQ(byNumbers({ { "nUsuario", 7 }, { "nCurso", 1 } }), (std::vector<int> { 1, 7, 8 })) << how;
        t->clearFilter();
        // The key falls as the record number rises, " 9" for record 1 and " 2" for record 8, so
        // the walk runs backwards.
        t->setTempIndex([&] { return value::str(10 - t->recNo(), 2); });
        EXPECT_EQ(byNumbers({ { "nUsuario", 7 }, { "nCurso", 1 } }), (std::vector<int> { 8, 7, 4, 1 }))
            << how;
        t->clearTempIndex();
    };
    checkAll("by walking");
    t->indexNumbers({ "nUsuario", "nCurso" });
    t->indexNumbers({ "nCurso", "nUsuario" }); // the same index
    t->indexNumbers({ "nUsuario" });
    // Made ahead of their use, a few records at a time, without moving.
    t->goTo(5);
    // Starts at 1 to count the last call too, the one that returns true and so never enters the
    // loop body.
    int parts = 1;
    while (!t->prepareIndexes(3))
        ++parts;
    EXPECT_EQ(parts, 6) << "two indexes of 8 records, 3 records a part";
    EXPECT_EQ(t->recNo(), 5);
    // Once everything is built, a further call has nothing to do and says so.
    EXPECT_TRUE(t->prepareIndexes(3));
    checkAll("through the indexes");

    // The indexes follow appends (also one whose keys come after it, from
    // another handle), rewritten keys and deletions.
    auto other = Table::open(file("acumulad.dbf"), "otro");
    t->unlock(); // the record lock of its last append
    // Record 9 exists now but its keys are blank. The lookup that follows meets it in that state,
    // so the indexes must take it in again when the keys are set from the other handle.
    other->append();
    EXPECT_EQ(byNumbers({ { "nUsuario", 7 }, { "nCurso", 1 } }), (std::vector<int> { 1, 4, 7, 8 }));
    other->set("nUsuario", 7);
    other->set("nCurso", 1);
    other->unlock();
    t->append();
    t->set("nUsuario", 7);
    t->set("nCurso", 1);
    // Record 1 moves from course 1 to course 4 and record 4 is deleted. Together with the new
    // records 9 and 10, the pair 7 and 1 is left with 7, 8, 9 and 10.
    t->goTo(1);
    t->set("nCurso", 4);
    t->goTo(4);
    t->deleteRecord();
    EXPECT_EQ(byNumbers({ { "nUsuario", 7 }, { "nCurso", 1 } }), (std::vector<int> { 7, 8, 9, 10 }));
    EXPECT_EQ(byNumbers({ { "nUsuario", 7 }, { "nCurso", 4 } }), (std::vector<int> { 1 }));
    EXPECT_EQ(byNumbers({ { "nUsuario", 7 } }), (std::vector<int> { 1, 2, 7, 8, 9, 10 }));

    // A predicate locate after it goes back to its own condition.
    EXPECT_TRUE(t->locateNumbers({ { "nUsuario", 3 } }));
    EXPECT_EQ(t->recNo(), 6);
    EXPECT_TRUE(t->locate([&] { return t->number("nCurso") == 2; }));
    // Only record 2 has course 2. Had the number keys of the lookup before stayed in force, this
    // would find record 6.
    EXPECT_FALSE(t->continueLocate());
    // Number keys work on numeric fields only; a text field is refused by name.
    EXPECT_TRUE(errorOf([&] { t->locateNumbers({ { "cX", 1 } }); }).contains("CX", Qt::CaseInsensitive));
}

TEST_F(Tables, FieldNamesIgnoreCaseAndCountTenCharacters)
{
    Table::create(file("bitacora.dbf"), { C("cTeje", 8), N("nPtRea_Min", 6, 2), C("cTitulo_Ej", 10) });
    auto t = Table::open(file("bitacora.dbf"));
    t->append();
    t->set("cTEje", "00:01:02");
    EXPECT_EQ(t->text("cteje"), "00:01:02");
    t->set("nPtrea_Min", 5);
    EXPECT_EQ(t->number("NPTREA_MIN"), 5);
    t->set("cTitulo_Ejercicio", "Lectura"); // a longer name means its first ten characters
    EXPECT_EQ(t->text("cTitulo_Ej"), "Lectura");
    // Positions count from 1, and letters after the tenth are ignored. A shorter name does not
    // match by its beginning, so the next two give 0.
    EXPECT_EQ(t->fieldPos("ctitulo_ejXYZ"), 3);
    EXPECT_EQ(t->fieldPos("cTitulo"), 0);
    EXPECT_EQ(t->fieldPos("nPtRea_Mi"), 0);
    const QString message = errorOf([&] { t->get("cNoExiste"); });
    EXPECT_TRUE(message.contains(file("bitacora.dbf")) && message.contains("cNoExiste"))
        << message.toStdString();
    // Creating is stricter than looking up: a name of twelve letters is refused, not cut to ten.
    EXPECT_TRUE(
        errorOf([&] { Table::create(file("x.dbf"), { C("cNombreLargo", 5) }); }).contains("no es válido"));
    // Names that differ only in case would be the same field in every lookup.
    EXPECT_TRUE(errorOf([&] {
        Table::create(file("x.dbf"), { C("cA", 5), C("CA", 5) });
    }).contains("repetido"));
}

TEST_F(Tables, FilterAndTemporaryIndexOrderTheWalk)
{
    auto t = people({ "Ruiz", "Abad", "Mora", "Abad", "Zapata", "Lara" });
    t->goTo(6);
    t->deleteRecord();

    t->setFilter([&] { return t->integer("nCurso") == 1; }); // records 1, 3, 5
    EXPECT_EQ(t->recNo(), 6); // setting the filter does not move
    EXPECT_EQ(walk(*t), (std::vector<int> { 1, 3, 5 }));
    EXPECT_EQ(t->visibleCount(), 3);
    // Both records named Abad are in course 2, so the filter hides them from the lookup as well.
    EXPECT_FALSE(t->locate([&] { return t->text("cApellido") == "Abad"; }));
    t->clearFilter();

    // Key: surname; only course 2 and record 1; ties keep record order.
    t->setTempIndex(
        [&] { return t->text("cApellido"); }, [&] { return t->integer("nCurso") == 2 || t->recNo() == 1; });
    // Unlike the filter, setting the index moves the table, to the first record in key order.
    EXPECT_EQ(t->recNo(), 2);
    // The two Abad come first, in record order, and then Ruiz. Record 6 meets the condition but is
    // deleted.
    EXPECT_EQ(walk(*t), (std::vector<int> { 2, 4, 1 }));
    t->goBottom();
    EXPECT_EQ(t->recNo(), 1);
    t->skip(-1);
    EXPECT_EQ(t->recNo(), 4);
    EXPECT_TRUE(t->locate([&] { return t->text("cApellido") == "Ruiz"; }));
    EXPECT_EQ(t->recNo(), 1);
    t->goTo(4);
    t->deleteRecord(); // hidden from the index's walk as well
    EXPECT_EQ(walk(*t), (std::vector<int> { 2, 1 }));
    t->clearTempIndex();
    // Back in record order, with the deleted 4 and 6 still hidden.
    EXPECT_EQ(walk(*t), (std::vector<int> { 1, 2, 3, 5 }));
}

TEST_F(Tables, SortToWritesTheVisibleRecordsStablySorted)
{
    Table::create(file("bapapr.dbf"), { N("nIdProyec", 5), N("nIdPatroc", 5), C("cCondic", 10), M("mNota") });
    auto t = Table::open(file("bapapr.dbf"));
    const struct {
        int proyec, patroc;
        const char* cond;
    } rows[] = {
        { 2, 1, "a" },
        { 1, 9, "b" },
        { 2, 1, "c" },
        { 1, -3, "d" },
        { 10, 0, "e" },
        { 1, 9, "f" },
        { 2, 0, "borrado" },
    };
    for (const auto& r : rows) {
        t->append();
        t->set("nIdProyec", r.proyec);
        t->set("nIdPatroc", r.patroc);
        t->set("cCondic", r.cond);
        t->set("mNota", QString::fromUtf8("nota de %1 ñ").arg(r.cond));
    }
    // The last append left the table on the seventh record, so that is the one deleted. With the
    // filter on e, five records remain to be sorted.
    t->deleteRecord();
    t->setFilter([&] { return t->text("cCondic") != "e"; });
    t->sortTo(file("xbapapr.dbf"), { "nIdProyec", "NIDPATROC" });

    auto s = Table::open(file("xbapapr.dbf"));
    QStringList order, notes;
    for (s->goTop(); !s->eof(); s->skip()) {
        order << s->text("cCondic");
        notes << s->text("mNota");
        EXPECT_FALSE(s->deleted());
    }
    // Order is by nIdProyec and then by nIdPatroc as numbers: -3 comes before 9, though as padded
    // text "    9" would come before "   -3". Records b and f have equal keys, as have a and c,
    // and keep the order they had.
    EXPECT_EQ(order, QStringList({ "d", "b", "f", "a", "c" }));
    // Memo texts are copied along, so the sorted table can be read without the first one.
    EXPECT_EQ(notes[0], QString::fromUtf8("nota de d ñ"));
    EXPECT_EQ(s->recCount(), 5);

    // A table cannot be sorted onto itself, and a memo cannot be a sort key.
    EXPECT_TRUE(errorOf([&] { t->sortTo(file("bapapr.dbf"), { "nIdProyec" }); }).contains("propio archivo"));
    EXPECT_TRUE(errorOf([&] { t->sortTo(file("y.dbf"), { "mNota" }); }).contains("memo"));
}

TEST_F(Tables, AppendFromMatchesFieldsByName)
{
    // The package file has its fields in another order, one the target lacks,
    // and lacks one the target has.
    Table::create(file("eprueba.dbf"),
        { M("mTexto"), C("cExtra", 4), C("cTitulo", 30), N("nEjercicio", 5), N("nCurso", 5) });
    {
        auto p = Table::open(file("eprueba.dbf"));
        for (int i = 1; i <= 3; ++i) {
            p->append();
            p->set("nCurso", 0);
            p->set("nEjercicio", i);
            p->set("cTitulo", QString::fromUtf8("Ejercicio número %1").arg(i));
            p->set("cExtra", "zzz");
            p->set("mTexto", QString::fromUtf8("Texto %1: ¿qué leyó?").arg(i));
        }
        // A record deleted in the source is not brought over, so two of the three arrive.
        p->goTo(2);
        p->deleteRecord();
    }
    Table::create(file("ejercici.dbf"),
        { N("nCurso", 5), N("nEjercicio", 5), C("cTitulo", 12), L("lIra"), M("mTexto") });
    auto t = Table::open(file("ejercici.dbf"));
    t->append();
    t->set("cTitulo", "ya estaba");
    EXPECT_EQ(t->appendFrom(file("eprueba.dbf")), 2);
    // The table is left on the last record added.
    EXPECT_EQ(t->recNo(), 3);
    ASSERT_EQ(t->recCount(), 3);
    t->goTo(2);
    // Source records 1 and 3 became 2 and 3, after the one already here. cExtra has no field to go
    // to and is dropped; lIra has no source and stays blank.
    EXPECT_EQ(t->integer("nEjercicio"), 1);
    EXPECT_EQ(t->text("cTitulo"), QString::fromUtf8("Ejercicio nú")); // cut to the target's width
    EXPECT_FALSE(t->logical("lIra"));
    EXPECT_EQ(t->text("mTexto"), QString::fromUtf8("Texto 1: ¿qué leyó?"));
    t->goTo(3);
    EXPECT_EQ(t->integer("nEjercicio"), 3);
    EXPECT_EQ(t->text("mTexto"), QString::fromUtf8("Texto 3: ¿qué leyó?"));

    // This file has no records, so the refusal comes from comparing the fields and not from a
    // value met on the way. Nothing is appended.
    Table::create(file("malo.dbf"), { C("nCurso", 5) });
    const QString message = errorOf([&] { t->appendFrom(file("malo.dbf")); });
    EXPECT_TRUE(message.contains("NCURSO") && message.contains("tipo")) << message.toStdString();
    EXPECT_EQ(t->recCount(), 3);
}

TEST_F(Tables, ForEachVisitsEveryVisibleRecordOnce)
{
    auto t = people({ "A", "B", "C", "D" });
    t->goTo(3);
    t->deleteRecord();
    QStringList seen;
    t->forEach([&] {
        seen << t->text("cApellido");
        t->set("nCurso", 7);
        t->goTop(); // whatever the action does with the position, the walk goes on
        t->append(); // and records it appends are not walked
    });
    EXPECT_EQ(seen, QStringList({ "A", "B", "D" }));
    EXPECT_TRUE(t->eof());
    t->goTo(3);
    // The deleted record was not visited and keeps the course people() gave it.
    EXPECT_EQ(t->integer("nCurso"), 1);
    t->goTo(4);
    // Record 4 had course 2, so the walk did put the table back on it after goTop and append had
    // moved it away.
    EXPECT_EQ(t->integer("nCurso"), 7);
    // Four records and one appended on each of the three visits.
    EXPECT_EQ(t->recCount(), 7);
}

TEST_F(Tables, AnotherHandleSeesUpdatesAtOnceAndAppendsAtTheTop)
{
    auto writer = people({ "A", "B" });
    auto reader = Table::open(file("alumnos.dbf"), "lector");
    EXPECT_EQ(reader->alias(), "lector");
    writer->goTo(1);
    writer->set("cApellido", "Cambiado");
    reader->goTo(1);
    // The reader opened before the change and still sees it: a record is read from the file, not
    // from a copy made on opening.
    EXPECT_EQ(reader->text("cApellido"), "Cambiado");

    reader->goBottom();
    writer->append();
    writer->set("cApellido", "Nuevo");
    // A walk under way keeps to the number of records it knew, so the new record 3 is not reached
    // by stepping. A lookup starts again at the top and finds it.
    reader->skip();
    EXPECT_TRUE(reader->eof());
    EXPECT_TRUE(reader->locate([&] { return reader->text("cApellido") == "Nuevo"; }));
    EXPECT_EQ(reader->recNo(), 3);
    writer->append();
    // Takes in the new count without a walk or a lookup.
    reader->refresh();
    EXPECT_EQ(reader->recCount(), 4);
}

TEST_F(Tables, OpenModesAndRecordLocksWithinOneProcess)
{
    people({ "A" });
    {
        auto shared1 = Table::open(file("alumnos.dbf"), "a", dbf::OpenMode::Shared);
        auto shared2 = Table::open(file("alumnos.dbf"), "b");
        EXPECT_TRUE(errorOf([&] {
            Table::open(file("alumnos.dbf"), "c", dbf::OpenMode::Exclusive);
        }).contains("no se puede abrir en exclusiva"));
        // Two handles are two lockers, as two processes are.
        EXPECT_TRUE(shared1->tryLockRecord());
        // Both handles stand on record 1. A record locked by one also keeps the other from locking
        // the table, and a table lock keeps out record locks.
        EXPECT_FALSE(shared2->tryLockRecord());
        EXPECT_FALSE(shared2->tryLockTable());
        shared1->unlock();
        EXPECT_TRUE(shared2->tryLockTable());
        EXPECT_FALSE(shared1->tryLockRecord());
    }
    // An append leaves its new record locked, and only that one.
    Table::create(file("vacia.dbf"), { C("cNombre", 5) });
    auto a = Table::open(file("vacia.dbf"), "a");
    auto b = Table::open(file("vacia.dbf"), "b");
    for (int r : { 1, 2 }) {
        a->append();
        b->goTo(r);
        // At the end of a table tryLockRecord raises an error instead of returning false, so this
        // also shows that b reaches a record appended after it was opened.
        EXPECT_FALSE(b->tryLockRecord()) << r;
        EXPECT_FALSE(b->tryLockTable()) << r;
    }
    b->goTo(1);
    // The second append gave up the lock on record 1 when it took the one on record 2.
    EXPECT_TRUE(b->tryLockRecord());
    b->unlock();
    a->unlock();
    EXPECT_TRUE(b->tryLockTable());

    // Possible only because both shared handles on this file went out of scope with the block
    // above.
    auto only = Table::open(file("alumnos.dbf"), {}, dbf::OpenMode::Exclusive);
    EXPECT_TRUE(errorOf([&] { Table::open(file("alumnos.dbf")); }).contains("en exclusiva"));
}

TEST_F(Tables, WorkspaceFindsTablesByAliasWithoutRegardToCase)
{
    people({ "A" });
    Table::create(file("Cursos.DBF"), { N("nCurso", 5) });
    dbf::Workspace ws;
    dbf::Table& a = ws.open(file("alumnos")); // no extension, as course data names tables
    dbf::Table& c = ws.open(file("cursos.dbf")); // another letter case
    EXPECT_EQ(a.alias(), "alumnos");
    // The alias follows the name passed to open, not the spelling of the file on disk, Cursos.DBF.
    EXPECT_EQ(c.alias(), "cursos");
    // Opening a table selects it, so the last one opened is current until select() is called.
    EXPECT_EQ(ws.selectedAlias(), "cursos");
    ws.select("ALUMNOS");
    EXPECT_EQ(&ws.selected(), &a);
    EXPECT_EQ(&ws.table("Cursos"), &c);
    EXPECT_TRUE(errorOf([&] { ws.open(file("alumnos.dbf")); }).contains("ya está en uso"));
    EXPECT_TRUE(errorOf([&] { ws.table("nada"); }).contains("nada"));
    ws.close("alumnos");
    // find() answers an unknown alias with a null pointer, where table() raises an error.
    EXPECT_EQ(ws.find("alumnos"), nullptr);
    // The table just closed was the selected one, and no other takes its place.
    EXPECT_TRUE(errorOf([&] { ws.selected(); }).contains("seleccionada"));
    EXPECT_TRUE(errorOf([&] { Table::open(file("noexiste")); }).contains("no existe"));
}

} // namespace
