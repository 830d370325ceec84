/*
 * Makes a BMP picture and a WAV sound as byte arrays in memory, header first and then the data.
 * The picture asks scene for the colour of each pixel; the sound computes each sample from the
 * note's frequency and an envelope. Both write their numbers through put16 and put32, since the
 * two formats are little-endian whatever the machine. Nothing is random or kept between calls, so
 * the same arguments give the same bytes.
 */
#include "builder/media.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace builder {

namespace {

// Channels run from 0 to 255 but are int, so that mix can take negative differences.
struct Rgb {
    int r, g, b;
};

// The cast keeps the low 16 bits, which turns negative samples into two's complement: -2 is
// written as FE FF.
void put16(QByteArray& b, int v)
{
    const quint16 le = qToLittleEndian(quint16(v));
    b.append(reinterpret_cast<const char*>(&le), 2);
}

// Takes 64 bits so that callers can work out sizes without int overflow; only the low 32 bits are
// written.
void put32(QByteArray& b, qint64 v)
{
    const quint32 le = qToLittleEndian(quint32(v));
    b.append(reinterpret_cast<const char*>(&le), 4);
}

Rgb mix(Rgb a, Rgb b, double t)
{
    // The clamp matters at the sea's wave crests, which rise above 0.72 and give a slightly
    // negative t. Results are cut to int: halfway from 110 to 215 is 162.
    t = std::clamp(t, 0.0, 1.0);
    return { int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t) };
}

bool inCircle(double x, double y, double cx, double cy, double r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The colour of the scene at (x, y), both from 0 to 1 with y downwards.
Rgb scene(double x, double y, double aspect)
{
    // The tests below run from front to back and the first match returns, so their order decides
    // what covers what: the river lies over the mountain, and the cloud over the rain and sky.
    const Rgb skyTop { 110, 170, 235 }, skyLow { 215, 235, 250 };
    const Rgb sea { 30, 90, 170 }, seaLight { 70, 140, 210 };
    const Rgb grass { 90, 160, 70 }, rock { 120, 105, 95 }, snow { 245, 245, 250 };
    const Rgb cloud { 250, 250, 252 }, cloudShade { 200, 205, 215 };
    const Rgb rain { 60, 110, 200 }, sun { 255, 205, 40 }, vapour { 235, 240, 250 };
    const double ax = x * aspect; // circles stay round on a wide picture

    // The mountain on the right, with its snow, and the river down from it.
    const double peak = 0.76, base = 0.72, halfWidth = 0.26;
    // The slope's height grows linearly from 0.30 at the peak to 0.72 at the foot: at x = 0.89,
    // half of halfWidth away, it is 0.51.
    const double mountainTop = 0.30 + std::abs(x - peak) / halfWidth * (base - 0.30);
    const double river = 0.55 + 0.18 * (y - 0.62) / 0.38 + 0.02 * std::sin(y * 40);
    // The river's half width grows with y, from 0.012 at the top to almost 0.03 at the bottom.
    if (y > 0.62 && y < 0.97 && std::abs(x - river) < 0.012 + (y - 0.62) * 0.05 && x > 0.5)
        return seaLight;
    if (y >= mountainTop && y < base + 0.02 && std::abs(x - peak) < halfWidth)
        return y < 0.38 ? snow : rock;
    // The sea on the left, with waves.
    const double waves = 0.72 + 0.012 * std::sin(x * 60);
    if (x < 0.55 && y > waves)
        return mix(seaLight, sea, (y - 0.72) / 0.28);
    // Past this point y is at most 0.72, so the rest deals only with the sky and the final
    // gradient stays between 0 and 1.
    if (y > 0.72)
        return grass;
    // The sun, the cloud and its rain.
    if (inCircle(ax, y, 0.14 * aspect, 0.18, 0.09))
        return sun;
    // Three circles make the bumps, and the rectangle fills the gaps between them. Radii are
    // fractions of the picture's height.
    const bool inCloud = inCircle(ax, y, 0.62 * aspect, 0.2, 0.08) || inCircle(ax, y, 0.70 * aspect, 0.15, 0.1)
        || inCircle(ax, y, 0.80 * aspect, 0.2, 0.08) || (y > 0.16 && y < 0.27 && x > 0.6 && x < 0.82);
    if (inCloud)
        return y > 0.22 ? cloudShade : cloud;
    // The first fmod gives slanted stripes 0.033 apart; the second cuts them into dashes, drawn
    // for 1.2 of each 2 units.
    if (x > 0.62 && x < 0.82 && y > 0.28 && y < 0.5 && std::fmod(x * 90 + y * 40, 3.0) < 0.45
        && std::fmod(y * 30, 2.0) < 1.2)
        return rain;
    // Vapour rising from the sea towards the cloud.
    for (const double column : { 0.2, 0.3, 0.4 })
        if (y > 0.35 && y < 0.68 && std::abs(x - column - 0.015 * std::sin(y * 45)) < 0.004)
            return vapour;
    return mix(skyTop, skyLow, y / 0.72);
}

} // namespace

QByteArray waterCyclePicture(int width, int height)
{
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const int row = (width * 3 + 3) / 4 * 4;
    QByteArray b;
    b.append("BM");
    // The pixels start after 54 bytes of headers, 14 for the file and 40 for the picture.
    put32(b, 54 + qint64(row) * height);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40); // BITMAPINFOHEADER
    put32(b, width);
    put32(b, height); // rows from the bottom
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, qint64(row) * height);
    put32(b, 2835); // 72 dpi
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    const double aspect = double(width) / height;
    for (int y = height - 1; y >= 0; --y) {
        // Filling with zeros also sets the padding bytes at the row's end.
        QByteArray line(row, '\0');
        for (int x = 0; x < width; ++x) {
            // Half a pixel is added to sample at the pixel's centre. Bytes then go in blue, green,
            // red order, as the format wants.
            const Rgb c = scene((x + 0.5) / width, (y + 0.5) / height, aspect);
            line[x * 3] = char(c.b);
            line[x * 3 + 1] = char(c.g);
            line[x * 3 + 2] = char(c.r);
        }
        b.append(line);
    }
    return b;
}

QByteArray notesWave(const QList<int>& hertz, int milliseconds)
{
    constexpr int kRate = 22050;
    const qint64 samples = qint64(kRate) * milliseconds / 1000;
    QByteArray b;
    b.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: the header has 44, so 36 plus 2 bytes per
    // sample.
    put32(b, 36 + samples * 2);
    b.append("WAVEfmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    b.append("data");
    put32(b, samples * 2);
    // At least 1, so that more notes than samples cannot cause a division by zero. An empty list
    // gives one silent stretch of the full length.
    const qint64 perNote = hertz.isEmpty() ? samples : std::max<qint64>(1, samples / hertz.size());
    for (qint64 i = 0; i < samples; ++i) {
        // The division can leave samples over: 11025 samples for 2 notes give 5512 each, and index
        // 11024 would ask for a third note. The limit gives them to the last one.
        const qsizetype n = std::min<qsizetype>(i / perNote, hertz.size() - 1);
        const double f = hertz.isEmpty() ? 0 : hertz[n];
        const double t = double(i % perNote) / perNote;
        const double envelope = std::min(1.0, t * 20) * (1 - t); // quick rise, slow fade
        // The envelope is 0 where a note starts and near 0 where it ends, so the jump in frequency
        // makes no click. The factor 0.3 keeps samples below about 9830, well inside 16 bits.
        const double s = 0.3 * envelope * std::sin(2 * std::numbers::pi * f * double(i) / kRate);
        put16(b, int(std::lround(s * 32767)));
    }
    return b;
}

} // namespace builder
