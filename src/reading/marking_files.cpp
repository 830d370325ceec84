/*
 * Builds the text and the path of the files an attempt leaves, and appends to the key-words file
 * through the platform's text file functions.
 */
#include "reading/marking_files.h"

#include "platform/os/text_files.h"
#include "platform/value/format.h"
#include "reading/word_marking.h"

#include <QDir>
#include <QFile>

namespace reading {

QString keyWordsBlock(const QString& listLine)
{
    return ABAJO(listLine).remove(QLatin1Char(','));
}

bool appendKeyWordsBlock(const QString& path, const QString& block, QString* error)
{
    // It is the file's existence that counts, not its length, so an empty file also gets the
    // separator.
    const QString separator = QFile::exists(path) ? QStringLiteral("\r\n\r\n") : QString();
    return os::appendTextFile(path, separator + block, error);
}

QString summaryFilePath(const QString& workFolder, int student, int course, const QString& cSesion, int exercise)
{
    return QDir(workFolder).filePath(QStringLiteral("PA5") + value::zeroPad(student, 5) + value::zeroPad(course, 5)
        + cSesion.left(12) + value::zeroPad(exercise, 5) + QStringLiteral(".txt"));
}

} // namespace reading
