#pragma once

#include <QString>

#include <optional>

namespace drills {

// The word count of a text as the drills and the speed test count it: the 34
// signs of the word splits deleted (nothing takes their place), each line end
// CR LF made one blank, runs of blanks made one, then the blanks counted,
// plus 1. Only blanks separate: a lone CR or LF and a tab join the words
// around them, and a leading blank or a trailing line end counts one more.
//   "" → 1    "uno dos\r\n" → 3    "a - b" → 2    "a\tb" → 1    "¿Qué? ¡Sí!" → 2
int countWords(const QString& text);

// CUENTAPAL: the word count of a text file, decoded as the installation's
// texts are (UTF-8, else Windows-1252); a file that cannot be read counts as
// an empty text, 1. The path is a real one: a name from course data goes
// through the path resolver first.
int CUENTAPAL(const QString& path);

// The text of the file at a real path for a drill or the speed test to
// show; none when the file is missing, cannot be read or holds only blanks,
// with why in Spanish in `fault`, naming the file as `name`.
std::optional<QString> readingText(const QString& path, const QString& name, QString* fault);

} // namespace drills
