/*
 * Builds installations from the demo sources and checks what comes out: tables, course packages,
 * files for the first run, the outside program, and the errors for bad sources. The Builder
 * fixture makes a fresh installation for each of its tests, which read it back through the
 * program's own table classes or, once, through Python. The BuilderSources tests call the builder
 * themselves, on altered copies of the demo, on a folder already in use or through its command
 * line. Many expected numbers and texts are those of the demo, so a change to the demo may need a
 * change here.
 */
#include "builder/builder.h"
#include "data/installation.h"
#include "data/tables.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The shared source tree: a test that needs faulty sources alters a copy made with copyTree().
const QString kDemo = QStringLiteral(QD_SOURCE_DIR "/demo");

// Copies a tree file by file. A failed ASSERT leaves this function only, so the calling test goes
// on with a partial copy, already marked as failed.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo src(it.next());
        const QString target = to + "/" + QDir(from).relativeFilePath(src.filePath());
        // Folders are made as they are met, which keeps empty ones. A file makes its parent as
        // well, since the iterator promises no order.
        if (src.isDir())
            QDir().mkpath(target);
        else
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()) && QFile::copy(src.filePath(), target))
                << target.toStdString();
    }
}

// A course-data path ("Documentos\guia.html") below the installation.
QString installed(const QString& root, const QString& dataPath)
{
    return root + "/" + QString(dataPath).replace('\\', '/');
}

// Holds one built installation per test. The temporary folder goes away with the fixture, so tests
// cannot disturb each other's files.
class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The builder gets a path that does not exist yet. If it throws, GoogleTest fails the test
        // without running its body.
        out = dir.filePath("instalacion");
        builder::buildInstallation(kDemo, out);
    }

    // Opens one table of a course package, whose file name is the part's letter followed by the
    // package name: package('o') opens Cursos/olectura01.dbf. A missing file is recorded as a
    // failure before the open is tried.
    std::unique_ptr<dbf::Table> package(QChar prefix, const QString& suffix = "lectura01")
    {
        const QString file = out + "/Cursos/" + prefix + suffix + ".dbf";
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        return dbf::Table::open(file, QString("p") + prefix);
    }

    QTemporaryDir dir;
    QString out;
};

TEST_F(Builder, WritesTheTablesTheProgramOpens)
{
    data::Tables tables;
    tables.open(out);

    EXPECT_EQ(tables.dicciona().recCount(), 60);
    ASSERT_EQ(tables.configur().recCount(), 1);
    tables.configur().goTop();
    EXPECT_EQ(tables.configur().integer("nUltCur"), 0) << "courses come with the import";
    // The demo's schools, grades and groups, each numbered at most its counter.
    for (const auto& [units, number, counter] : {std::tuple{"division", "nDivision", "nUltDiv"},
             std::tuple{"area", "nArea", "nUltAre"}, std::tuple{"depto", "nDepto", "nUltDepto"}}) {
        // The counters must not lag behind the numbers in use: with a highest nDivision of 3, an
        // nUltDiv of 2 would fail.
        dbf::Table& t = tables.table(units);
        EXPECT_GE(t.recCount(), 2) << units;
        for (t.goTop(); !t.eof(); t.skip())
            EXPECT_LE(t.integer(number), tables.configur().integer(counter)) << units;
    }
    EXPECT_EQ(tables.configur().integer("nUltUsu"), 1) << "the demo student";
    EXPECT_EQ(tables.configur().integer("nUltIdioma"), 1);

    // The default place is a place of codpos, and its country one of paises.
    ASSERT_EQ(tables.parame().recCount(), 1);
    dbf::Table& parame = tables.parame();
    parame.goTop();
    EXPECT_EQ(parame.integer("nIdProyec"), 0);
    EXPECT_GT(parame.integer("nIdProg"), 0);
    EXPECT_GE(tables.codpos().recCount(), 10);
    tables.workspace().setExact(true);
    // The four columns must match in one and the same record; a country from one row and a town
    // from another would not do.
    EXPECT_TRUE(tables.codpos().locate([&] {
        dbf::Table& c = tables.codpos();
        return c.text("pais") == parame.text("cPaisOm") && c.text("estado") == parame.text("cEstadoOm")
            && c.text("municipio") == parame.text("cMuniOm")
            && c.text("colonia") == parame.text("cColoniaOm");
    }));
    EXPECT_TRUE(
        tables.paises().locate([&] { return tables.paises().text("pais") == parame.text("cPaisOm"); }));
    EXPECT_EQ(parame.text("cPaisOm"), QString::fromUtf8("México"));
    EXPECT_TRUE(parame.text("cClaveSup").startsWith("$argon2id$")) << "the supervisor setting, as a hash";
    EXPECT_FALSE(parame.logical("lBanners"));

    // The demo student, without a password, enrolled in both demo courses (1 and 2
    // in the import's order).
    ASSERT_EQ(tables.alumnos().recCount(), 1);
    tables.alumnos().goTop();
    EXPECT_EQ(tables.alumnos().integer("nUsuario"), 1);
    EXPECT_EQ(tables.alumnos().text("cUsuario"), "demo");
    EXPECT_EQ(tables.alumnos().text("cContrase"), "");
    // A list, not a set, so that a repeated enrolment or another order of the records fails too.
    QList<int> enrolled;
    for (tables.permisos().goTop(); !tables.permisos().eof(); tables.permisos().skip()) {
        EXPECT_EQ(tables.permisos().text("cUsuario"), "demo");
        enrolled << tables.permisos().integer("nCurso");
    }
    EXPECT_EQ(enrolled, QList<int>({1, 2}));

    // Course content arrives only through the package import; records of use start empty.
    for (const char* empty : {"evalua2", "evalua3", "cursos", "ejercici", "condicio", "acumulad", "activida", "bitacora", "proyec", "patroc",
             "patpro", "banner", "bapapr", "resban"})
        EXPECT_EQ(tables.table(empty).recCount(), 0) << empty;
}

