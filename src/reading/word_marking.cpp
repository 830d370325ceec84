/*
 * Finds the word around a clicked letter and swaps it between its plain and its marked form,
 * keeping the list of marked words in step. DetPal does the work and returns the outcome as a
 * Marking, leaving its arguments as they were; followingCaret then uses that result to place the
 * caret of a second click. The other functions classify or convert letters and build the texts for
 * the list and the search.
 */
#include "reading/word_marking.h"

#include <QUrl>

#include <algorithm>
#include <optional>

namespace reading {

namespace {

const QString kSeparators = QStringLiteral(" ',.;:-_()*¿?¡!\"");
// The letters on which a click finds a word, in lower case.
const QString kClickLetters = QStringLiteral("abcdefghijklmnñopqrstuvwxyzáéúíó");
constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';

struct Markers {
    QString open, close;
};
const Markers kAllCapitals { QStringLiteral("[["), QStringLiteral("]]") };
const Markers kFirstCapital { QStringLiteral("{{"), QStringLiteral("}}") };
const Markers kLowerCase { QStringLiteral("<<"), QStringLiteral(">>") };

// The word without the first of its opening and of its closing markers.
QString unmarked(QString word, const Markers& m)
{
    // The caller has already found the opening marker in the word; the closing one may be missing.
    word.remove(word.indexOf(m.open), m.open.size());
    const qsizetype close = word.indexOf(m.close);
    if (close >= 0)
        word.remove(close, m.close.size());
    return word;
}

} // namespace

bool ESTA(QChar c)
{
    return kSeparators.contains(c);
}

bool TODOMAY(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLower(); });
}

QString ARRIBA(const QString& text)
{
    QString s = text;
    // Letter by letter, so the length holds: "ß" stays "ß" instead of becoming "SS".
    for (QChar& c : s)
        c = c.toUpper();
    return s;
}

QString ABAJO(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        c = c.toLower();
    return s;
}

Marking DetPal(const QString& text, int n, const QStringList& aClaves)
{
    Marking m;
    const int size = int(text.size());
    if (n < 1 || n > size || !kClickLetters.contains(text[n - 1].toLower()))
        return m;
    // Positions from 1, as the caret counts them.
    const auto at = [&text](int i) { return text[i - 1]; };
    // Stops on the separator or LF before the word, or at 1; the next loop steps over it. In "la
    // casa" with n = 5, i goes 5, 4, 3 and back to 4, and end reaches 8, so the word is mid(3, 4).
    int i = n;
    while (i > 1 && !ESTA(at(i)) && at(i) != kLF)
        --i;
    while (i <= size && (ESTA(at(i)) || at(i) == kLF))
        ++i;
    int end = i;
    while (end <= size && !ESTA(at(end)) && at(end) != kCR)
        ++end;
    if (end == i)
        return m;
    const QString word = text.mid(i - 1, end - i);

    m.aClaves = aClaves;
    std::optional<QString> entry; // what the unmarking takes out of the list
    if (word.contains(kLowerCase.open)) {
        entry = unmarked(word, kLowerCase);
        m.word = ABAJO(*entry);
        m.piece = m.word;
    } else if (word.contains(kFirstCapital.open)) {
        entry = unmarked(word, kFirstCapital);
        // The list holds the word in capitals, so entry stays as found and only m.word is lowered:
        // "CASA" gives "C" + "asa".
        m.word = entry->left(1) + ABAJO(*entry).mid(1);
        m.piece = m.word;
    } else if (word.contains(kAllCapitals.open)) {
        entry = unmarked(word, kAllCapitals);
        m.word = *entry;
        m.piece = m.word;
    } else {
        const Markers& markers
            = TODOMAY(word) ? kAllCapitals : (word[0].isUpper() ? kFirstCapital : kLowerCase);
        m.word = ARRIBA(word);
        m.piece = markers.open + m.word + markers.close;
        m.aClaves.append(m.word);
        m.marked = true;
    }
    if (entry) {
        // One entry goes per click, so a word marked at two places stays listed once.
        const qsizetype k = m.aClaves.indexOf(*entry);
        if (k >= 0)
            m.aClaves.removeAt(k);
    }
    m.changed = true;
    m.start = i - 1;
    m.length = end - i;
    m.text = text.left(m.start) + m.piece + text.mid(m.start + m.length);
    m.caret = std::min(n, int(m.text.size()));
    return m;
}

int followingCaret(const Marking& m, int n)
{
    const int i = n - 1;
    if (!m.changed || i < m.start)
        return n;
    if (i >= m.start + m.length)
        return n + int(m.piece.size()) - m.length;
    // A mark adds its two opening characters before the letters; unmarking takes them away.
    const int moved = m.marked ? i + 2 : std::max(m.start, i - 2);
    // Held inside the word: when "la <<CASA>>" is unmarked, caret 10 before the first ">" gives
    // moved 7, cut to 6, and so caret 7, the last letter.
    return std::min(moved, m.start + int(m.piece.size()) - 1) + 1;
}

QString listLine(const QStringList& aClaves)
{
    return aClaves.isEmpty() ? QStringLiteral(" ") : aClaves.join(QStringLiteral(", "));
}

QString encyclopediaAddress(const QString& search, const QString& word)
{
    return search + QString::fromLatin1(QUrl::toPercentEncoding(word)) + QStringLiteral("&fulltext=Buscar");
}

} // namespace reading
