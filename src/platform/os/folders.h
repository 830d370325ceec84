#pragma once

#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>

namespace os {

// The program's folders. The installation is the current folder at start; the
// per-user data folder (`cDirUsu`) is QuivoDorveta7 under $UserProfile, or
// under the user's data folder ($XDG_DATA_HOME, by default ~/.local/share)
// when UserProfile is not set; its Temp subfolder is the work folder
// (`cDirectorioTemporal`).
struct Folders {
    QString installation;
    QString userData;
    QString work;
};

struct FoldersResult {
    Folders folders;
    QString error; // in Spanish, when no per-user folder can be worked out
    bool ok() const { return error.isEmpty(); }
};

// Works the folders out; nothing is created.
FoldersResult findFolders(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
    const QString& currentFolder = QString());

// When a file or folder was created: its birth time where the file system
// keeps one, else its last modification; invalid when it does not exist.
QDateTime creationTime(const QString& path);

} // namespace os
