/*
 * Resolves a program name to a path, runs it to its end and turns each way of not starting into a
 * message.
 */
#include "course/outside_program.h"

#include "app/program.h"
#include "platform/os/process.h"

namespace course {

QString runOutsideProgram(app::Program& p, const QString& name, const QStringList& arguments)
{
    const os::PathResolver::Result program = p.paths.resolve(name);
    // A name that cannot be resolved and a resolved file that does not exist give different
    // messages.
    if (!program.ok())
        return QStringLiteral("No se puede iniciar el programa «%1»: %2").arg(name, program.error);
    if (!program.exists)
        return QStringLiteral("No se encontró el programa «%1».").arg(name.trimmed());
    const os::ProcessResult r
        = os::runProgram(program.path, arguments, os::Wait::UntilEnd, p.paths.installation());
    return r.started ? QString() : r.error;
}

} // namespace course
