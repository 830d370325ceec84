#pragma once

#include "platform/os/paths.h"
#include "platform/os/sound.h"

#include <QString>

#include <functional>

namespace common {

// The program's wave sounds; file names as course data gives them.
class Sound {
public:
    explicit Sound(const os::PathResolver& paths);

    // Starts the sound and returns at once, replacing one still playing. A file
    // that cannot be played gives the desktop's alert sound instead, as the
    // system's default sound would; nothing is reported.
    void PlayWaveFile(const QString& file);
    // Stops the sound playing, if any.
    void StopSound();
    // A sound button's press: starts the file, or stops it when `playing`
    // says it plays; then flips `playing`.
    void toggle(bool& playing, const QString& file);

    // A recorder, for tests that hear what the program asks: while one is
    // set it takes each call ("PlayWaveFile <file>", "StopSound") and
    // nothing plays.
    std::function<void(const QString& call)> recorder;

private:
    const os::PathResolver& paths_;
    os::SoundPlayer player_;
};

// The desktop's alert sound, whatever the type; 1 (done).
int MessageBeep(int type);
// The number of audio outputs: 0 without a device.
int waveOutGetNumDevs();

} // namespace common
