/*
 * Locates the key-words file and keeps the draft of an unfinished summary. All drafts share one
 * file name, so saving puts an owner line before the text, and loading compares that line with the
 * session's numbers before it gives the draft back.
 */
#include "course/summary_files.h"

#include "app/session.h"
#include "platform/os/text_files.h"
#include "platform/value/format.h"

#include <QDir>
#include <QFile>

namespace course {

namespace {

QString workFile(const app::Session& s, const QString& name)
{
    return QDir(s.cDirectorioTemporal).filePath(name);
}

QString fiveDigits(const app::Session& s, int slot)
{
    return value::zeroPad(s.aVariables[slot].toInt(), 5);
}

// The first line of a draft: whose it is.
QString ownerLine(const app::Session& s)
{
    // Student 12, course 3, exercise 45 give "Resumen de 000120000300045". The line end belongs to
    // the owner line, so the draft starts right after it.
    return QStringLiteral("Resumen de ") + fiveDigits(s, 3) + fiveDigits(s, 6) + fiveDigits(s, 9)
        + QStringLiteral("\r\n");
}

} // namespace

QString keyWordsFilePath(const app::Session& s)
{
    return workFile(s, QStringLiteral("PA4") + fiveDigits(s, 3) + fiveDigits(s, 6) + QStringLiteral(".txt"));
}

std::optional<QString> readKeyWordsFile(const app::Session& s)
{
    return os::readTextFile(keyWordsFilePath(s));
}

QString unfinishedSummaryPath(const app::Session& s)
{
    return workFile(s, QStringLiteral("Temporal.txt"));
}

bool saveUnfinishedSummary(const app::Session& s, const QString& draft, QString* error)
{
    return os::writeTextFile(unfinishedSummaryPath(s), ownerLine(s) + draft, error);
}

std::optional<QString> loadUnfinishedSummary(const app::Session& s)
{
    const std::optional<QString> file = os::readTextFile(unfinishedSummaryPath(s));
    if (!file)
        return std::nullopt;
    const QString owner = ownerLine(s);
    // A change of student, course or exercise alone is enough to fail here, and the file is then
    // removed.
    if (!file->startsWith(owner)) {
        eraseUnfinishedSummary(s);
        return std::nullopt;
    }
    // Cuts off exactly the owner line, so the draft returns as it was saved.
    return file->mid(owner.size());
}

void eraseUnfinishedSummary(const app::Session& s)
{
    QFile::remove(unfinishedSummaryPath(s));
}

} // namespace course