TEST_F(Builder, DictionaryTextsFitTheirRoles)
{
    data::Tables tables;
    tables.open(out);
    QStringList texts;
    dbf::Table& d = tables.dicciona();
    // Reads the first language column in record order, because the position of a record is the
    // number of its text.
    for (d.goTop(); !d.eof(); d.skip())
        texts << d.text("idioma01");
    // Must hold before text() is used, which indexes the list without a check.
    ASSERT_EQ(texts.size(), 60);
    // Text numbers start at 1 and list positions at 0: text(5) is texts[4].
    const auto text = [&](int n) { return texts[n - 1]; };

    // Numbers left out of this list, such as 3 or 7, are not checked here and may be empty or not.
    for (int n : {1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 21, 23, 25, 26, 30, 31, 32, 33, 35, 36,
             37, 38, 39, 40, 51, 52, 53, 54, 56, 57, 58, 59, 60})
        EXPECT_FALSE(text(n).isEmpty()) << n;
    EXPECT_EQ(text(5), QString::fromUtf8("Contraseña"));
    EXPECT_EQ(text(12), QString::fromUtf8("Descripción del curso"));

    // Messages written into a field carry "**" and fit the field (20
    // characters) or the part of it that is selected after them.
    struct Message {
        int n;
        // Counted in characters of the decoded text, "**" included. An accented letter counts as
        // one, whatever its size in the file.
        int maxLength;
    };
    for (const Message& m : {Message{33, 20}, Message{35, 18}, Message{36, 20}, Message{39, 20}}) {
        EXPECT_TRUE(text(m.n).contains("**")) << m.n;
        // Message 35 has 18 characters at most, the others 20. A longer translation has to be
        // shortened in the dictionary, not here.
        EXPECT_LE(text(m.n).size(), m.maxLength) << m.n;
    }
    // The sex choices: the lower-case first letter is stored, "m" marks a man.
    EXPECT_EQ(text(37).left(1).toLower(), "f");
    EXPECT_EQ(text(38).left(1).toLower(), "m");
}

