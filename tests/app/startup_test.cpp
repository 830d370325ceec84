// The start-up on a demo installation: the per-user folder, the first-run
// copy, the import of the demo courses, the session's first values, the
// dictionary and the location lists.
#include "app/dictionary.h"
#include "app/passwords.h"
#include "app/startup.h"
#include "app/user_folder.h"
#include "app_fixture.h"
#include "platform/dbf/codepage.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// A file that cannot be opened yields the marker "(falta)" instead of an empty array, so a missing
// file never compares equal to an empty one.
QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(falta)");
}

// Walks the table from top to end and returns the field as text, which is why numbers are compared
// with strings such as "1". The table is left past its last record, so a caller that then wants a
// record has to position it again.
QStringList column(dbf::Table& t, const char* field)
{
    QStringList values;
    for (t.goTop(); !t.eof(); t.skip())
        values << t.get(QString::fromLatin1(field)).describe();
    return values;
}

// Other folders beside the per-user folder: backups.
QStringList backups(const apptest::Installation& inst)
{
    // entryList gives bare names, not paths, so a caller that opens a file inside a backup puts
    // inst.home() in front.
    return QDir(inst.home()).entryList({ "QuivoDorveta7-respaldo-*" }, QDir::Dirs);
}

} // namespace

// prepareUserFolder runs on its own before the whole start-up, so the copies can be compared while
// they still match the installation byte for byte.
TEST(StartUp, FirstStartCopiesInOrderThenImportsTheDemoCourses)
{
    apptest::Installation inst;
    const app::UserFolderReport r = app::prepareUserFolder(inst.folders());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.firstRun);
    EXPECT_TRUE(r.backup.isEmpty());
    EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(", ");
    const QStringList expected = { "Quivo.chm", "Dorveta.chm", "Secuen.cia", "bd/evalua2.dbf",
        "bd/evalua2.dbt", "bd/evalua3.dbf", "bd/evalua3.dbt", "bd/dicciona.dbf", "bd/alumnos.dbf",
        "bd/cursos.dbf", "bd/permisos.dbf", "bd/permisos.dbt", "bd/configur.dbf", "bd/division.dbf",
        "bd/area.dbf", "bd/depto.dbf", "bd/ejercici.dbf", "bd/ejercici.dbt", "bd/condicio.dbf",
        "bd/acumulad.dbf", "bd/activida.dbf", "bd/bitacora.dbf", "bd/bitacora.dbt", "bd/paises.dbf",
        "bd/codpos.dbf", "Cursos/clectura01.dbf", "Cursos/cpractica.dbf", "Cursos/electura01.dbf",
        "Cursos/electura01.dbt", "Cursos/epractica.dbf", "Cursos/epractica.dbt", "Cursos/olectura01.dbf",
        "Cursos/opractica.dbf", "Cursos/vlectura01.dbf", "Cursos/vlectura01.dbt", "Cursos/vpractica.dbf",
        "Cursos/vpractica.dbt", "sctl/proyec.dbf", "sctl/parame.dbf", "sctl/patroc.dbf", "sctl/patpro.dbf",
        "sctl/banner.dbf", "sctl/bapapr.dbf", "sctl/resban.dbf" };
    // List equality depends on order as well as content, so a file added to the first-run copy has
    // to be entered here at the place where it is copied.
    EXPECT_EQ(r.copied, expected);
    for (const QString& f : expected)
        EXPECT_EQ(bytes(inst.userFile(f)), bytes(inst.install() + "/" + f)) << f;
    for (const char* folder : { "bd", "sctl", "Temp", "Cursos" })
        EXPECT_TRUE(QFileInfo(inst.userFile(folder)).isDir()) << folder;

    // The import runs inside this call and writes course numbers into the user's packages. The
    // byte comparisons above would fail for those files if they came after it.
    auto p = inst.program();
    dbf::Table& cursos = p->tables.cursos();
    EXPECT_EQ(column(cursos, "nCurso"), QStringList({ "1", "2" }));
    EXPECT_EQ(p->session.aDisponibles,
        QStringList({ QString::fromUtf8("Lectura eficaz: curso de demostración"),
            QString::fromUtf8("Lectura eficaz (PRÁCTICAS)") }));
    p->tables.configur().goTop();
    EXPECT_EQ(p->tables.configur().integer("nUltCur"), 2);
    // Each package's records under its course's number, in import order.
    for (const char prefix : { 'e', 'o' }) {
        dbf::Table& t = prefix == 'e' ? p->tables.ejercici() : p->tables.condicio();
        // QStringList(n, "1") is n copies of "1". With 3 records in lectura01 and 2 in practica
        // the column has to read 1, 1, 1, 2, 2, which checks numbers, amounts and order at once.
        EXPECT_EQ(column(t, "nCurso"),
            QStringList(apptest::packageRecords(inst, prefix, "lectura01"), "1")
                + QStringList(apptest::packageRecords(inst, prefix, "practica"), "2"));
    }
    for (const char* file : { "clectura01", "electura01", "olectura01", "cpractica", "epractica" }) {
        auto t = dbf::Table::open(inst.userFile(QString("Cursos/") + file + ".dbf"));
        // The second letter tells the packages apart: "clectura01" has 'l' and belongs to course
        // 1, "cpractica" has 'p' and belongs to course 2. A new name in the list has to fit that
        // test.
        for (t->goTop(); !t->eof(); t->skip())
            EXPECT_EQ(t->integer("nCurso"), file[1] == 'l' ? 1 : 2) << file;
    }
    EXPECT_NE(bytes(inst.userFile("Cursos/clectura01.dbf")), bytes(inst.install() + "/Cursos/clectura01.dbf"))
        << "the installation's own package stays unimported";

    // The installation's settings.
    EXPECT_TRUE(app::verifyPassword(p->settings.supervisorHash, "Supervisa2027"));
    // Differs from the accepted password in the case of one letter, so the check has to be
    // case-sensitive.
    EXPECT_FALSE(app::verifyPassword(p->settings.supervisorHash, "supervisa2027"));
    EXPECT_FALSE(p->settings.bannersOn);
    EXPECT_EQ(p->settings.encyclopedia, QStringLiteral("https://es.wikipedia.org/wiki/Especial:Buscar?search="));
    EXPECT_EQ(p->session.nProyecto, 0);
    EXPECT_EQ(p->session.nPrograma, 1);
    ASSERT_TRUE(p->oHelp1);
    EXPECT_EQ(p->oHelp1->file(), inst.userFile("Quivo.chm"));
}

