#pragma once

#include <QString>
#include <QStringList>

namespace os {

enum class Wait { No, UntilEnd };

// What starting an outside program gave.
struct ProcessResult {
    bool started = false;
    bool finished = false; // waited for, and it ended by itself (not by a signal)
    int exitCode = -1; // when finished
    QString error; // in Spanish, when it did not start or ended abnormally
};

// Starts `program` with `arguments` as separate words, never through a shell.
// A program named without a "/" is looked for in PATH. With Wait::UntilEnd an
// event loop runs until the program ends: windows keep painting and timers keep
// firing, but input waits, so nothing can be started twice meanwhile.
// runProgram("/bin/sh", {"-c", "exit 3"}, Wait::UntilEnd).exitCode == 3.
ProcessResult runProgram(
    const QString& program, const QStringList& arguments, Wait wait, const QString& workingFolder = {});

// Waits, inside an event loop as above, for our child process `pid` (started
// without being reaped) to end, and reaps it.
ProcessResult waitForChild(int pid);

} // namespace os
