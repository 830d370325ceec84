#include "common/line_breaking.h"

#include "common/text_clean.h"

#include <algorithm>

namespace common {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Positions below are 0-based indexes. `limit` is the last place for the blank
// that ends the line being broken: the first line holds at most width - 1
// characters before it, every later line at most width.

// The last blank from `lineStart` to `limit`, or -1. The search stops at the start
// of the line: going further back would break lines that are already broken.
qsizetype lastBlankOnLine(const QString& t, qsizetype lineStart, qsizetype limit)
{
    const qsizetype i = t.lastIndexOf(QLatin1Char(' '), limit);
    return i >= lineStart ? i : -1;
}

// Puts CR LF in place of the blank at `blank`; returns where the next line starts.
qsizetype breakAt(QString& t, qsizetype blank)
{
    t.replace(blank, 1, kCrLf);
    return blank + 2;
}

} // namespace

QString PARTE(const QString& text, int width)
{
    const qsizetype w = std::max(width, 1);
    QString t = collapseBlanks(text);
    qsizetype lineStart = 0;
    qsizetype limit = w - 1;
    while (limit < t.size() - 1) {
        qsizetype blank = lastBlankOnLine(t, lineStart, limit);
        if (blank < 0) {
            // A word longer than the line: it keeps a line of its own.
            blank = t.indexOf(QLatin1Char(' '), limit + 1);
            if (blank < 0)
                break;
        }
        lineStart = breakAt(t, blank);
        limit = lineStart + w;
    }
    return t;
}

QString PARTEESP(const QString& text, int width, int indent)
{
    const qsizetype w = std::max(width, 1);
    QString t = collapseBlanks(text);
    for (const char* mark : { "{I}", "{J}", "{C}" })
        t.remove(QLatin1String(mark));
    for (qsizetype b = t.indexOf(QLatin1String("{B}")); b >= 0; b = t.indexOf(QLatin1String("{B}"))) {
        const qsizetype cr = t.indexOf(QLatin1Char('\r'), b);
        t.remove(b, cr < 0 ? t.size() - b : std::min(cr + 2, t.size()) - b);
    }

    qsizetype lineStart = 0;
    qsizetype limit = w - 1;
    while (limit < t.size() - 1) {
        const qsizetype blank = lastBlankOnLine(t, lineStart, limit);
        if (blank >= 0) {
            // A line feed between the line's start and that blank already ends the line.
            const qsizetype lf = t.lastIndexOf(QLatin1Char('\n'), blank);
            if (lf >= lineStart)
                lineStart = lf + 1;
            else
                lineStart = breakAt(t, blank);
        } else {
            // No blank on the line: the text's next line end or blank ends it.
            qsizetype next = lineStart;
            while (next < t.size() && t[next] != QLatin1Char(' ') && t[next] != QLatin1Char('\n'))
                ++next;
            if (next >= t.size())
                break;
            lineStart = t[next] == QLatin1Char('\n') ? next + 1 : breakAt(t, next);
        }
        limit = lineStart + w;
    }

    const QString pad(std::max(indent, 0), QLatin1Char(' '));
    t.replace(kCrLf, QStringLiteral("%%%%%"));
    t.replace(QStringLiteral("%%%%%"), kCrLf + pad);
    return pad + t;
}

} // namespace common