TEST(StartUp, SessionStartsWithItsDocumentedValues)
{
    apptest::Installation inst;
    auto p = inst.program();
    const app::Session& s = p->session;
    const value::XArray& v = s.aVariables;
    ASSERT_EQ(v.size(), 100);
    // The pattern is anchored at both ends: exactly twelve digits, the first two being "20".
    EXPECT_TRUE(v[1].toText().contains(QRegularExpression("^20\\d{10}$"))) << v[1].toText();
    EXPECT_EQ(v[2].toInt(), 1);
    for (int slot : { 3, 6, 8, 10, 11 }) {
        // The type is checked apart from the value, because the slots below start as a blank text
        // or as nil. The three kinds of start value are not interchangeable.
        EXPECT_TRUE(v[slot].isNumber()) << slot;
        EXPECT_EQ(v[slot].toNumber(), 0) << slot;
    }
    for (int slot : { 4, 5, 7, 12, 22, 23 })
        EXPECT_EQ(v[slot].toText(), " ") << slot;
    for (int slot : { 9, 13, 24 })
        EXPECT_TRUE(v[slot].isNil()) << slot;
    ASSERT_EQ(s.aAcumulados.size(), 32);
    // Slot 32 of an array of size 32 is valid because XArray counts from 1. The standard
    // containers further down, such as aUbicaciones, count from 0.
    for (int slot : { 8, 30, 31, 32 })
        EXPECT_EQ(s.aAcumulados[slot].toNumber(), 0) << slot;
    EXPECT_TRUE(s.aAcumulados[1].isNil());
    EXPECT_EQ(s.aEjercicios.size(), 10);
    EXPECT_EQ(s.aEjercicios[5].toArray().size(), 3);
    EXPECT_EQ(s.nIdioma, 1);
    EXPECT_FALSE(s.lSupervisor || s.lRegresa || s.lEdicion || s.lCambiaCurso);

    // Texts and places.
    ASSERT_EQ(s.aIdiomas.size(), 60u);
    EXPECT_EQ(s.texto(1), "Ingreso al curso");
    EXPECT_EQ(s.texto(3), "");
    EXPECT_EQ(s.texto(35).size(), 18);
    EXPECT_EQ(s.cPaisDefault, QString::fromUtf8("México"));
    EXPECT_EQ(s.cxMunicipio, QString::fromUtf8("Cuauhtémoc"));
    EXPECT_EQ(s.aPaisesUnicos.size(), 7);
    EXPECT_EQ(s.aPaisesUnicos.first(), QString::fromUtf8("México"));
    ASSERT_EQ(s.aUbicaciones.size(), 17u);
    const app::Ubicacion& first = s.aUbicaciones.front();
    EXPECT_EQ(first.municipio, QString::fromUtf8("Benito Juárez"));
    // The postal code is a number in the table, so a leading zero is not kept. It is shown
    // right-aligned in five places: 3100 becomes " 3100".
    EXPECT_EQ(first.colonia, "Del Valle Centro ( 3100)");
    // The order is that of the CP850 bytes, not of Unicode. In CP850 "é" is 0x82 and "Á" is 0xB5,
    // so "é" comes first, while Unicode puts "Á" first. Equal neighbours are allowed.
    for (size_t i = 1; i < s.aUbicaciones.size(); ++i)
        EXPECT_LE(dbf::toCp850(s.aUbicaciones[i - 1].sortKey), dbf::toCp850(s.aUbicaciones[i].sortKey)) << i;
}

