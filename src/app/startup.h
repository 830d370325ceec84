#pragma once

#include "app/user_folder.h"
#include "platform/dbf/table.h"

#include <QString>

#include <exception>

namespace app {

class Program;

struct StartOptions {
    CreationTime creationTime = os::creationTime; // tells a newer installation
    int greetingPause = 300; // hundredths of a second before the login dialog
};

// The start-up up to the login: the per-user data folder, the 24 tables, the
// package import, the session's first values, the location lists, the help
// viewer, the dictionary texts and the course list. False when the program
// cannot go on; it has told the student why.
bool startUp(Program& p, const StartOptions& options = {});

// The program's entry: startUp, then the start window and the login dialog
// (V3). Returns when the login dialog's loop has ended; false when the start
// failed.
bool Main(Program& p, const StartOptions& options = {});

// The session's values at start, the installation's settings, the default
// place and the location lists, from the open tables.
void initSession(Program& p);

// The error report of a run-time failure: the message, which says what and
// where, in a message box.
void showError(const QString& message);

// Runs a window's action so that a failure of the tables (or a failed
// password hash) is reported in the error dialog, the window staying open,
// instead of reaching the window system's event loop.
template <typename F> void guarded(F&& action)
{
    try {
        action();
    } catch (const dbf::Error& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

} // namespace app
