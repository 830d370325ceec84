// Damaged tables give a dbf::Error that names the file and the fault.

#include "dbf_test_util.h"
#include "platform/dbf/table.h"
#include "support/test_support.h"

#include <QFile>
#include <QRandomGenerator>

#include <functional>

using namespace dbftest;
using dbf::Table;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Header 32 + 3 × 32 + 1 = 129 bytes, records of 1 + 10 + 5 + 10 = 26 bytes.
constexpr int kHeader = 129, kRecord = 26, kMemoField = 16;

// Holds one sound table of two records with its memo file. The tests alter the raw bytes on disk
// and open the table again, so the damage reaches the reader through its normal path.
class Damage : public TableTest {
protected:
    void SetUp() override
    {
        Table::create(file("notas.dbf"), { C("nombre", 10), N("nota", 5, 1), M("obs") });
        auto t = Table::open(file("notas.dbf"));
        t->append();
        t->set("nombre", "Ana");
        t->set("obs", "corto");
        t->append();
        t->set("nombre", "Luis");
        // These 600 characters overflow one 512-byte block: the text runs from offset 1024 to
        // 1624, which the cut at 1324 and the random hits below rely on.
        t->set("obs", QString("largo ").repeated(100)); // blocks 2 and 3
    }

    // Opens the table and reads every field of every record.
    void readAll() const
    {
        // A fresh open on each call covers both the checks made on opening and those made when a
        // field is read.
        auto t = Table::open(file("notas.dbf"));
        for (t->goTop(); !t->eof(); t->skip())
            for (int i = 1; i <= t->fieldCount(); ++i)
                t->get(i);
    }
};

TEST_F(Damage, EachFaultGivesAnErrorNamingTheFileAndTheFault)
{
    using Edit = std::function<void(QByteArray & dbf, QByteArray & dbt)>;
    struct Case {
        const char* what;
        Edit edit;
        const char* fault;
    };
    // Overwrites in place, so the file keeps its length. Values with a zero byte need an explicit
    // size, since a plain literal would end there: a1 00 is a header length of 161 instead of 129,
    // 1b 00 a record length of 27 instead of 26.
    const auto setAt = [](int at, const QByteArray& b) {
        return [at, b](QByteArray& dbf, QByteArray&) { dbf.replace(at, b.size(), b); };
    };
    // Field descriptors start at 32 and take 32 bytes each, so 32 + 32 + 11 is the type byte of
    // the second field, nota, and 32 + 32 + 16 its width, changed from 5 to 30. The first record's
    // memo reference starts at 129 + 16 = 145.
    const Case cases[] = {
        { "empty file", [](QByteArray& d, QByteArray&) { d.clear(); }, "menos que la cabecera" },
        { "cut inside the header", [](QByteArray& d, QByteArray&) { d.truncate(20); },
            "menos que la cabecera" },
        { "cut inside the field list", [](QByteArray& d, QByteArray&) { d.truncate(100); },
            "termina dentro" },
        { "not dBASE III", setAt(0, "\x30"), "byte de versión 0x30" },
        { "another code page", setAt(29, "\x03"), "página de códigos 850" },
        { "fewer records than the header says",
            [](QByteArray& d, QByteArray&) { d.truncate(kHeader + kRecord); }, "truncado" },
        { "absurd record count", setAt(4, "\xff\xff\xff\x7f"), "truncado" },
        { "header length", setAt(8, QByteArray("\xa1\x00", 2)), "longitud de la cabecera" },
        { "record length", setAt(10, QByteArray("\x1b\x00", 2)), "longitud de registro" },
        { "field list without its end", setAt(128, "X"), "no termina" },
        { "unknown field type", setAt(32 + 32 + 11, "F"), "tipo desconocido (F)" },
        { "field width", setAt(32 + 32 + 16, "\x1e"), "longitud no válida" },
        { "nameless field", setAt(32, QByteArray(11, '\0')), "no tiene nombre" },
        { "memo file missing", [](QByteArray&, QByteArray& m) { m = QByteArray(); },
            "falta su archivo de memos" },
        { "memo file cut short", [](QByteArray&, QByteArray& m) { m.truncate(100); }, "truncado" },
        { "memo past the end", setAt(kHeader + kMemoField, "      9999"), "más allá del final" },
        { "damaged memo reference", setAt(kHeader + kMemoField, "    12ab  "), "dañada" },
        { "memo without its end mark", [](QByteArray&, QByteArray& m) { m.truncate(2 * 512 + 300); },
            "marca de final" },
    };
    // Every case starts from these bytes and puts back both files, so a memo file removed by one
    // case is there again for the next.
    const QByteArray goodDbf = readFile(file("notas.dbf")), goodDbt = readFile(file("notas.dbt"));
    for (const Case& c : cases) {
        QByteArray dbf = goodDbf, dbt = goodDbt;
        // An edit asks for the memo file to be removed by making dbt null, which is distinct from
        // merely empty.
        c.edit(dbf, dbt);
        writeFile(file("notas.dbf"), dbf);
        if (dbt.isNull())
            QFile::remove(file("notas.dbt"));
        else
            writeFile(file("notas.dbt"), dbt);
        const QString message = errorOf([&] { readAll(); });
        // The table's own path is expected even when the fault lies in the memo file.
        EXPECT_TRUE(message.contains(file("notas.dbf"))) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fault))) << c.what << ": " << message.toStdString();
    }
}

