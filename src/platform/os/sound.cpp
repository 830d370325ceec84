/*
 * Plays one wave file at a time through a single reused sound effect, after checking that the file
 * is there and has a wave header. The media back end is picked through an environment variable, in
 * the constructor and again before counting outputs, because either may be the first use of Qt
 * Multimedia.
 */
#include "platform/os/sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace os {

namespace {

// Qt's ffmpeg media back end crashes when there is no audio device; the
// GStreamer one copes. Chosen before Qt Multimedia first starts.
void chooseMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

} // namespace

bool isWaveFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(12);
    // Bytes 4 to 7 are not looked at; a file shorter than 12 bytes fails.
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

SoundPlayer::SoundPlayer()
{
    chooseMediaBackend();
}

// Defined here, where QSoundEffect is a complete type, as unique_ptr needs to delete it.
SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::play(const QString& path, QString* error)
{
    // Stopping first means a refused file leaves silence, not the earlier sound.
    stop();
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QFile::exists(path))
        return fail(QStringLiteral("No se encontró el sonido «%1».").arg(path));
    if (!isWaveFile(path))
        return fail(QStringLiteral("El archivo «%1» no es un sonido de tipo wave.").arg(path));
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();
    return true;
}

void SoundPlayer::stop()
{
    if (effect_)
        effect_->stop();
}

void beep()
{
    QApplication::beep();
}

int audioOutputCount()
{
    chooseMediaBackend();
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

} // namespace os
