#pragma once

#include <QString>
#include <QStringList>

namespace app {
class Program;
}

namespace course {

// Starts an outside program that course data names (relative to the
// installation folder, with "\" and in any letter case; nothing outside the
// program's folders) with its arguments as separate words, never through a
// shell, in the installation folder, and waits until it ends; the windows
// keep painting meanwhile. An empty text when it ran; otherwise why it could
// not start, in Spanish. Its exit code is not looked at: a step's program
// reports through its result file.
QString runOutsideProgram(app::Program& p, const QString& name, const QStringList& arguments);

} // namespace course
