// Tables checked against Debian's own DBF readers and writer.

#include "dbf_test_util.h"
#include "platform/dbf/table.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace dbftest;
using dbf::Table;
using value::Value;

namespace {

class Peers : public TableTest { };

// Parses what the script prints as one JSON object. Output that is not JSON fails the test with
// the raw text shown and gives back an empty object, so the caller's later checks fail on missing
// keys instead of crashing.
QJsonObject runJson(const QString& script, const QStringList& args)
{
    const QString out = testsupport::runPython(script, args);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
    return doc.object();
}

// The second test spells this text and kLong out again inside its Python script, so a change here
// must be made there too. The CRLF in the middle has to survive inside a memo.
const QString kQuestion = QString::fromUtf8("¿Leyó el capítulo? ¡Sí!\r\nSegunda línea.");
// 600 characters, more than one 512-byte memo block holds, with the first hundred outside ASCII.
const QString kLong = QString::fromUtf8("ñ").repeated(100) + QStringLiteral("x").repeated(500);

TEST_F(Peers, DbfreadAndPythonDbfReadOurTables)
{
    Table::create(file("alumnos.dbf"),
        { C("nombre", 20), N("nota", 6, 2), L("activo"), D("nacido"), M("obs"), N("veces", 5) });
    {
        // The handle lives only in this block, so the table is closed before Python opens it.
        auto t = Table::open(file("alumnos.dbf"));
        t->append();
        t->set("nombre", QString::fromUtf8("Ñandú Pérez"));
        t->set("nota", Value(7.25, 2));
        t->set("activo", true);
        t->set("nacido", QDate(2010, 3, 9));
        t->set("obs", kQuestion);
        t->set("veces", 3);
        // This record leaves nacido and veces unset; the last one sets nothing but its name. They
        // show how the readers see fields that were never written.
        t->append();
        t->set("nombre", QString::fromUtf8("José Núñez"));
        t->set("nota", -1.5);
        t->set("activo", false);
        t->set("obs", kLong);
        t->append();
        t->set("nombre", "Borrado");
        t->set("obs", QString::fromUtf8("¡borrado!"));
        // Only marks the record: dbfread then lists it apart from the live ones, while dbf still
        // walks over it with a flag.
        t->deleteRecord();
        t->append();
        t->set("nombre", "Ana");
    }

    // Strict decoding makes a wrong byte stop the script instead of being replaced. Dates become
    // ISO text because JSON has no dates, and ensure_ascii keeps the output plain ASCII whatever
    // encoding the pipe has.
    const QJsonObject r = runJson(QStringLiteral(R"(
import sys, json, dbf, dbfread
path = sys.argv[1]
out = {}
t = dbfread.DBF(path, char_decode_errors='strict')
out['version'] = t.header.dbversion
out['driver'] = t.header.language_driver
out['encoding'] = t.encoding
out['fields'] = [[f.name, f.type, f.length, f.decimal_count] for f in t.fields]
conv = lambda v: v.isoformat() if hasattr(v, 'isoformat') else v
out['live'] = [{k: conv(v) for k, v in rec.items()} for rec in t]
out['deleted'] = [rec['NOMBRE'] for rec in t.deleted]
p = dbf.Table(path)
p.open(dbf.READ_ONLY)
out['dbf'] = [[str(rec.nombre).rstrip(), rec.nota, str(rec.obs), dbf.is_deleted(rec),
               rec.nacido.isoformat() if rec.nacido else None] for rec in p]
p.close()
print(json.dumps(out, ensure_ascii=True))
)"),
        { file("alumnos.dbf") });

    EXPECT_EQ(r["version"].toInt(), 0x83);
    EXPECT_EQ(r["driver"].toInt(), 0x02);
    // The script names no encoding, so dbfread takes this one from the language driver in the
    // header.
    EXPECT_EQ(r["encoding"].toString(), "cp850");
    const QJsonArray fields = r["fields"].toArray();
    ASSERT_EQ(fields.size(), 6);
    // Names come back in capitals though they were created in small letters. The caller gave no
    // width for L, D and M: theirs are 1, 8 and 10.
    const char* expected[][4]
        = { { "NOMBRE", "C", "20", "0" }, { "NOTA", "N", "6", "2" }, { "ACTIVO", "L", "1", "0" },
              { "NACIDO", "D", "8", "0" }, { "OBS", "M", "10", "0" }, { "VECES", "N", "5", "0" } };
    for (int i = 0; i < 6; ++i) {
        const QJsonArray f = fields[i].toArray();
        EXPECT_EQ(f[0].toString(), expected[i][0]);
        EXPECT_EQ(f[1].toString(), expected[i][1]);
        EXPECT_EQ(f[2].toInt(), QString(expected[i][2]).toInt());
        EXPECT_EQ(f[3].toInt(), QString(expected[i][3]).toInt());
    }

    const QJsonArray live = r["live"].toArray();
    ASSERT_EQ(live.size(), 3);
    // The deleted third record is skipped, so live[2] is record 4, Ana.
    const QJsonObject first = live[0].toObject(), second = live[1].toObject(), last = live[2].toObject();
    EXPECT_EQ(first["NOMBRE"].toString(), QString::fromUtf8("Ñandú Pérez"));
    EXPECT_EQ(first["NOTA"].toDouble(), 7.25);
    EXPECT_EQ(first["ACTIVO"].toBool(), true);
    EXPECT_EQ(first["NACIDO"].toString(), "2010-03-09");
    EXPECT_EQ(first["OBS"].toString(), kQuestion);
    EXPECT_EQ(first["VECES"].toInt(), 3);
    EXPECT_EQ(second["NOTA"].toDouble(), -1.5);
    // The default of true makes a null fail here; only a stored false passes.
    EXPECT_EQ(second["ACTIVO"].toBool(true), false);
    EXPECT_TRUE(second["NACIDO"].isNull());
    EXPECT_EQ(second["OBS"].toString(), kLong);
    EXPECT_EQ(last["NOMBRE"].toString(), "Ana");
    EXPECT_TRUE(last["OBS"].isNull()); // a memo never written: no block at all
    EXPECT_TRUE(last["ACTIVO"].isNull()); // a logical never written is blank
    EXPECT_EQ(r["deleted"].toArray(), QJsonArray({ "Borrado" }));

    const QJsonArray viaDbf = r["dbf"].toArray();
    // All four records, the deleted one at index 2. Item 3 of each row is the deletion flag.
    ASSERT_EQ(viaDbf.size(), 4);
    EXPECT_EQ(viaDbf[0].toArray(),
        QJsonArray({ QString::fromUtf8("Ñandú Pérez"), 7.25, kQuestion, false, "2010-03-09" }));
    EXPECT_EQ(viaDbf[1].toArray()[2].toString(), kLong);
    EXPECT_EQ(viaDbf[2].toArray()[2].toString(), QString::fromUtf8("¡borrado!"));
    EXPECT_TRUE(viaDbf[2].toArray()[3].toBool());
}

TEST_F(Peers, WeReadTablesThatPythonDbfWrites)
{
    // The dictionary in the last append leaves the date and the memo out. Python counts records
    // from 0, so t[3] is the record that goTo(4) reaches below.
    testsupport::runPython(QStringLiteral(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'nombre C(20); nota N(6,2); activo L; nacido D; obs M',
              dbf_type='db3', codepage='cp850')
t.open(dbf.READ_WRITE)
t.append(('Ñandú Pérez', 7.25, True, datetime.date(2010, 3, 9), '¿Leyó el capítulo? ¡Sí!\r\nSegunda línea.'))
t.append(('José Núñez', -1.5, False, datetime.date(1999, 12, 31), 'ñ' * 100 + 'x' * 500))
t.append(('Ana', 10, None, None, ''))
t.append({'nombre': 'Borrado', 'nota': 0, 'activo': True})
dbf.delete(t[3])
t.close()
)"),
        { file("peer.dbf") });

