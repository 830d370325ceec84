#include "common/words.h"

#include "common/random.h"
#include "common/text_clean.h"
#include "platform/value/format.h"

#include <QHash>

#include <algorithm>

namespace common {

namespace {

QString cleanForWords(const QString& text, const QString& separators)
{
    QString t = removeChars(text, separators);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return collapseBlanks(t) + QLatin1Char(' ');
}

qsizetype skipBlanks(QStringView t, qsizetype pos)
{
    while (pos < t.size() && t[pos] == QLatin1Char(' '))
        ++pos;
    return pos;
}

// The words are taken from a position in the working text rather than by
// shortening it, so that long texts split in linear time.
qsizetype takeWord(QStringView t, qsizetype pos, QString& word)
{
    pos = skipBlanks(t, pos);
    qsizetype end = t.indexOf(QLatin1Char(' '), pos);
    if (end < 0) {
        word = t.mid(pos).toString();
        return t.size();
    }
    word = t.mid(pos, end - pos).toString();
    return end + 1;
}

qsizetype takeWordOrGroup(QStringView t, qsizetype pos, QString& word)
{
    if (pos >= t.size() || t[pos] != QLatin1Char('{'))
        return takeWord(t, pos, word);
    const qsizetype start = skipBlanks(t, pos + 1);
    const qsizetype close = t.indexOf(QLatin1Char('}'), start);
    if (close < 0) {
        // A group never closed runs to the end of the list.
        word = value::rtrim(t.mid(start).toString());
        return t.size();
    }
    word = t.mid(start, close - start).toString();
    return std::min(close + 2, t.size());
}

bool holdsWord(QStringView t, qsizetype pos)
{
    return skipBlanks(t, pos) < t.size();
}

// One phrase from `pos`; `crlf` caches the first CR LF at or after `pos` (or
// t.size() when there is none), so that a text without line ends is not searched
// again for every phrase.
qsizetype takePhrase(QStringView t, qsizetype pos, int length, QString& phrase, qsizetype& crlf)
{
    const QStringView r = t.mid(pos);
    const qsizetype n = r.size();
    if (crlf < pos) {
        crlf = t.indexOf(QStringLiteral("\r\n"), pos);
        if (crlf < 0)
            crlf = t.size();
    }
    qsizetype q = std::max(length, 1) - 1;
    while (q < n - 1 && r[q] != QLatin1Char(' ') && r[q] != QLatin1Char('\r'))
        ++q;
    if (crlf < t.size() && crlf - pos < q)
        q = crlf - pos;
    qsizetype taken;
    if (q < n && r[q] == QLatin1Char('\r')) {
        taken = std::min(q + 2, n);
        phrase = r.left(taken).toString();
    } else {
        phrase = r.left(std::min(q, n)).toString();
        taken = std::min(q + 1, n);
    }
    if (q >= n - 1)
        phrase += kEndMark;
    return pos + taken;
}

// Adds the words of t to the list, a word already there (by index) counted
// once more; where the reading stopped.
qsizetype countWords(const QString& t, WordList& list, QHash<QString, int>& index)
{
    QString word;
    qsizetype pos = 0;
    while (holdsWord(t, pos)) {
        pos = takeWord(t, pos, word);
        auto it = index.constFind(word);
        if (it == index.constEnd()) {
            index.insert(word, int(list.size()));
            list.push_back({ word, 1 });
        } else {
            ++list[*it].count;
        }
    }
    return pos;
}

} // namespace

WordList PalabrasB(const QString& text)
{
    const QString t = cleanForWords(text, kSigns);
    WordList list;
    QHash<QString, int> index;
    countWords(t, list, index);
    return list;
}

QStringList Palabras(WordSplitState& state, Random& random, const QString& text, int count)
{
    state.cTex = cleanForWords(text, kSigns);
    WordList& list = state.aPalabras;
    // Index of what the list already holds; walking backwards leaves the first of
    // any equal entries in it, the one Existe would find.
    QHash<QString, int> index;
    for (int i = int(list.size()) - 1; i >= 0; --i)
        index.insert(list[i].word, i);

    state.cTex.remove(0, countWords(state.cTex, list, index));

    std::stable_sort(
        list.begin(), list.end(), [](const WordCount& a, const WordCount& b) { return a.count > b.count; });

    QStringList picked;
    for (int i = 0; i < count && !list.empty(); ++i) {
        const int bound = std::min(10, int(list.size()));
        const int at = std::max(1, int(random.AZAR(bound)));
        picked.append(list[at - 1].word);
        list.erase(list.begin() + (at - 1));
    }
    return picked;
}

QStringList PALABRASC(const QString& text)
{
    const QString t = value::ltrim(cleanForWords(value::alltrim(text), kKeyListSigns));
    QStringList items;
    QString word;
    for (qsizetype pos = 0; holdsWord(t, pos);) {
        pos = takeWordOrGroup(t, pos, word);
        if (!word.isEmpty()) // an empty group "{}" is no item
            items.append(word);
    }
    return items;
}

int CUENTAPALABRAS(const WordList& list)
{
    int sum = 0;
    for (const WordCount& e : list)
        sum += e.count;
    return sum;
}

int Existe(const WordList& aPalabras, const QString& word)
{
    for (int i = 0; i < int(aPalabras.size()); ++i) {
        if (aPalabras[i].word == word)
            return i + 1;
    }
    return 0;
}

QString TRAEPALABRA(QString& cTex)
{
    QString word;
    cTex.remove(0, takeWord(cTex, 0, word));
    return word;
}

QString TRAEPALABRA1(QString& cTex)
{
    QString word;
    cTex.remove(0, takeWordOrGroup(cTex, 0, word));
    return word;
}

QStringList FRASES(WordSplitState& state, const QString& text, int length)
{
    state.cTex = collapseBlanks(text) + QLatin1Char(' ');
    qsizetype crlf = -1;
    QString phrase;
    qsizetype pos = 0;
    while (pos < state.cTex.size()) {
        pos = takePhrase(state.cTex, pos, length, phrase, crlf);
        if (phrase.contains(kEndMark)) {
            phrase.replace(kEndMark, QStringLiteral(" "));
            state.aFrases.append(phrase);
            break;
        }
        state.aFrases.append(phrase);
    }
    state.cTex.remove(0, pos);
    return state.aFrases;
}

QStringList FRASESANT(WordSplitState& state, const QString& text, int length)
{
    return FRASES(state, text, length);
}

QString TRAEFRASE(QString& cTex, int length)
{
    qsizetype crlf = -1;
    QString phrase;
    cTex.remove(0, takePhrase(cTex, 0, length, phrase, crlf));
    return phrase;
}

QString TRAEFRASEANT(QString& cTex, int length)
{
    const qsizetype n = cTex.size();
    if (n <= length)
        return cTex + kEndMark;
    qsizetype q = std::max(length, 1) - 1;
    while (q >= 0 && cTex[q] != QLatin1Char(' ') && cTex[q] != QLatin1Char('\r'))
        --q;
    if (q < 0)
        q = cTex.indexOf(QLatin1Char(' '));
    if (q < 0) { // no blank at all: the rest is the last phrase
        QString phrase = cTex + kEndMark;
        cTex.clear();
        return phrase;
    }
    const qsizetype c = cTex.indexOf(QStringLiteral("\r\n"));
    if (c >= 0 && c < q)
        q = c;
    QString phrase;
    if (cTex[q] == QLatin1Char('\r')) {
        phrase = cTex.left(q + 2);
        cTex.remove(0, q + 2);
    } else {
        phrase = cTex.left(q);
        cTex.remove(0, q + 1);
    }
    return phrase;
}

} // namespace common