TEST_F(Builder, CoursePackageIsValidAndNotYetImported)
{
    // Each part of a package is a table of its own, found by its prefix letter, and must have the
    // layout the program declares for that table. A course number of 0 in each record marks the
    // package as not yet imported.
    for (const data::PackagePart& part : data::packageParts()) {
        std::unique_ptr<dbf::Table> t = package(part.prefix);
        ASSERT_TRUE(t);
        data::checkLayout(*t, *data::findTable(part.table));
        for (t->goTop(); !t->eof(); t->skip())
            EXPECT_EQ(t->get("nCurso").toNumber(), 0) << part.table.toStdString();
    }
    std::unique_ptr<dbf::Table> c = package('c');
    EXPECT_EQ(c->recCount(), 1);
    EXPECT_FALSE(c->text("cTitulo").contains(QString::fromUtf8("(PRÁCTICAS)")));

    // The practice course: a second package, listed (and so imported) after the
    // demo course, so that it becomes course 2.
    const QStringList cFiles = QDir(out + "/Cursos").entryList({"c*.dbf"}, QDir::Files, QDir::Name);
    // Sorted by name, "clectura01" comes before "cpractica". The demo student's enrolments in
    // courses 1 and 2 rest on this order, so renaming a package can change which course is which.
    EXPECT_EQ(cFiles, QStringList({"clectura01.dbf", "cpractica.dbf"}));
    std::unique_ptr<dbf::Table> practice = package('c', "practica");
    EXPECT_EQ(practice->recCount(), 1);
    EXPECT_TRUE(practice->text("cTitulo").contains(QString::fromUtf8("(PRÁCTICAS)")));
    for (const data::PackagePart& part : data::packageParts())
        data::checkLayout(*package(part.prefix, "practica"), *data::findTable(part.table));

    // A reading lesson and a lesson of the students' records; a reading
    // exercise, a document step, an outside-program step whose files ship
    // with the installation, and call texts of the program.
    std::unique_ptr<dbf::Table> e = package('e');
    // Filled in the loop over the exercises and compared later: the rules must name the same
    // groups, and their targets must be among these exercise numbers.
    QSet<int> exercises, groups;
    QSet<QString> subjects, kinds;
    for (e->goTop(); !e->eof(); e->skip()) {
        exercises << e->integer("nEjercicio");
        groups << e->integer("nCondicion");
        subjects << e->text("cMateria");
        // The type decides which checks apply below: an empty one is a reading, "a" needs its
        // document and "p" an executable program. Type "f" has no branch of its own, but must
        // occur in the demo.
        const QString kind = e->text("cTipo1");
        kinds << kind;
        const QString text = e->get(data::kEjerciciTextoPos).toText();
        // The pictures and recordings that the exercises name are there, made by the builder.
        const QRegularExpression picture("\\{B\\}\\{\\d+,\\d+\\}(\\S+)");
        for (auto m = picture.globalMatch(text); m.hasNext();) {
            // A bitmap file begins with "BM". A missing file fails twice, in readFile() and here,
            // as its bytes come back empty.
            EXPECT_TRUE(readFile(installed(out, m.next().captured(1))).startsWith("BM"));
        }
        if (!e->text("AudioEje").isEmpty()) {
            // Wave files begin with "RIFF".
            EXPECT_TRUE(readFile(installed(out, e->text("AudioEje"))).startsWith("RIFF"));
        }
        if (kind.isEmpty()) {
            // The text must end exactly at the full stop, without a line end after it. The
            // accented letter shows that the encoding survived, and the line ends must include CR
            // LF.
            EXPECT_TRUE(text.endsWith('.'));
            EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8("[áéíóúñ]"))));
            EXPECT_TRUE(text.contains("\r\n"));
        } else if (kind == "a") {
            EXPECT_TRUE(QFileInfo(installed(out, e->text("cParaEje1"))).isFile())
                << e->text("cParaEje1").toStdString();
        } else if (kind == "p") {
            const QFileInfo program(installed(out, e->text("cEje1")));
            EXPECT_TRUE(program.isFile() && program.isExecutable()) << program.filePath().toStdString();
        }
    }
    EXPECT_GE(subjects.size(), 2);
    // The sets must be equal, so a new type of exercise in the demo has to be added here.
    EXPECT_EQ(kinds, QSet<QString>({"", "a", "p", "f"}));

    // Every exercise has a rule group, and every target names an exercise of the course.
    std::unique_ptr<dbf::Table> o = package('o');
    // Collects the groups that have rules, to compare with those the exercises name.
    QSet<int> ruleGroups;
    bool conditional = false;
    for (o->goTop(); !o->eof(); o->skip()) {
        ruleGroups << o->integer("nCondicion");
        const bool withCondition = !o->text("cCondicion").isEmpty();
        // Stays true once a rule with a condition has been seen, so the demo must have at least
        // one.
        conditional = conditional || withCondition;
        // A rule reads another exercise's progress, or always holds (".T.", which
        // lets it go on to the next exercise record).
        EXPECT_TRUE(!withCondition || o->text("cCondicion").contains("Ejercicio(") || o->text("cCondicion") == ".T.");
        // Each rule has two branches with their own columns: "cInstrucsi" and "nEjercicsi",
        // "cInstrucno" and "nEjercicno".
        for (const char* branch : {"si", "no"}) {
            // A branch without an instruction has no target to check.
            if (o->text(QString("cInstruc") + branch).isEmpty())
                continue;
            const int t = o->integer(QString("nEjercic") + branch);
            // A target strictly between 10000 and 20000 is reduced by 10000 before the search:
            // 10003 is looked up as exercise 3, while 10000 and 20000 stay as they are.
            const int target = t > 10000 && t < 20000 ? t - 10000 : t;
            // Rows with a condition may also name the codes of the current position.
            EXPECT_TRUE(exercises.contains(target) || (withCondition && target >= 1001 && target <= 1009)) << t;
        }
    }
    EXPECT_TRUE(conditional);
    // Equality works both ways: an exercise whose group has no rules fails, and so does a group of
    // rules that no exercise uses.
    EXPECT_EQ(ruleGroups, groups);
}

