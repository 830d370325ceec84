#pragma once

#include "platform/os/process.h"

#include <QString>

#include <optional>

namespace os {

// A program that the desktop registers (freedesktop MIME database, .desktop
// files and mimeapps.list, as GIO reads them).
struct RegisteredProgram {
    QString id; // "fakeviewer.desktop"
    QString name; // "Fake Viewer"
    QString commandLine; // "/opt/viewer %f"
};

// The content type that the desktop gives a file name by its name alone
// ("informe.TXT" → "text/plain"); empty when it does not know the name.
QString contentTypeForName(const QString& fileName);

// The default program for a content type, or for an address scheme ("http").
std::optional<RegisteredProgram> programForType(const QString& contentType);
std::optional<RegisteredProgram> programForScheme(const QString& scheme);

// Opens a file with the program registered for its type; with Wait::UntilEnd it
// returns when that program ends, running an event loop as runProgram does. The
// file reaches the program as one argument whatever characters its name holds.
// Programs that hand the file to a running copy of themselves, or that the
// desktop starts through D-Bus, end at once or give nothing to wait for.
ProcessResult openFile(const QString& path, Wait wait);

// Opens an address in the program registered for its scheme (the default
// browser for http and https), or else for HTML pages.
ProcessResult openAddress(const QString& address, Wait wait);

} // namespace os