TEST(StartUp, TheSupervisorPasswordComesFromTheInstallationNotThePerUserCopy)
{
    apptest::Installation inst;
    {
        // The block ends this program before the next one starts on the same per-user folder, so
        // the second start reads the changed copy from disk.
        auto p = inst.program();
        dbf::Table& copy = p->tables.parame(); // the student's account can write this one
        copy.goTop();
        copy.set("cClaveSup", app::hashPassword("MiClave"));
    }
    auto p = inst.program();
    EXPECT_TRUE(app::verifyPassword(p->settings.supervisorHash, "Supervisa2027"));
    EXPECT_FALSE(app::verifyPassword(p->settings.supervisorHash, "MiClave"));
    // The program is ended before the installation's own table is opened and changed below.
    p.reset();

    // An installation that holds no such setting has no supervisor entry.
    const QString own = inst.install() + "/sctl/parame.dbf";
    {
        auto parame = dbf::Table::open(own);
        parame->set("cClaveSup", QString());
    }
    // The temporary program lives until the end of this statement, so it is gone before the file
    // is removed on the next line. A blank setting and a missing file have to give the same empty
    // hash.
    EXPECT_TRUE(inst.program()->settings.supervisorHash.isEmpty());
    ASSERT_TRUE(QFile::remove(own));
    EXPECT_TRUE(inst.program()->settings.supervisorHash.isEmpty());
}

TEST(StartUp, PlacesWithoutAStateAreLeftOut)
{
    apptest::Installation inst;
    {
        // The record goes into the installation before the first start, so the first-run copy
        // carries it into the per-user folder. The field for the state is never set, and that is
        // what has to keep the place out.
        auto codpos = dbf::Table::open(inst.install() + "/bd/codpos.dbf");
        codpos->append();
        codpos->set("pais", "Chile");
        codpos->set("municipio", "Arica");
        codpos->set("colonia", "Centro");
        codpos->set("codpos", 1000);
        codpos->unlock();
    }
    auto p = inst.program();
    // 17 is also the count without the added record, so the new place has neither joined the list
    // nor pushed another one out.
    EXPECT_EQ(p->session.aUbicaciones.size(), 17u);
    for (const app::Ubicacion& u : p->session.aUbicaciones)
        EXPECT_NE(u.municipio, "Arica");
}

