/*
 * Plays a generated wave file through SoundPlayer, starting, replacing and stopping it in quick
 * succession, and then checks that paths which hold no wave sound are refused with a message
 * naming the path.
 */
#include "platform/os/sound.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The machines that run the tests have no audio device: playing must neither
// wait nor fail there.
TEST(Sound, WaveFilePlaysAndStopsWithoutWaiting)
{
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("bip.wav"));
    testsupport::writeWaveFile(wave, 300);
    ASSERT_TRUE(os::isWaveFile(wave));
    // Zero is a valid count, as on a machine without audio.
    EXPECT_GE(os::audioOutputCount(), 0);
    {
        os::SoundPlayer player;
        QString error;
        EXPECT_TRUE(player.play(wave, &error)) << error.toStdString();
        // The error pointer may be left out.
        EXPECT_TRUE(player.play(wave)); // replaces the one playing
        QTest::qWait(100);
        player.stop();
        // The second stop finds nothing playing and must do no harm, as must the one below on a
        // player that never played.
        player.stop();
        EXPECT_TRUE(player.play(wave));
    } // destroyed while it may still play
    os::SoundPlayer unused;
    unused.stop();
}

TEST(Sound, FilesThatAreNotWaveFilesAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("falso.wav"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The extension and the first four bytes match a wave file but the rest does not, so neither
    // is enough to be accepted.
    f.write("RIFF esto no es un sonido");
    // Closing writes out the buffered bytes; before that the player could find an empty file.
    f.close();
    const QString missing = dir.filePath(QStringLiteral("no_existe.wav"));
    const struct {
        QString path;
        QString error;
    } cases[] = {
        { missing, QStringLiteral("No se encontró el sonido «%1».").arg(missing) },
        { text, QStringLiteral("El archivo «%1» no es un sonido de tipo wave.").arg(text) },
        { dir.path(), QStringLiteral("El archivo «%1» no es un sonido de tipo wave.").arg(dir.path()) },
    };
    os::SoundPlayer player;
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(player.play(c.path, &error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