TEST_F(Damage, AnAppendCutShortIsIgnoredAndOverwritten)
{
    // The record was written but the count was not: the header's count holds.
    QByteArray dbf = readFile(file("notas.dbf"));
    // Drops the end mark, then adds 19 of a third record's 26 bytes, enough to fill its nombre and
    // nota with Z.
    dbf.chop(1);
    dbf.append(QByteArray(kRecord - 7, 'Z'));
    writeFile(file("notas.dbf"), dbf);
    auto t = Table::open(file("notas.dbf"));
    EXPECT_EQ(t->recCount(), 2);
    t->append();
    t->set("nombre", "Eva");
    EXPECT_EQ(t->recNo(), 3);
    t.reset();
    t = Table::open(file("notas.dbf"));
    EXPECT_EQ(t->recCount(), 3);
    t->goTo(3);
    EXPECT_EQ(t->text("nombre"), "Eva");
    // nota was not set after the append, so 0 shows that the leftover Zs were cleared.
    EXPECT_EQ(t->number("nota"), 0);
    EXPECT_EQ(readFile(file("notas.dbf")).size(), kHeader + 3 * kRecord + 1);
    EXPECT_EQ(readFile(file("notas.dbf")).back(), '\x1a');
}

TEST_F(Damage, UnusedHeaderBytesThatOthersLeftHoldNoReaderUp)
{
    // What another program (or a copy of this one killed in mid-write) left
    // in the header's unused bytes: every read must still go straight on.
    QByteArray dbf = readFile(file("notas.dbf"));
    // Sixteen bytes replace bytes 12 to 27, so nothing shifts and the code page byte at 29 is
    // untouched.
    dbf.replace(12, 16, QByteArray("\x5a\xa5\x01\x00\x07\x00\x00\x00\x03\x00\x00\x00\xff\xff\x00\x00", 16));
    writeFile(file("notas.dbf"), dbf);
    auto t = Table::open(file("notas.dbf"));
    for (int round = 0; round < 500; ++round) {
        t->goTo(2);
        ASSERT_EQ(t->text("nombre"), "Luis");
        // The memo's last space is not returned, hence trimmed().
        ASSERT_EQ(t->text("obs"), QString("largo ").repeated(100).trimmed());
    }
    // Writing must work over the same leftover bytes; the loop left t on record 2.
    t->set("nota", 7.5);
    t->append();
    t->set("nombre", "Eva");
    t.reset();
    t = Table::open(file("notas.dbf"));
    t->goTo(2);
    EXPECT_EQ(t->number("nota"), 7.5);
    t->goTo(3);
    EXPECT_EQ(t->text("nombre"), "Eva");
}

TEST_F(Damage, RandomDamageNeverCrashes)
{
    // Whatever a damaged file holds, reading it ends in values or in an Error.
    const QByteArray goodDbf = readFile(file("notas.dbf")), goodDbt = readFile(file("notas.dbt"));
    // The fixed seed makes a failing round repeatable.
    QRandomGenerator random(20261227);
    for (int round = 0; round < 400; ++round) {
        QByteArray dbf = goodDbf, dbt = goodDbt;
        for (int k = 0; k < 3; ++k) {
            QByteArray& target = random.bounded(3) == 0 ? dbt : dbf;
            // Memo hits stay below 1100, which covers the first two blocks and the first 76 bytes
            // of the long text, rather than landing in bytes that matter less.
            const int limit = &target == &dbf ? int(target.size()) : 1100;
            target[random.bounded(limit)] = char(random.bounded(256));
        }
        // About one round in eight also shortens the table, possibly to nothing, since bounded()
        // can return 0.
        if (random.bounded(8) == 0)
            dbf.truncate(random.bounded(int(dbf.size())));
        writeFile(file("notas.dbf"), dbf);
        writeFile(file("notas.dbt"), dbt);
        // Reading to the end passes too, as a changed byte may still form a valid value. An
        // exception of another type is not caught here and fails the test.
        try {
            readAll();
        } catch (const dbf::Error& e) {
            EXPECT_TRUE(e.message().contains(file("notas.dbf")));
        }
    }
}

} // namespace
