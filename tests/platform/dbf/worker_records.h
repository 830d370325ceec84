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

} // namespace dbftest
