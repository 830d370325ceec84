#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace builder {

// The pictures and sounds that the demo's exercises name are made here, by
// code: no artwork or recording is copied into the installation.

// A 24-bit BMP picture of the water cycle: sky, sun, a cloud that rains on a
// mountain, a river down to the sea and vapour rising from it.
QByteArray waterCyclePicture(int width, int height);

// A mono 16-bit wave file at 22,050 Hz: the notes one after the other, each
// with a soft start and end, lasting `milliseconds` in all.
QByteArray notesWave(const QList<int>& hertz, int milliseconds);

} // namespace builder
