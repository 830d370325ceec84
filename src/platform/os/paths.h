#pragma once

#include "platform/os/folders.h"

#include <QString>

namespace os {

// Turns the file names that course data and the program give ("\" separators,
// any letter case, "%MAINDIR%" for the installation folder) into real paths
// inside the installation or the per-user data folder. Each name is matched
// against the real folder without regard to case; names that lead out of both
// folders (".." climbing out, absolute paths elsewhere, symbolic links out) are
// refused with the reason. Every file name from course data goes through here.
class PathResolver {
public:
    enum class Base { Installation, UserData }; // where a relative name starts

    struct Result {
        QString path; // the real path; the part that does not exist yet as written
        QString error; // in Spanish, when refused
        bool exists = false;
        bool ok() const { return error.isEmpty(); }
    };

    PathResolver(const QString& installation, const QString& userData);
    explicit PathResolver(const Folders& folders)
        : PathResolver(folders.installation, folders.userData)
    { }

    // resolve("Textos\\Lecturas\\UNO.TXT") → "<installation>/textos/lecturas/uno.txt"
    // when the files are named so.
    Result resolve(const QString& name, Base base = Base::Installation) const;

    const QString& installation() const { return installation_; }
    const QString& userData() const { return userData_; }

private:
    QString installation_;
    QString userData_;
};

} // namespace os
