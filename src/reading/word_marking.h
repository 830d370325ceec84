#pragma once

#include <QString>
#include <QStringList>

namespace reading {

// Word marking in a text with CR LF line ends. A marked word stands in the
// text in capitals between markers that tell how it was written, so that
// taking the mark away restores it:
//   "ONU" (no lower-case letter) → "[[ONU]]", back as "ONU"
//   "Casa" (a capital first)     → "{{CASA}}", back as "Casa"
//   "casa" (any other word)      → "<<CASA>>", back as "casa"

// The word separators: blank, ' , . ; : - _ ( ) * ¿ ? ¡ ! and the double
// quote. Digits, markers and every other sign belong to the word.
bool ESTA(QChar c);
// False as soon as one character is a lower-case letter ("3-D" → true).
bool TODOMAY(const QString& text);
// The text in capitals ("árbol" → "ÁRBOL", "ñandú" → "ÑANDÚ"), and in lower
// case; both keep the text's length.
QString ARRIBA(const QString& text);
QString ABAJO(const QString& text);

// What a click on the text does (DetPal): the caret n, counted from 1 before
// the first character, stands before the character clicked. When that
// character is a letter, the word around it (from the separator or line
// start before it to the separator or line end after it) is marked, or its
// mark taken away; the marked words aClaves keep the order of marking, a
// word marked at two places listed twice.
//   DetPal("la casa", 5, {}) → "la <<CASA>>", {"CASA"}, word "CASA"
//   DetPal("la <<CASA>>", 6, {"CASA"}) → "la casa", {}, word "casa"
struct Marking {
    bool changed = false; // false: the click was on no word, nothing changes
    bool marked = false;  // the word was marked, not unmarked
    QString text;         // the text after the click
    QStringList aClaves;
    QString word;         // as the mark left it: what a double click looks up
    // The piece of the text before the click that was replaced (from 0), and
    // what replaced it: the field shows the change without a new text.
    int start = 0, length = 0;
    QString piece;
    int caret = 0; // where the caret goes: after the n-th character of the new text
};
Marking DetPal(const QString& text, int n, const QStringList& aClaves);
// The caret before the character that caret n stood before, as it stands in
// the text after the click's change (inside the word when it was the word's):
// the double click that follows a click acts on the same word, wherever its
// letters moved.
//   DetPal("la casa", 4, {}) then followingCaret(m, 4) → 6, the "C" of "la <<CASA>>"
int followingCaret(const Marking& m, int n);

// The list line of the marked words: "CASA, PERRO"; a single blank when
// there are none.
QString listLine(const QStringList& aClaves);

// The search page of the web encyclopedia where a double click looks a word
// up, when the installation names none.
inline const QString kDefaultEncyclopedia = QStringLiteral("https://es.wikipedia.org/wiki/Especial:Buscar?search=");
// The address that looks the word up: the search address, the word in UTF-8
// percent-encoded as the query's value, then "&fulltext=Buscar", so that no
// sign of the word changes the query.
//   ("https://e.org/buscar?search=", "AT&T") → "https://e.org/buscar?search=AT%26T&fulltext=Buscar"
QString encyclopediaAddress(const QString& search, const QString& word);

} // namespace reading
