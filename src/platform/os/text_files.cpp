/*
 * Reads text in either of two encodings and writes text as UTF-8. All writing ends in one function
 * that replaces the file in a single step; appending reads the old bytes and rewrites the whole.
 */
#include "platform/os/text_files.h"

#include "platform/dbf/codepage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace os {

QString decodeText(const QByteArray& bytes)
{
    // Stateless makes a cut-off sequence at the end an error: the bytes 63 61 66 E9 are not valid
    // UTF-8, so they are read as Windows-1252, "café".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (utf8.hasError())
        return dbf::fromWindows1252(bytes);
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

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile f(path);
    // The new content goes to a temporary file that takes the old one's place only at commit; a
    // short write never gets that far.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool writeTextFile(const QString& path, const QString& text, QString* error)
{
    return writeFile(path, text.toUtf8(), error);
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
    return writeFile(path, bytes + text.toUtf8(), error);
}

} // namespace os
