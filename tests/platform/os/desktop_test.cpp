#include "platform/os/desktop.h"
#include "support/fake_desktop.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

class Desktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop = std::make_unique<testsupport::FakeDesktop>(); }
    static void TearDownTestSuite() { desktop.reset(); }
    void SetUp() override { desktop->reset(); }

    QString document(const QString& name) const
    {
        const QString path = QDir(desktop->folder()).filePath(name);
        testsupport::writeFile(path, "texto\n");
        return path;
    }

    static std::unique_ptr<testsupport::FakeDesktop> desktop;
};

std::unique_ptr<testsupport::FakeDesktop> Desktop::desktop;

TEST_F(Desktop, TypesComeFromTheNameAndProgramsFromTheRegistrations)
{
    // Only names are given, with no files behind them. The .qsp type is known but has no program,
    // while an unknown or absent extension gives no type and so no program either.
    const struct {
        const char* name;
        const char* type;
        const char* program; // "" for none
    } cases[] = {
        { "uno.txt", "text/plain", "quivo-visor.desktop" },
        { "UNO.TXT", "text/plain", "quivo-visor.desktop" },
        { "informe.final.txt", "text/plain", "quivo-visor.desktop" },
        { "tarea.qsp", "application/x-quivo-sin-programa", "" },
        { "sin_extension", "", "" },
        { "raro.zzq", "", "" },
    };
    for (const auto& c : cases) {
        const QString type = os::contentTypeForName(QString::fromUtf8(c.name));
        EXPECT_EQ(type, QString::fromUtf8(c.type)) << c.name;
        const auto program = os::programForType(type);
        EXPECT_EQ(program ? program->id : QString(), QString::fromUtf8(c.program)) << c.name;
    }
    const auto viewer = os::programForType(QStringLiteral("text/plain"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->name, QStringLiteral("Visor de prueba"));
    EXPECT_EQ(viewer->commandLine, desktop->viewerScript() + QStringLiteral(" %f"));
    const auto browser = os::programForScheme(QStringLiteral("HTTPS"));
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->id, QStringLiteral("quivo-navegador.desktop"));
}

TEST_F(Desktop, OpenedFileIsWaitedForWithItsExitCodeWhileTimersFire)
{
    // The spaces, quotes and shell characters must reach the viewer as one argument, unexpanded;
    // the log is compared with the exact path.
    const QString path = document(QStringLiteral("mi informe; $(rm -rf x) 'ñ'.txt"));
    // The viewer ends only after the timer has fired three times.
    desktop->closeGate();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 3)
            desktop->openGate();
    });
    // The gate opens only from this timer. If openFile() waited without running the event loop,
    // the viewer would never end.
    timer.start(10);

    const os::ProcessResult r = os::openFile(path, os::Wait::UntilEnd);

    EXPECT_TRUE(r.finished) << r.error.toStdString();
    EXPECT_EQ(r.exitCode, testsupport::FakeDesktop::kExitCode);
    EXPECT_EQ(testsupport::readLines(desktop->viewerLog()), QStringList { path });
    EXPECT_GE(ticks, 3);
}

TEST_F(Desktop, FileOpenedWithoutWaitingOpensLater)
{
    desktop->closeGate();
    const QString path = document(QStringLiteral("uno.txt"));

    const os::ProcessResult r = os::openFile(path, os::Wait::No);

    EXPECT_TRUE(r.started) << r.error.toStdString();
    EXPECT_FALSE(r.finished);
    // The gate is still closed, so the call came back before the viewer had logged anything.
    EXPECT_FALSE(QFile::exists(desktop->viewerLog()));
    desktop->openGate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(desktop->viewerLog()); }, 20000));
    EXPECT_EQ(testsupport::readLines(desktop->viewerLog()), QStringList { path });
}

TEST_F(Desktop, AddressOpensInTheBrowserOfItsSchemeOrElseOfWebPages)
{
    // Outer spaces go and the scheme and host become lower case, but the path and query stay. The
    // second scheme is not a web one and still ends in the browser's log.
    const struct {
        const char* address;
        const char* given;
    } cases[] = {
        { " HTTPS://es.Ejemplo.org/buscar?q=lectura ", "https://es.ejemplo.org/buscar?q=lectura" },
        { "qdesquema://algo", "qdesquema://algo" },
    };
    for (const auto& c : cases) {
        // Each case must read its own log, not the one left by the case before.
        QFile::remove(desktop->browserLog());
        const os::ProcessResult r = os::openAddress(QString::fromUtf8(c.address), os::Wait::UntilEnd);
        EXPECT_EQ(r.exitCode, testsupport::FakeDesktop::kExitCode) << r.error.toStdString();
        EXPECT_EQ(testsupport::readLines(desktop->browserLog()), QStringList { QString::fromUtf8(c.given) });
    }
}

TEST_F(Desktop, WhatCannotBeOpenedIsReportedAndStartsNothing)
{
    const QString noProgram = document(QStringLiteral("tarea.qsp"));
    const QString missing = QDir(desktop->folder()).filePath(QStringLiteral("no_existe.txt"));
    // The calls run while this array is being filled, so all three have been tried before the
    // first check.
    const struct {
        os::ProcessResult result;
        QString error;
    } cases[] = {
        { os::openFile(noProgram, os::Wait::UntilEnd),
            QStringLiteral("No hay ningún programa registrado para abrir «tarea.qsp».") },
        { os::openFile(missing, os::Wait::No),
            QStringLiteral("No se encontró el archivo «%1».").arg(missing) },
        { os::openAddress(QStringLiteral("no es una dirección"), os::Wait::No),
            QStringLiteral("La dirección «no es una dirección» no es válida.") },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result.started);
        EXPECT_EQ(c.result.error, c.error);
    }
    EXPECT_FALSE(QFile::exists(desktop->viewerLog()));
}

} // namespace
