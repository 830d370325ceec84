#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace os {

// Text files that outside programs show are written in UTF-8, the desktop's
// encoding, replacing the file whole: a failed write leaves the old file as it
// was. False, with the reason in Spanish, when it cannot be written.
bool writeTextFile(const QString& path, const QString& text, QString* error = nullptr);
// The same for bytes already in the code page that their reader expects.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Adds the text at the end of a text file, or writes it alone when there is
// none; what the file held stays byte for byte, and a failed write leaves it
// as it was.
bool appendTextFile(const QString& path, const QString& text, QString* error = nullptr);

// Text files of the installation: UTF-8 when the bytes are valid UTF-8 (a
// leading byte-order mark dropped), Windows-1252 otherwise.
std::optional<QString> readTextFile(const QString& path, QString* error = nullptr);
QString decodeText(const QByteArray& bytes);

} // namespace os
