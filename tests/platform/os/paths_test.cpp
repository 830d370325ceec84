/*
 * Resolves file names as course data writes them, with backslashes, any letter case and %MAINDIR%,
 * against a real folder tree made anew for each test. One table lists names that must come out as
 * a path inside the installation or data folder, whether or not the file exists. The other lists
 * names that must be refused, each with the reason its message has to give.
 */
#include "platform/os/paths.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Base = os::PathResolver::Base;

// Googletest builds a new fixture object for each test, so both tests get their own tree and
// nothing one does to it reaches the other.
class Paths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree holds the two permitted folders, inst and datos, and beside them fuera, which
        // stands for the rest of the disk. The mixed case of Docs and Intro.PDF lets the tests see
        // whether the spelling on disk is found.
        const QDir d(root.path());
        for (const char* folder : { "inst/textos/lecturas", "inst/Docs", "datos/Temp", "fuera" })
            d.mkpath(QLatin1String(folder));
        for (const char* file :
            { "inst/textos/lecturas/uno.txt", "inst/Docs/Intro.PDF", "fuera/secreto.txt" })
            QFile(d.filePath(QLatin1String(file))).open(QIODevice::WriteOnly);
        // Two links inside the installation: afuera leads out of it and must be refused, adentro
        // leads to another folder within it and must keep working.
        QFile::link(d.filePath(QStringLiteral("fuera")), d.filePath(QStringLiteral("inst/afuera")));
        QFile::link(d.filePath(QStringLiteral("inst/textos")), d.filePath(QStringLiteral("inst/adentro")));
        // The target is never created, so this link dangles. An existence check alone would take
        // it for a free name, yet writing through it would create the file in fuera.
        QFile::link(
            d.filePath(QStringLiteral("fuera/nuevo.txt")), d.filePath(QStringLiteral("datos/Temp/roto")));
        inst = d.filePath(QStringLiteral("inst"));
        data = d.filePath(QStringLiteral("datos"));
    }

    // Owns the whole tree and deletes it when the fixture is destroyed.
    QTemporaryDir root;
    QString inst, data;
};

// Parts found on disk take the spelling they have there, and parts not found keep the one given:
// "Textos\Lecturas\Nueva\Dos.txt" becomes textos/lecturas/Nueva/Dos.txt with exists false. The
// base counts for relative names alone; %MAINDIR% leads to the installation even from UserData,
// and a full path into the data folder is accepted from Installation. A link that stays inside is
// left in the path, not replaced by its target.
TEST_F(Paths, NamesFromCourseDataFindTheRealFiles)
{
    const os::PathResolver paths(inst, data);
    const struct {
        QString name;
        Base base;
        QString path;
        bool exists;
    } cases[] = {
        { QStringLiteral("Textos\\Lecturas\\UNO.TXT"), Base::Installation, inst + "/textos/lecturas/uno.txt",
            true },
        { QStringLiteral("textos/lecturas/uno.txt "), Base::Installation, inst + "/textos/lecturas/uno.txt",
            true },
        { QStringLiteral("%MAINDIR%\\TEXTOS\\lecturas\\Uno.txt"), Base::UserData,
            inst + "/textos/lecturas/uno.txt", true },
        { QStringLiteral(".\\Textos\\..\\docs\\intro.pdf"), Base::Installation, inst + "/Docs/Intro.PDF",
            true },
        { QStringLiteral("Adentro\\LECTURAS\\uno.txt"), Base::Installation,
            inst + "/adentro/lecturas/uno.txt", true },
        { QStringLiteral("Textos\\Lecturas\\Nueva\\Dos.txt"), Base::Installation,
            inst + "/textos/lecturas/Nueva/Dos.txt", false },
        { QStringLiteral("Temp\\R000010000200003.txt"), Base::UserData, data + "/Temp/R000010000200003.txt",
            false },
        { QString(data + "\\TEMP\\x.txt").replace('/', '\\'), Base::Installation, data + "/Temp/x.txt",
            false },
        { QStringLiteral("textos"), Base::Installation, inst + "/textos", true },
    };
    for (const auto& c : cases) {
        const os::PathResolver::Result r = paths.resolve(c.name, c.base);
        // A missing file is no error: ok says that the name may be used, exists whether something
        // is there.
        EXPECT_TRUE(r.ok()) << c.name.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.path, c.path) << c.name.toStdString();
        EXPECT_EQ(r.exists, c.exists) << c.name.toStdString();
    }
}

// Climbing above the base is refused even if the path would come back in, as "..\inst\textos"
// does. After %MAINDIR% the name counts as a full path, so climbing from there gives the "outside"
// reason instead. Links are judged by where they lead, also when the file behind them does not
// exist, as with nuevo.txt.
TEST_F(Paths, NamesLeadingOutOfTheProgramsFoldersAreRefused)
{
    const os::PathResolver paths(inst, data);
    const QString climbs = QStringLiteral("sale de la carpeta de la instalación.");
    const QString outside
        = QStringLiteral("está fuera de la carpeta de la instalación y de la carpeta de datos.");
    const QString link = QStringLiteral("un enlace simbólico lleva fuera");
    const struct {
        QString name;
        Base base;
        QString reason;
    } cases[] = {
        { QStringLiteral("..\\..\\etc\\passwd"), Base::Installation, climbs },
        { QStringLiteral("Textos\\..\\..\\fuera\\secreto.txt"), Base::Installation, climbs },
        { QStringLiteral("..\\inst\\textos"), Base::Installation, climbs },
        { QStringLiteral("..\\x"), Base::UserData, QStringLiteral("sale de la carpeta de datos.") },
        { QStringLiteral("/etc/passwd"), Base::Installation, outside },
        { QStringLiteral("\\etc\\passwd"), Base::Installation, outside },
        { QStringLiteral("C:\\Windows\\notepad.exe"), Base::Installation, outside },
        { QStringLiteral("\\\\servidor\\compartida\\x.txt"), Base::Installation, outside },
        { QStringLiteral("%MAINDIR%\\..\\fuera\\secreto.txt"), Base::Installation, outside },
        { root.filePath(QStringLiteral("fuera/secreto.txt")), Base::Installation, outside },
        { QStringLiteral("AFUERA\\secreto.txt"), Base::Installation, link },
        { QStringLiteral("afuera\\nuevo.txt"), Base::Installation, link },
        { QStringLiteral("Temp\\ROTO"), Base::UserData, link },
        { QStringLiteral("  "), Base::Installation, QStringLiteral("está vacía.") },
    };
    for (const auto& c : cases) {
        const os::PathResolver::Result r = paths.resolve(c.name, c.base);
        EXPECT_FALSE(r.ok()) << c.name.toStdString() << " gave " << r.path.toStdString();
        // A refused name must leave no path behind that a caller who skips ok could open.
        EXPECT_TRUE(r.path.isEmpty());
        // The message quotes the name without its outer blanks, so the name made of two spaces
        // appears as «».
        EXPECT_TRUE(
            r.error.startsWith(QStringLiteral("No se puede usar la ruta «%1»: ").arg(c.name.trimmed())))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(c.reason)) << c.name.toStdString() << ": " << r.error.toStdString();
    }
}

} // namespace
