/*
 * Gives the tests their file, keyboard and Python helpers. Failures are reported with ADD_FAILURE,
 * which marks the current test as failed but does not stop it: the caller goes on with an empty
 * result. writeWaveFile() puts the samples and header together in memory and hands them to
 * writeFile().
 */
#include "support/test_support.h"

#include "platform/ui/screenshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace testsupport {

QString fixturesDir()
{
    return QStringLiteral(QD_SOURCE_DIR_FALLBACK "/tests/fixtures");
}

void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // The text carries the character, so no key code is needed for it.
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QString saveScreenshot(QWidget* w, const QString& name) { return ui::saveScreenshot(w, name); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

void writeWaveFile(const QString& path, int milliseconds)
{
    const int rate = 22050;
    // One second gives 22050 samples. The product is an int, so the length must stay below about
    // 97 seconds.
    const int samples = rate * milliseconds / 1000;
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const qint16 v = (i / 25) % 2 ? 8000 : -8000; // a square wave of 441 Hz
        pcm.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    const auto le32 = [](quint32 v) {
        const char b[4] = { char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24) };
        return QByteArray(b, 4);
    };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data header make 36, plus the samples. One second has 44100 bytes of samples, so 44136 is
    // written.
    QByteArray wav = "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16);
    // The explicit length keeps the zero bytes, which would otherwise end the literal.
    wav += QByteArray("\x01\x00\x01\x00", 4) + le32(rate) + le32(rate * 2)
        + QByteArray("\x02\x00\x10\x00", 4);
    wav += "data" + le32(pcm.size()) + pcm;
    writeFile(path, wav);
}

QString runPython(const QString& script, const QStringList& args)
{
    QProcess p;
    // After "-c" and the script, the arguments reach Python as sys.argv[1] onwards.
    p.start(QStringLiteral("/usr/bin/python3"), QStringList { QStringLiteral("-c"), script } + args);
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "python3 did not finish";
        return {};
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "python3 failed: " << p.readAllStandardError().toStdString();
    return out;
}

} // namespace testsupport