TEST(StartUp, LaterStartsImportOnlyNewPackages)
{
    apptest::Installation inst;
    // The result is dropped at once: this start just creates the per-user folder with courses 1
    // and 2 already imported.
    inst.program();
    // A new package put into the per-user folder: the installation's own
    // files of the demo course, still unnumbered, under another suffix.
    for (const char* part : { "c.dbf", "e.dbf", "e.dbt", "o.dbf", "v.dbf", "v.dbt" }) {
        // part[0] is the package letter and part + 1 the extension, so "e.dbt" copies
        // "electura01.dbt" to "enuevo.dbt".
        const QString from = inst.install() + "/Cursos/" + part[0] + "lectura01" + (part + 1);
        ASSERT_TRUE(QFile::copy(from, inst.userFile(QString("Cursos/") + part[0] + "nuevo" + (part + 1))));
    }
    {
        auto p = inst.program();
        EXPECT_EQ(column(p->tables.cursos(), "nCurso"), QStringList({ "1", "2", "3" }));
        EXPECT_EQ(p->session.aDisponibles.size(), 3);
    }
    // A third start with no new files. The course list and the counter have to stay at 3, which
    // shows that a numbered package is not imported again.
    auto p = inst.program();
    EXPECT_EQ(column(p->tables.cursos(), "nCurso"), QStringList({ "1", "2", "3" }));
    // "nuevo" is a copy of lectura01, so that package counts twice. With 5 records in lectura01
    // and 3 in practica the table has to hold 2 * 5 + 3 = 13.
    EXPECT_EQ(p->tables.ejercici().recCount(),
        2 * apptest::packageRecords(inst, 'e', "lectura01") + apptest::packageRecords(inst, 'e', "practica"));
    p->tables.configur().goTop();
    EXPECT_EQ(p->tables.configur().integer("nUltCur"), 3);
}

TEST(StartUp, NewerInstallationMovesTheStudentsDataAsideBeforeTheFreshCopy)
{
    apptest::Installation inst;
    {
        auto p = inst.program();
        apptest::addStudent(*p, "rosa");
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString control = inst.install() + "/ctldorveta";
    app::StartOptions newer;
    // Replaces the real creation times: the control file is one second younger than everything
    // else, so the installation counts as newer. The lambda holds references, so now and control
    // have to outlive the call to startUp.
    newer.creationTime = [&](const QString& path) { return path == control ? now : now.addSecs(-1); };
    {
        // Built by hand instead of through inst.program(), because the options have to reach
        // startUp.
        auto p = std::make_unique<app::Program>(inst.folders());
        ASSERT_TRUE(app::startUp(*p, newer));
        // One record means that "rosa" is not in the new table; the demo user comes with the
        // installation.
        EXPECT_EQ(p->tables.alumnos().recCount(), 1) << "a fresh copy";
        p->tables.alumnos().goTop();
        EXPECT_EQ(p->tables.alumnos().text("cUsuario"), "demo");
    }
    const QStringList kept = backups(inst);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.first().contains(QRegularExpression("^QuivoDorveta7-respaldo-\\d{8}-\\d{6}$")));
    auto old = dbf::Table::open(inst.home() + "/" + kept.first() + "/bd/alumnos.dbf");
    EXPECT_TRUE(old->locate([&] { return old->text("cUsuario") == "rosa"; })) << "the students' data survive";

    // The same installation at the next start: nothing is moved again.
    app::StartOptions same;
    // The per-user folder now counts as five seconds younger than the control file, as it would
    // after a fresh copy, so no second backup may appear.
    same.creationTime = [&](const QString& path) { return path == control ? now : now.addSecs(5); };
    auto p = std::make_unique<app::Program>(inst.folders());
    ASSERT_TRUE(app::startUp(*p, same));
    EXPECT_EQ(backups(inst).size(), 1);
}

TEST(StartUp, OnlyTheProgramsOwnCompleteFolderIsEverMovedAside)
{
    struct Case {
        const char* name; // of the per-user folder
        bool marker;
        bool moved;
    };
    // Two conditions have to hold together before a folder is moved: the program's own folder name
    // and the marker file Secuen.cia. The second case lacks the marker and the third has another
    // name.
    for (const Case c : { Case { "QuivoDorveta7", true, true }, Case { "QuivoDorveta7", false, false },
             Case { "Documentos", true, false } }) {
        SCOPED_TRACE(c.name);
        apptest::Installation inst;
        os::Folders f = inst.folders();
        f.userData = inst.home() + "/" + c.name;
        f.work = f.userData + "/Temp";
        QDir().mkpath(f.userData);
        // A file the program knows nothing about. Where it ends up shows whether the whole folder
        // was moved or left in place.
        QFile keep(f.userData + "/mio.txt");
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.close();
        if (c.marker)
            QFile::copy(inst.install() + "/Secuen.cia", f.userData + "/Secuen.cia");
        const QDateTime now = QDateTime::currentDateTime();
        // The installation is a day newer in all three cases, so the times cannot explain a
        // difference between them.
        const app::UserFolderReport r = app::prepareUserFolder(
            f, [&](const QString& path) { return path.endsWith("ctldorveta") ? now : now.addDays(-1); });
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(!r.backup.isEmpty(), c.moved);
        EXPECT_EQ(QFileInfo::exists(f.userData + "/mio.txt"), !c.moved);
        if (c.moved) {
            EXPECT_TRUE(QFileInfo::exists(r.backup + "/mio.txt"));
        }
        // True, true, false for the three cases. A moved folder is replaced by a fresh copy, a
        // folder without the marker is filled as on a first run, and one with the marker and
        // another name is left as it is.
        EXPECT_EQ(QFileInfo::exists(f.userData + "/bd/alumnos.dbf"), c.moved || !c.marker)
            << "the first-run copy when the marker is gone";
    }
}

