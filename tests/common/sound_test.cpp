/*
 * Calls the wave player and the beep functions in good and bad situations and expects them to
 * return normally: stopping with nothing playing, starting one sound over another, and names that
 * are missing, outside the folders, a folder or empty.
 */
#include "common/sound.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// No audio device where the tests run: every call returns and nothing fails.
TEST(Sound, WaveFilesNamedByCourseDataPlayAndStop)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("inst/sonidos"));
    testsupport::writeWaveFile(QDir(dir.path()).filePath(QStringLiteral("inst/sonidos/bip.wav")), 200);
    const os::PathResolver paths(QDir(dir.path()).filePath(QStringLiteral("inst")), dir.path());
    common::Sound sound(paths);

    sound.StopSound(); // nothing playing
    sound.PlayWaveFile(QStringLiteral("Sonidos\\BIP.WAV"));
    sound.PlayWaveFile(QStringLiteral("%MAINDIR%\\sonidos\\bip.wav"));
    QTest::qWait(50);
    sound.StopSound();
    sound.StopSound();
    for (const char* bad : { "sonidos\\no_existe.wav", "..\\..\\x.wav", "sonidos", "" })
        sound.PlayWaveFile(QString::fromUtf8(bad));
    // No stop follows, so the player is destroyed right after a sound was started.
    sound.PlayWaveFile(QStringLiteral("sonidos\\bip.wav"));

    EXPECT_EQ(common::MessageBeep(0), 1);
    EXPECT_EQ(common::MessageBeep(48), 1);
    EXPECT_GE(common::waveOutGetNumDevs(), 0);
}

} // namespace
