#include "drills/last_score.h"

#include "app/session.h"
#include "platform/os/text_files.h"
#include "platform/value/format.h"

#include <QDir>

namespace drills {

QString lastScorePath(const app::Session& s)
{
    const value::XArray& v = s.aVariables;
    return QDir(s.cDirectorioTemporal)
        .filePath(QStringLiteral("VE") + value::zeroPad(v[3].toInt(), 5) + value::zeroPad(v[6].toInt(), 5)
            + QStringLiteral(".txt"));
}

bool writeLastScore(const app::Session& s, const QString& score, QString* error)
{
    return os::writeTextFile(lastScorePath(s), score, error);
}

} // namespace drills
