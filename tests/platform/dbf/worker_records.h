#pragma once

#include <QString>

namespace dbftest {

// The text and memo that dbf_worker writes into its record seq, so that the
// tests can check each record they find against what was written.
inline QString body(const QString& tag, int seq)
{
    return QStringLiteral("%1%2|").arg(tag).arg(seq, 6, 10, QLatin1Char('0')).repeated(5).left(40);
}

inline QString note(const QString& tag, int seq)
{
    return QStringLiteral("Añadido por %1, número %2: ¿íntegro?\r\n¡Sí!").arg(tag).arg(seq);
}

// What dbf_worker's rewriter writes into record 1 at generation g: each
// field whole is easy to tell from a field half-written.
inline QString probeText(int g)
{
    return QString(254, QChar(u'A' + g % 26));
}

inline double probeNumber(int g)
{
    return 11111111.0 * (1 + g % 9);
}

inline QString probeNote(int g)
{
    return QStringLiteral("Nota %1: ").arg(g)
        + QStringLiteral("%1|").arg(g, 6, 10, QLatin1Char('0')).repeated(60);
}

} // namespace dbftest
