#include "platform/os/text_files.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace os {

namespace {

// 0x80 to 0x9F of Windows-1252; the rest of the upper half is Latin-1. The five
// unassigned bytes keep their C1 code points, as Windows itself maps them.
constexpr char16_t kWindows1252[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : char16_t(b));
    }
    return s;
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (utf8.hasError())
        return fromWindows1252(bytes);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

std::optional<QString> readTextFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    return decodeText(f.readAll());
}

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace

bool writeTextFile(const QString& path, const QString& text, QString* error)
{
    return writeBytes(path, text.toUtf8(), error);
}

bool appendTextFile(const QString& path, const QString& text, QString* error)
{
    QByteArray bytes;
    if (QFile f(path); f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(path, f.errorString());
            return false;
        }
        bytes = f.readAll();
    }
    return writeBytes(path, bytes + text.toUtf8(), error);
}

} // namespace os
