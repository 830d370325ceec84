#include "reading/marking_files.h"

#include "platform/value/format.h"

#include <QDir>

namespace reading {

QString summaryFilePath(const QString& workFolder, int student, int course, const QString& cSesion, int exercise)
{
    return QDir(workFolder).filePath(QStringLiteral("PA5") + value::zeroPad(student, 5) + value::zeroPad(course, 5)
        + cSesion.left(12) + value::zeroPad(exercise, 5) + QStringLiteral(".txt"));
}

} // namespace reading
