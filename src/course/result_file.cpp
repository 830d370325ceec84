/*
 * Names the work files through which steps hand on results and texts, and reads and writes the
 * one-line result. The paths are built from the numbers in aVariables at the moment of the call,
 * so a reader finds a writer's file only while student, course and, where it is part of the name,
 * exercise are unchanged.
 */
#include "course/result_file.h"

#include "app/session.h"
#include "platform/os/text_files.h"
#include "platform/value/format.h"

#include <QDir>

namespace course {

namespace {

// A work file named by a letter and the numbers of the session's student and
// course, and of its exercise when asked, five digits each.
QString workFilePath(const app::Session& s, const QString& letter, bool exercise)
{
    const value::XArray& v = s.aVariables;
    QString name = letter + value::zeroPad(v[3].toInt(), 5) + value::zeroPad(v[6].toInt(), 5);
    if (exercise)
        name += value::zeroPad(v[9].toInt(), 5);
    return QDir(s.cDirectorioTemporal).filePath(name + QStringLiteral(".txt"));
}

} // namespace

QString resultFilePath(const app::Session& s)
{
    return workFilePath(s, QStringLiteral("R"), true);
}

QString studentCourseFile(const app::Session& s, const QString& prefix)
{
    return workFilePath(s, prefix, false);
}

QString previousTextPointerPath(const app::Session& s)
{
    // Without the exercise number, so the next exercise of the same course finds the pointer that
    // the last one left.
    return studentCourseFile(s, QStringLiteral("A"));
}

QString keptTextPointerPath(const app::Session& s)
{
    return workFilePath(s, QStringLiteral("E"), true);
}

ResultLine parseResultLine(const QString& line)
{
    const qsizetype first = line.indexOf(QLatin1Char(';'));
    if (first < 0)
        return { value::val(line), 0, {} };
    const qsizetype second = line.indexOf(QLatin1Char(';'), first + 1);
    if (second < 0)
        return { value::val(line.left(first)), value::val(line.mid(first + 1)), {} };
    // In "80;1500;P.P.M." first is 2 and second is 7: the real value is the 4 characters from
    // position 3, and the unit starts at 8 and keeps any further ";".
    return { value::val(line.left(first)), value::val(line.mid(first + 1, second - first - 1)),
        line.mid(second + 1) };
}

std::optional<ResultLine> readResultFile(const app::Session& s)
{
    const std::optional<QString> line = os::readTextFile(resultFilePath(s));
    if (!line)
        return std::nullopt;
    return parseResultLine(*line);
}

bool writeResultFile(const app::Session& s, const QString& line, QString* error)
{
    return os::writeTextFile(resultFilePath(s), line, error);
}

} // namespace course
