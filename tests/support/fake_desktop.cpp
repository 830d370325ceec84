/*
 * Builds a small desktop in a temporary folder: two shell scripts, their desktop entries, a list
 * of default programs and a MIME database, then points the XDG variables of the process at them.
 * Child processes inherit those variables, and a script that is started leaves its arguments in a
 * log that readLines() turns back into a list. The gate is an environment variable naming a file:
 * a script started with it set polls until that file exists.
 */
#include "support/fake_desktop.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace testsupport {

namespace {

QByteArray script(const QString& log)
{
    // The log is written under a temporary name and then moved, so a test that waits for the log
    // finds it whole. The exit code must stay equal to FakeDesktop::kExitCode. The path stands
    // between single quotes in the shell text, so it must hold none itself.
    return QStringLiteral("#!/bin/sh\n"
                          "if [ -n \"$QD_FAKE_GATE\" ]; then\n"
                          "  while [ ! -e \"$QD_FAKE_GATE\" ]; do sleep 0.02; done\n"
                          "fi\n"
                          "printf '%s\\n' \"$@\" > '%1.tmp'\n"
                          "mv '%1.tmp' '%1'\n"
                          "exit 3\n")
        .arg(log)
        .toUtf8();
}

QByteArray desktopEntry(const QString& name, const QString& exec, const QString& types)
{
    return QStringLiteral(
        "[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nMimeType=%3\nNoDisplay=true\n")
        .arg(name, exec, types)
        .toUtf8();
}

} // namespace

FakeDesktop::FakeDesktop()
{
    const QDir d(dir_.path());
    const QString data = d.filePath(QStringLiteral("data"));
    const QString config = d.filePath(QStringLiteral("config"));

    writeFile(viewerScript(), script(viewerLog()));
    writeFile(d.filePath(QStringLiteral("browser.sh")), script(browserLog()));
    // The Exec lines name the scripts directly, so they need the execute permission, which
    // writeFile() does not set.
    for (const char* s : { "viewer.sh", "browser.sh" })
        QFile::setPermissions(
            d.filePath(QLatin1String(s)), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    writeFile(data + QStringLiteral("/applications/quivo-visor.desktop"),
        desktopEntry(QStringLiteral("Visor de prueba"), viewerScript() + QStringLiteral(" %f"),
            QStringLiteral("text/plain;")));
    writeFile(data + QStringLiteral("/applications/quivo-navegador.desktop"),
        desktopEntry(QStringLiteral("Navegador de prueba"), d.filePath(QStringLiteral("browser.sh %u")),
            QStringLiteral("x-scheme-handler/http;x-scheme-handler/https;text/html;")));
    writeFile(config + QStringLiteral("/mimeapps.list"),
        QByteArray("[Default Applications]\n"
                   "text/plain=quivo-visor.desktop\n"
                   "text/html=quivo-navegador.desktop\n"
                   "x-scheme-handler/http=quivo-navegador.desktop\n"
                   "x-scheme-handler/https=quivo-navegador.desktop\n"));
    writeFile(data + QStringLiteral("/mime/packages/quivo.xml"),
        QByteArray("<?xml version=\"1.0\"?>\n"
                   "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                   "  <mime-type type=\"application/x-quivo-sin-programa\">\n"
                   "    <comment>Sin programa</comment><glob pattern=\"*.qsp\"/>\n"
                   "  </mime-type>\n"
                   "</mime-info>\n"));
    // The XML has to be compiled into the MIME database before "*.qsp" can be looked up. A
    // constructor cannot use the ASSERT macros, so a failure here is recorded and construction
    // goes on.
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), { data + QStringLiteral("/mime") });
    EXPECT_TRUE(update.waitForFinished(60000) && update.exitCode() == 0)
        << "update-mime-database failed: " << update.readAllStandardError().toStdString();

    qputenv("XDG_DATA_HOME", data.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_DATA_DIRS", "/usr/share");
    reset();
}

void FakeDesktop::reset()
{
    QFile::remove(viewerLog());
    QFile::remove(browserLog());
    QFile::remove(QDir(dir_.path()).filePath(QStringLiteral("gate")));
    qunsetenv("QD_FAKE_GATE");
}

void FakeDesktop::closeGate()
{
    // A gate file left by an earlier openGate() would let the next scripts through at once.
    QFile::remove(QDir(dir_.path()).filePath(QStringLiteral("gate")));
    qputenv("QD_FAKE_GATE", QDir(dir_.path()).filePath(QStringLiteral("gate")).toUtf8());
}

void FakeDesktop::openGate()
{
    // Opening for writing creates the empty file. The variable stays set, but scripts started
    // later find the file and pass as well.
    QFile(QDir(dir_.path()).filePath(QStringLiteral("gate"))).open(QIODevice::WriteOnly);
}

QString FakeDesktop::viewerLog() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("viewer.log"));
}

QString FakeDesktop::browserLog() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("browser.log"));
}

QString FakeDesktop::viewerScript() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("viewer.sh"));
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // "a\nb\n" must give "a" and "b", without an empty third line. A script run without arguments
    // logs a single line end, which gives a list of one empty text, unlike the empty list of a
    // missing log.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace testsupport
