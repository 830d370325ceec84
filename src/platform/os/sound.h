#pragma once

#include <QString>

#include <memory>

class QSoundEffect;

namespace os {

// Plays wave files without waiting, one at a time. Without an audio device it
// stays silent: nothing waits for a sound's end, so nothing can hang on it.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the wave file and returns at once; a sound still playing is
    // replaced. False, with the reason in Spanish, for a missing or unreadable
    // file or one that is not a wave file; then nothing plays.
    bool play(const QString& path, QString* error = nullptr);
    void stop();

private:
    std::unique_ptr<QSoundEffect> effect_;
};

// The desktop's alert sound.
void beep();

// How many audio outputs the system offers (0 without a sound server).
int audioOutputCount();

// Whether the file starts as a RIFF wave file does.
bool isWaveFile(const QString& path);

} // namespace os
