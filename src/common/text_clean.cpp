#include "common/text_clean.h"

namespace common {

QString collapseBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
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

} // namespace common
