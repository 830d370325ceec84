/*
 * Opens documents and addresses with the programs the desktop registers, and answers
 * registry-style queries from the same source. Both VERDUGO forms and openAndWait go through open,
 * which checks the name, starts the program and shows a notice at the first step that fails.
 * CHECATER runs only the program check, without looking whether the document exists.
 */
#include "common/registered_programs.h"

#include "platform/os/desktop.h"

#include <QRegularExpression>

namespace common {

namespace {

// The address schemes that open in the browser, as they are looked for.
const QStringList kSchemes { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp") };

QString fileNameOf(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
}

QString schemeOf(const QString& name)
{
    const QString lower = name.toLower();
    // The colon is part of the search, so "https:" does not match "http"; the scheme may stand
    // anywhere in the name.
    for (const QString& s : kSchemes)
        if (lower.contains(s + QLatin1Char(':')))
            return s;
    return {};
}

// The type that the desktop gives a file name, when it registers a program for
// that type; else empty. The name is looked up whole, as the desktop itself
// does when it opens the file, so that checking and opening agree.
QString registeredType(const QString& fileName)
{
    const QString type = os::contentTypeForName(fileName);
    return os::programForType(type) ? type : QString();
}

} // namespace

QString documentExtension(const QString& name)
{
    // Folders are cut off first, so the dot in "v1.2\leeme" does not count as the start of an
    // extension.
    const QString file = fileNameOf(name.trimmed());
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot);
}

bool isAddress(const QString& name)
{
    return !schemeOf(name).isEmpty();
}

QString QUERYREGISTRY(double root, const QString& subKey, const QString& valueName)
{
    if (root != kClassesRoot || !valueName.isEmpty())
        return {};
    // The lookup works on file names, so ".txt" is asked as "x.txt"; a lone "." names no type.
    if (subKey.startsWith(QLatin1Char('.')))
        return subKey.size() > 1 ? registeredType(QStringLiteral("x") + subKey) : QString();
    // The first group is the content type: "text/plain\shell\Open\command" yields "text/plain". It
    // is static so that the pattern is built once.
    static const QRegularExpression command(QStringLiteral("^(.+)\\\\shell\\\\(open|show)\\\\command$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = command.match(subKey);
    if (!m.hasMatch())
        return {};
    const auto program = os::programForType(m.captured(1));
    return program ? program->commandLine : QString();
}

// paths is kept by reference and must outlive this object; notice is called without a check, so it
// must hold a function.
RegisteredPrograms::RegisteredPrograms(const os::PathResolver& paths, Notice notice)
    : paths_(paths)
    , notice_(std::move(notice))
{ }

bool RegisteredPrograms::registered(const QString& name) const
{
    // An address passes with a handler for its scheme or, failing that, a program for .htm files.
    if (isAddress(name))
        return os::programForScheme(schemeOf(name)) || !registeredType(QStringLiteral("x.htm")).isEmpty();
    return !registeredType(fileNameOf(name.trimmed())).isEmpty();
}

void RegisteredPrograms::noProgramNotice(const QString& name) const
{
    const QString extension = isAddress(name) ? QStringLiteral(".htm") : documentExtension(name);
    // A name without extension gives no double blank.
    notice_((QStringLiteral("El software para trabajar con archivos ") + extension.trimmed()).trimmed()
            + QStringLiteral(" no existe."),
        QStringLiteral("Consulte Descargas en la Ayuda."));
}

bool RegisteredPrograms::CHECATER(const QString& name)
{
    if (registered(name))
        return true;
    noProgramNotice(name);
    return false;
}

bool RegisteredPrograms::VERDUGO(const QString& name)
{
    // The result is dropped, so true does not mean that the document opened; callers that need the
    // outcome use openAndWait.
    open(name, os::Wait::UntilEnd);
    return true;
}

bool RegisteredPrograms::openAndWait(const QString& name)
{
    return open(name, os::Wait::UntilEnd);
}

bool RegisteredPrograms::VERDUGO1(const QString& name)
{
    open(name, os::Wait::No);
    return true;
}

bool RegisteredPrograms::open(const QString& name, os::Wait wait)
{
    os::ProcessResult result;
    if (isAddress(name)) {
        if (!registered(name)) {
            noProgramNotice(name);
            return false;
        }
        result = os::openAddress(name, wait);
    } else {
        const os::PathResolver::Result path = paths_.resolve(name);
        if (!path.ok()) {
            notice_(path.error, QString());
            return false;
        }
        // Checked before the program, so a missing file is reported as missing even when its type
        // has no program either.
        if (!path.exists) {
            notice_(QStringLiteral("No se encontró el documento «%1».").arg(name.trimmed()), QString());
            return false;
        }
        if (!registered(name)) {
            noProgramNotice(name);
            return false;
        }
        result = os::openFile(path.path, wait);
    }
    if (!result.started)
        notice_(result.error, QString());
    return result.started;
}

} // namespace common
