/*
 * Cleans words and texts by returning changed copies; the arguments stay as they were.
 */
#include "common/text_clean.h"

namespace common {

QString collapseBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Looks at the last character written, so three blanks become one and a leading run also
        // keeps one.
        if (c == QLatin1Char(' ') && !out.isEmpty() && out.back() == QLatin1Char(' '))
            continue;
        out.append(c);
    }
    return out;
}

QString removeChars(const QString& text, const QString& chars)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!chars.contains(c))
            out.append(c);
    }
    return out;
}

namespace {

// The two strings pair up by index; a vowel added to one needs its partner at the same place in
// the other.
const QString kAccented = QStringLiteral("áéíóú");
const QString kPlain = QStringLiteral("aeiou");

} // namespace

QString withoutFirstAccent(const QString& text)
{
    QString t = text;
    for (qsizetype v = 0; v < kAccented.size(); ++v) {
        const qsizetype at = t.indexOf(kAccented[v]);
        if (at >= 0) {
            t[at] = kPlain[v];
            break;
        }
    }
    return t;
}

QString withoutAccents(const QString& text)
{
    QString t = text;
    for (QChar& c : t) {
        const qsizetype v = kAccented.indexOf(c);
        if (v >= 0)
            c = kPlain[v];
    }
    return t;
}

} // namespace common