TEST_F(Builder, InstallationHoldsWhatTheFirstRunCopies)
{
    // The list comes from the program, so an item added there is checked here too. An item that
    // stands for every file must be a folder, any other a file.
    for (const data::CopyItem& item : data::firstRunCopy()) {
        const QFileInfo f(out + "/" + item.relativePath());
        EXPECT_TRUE(item.everyFile() ? f.isDir() : f.isFile()) << item.relativePath().toStdString();
    }
    EXPECT_TRUE(QFileInfo(out + "/ctldorveta").isDir());
    // Despite the extension, the help files are expected to hold HTML text.
    for (const char* help : {"Quivo.chm", "Dorveta.chm"})
        EXPECT_TRUE(readFile(out + "/" + help).contains("<html")) << help;
    EXPECT_TRUE(readFile(out + "/Quivo.chm").contains("id=\"22\""));
    // The topic that the notice of a document without its program names.
    EXPECT_TRUE(readFile(out + "/Quivo.chm").contains("<h2 id=\"descargas\">Descargas</h2>"));
    const QStringList readings = QDir(out + "/Textos/Lecturas").entryList({"*.txt"}, QDir::Files);
    // Stops the test when there are no readings, as the next line takes the first one.
    ASSERT_FALSE(readings.isEmpty());
    const QByteArray reading = readFile(out + "/Textos/Lecturas/" + readings[0]);
    EXPECT_TRUE(reading.contains("\r\n"));
    // Equal counts mean that no line feed stands alone: three CR LF pairs and one bare LF would
    // give 4 against 3. The check before it rules out a text without line ends, where 0 would
    // equal 0.
    EXPECT_EQ(reading.count("\n"), reading.count("\r\n"));
    EXPECT_TRUE(QFileInfo(out + "/LEEME.txt").isFile());
}

