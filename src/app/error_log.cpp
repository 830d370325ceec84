/*
 * Appends a plain-text report of a run-time error to a log in the work folder. ErrorSys1 reads the
 * earlier log, builds the new report in memory and writes both back as one file; MuestraTipoError
 * and typeLetter turn values into text for it. Its result is false on every path, so a caller
 * can't tell from it whether the report was written.
 */
#include "app/error_log.h"

#include "platform/dbf/codepage.h"
#include "platform/value/format.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace app {

namespace {

const QString kLogFile = QStringLiteral("ErrorBit.txt");
const QString kEol = QStringLiteral("\r\n");

QString typeLetter(const value::Value& v)
{
    switch (v.type()) {
    case value::Type::Text:
        return QStringLiteral("C");
    case value::Type::Number:
        return QStringLiteral("N");
    case value::Type::Logical:
        return QStringLiteral("L");
    case value::Type::Date:
        return QStringLiteral("D");
    case value::Type::Array:
        return QStringLiteral("A");
    case value::Type::Nil:
        break;
    }
    // Nil shares the letter U with any type not listed.
    return QStringLiteral("U");
}

QString memberLine(const char* member, const value::Value& v)
{
    // Names are padded to 13 characters, the length of canSubstitute, so that the colons line up;
    // the "e:args         :" heading follows the same width.
    return QStringLiteral("e:") + QString::fromLatin1(member).leftJustified(13) + QLatin1Char(':')
        + MuestraTipoError(v) + kEol;
}

} // namespace

QString MuestraTipoError(const value::Value& v)
{
    switch (v.type()) {
    case value::Type::Text:
        return v.toText();
    case value::Type::Number:
        return value::str(v.toNumber(), 10, 2);
    case value::Type::Logical:
        return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    // Dates, arrays and Nil end here, so an argument's type letter can say D or A while its value
    // reads U.
    default:
        return QStringLiteral("U");
    }
}

bool ErrorSys1(const QString& workFolder, const ErrorObject* error, const std::vector<CallLevel>& calls)
{
    if (!error)
        return false;
    const QString path = QDir(workFolder).filePath(kLogFile);
    QByteArray earlier;
    QString report;
    QFile old(path);
    if (old.exists()) {
        // An earlier log that cannot be read is kept as it is.
        if (!old.open(QIODevice::ReadOnly))
            return false;
        // The earlier log is kept as raw bytes and never decoded, so rewriting it can't alter old
        // reports.
        earlier = old.readAll();
        report = kEol + QString(20, QLatin1Char('-')) + kEol;
    } else {
        // The date goes in only when the file is new; later reports carry none of their own.
        report = value::dtoc(QDate::currentDate()) + kEol;
    }
    for (const CallLevel& level : calls)
        report += level.function + QLatin1Char('(') + QString::number(level.line) + QLatin1Char(')') + kEol;

    report += QStringLiteral("e:args         :") + kEol;
    // The heading above is written even when Args holds no list; only the argument lines are left
    // out.
    if (error->Args.isArray())
        for (const value::Value& arg : error->Args.toArray().items())
            report += QStringLiteral("-> VALTYPE: ") + typeLetter(arg) + QStringLiteral(", value: ")
                + MuestraTipoError(arg) + kEol;
    report += memberLine("canDefault", error->canDefault);
    report += memberLine("canRetry", error->canRetry);
    report += memberLine("canSubstitute", error->canSubstitute);
    report += memberLine("cargo", error->cargo);
    report += memberLine("description", error->description);
    report += memberLine("filename", error->filename);
    report += memberLine("genCode", error->genCode);
    report += memberLine("operation", error->operation);
    report += memberLine("osCode", error->osCode);
    report += memberLine("severity", error->severity);
    report += memberLine("subCode", error->subCode);
    report += memberLine("subSystem", error->subSystem);
    report += memberLine("thread", error->thread);
    report += memberLine("tries", error->tries);

    // QSaveFile writes to a temporary file and replaces the log on commit, so a failed write
    // leaves the earlier log whole.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        // Only the new report is converted; the earlier bytes are already in code page 850.
        out.write(earlier + dbf::toCp850(report));
        out.commit();
    }
    return false;
}

} // namespace app
