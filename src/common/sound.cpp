/*
 * Plays wave files through one player, or hands the play and stop requests to the recorder when
 * one is set, and wraps the desktop's beep and device count.
 */
#include "common/sound.h"

namespace common {

Sound::Sound(const os::PathResolver& paths)
    : paths_(paths)
{ }

void Sound::PlayWaveFile(const QString& file)
{
    if (recorder) {
        recorder(QStringLiteral("PlayWaveFile ") + file);
        return;
    }
    const os::PathResolver::Result path = paths_.resolve(file);
    // A refused name never reaches the player; it beeps just as a failed play does.
    if (!path.ok() || !player_.play(path.path))
        os::beep();
}

void Sound::StopSound()
{
    if (recorder) {
        recorder(QStringLiteral("StopSound"));
        return;
    }
    player_.stop();
}

void Sound::toggle(bool& playing, const QString& file)
{
    if (playing)
        StopSound();
    else
        PlayWaveFile(file);
    playing = !playing;
}

int MessageBeep(int)
{
    os::beep();
    return 1;
}

int waveOutGetNumDevs()
{
    return os::audioOutputCount();
}

} // namespace common