TEST_F(Builder, TablesReadByAnIndependentReader)
{
    // Reads the tables with the dbfread library, so that a mistake shared by the program's own
    // writer and reader would show. Strict decoding raises an error on bytes that do not fit the
    // code page, and a failed assert ends the script with an error; either way runPython() fails
    // the test. The script prints one line per table, its relative path and record count, and then
    // two lines about contents.
    const QString script = R"(
import dbfread, glob, os, sys
root = sys.argv[1]
for f in sorted(sum((glob.glob(root + '/' + d + '/*.dbf') for d in ('bd', 'sctl', 'Cursos')), [])):
    t = dbfread.DBF(f, char_decode_errors='strict')
    records = list(t)
    print(os.path.relpath(f, root), len(records))
    if os.path.basename(f).startswith(('c', 'e', 'o')) and 'Cursos' in f:
        assert all(r['NCURSO'] == 0 for r in records), f
d = list(dbfread.DBF(root + '/bd/dicciona.dbf'))
print('texto5', d[4]['IDIOMA01'])
e = [r for r in dbfread.DBF(glob.glob(root + '/Cursos/e*.dbf')[0]) if not r['CTIPO1']]
print('lectura', e[0]['MTEXTO'][-1], any(c in e[0]['MTEXTO'] for c in 'áéíóúñ'))
)";
    const QStringList lines = testsupport::runPython(script, {out}).split('\n', Qt::SkipEmptyParts);
    // Counts the tables of bd and sctl. The packages in Cursos are listed too but left out, so
    // another course does not change the total.
    int tables = 0;
    for (const QString& line : lines)
        if (line.startsWith("bd/") || line.startsWith("sctl/"))
            ++tables;
    EXPECT_EQ(tables, 24);
    EXPECT_TRUE(lines.contains("bd/dicciona.dbf 60"));
    EXPECT_TRUE(lines.contains("sctl/parame.dbf 1"));
    // The script takes d[4], the fifth record, the same text that the dictionary test reads as
    // text(5).
    EXPECT_TRUE(lines.contains(QString::fromUtf8("texto5 Contraseña")));
    // The full stop is the last character of the first reading, and "True" says that it holds an
    // accented letter.
    EXPECT_TRUE(lines.contains("lectura . True"));
}

