/*
 * Checks how documents and web addresses are matched to programs and opened, using a fake desktop
 * whose viewer and browser write what they were given to log files. A name is first told apart as
 * an address or a document, a document's extension leads to a type and the type to a command. What
 * cannot be opened ends in a notice, which the fixture collects instead of showing it. The desktop
 * is shared by the whole suite, so each test starts by resetting it.
 */
#include "common/registered_programs.h"
#include "support/fake_desktop.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Lines = std::pair<QString, QString>;

class RegisteredPrograms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop = std::make_unique<testsupport::FakeDesktop>(); }
    static void TearDownTestSuite() { desktop.reset(); }

    void SetUp() override
    {
        desktop->reset();
        const QDir d(dir.path());
        d.mkpath(QStringLiteral("inst/docs"));
        d.mkpath(QStringLiteral("datos"));
        // Each QFile is a temporary, closed at the end of its turn, which leaves an empty file
        // behind. The names are in lower case so that the tests can ask for them in other cases.
        for (const char* file :
            { "inst/docs/mi informe.txt", "inst/docs/tarea.qsp", "inst/docs/sin_extension" })
            QFile(d.filePath(QLatin1String(file))).open(QIODevice::WriteOnly);
    }

    QString inst() const { return QDir(dir.path()).filePath(QStringLiteral("inst")); }

    QTemporaryDir dir;
    // Members are built in the order of declaration, so dir has to come before paths, and paths
    // before programs. The folders themselves are made later, in SetUp.
    os::PathResolver paths { QDir(dir.path()).filePath(QStringLiteral("inst")),
        QDir(dir.path()).filePath(QStringLiteral("datos")) };
    // The two lines of each notice, in the order they came; tests that loop over cases clear the
    // list themselves.
    std::vector<Lines> notices;
    common::RegisteredPrograms programs { paths,
        [this](const QString& a, const QString& b) { notices.emplace_back(a, b); } };

    static std::unique_ptr<testsupport::FakeDesktop> desktop;
};

std::unique_ptr<testsupport::FakeDesktop> RegisteredPrograms::desktop;

// The lookup goes in two steps: ".txt" gives "text/plain", and "text/plain\shell\Open\command"
// gives the command line. Letter case does not matter. An unknown type, a type without a program,
// a named value and another root all give an empty string rather than an error.
TEST_F(RegisteredPrograms, RegistryAnswersWithTheDesktopsRegistrations)
{
    const QString command = desktop->viewerScript() + QStringLiteral(" %f");
    const struct {
        double root;
        const char* key;
        const char* value;
        QString answer;
    } cases[] = {
        { common::kClassesRoot, ".txt", "", QStringLiteral("text/plain") },
        { common::kClassesRoot, ".TXT", "", QStringLiteral("text/plain") },
        { common::kClassesRoot, ".htm", "", QStringLiteral("text/html") },
        { common::kClassesRoot, ".qsp", "", QString() }, // a known type without a program
        { common::kClassesRoot, ".zzq", "", QString() },
        { common::kClassesRoot, ".", "", QString() },
        { common::kClassesRoot, "text/plain\\shell\\Open\\command", "", command },
        { common::kClassesRoot, "text/plain\\shell\\Show\\command", "", command },
        { common::kClassesRoot, "text/plain\\SHELL\\OPEN\\COMMAND", "", command },
        { common::kClassesRoot, "application/x-quivo-sin-programa\\shell\\Open\\command", "", QString() },
        { common::kClassesRoot, "text/plain", "", QString() },
        { common::kClassesRoot, ".txt", "Content Type", QString() },
        { 2147483649.0, ".txt", "", QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            common::QUERYREGISTRY(c.root, QString::fromUtf8(c.key), QString::fromUtf8(c.value)), c.answer)
            << c.key << " " << c.value;
}

// The extension starts at the last dot of the last part of the path and keeps its letter case:
// "Docs.v2\intro" has none, as its dot belongs to the folder. An address can yield one too, ".org"
// for instance, so the extension alone does not tell that a name is a document. The scheme with
// its colon makes an address, even without slashes, which is why "httpx.txt" is not one.
TEST_F(RegisteredPrograms, ExtensionsAndAddressesAreToldFromTheName)
{
    const struct {
        const char* name;
        const char* extension;
        bool address;
    } cases[] = {
        { "informe.final.TXT", ".TXT", false },
        { "Docs.v2\\intro", "", false },
        { "sin_extension", "", false },
        { "c:\\docs\\a.doc", ".doc", false },
        { "HTTP://Ejemplo.org", ".org", true },
        { "ftp://x.org/a.zip", ".zip", true },
        { "https:algo", "", true },
        { "httpx.txt", ".txt", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::documentExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension))
            << c.name;
        EXPECT_EQ(common::isAddress(QString::fromUtf8(c.name)), c.address) << c.name;
    }
}

