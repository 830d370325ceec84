#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A desktop of our own in a temporary folder, set into XDG_DATA_HOME and
// XDG_CONFIG_HOME: a fake viewer registered for plain text and a fake browser
// for http and https, both a shell script that writes its arguments, one a
// line, into a log file and exits with 3; and the type
// "application/x-quivo-sin-programa" (*.qsp) with no program.
// Make it before anything in the process asks GIO, which reads the desktop once.
class FakeDesktop {
public:
    FakeDesktop();

    // Removes the logs and opens the gate: scripts end at once.
    void reset();
    // While the gate is closed, scripts started from now on wait for
    // openGate() before they write their log and end.
    void closeGate();
    void openGate();

    QString folder() const { return dir_.path(); }
    QString viewerLog() const; // what the viewer was given
    QString browserLog() const; // what the browser was given
    QString viewerScript() const;

    static constexpr int kExitCode = 3;

private:
    QTemporaryDir dir_;
};

// The lines of a log, without the last line end; empty when there is no file.
QStringList readLines(const QString& path);

} // namespace testsupport
