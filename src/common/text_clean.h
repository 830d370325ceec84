#pragma once

#include <QString>

namespace common {

// The signs that the word splits and the plain forms of words remove: the full
// set; the set without "$" (kept as the stem mark of key-word lists); and the set
// of the key-word list split, which keeps "-", "$", braces and brackets.
inline const QString kSigns = QStringLiteral(".,:;-_{}[]*+¡!¿?'=()/&%$#º\\|@ª·<>\"");
inline const QString kSignsButDollar = QStringLiteral(".,:;-_{}[]*+¡!¿?'=()/&%#º\\|@ª·<>\"");
inline const QString kKeyListSigns = QStringLiteral(".,:;_*+¡!¿?'=()/&%#º\\|@ª·<>\"");

// Every run of blanks made one blank (other white space is left alone).
QString collapseBlanks(const QString& text);

// The text without any of the given characters.
QString removeChars(const QString& text, const QString& chars);

// At most one accent made plain: the first "á", else the first "é", "í", "ó",
// "ú" in that order of precedence, as a single Spanish word carries one.
// Capitals keep theirs.   «educación» → «educacion»   «ímpetu é» → «ímpetu e»
QString withoutFirstAccent(const QString& text);
// Every small accented vowel made plain; capitals keep their accents.
QString withoutAccents(const QString& text);

} // namespace common