TEST(StartUp, InstallationIsNewerToTheSecond)
{
    const QDateTime control(QDate(2027, 3, 14), QTime(10, 20, 30, 500));
    struct Case {
        QDateTime user;
        bool newer;
    };
    // Milliseconds are dropped before comparing with 10:20:30.500. 29.999 is in an earlier second
    // and gives true; 30.000 is half a second earlier but in the same second and gives false. An
    // invalid time on either side gives false, so nothing is moved on a failed lookup.
    const std::vector<Case> cases = {
        { QDateTime(QDate(2027, 3, 14), QTime(10, 20, 29, 999)), true },
        { QDateTime(QDate(2027, 3, 14), QTime(10, 20, 30, 0)), false }, // the same second
        { QDateTime(QDate(2027, 3, 14), QTime(10, 20, 31)), false },
        { QDateTime(QDate(2027, 3, 13), QTime(23, 59, 59)), true },
        { QDateTime(QDate(2027, 3, 15), QTime(0, 0, 0)), false },
        { QDateTime(), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::installationIsNewer(c.user, control), c.newer) << c.user.toString().toStdString();
    EXPECT_FALSE(app::installationIsNewer(control, QDateTime()));
}

TEST(StartUp, AUserFolderThatIsAFileStopsTheStartWithAReason)
{
    apptest::Installation inst;
    // The parent folder has to exist, or the file that blocks the path could not be created.
    QDir().mkpath(inst.home());
    QFile file(inst.folders().userData);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const app::UserFolderReport r = app::prepareUserFolder(inst.folders());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(inst.folders().userData)) << r.error;
}

TEST(Dictionary, TextsAreTheVisibleRecordsInOrder)
{
    apptest::Installation inst;
    auto p = inst.program();
    dbf::Table& d = p->tables.dicciona();
    d.goTo(3);
    d.deleteRecord();
    d.goTo(5);
    d.set("idioma01", "   ");
    d.set("idioma02", "Password  ");
    // The program has already loaded its texts at start-up, so the edited table takes effect only
    // with this second load.
    app::CARGAIDIOMAS(*p);
    const app::Session& s = p->session;
    // One record is deleted, yet the array keeps 60 rows: texts 1 to 59 are filled and the last
    // row stays blank.
    ASSERT_EQ(s.aIdiomas.size(), 60u);
    EXPECT_EQ(s.texto(3), "Nombre de usuario") << "text 4 moved up";
    EXPECT_EQ(s.texto(4), "") << "blanks become an empty text";
    // texto counts from 1 and aIdiomas from 0, so row 3 is text 4, from record 5. Column 1 is the
    // second language, and its trailing blanks are gone.
    EXPECT_EQ(s.aIdiomas[3][1], "Password");
    EXPECT_EQ(s.texto(59), QString::fromUtf8(": unidad eliminada."));
    EXPECT_EQ(s.aIdiomas[59], QStringList(10)) << "the row past the last visible record stays empty";
    EXPECT_EQ(s.texto(61), "");

    dbf::Table& cursos = p->tables.cursos();
    for (cursos.goTop(); !cursos.eof(); cursos.skip())
        cursos.deleteRecord();
    // Emptied by hand first, so what is checked is that deleted courses are not added.
    p->session.aDisponibles.clear();
    app::CARGADISPONIBLES(*p);
    EXPECT_TRUE(p->session.aDisponibles.isEmpty());
}