    auto t = Table::open(file("peer.dbf"));
    ASSERT_EQ(t->fieldCount(), 5);
    // layout() counts fields from 0, while goTo() counts records from 1.
    EXPECT_EQ(t->layout()[1].name, "NOTA");
    EXPECT_EQ(t->layout()[1].decimals, 2);
    EXPECT_EQ(t->recCount(), 4);
    t->goTo(1);
    EXPECT_EQ(t->text("nombre"), QString::fromUtf8("Ñandú Pérez"));
    EXPECT_EQ(t->number("nota"), 7.25);
    EXPECT_TRUE(t->logical("activo"));
    EXPECT_EQ(t->date("nacido"), QDate(2010, 3, 9));
    EXPECT_EQ(t->text("obs"), kQuestion);
    t->goTo(2);
    EXPECT_EQ(t->text("nombre"), QString::fromUtf8("José Núñez"));
    EXPECT_EQ(t->number("nota"), -1.5);
    EXPECT_FALSE(t->logical("activo"));
    EXPECT_EQ(t->date("nacido"), QDate(1999, 12, 31));
    EXPECT_EQ(t->text("obs"), kLong);
    t->goTo(3);
    EXPECT_EQ(t->number("nota"), 10);
    EXPECT_FALSE(t->logical("activo")); // "?" is no value
    EXPECT_FALSE(t->date("nacido").isValid());
    EXPECT_EQ(t->text("obs"), QString());
    t->goTo(4);
    EXPECT_TRUE(t->deleted());
    EXPECT_EQ(t->visibleCount(), 3);

    // We write into the peer's files, and it reads what we wrote.
    t->goTo(3);
    t->set("obs", QString::fromUtf8("añadido aquí"));
    t->append();
    t->set("nombre", "Nuevo");
    // Our handle is still open, so this script sees only what set and append have already put into
    // the file.
    const QString out = testsupport::runPython(QStringLiteral(R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1])
print(ascii([(r['NOMBRE'], r['OBS']) for r in t]))
)"),
        { file("peer.dbf") });
    // ascii() prints ñ as the four characters \xf1, hence the doubled backslash. The memo of Nuevo
    // was never written and reads as None.
    EXPECT_TRUE(out.contains(QStringLiteral("('Ana', 'a\\xf1adido aqu\\xed')"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("('Nuevo', None)"))) << out.toStdString();
}

} // namespace