// The demo's outside program leaves the result file where the course window reads it.
TEST_F(Builder, OutsideProgramWritesTheResultFile)
{
    struct Case {
        const char* variable; // the environment that names the per-user folder's parent
        QString argument;
        QByteArray result; // empty: the program refuses
    };
    // The first 15 digits come back in the name of the result file, and what follows them is the
    // score: 85 gives "85.00", no score gives "100.00", and 250 is cut to "100.00". The last two
    // cases are refused, one for having 14 digits and the other for a score that is not a number.
    const std::vector<Case> cases = {
        {"UserProfile",
            "000070000100003"
            "85",
            "85.00;85.00;puntos"},
        {"XDG_DATA_HOME", "000070000100003", "100.00;100.00;puntos"},
        {"UserProfile",
            "000070000100003"
            "250",
            "100.00;100.00;puntos"},
        {"UserProfile", "00007000010003", ""},
        {"UserProfile",
            "000070000100003"
            "8;5",
            ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A value inherited from the machine must not decide the folder in the XDG_DATA_HOME case.
        env.remove("UserProfile");
        // HOME points to another folder, so a program that fell back on it would not write where
        // the test looks.
        env.insert("HOME", home.filePath("casa"));
        env.insert(c.variable, home.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(out + "/Programas/practica.sh", {c.argument});
        ASSERT_TRUE(p.waitForFinished(30000));
        // The same path is expected whichever variable named the parent folder.
        const QString result = home.filePath("QuivoDorveta7/Temp/R000070000100003.txt");
        if (c.result.isEmpty()) {
            // A refusal must show in the exit code and leave no result, which could be taken for a
            // real score.
            EXPECT_NE(p.exitCode(), 0);
            EXPECT_FALSE(QFileInfo::exists(result));
        } else {
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            EXPECT_EQ(readFile(result), c.result);
            // Exactly one file, hidden ones counted, so no temporary file stays beside the result.
            EXPECT_EQ(
                QDir(home.filePath("QuivoDorveta7/Temp")).entryList(QDir::Files | QDir::Hidden).size(), 1);
        }
    }
}

TEST(BuilderSources, FaultsNameTheSourceAndLeaveNothingBehind)
{
    // One fault put into a fresh copy of the sources, and the pieces of text that the error must
    // contain, each of them anywhere in the message.
    struct Case {
        const char* file; // relative to the sources; its new content, or removed when empty
        QByteArray content;
        QStringList message;
    };
    // The faults cover syntax, types, lengths, characters, unknown tables and paths. In the first,
    // the third line lacks a colon, hence "línea 3"; in the third, 41 letters meet a field of 40;
    // the euro sign of the fifth does not exist in code page 850.
    const std::vector<Case> cases = {
        {"tables/paises.json", "[\n  {\"pais\": \"México\"},\n  {\"pais\" \"Chile\"}\n]",
            {"paises.json", "línea 3"}},
        {"tables/codpos.json", R"([{"colonias": "Centro"}])", {"codpos.json", "registro 1", "colonias"}},
        {"tables/paises.json", "[{\"pais\": \"" + QByteArray(41, 'x') + "\"}]", {"campo pais", "41", "40"}},
        {"tables/configur.json", R"([{"nUltUsu": "cero"}])", {"configur.json", "nUltUsu", "número"}},
        {"tables/paises.json", "[{\"pais\": \"5 €\"}]", {"paises.json", "850"}},
        {"tables/nada.json", "[]", {"nada.json"}},
        {"cursos/lectura01/cursos.json", R"([{"nCurso": 3, "cTitulo": "X"}])", {"cursos.json", "nCurso"}},
        {"cursos/lectura01/ejercici.json", R"([{"mTexto": {"file": "no_hay.txt"}}])",
            {"ejercici.json", "no_hay.txt"}},
        {"help/Quivo.chm", "", {"Quivo.chm"}},
        {"tables/alumnos.json", R"([{"cUsuario": "ana", "cContrase": "secreta"}])", {"alumnos.json", "contraseña"}},
        {"tables/parame.json", R"([{"cClaveSup": "Supervisa2027"}])", {"parame.json", "cClaveSup", "hash"}},
        {"media.json", R"([{"file": "../fuera.bmp", "picture": "water cycle", "width": 9, "height": 9}])",
            {"media.json", "registro 1", "file"}},
        {"media.json", R"([{"file": "a.wav", "notes": [440], "milliseconds": 0}])", {"media.json", "milliseconds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString sources = dir.filePath("fuentes");
        copyTree(kDemo, sources);
        // Empty content stands for a missing source, as with the help file.
        if (c.content.isEmpty())
            ASSERT_TRUE(QFile::remove(sources + "/" + c.file));
        else
            writeFile(sources + "/" + c.file, c.content);
        // The parent folder "salida" does not exist yet either, so whatever the builder makes
        // there can be seen afterwards.
        const QString out = dir.filePath("salida/instalacion");
        try {
            builder::buildInstallation(sources, out);
            // Reached only when no error was thrown. An exception of another type is not caught
            // here and fails the test through GoogleTest.
            ADD_FAILURE() << "built";
        } catch (const builder::Error& e) {
            for (const QString& part : c.message)
                EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
        }
        // Looks at the parent and not just at the target, so a half-built folder beside it, even a
        // hidden one, is found as well.
        EXPECT_TRUE(
            QDir(dir.filePath("salida")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

// A folder with any content is refused and keeps its files unchanged, while an existing empty
// folder is accepted.
TEST(BuilderSources, NeverWritesIntoAFolderThatHoldsSomething)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("instalacion");
    QDir().mkpath(out);
    writeFile(out + "/mio.txt", "mío");
    EXPECT_THROW(builder::buildInstallation(kDemo, out), builder::Error);
    // Nothing was added beside the file, and the next check shows that its bytes are the same.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"mio.txt"});
    EXPECT_EQ(readFile(out + "/mio.txt"), "mío");

    // An empty folder is taken.
    ASSERT_TRUE(QFile::remove(out + "/mio.txt"));
    builder::buildInstallation(kDemo, out);
    EXPECT_TRUE(QFileInfo(out + "/bd/dicciona.dbf").isFile());
}

// Runs the builder as a separate process and checks its exit codes: 0 for a finished build, 1 for
// a failed one and 2 for a call without arguments.
TEST(BuilderSources, CommandLine)
{
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        int exitCode;
        QString output; // a part of its standard output or error
    };
    // The order matters, since the cases share one folder: the second builds into "a", and the
    // third repeats the call and is refused because "a" is now full. The last one names sources
    // that do not exist, and the message must name them.
    const std::vector<Case> cases = {
        {{}, 2, "Uso"},
        {{dir.filePath("a")}, 0, dir.filePath("a")},
        {{dir.filePath("a")}, 1, "no está vacía"},
        {{dir.filePath("b"), dir.filePath("no-hay")}, 1, "no-hay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess p;
        p.start(QD_BUILDER_EXE, c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.exitCode);
        // Both streams are joined, so a case does not say which of them carries the text.
        const QString text = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_TRUE(text.contains(c.output)) << text.toStdString();
    }
}

} // namespace