TEST_F(RegisteredPrograms, CheckingTellsWhetherAProgramIsRegistered)
{
    // Only the second line is used: it is the same in every notice about a missing program.
    const Lines help { QString(), QStringLiteral("Consulte Descargas en la Ayuda.") };
    const struct {
        const char* name;
        bool registered;
        const char* notice;
    } cases[] = {
        { "docs\\informe.TXT", true, "" },
        { "no_existe.final.txt", true, "" }, // only the type is looked up
        { "HTTPS://es.ejemplo.org", true, "" },
        { "tarea.qsp", false, "El software para trabajar con archivos .qsp no existe." },
        { "raro.ZZQ", false, "El software para trabajar con archivos .ZZQ no existe." },
        { "sin_extension", false, "El software para trabajar con archivos no existe." },
    };
    for (const auto& c : cases) {
        notices.clear();
        EXPECT_EQ(programs.CHECATER(QString::fromUtf8(c.name)), c.registered) << c.name;
        if (c.registered) {
            EXPECT_TRUE(notices.empty()) << c.name;
        } else {
            // The notice repeats the extension as it was typed, and a name without one gets the
            // same sentence with the extension left out.
            EXPECT_EQ(notices, (std::vector<Lines> { { QString::fromUtf8(c.notice), help.second } }))
                << c.name;
        }
    }
}

TEST_F(RegisteredPrograms, DocumentOpensWithItsProgramAndIsWaitedFor)
{
    // %MAINDIR% stands for the installation folder. The viewer is handed the path with the names
    // as they are on disk, not as they were typed.
    EXPECT_TRUE(programs.VERDUGO(QStringLiteral("%MAINDIR%\\DOCS\\Mi Informe.TXT")));
    // The viewer writes its log as it ends, so the log is there once we return.
    EXPECT_EQ(testsupport::readLines(desktop->viewerLog()),
        QStringList { inst() + QStringLiteral("/docs/mi informe.txt") });
    EXPECT_TRUE(notices.empty());

    // An address goes to the browser unchanged, query included, and is not looked up as a file.
    EXPECT_TRUE(programs.VERDUGO(QStringLiteral("https://es.ejemplo.org/buscar?q=leer")));
    EXPECT_EQ(testsupport::readLines(desktop->browserLog()),
        QStringList { QStringLiteral("https://es.ejemplo.org/buscar?q=leer") });
    // The same wait, telling that the document opened.
    desktop->reset();
    EXPECT_TRUE(programs.openAndWait(QStringLiteral("docs\\mi informe.txt")));
    EXPECT_EQ(testsupport::readLines(desktop->viewerLog()).size(), 1);
}

TEST_F(RegisteredPrograms, DocumentOpenedWithoutWaitingOpensLater)
{
    // The closed gate keeps the viewer from writing its log, so the check that no log exists yet
    // does not depend on timing. A call that waited for the viewer would not get as far as
    // openGate().
    desktop->closeGate();
    EXPECT_TRUE(programs.VERDUGO1(QStringLiteral("docs\\mi informe.txt")));
    EXPECT_FALSE(QFile::exists(desktop->viewerLog()));
    desktop->openGate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(desktop->viewerLog()); }, 20000));
    EXPECT_EQ(testsupport::readLines(desktop->viewerLog()),
        QStringList { inst() + QStringLiteral("/docs/mi informe.txt") });
}

TEST_F(RegisteredPrograms, WhatCannotBeOpenedGivesANoticeAndStartsNothing)
{
    const struct {
        const char* name;
        QString notice;
    } cases[] = {
        { "docs\\no_existe.txt", QStringLiteral("No se encontró el documento «docs\\no_existe.txt».") },
        { "..\\..\\etc\\passwd",
            QStringLiteral(
                "No se puede usar la ruta «..\\..\\etc\\passwd»: sale de la carpeta de la instalación.") },
        { "/etc/hostname",
            QStringLiteral("No se puede usar la ruta «/etc/hostname»: está fuera de la carpeta de la "
                           "instalación y de la carpeta de datos.") },
        { "docs\\tarea.qsp", QStringLiteral("El software para trabajar con archivos .qsp no existe.") },
        { "docs\\sin_extension", QStringLiteral("El software para trabajar con archivos no existe.") },
        { "ver http://ejemplo.org", QStringLiteral("La dirección «ver http://ejemplo.org» no es válida.") },
    };
    for (const auto& c : cases) {
        for (const bool wait : { true, false }) {
            notices.clear();
            const QString name = QString::fromUtf8(c.name);
            EXPECT_TRUE(wait ? programs.VERDUGO(name) : programs.VERDUGO1(name));
            // Fatal, because the next line reads the first notice.
            ASSERT_EQ(notices.size(), 1u) << c.name;
            EXPECT_EQ(notices[0].first, c.notice);
        }
        notices.clear();
        EXPECT_FALSE(programs.openAndWait(QString::fromUtf8(c.name))) << c.name;
        EXPECT_EQ(notices.size(), 1u) << c.name;
    }
    EXPECT_FALSE(QFile::exists(desktop->viewerLog()));
    EXPECT_FALSE(QFile::exists(desktop->browserLog()));
}

} // namespace
