#include "platform/dbf/codepage.h"

#include <array>
#include <cstdint>

namespace dbf {
namespace {

// Unicode of the bytes 0x80..0xFF; bytes below 0x80 are ASCII.
// clang-format off
constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// Bytes of U+00A0..U+00FF, 0 where code page 850 lacks the character.
constexpr std::array<uint8_t, 96> kLatin1 = [] {
    std::array<uint8_t, 96> t {};
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] >= 0xA0 && kHigh[i] <= 0xFF)
            t[kHigh[i] - 0xA0] = uint8_t(0x80 + i);
    return t;
}();

// Unicode of the bytes 0x80..0x9F of Windows-1252; the rest of its upper half
// is Latin-1. The five unassigned bytes keep their C1 code points, as Windows
// itself maps them.
// clang-format off
constexpr std::array<char16_t, 32> k1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

char encodeOther(char16_t u)
{
    for (int i = 0; i < 128; ++i)
        if (kHigh[i] == u)
            return char(0x80 + i);
    return '?';
}

bool isPlainLatin1(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// One byte per character through `encode`; a character in two UTF-16 units
// is one '?'. Decomposed accents ("n" + combining tilde) are composed first,
// so that they become the one byte of "ñ".
template <class Encode> QByteArray encodeEach(const QString& text, Encode encode)
{
    const QString s = isPlainLatin1(text) ? text : text.normalized(QString::NormalizationForm_C);
    QByteArray out(s.size(), Qt::Uninitialized);
    int n = 0;
    for (int i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u)) {
            out[n++] = '?';
            if (i + 1 < s.size() && s[i + 1].isLowSurrogate())
                ++i;
        } else
            out[n++] = u < 0x80 ? char(u) : encode(u);
    }
    out.truncate(n);
    return out;
}

} // namespace

QByteArray toCp850(const QString& text)
{
    return encodeEach(text, [](char16_t u) {
        if (u >= 0xA0 && u <= 0xFF)
            return kLatin1[u - 0xA0] ? char(kLatin1[u - 0xA0]) : '?';
        return encodeOther(u);
    });
}

QString fromCp850(const char* data, int size)
{
    QString s(size, Qt::Uninitialized);
    QChar* out = s.data();
    for (int i = 0; i < size; ++i) {
        const auto b = uint8_t(data[i]);
        out[i] = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return s;
}

QString fromCp850(const QByteArray& b)
{
    return fromCp850(b.constData(), int(b.size()));
}

QByteArray toWindows1252(const QString& text)
{
    return encodeEach(text, [](char16_t u) {
        if (u >= 0xA0 && u <= 0xFF)
            return char(u);
        for (int i = 0; i < 32; ++i)
            if (k1252[size_t(i)] == u)
                return char(0x80 + i);
        return '?';
    });
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (const char c : bytes) {
        const auto b = uint8_t(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t(b));
    }
    return s;
}

} // namespace dbf
