/*
 * Works out the program's folders from the environment and the current folder, without creating
 * any, and reads a file's creation time.
 */
#include "platform/os/folders.h"

#include <QDir>
#include <QFileInfo>

namespace os {

namespace {

const QString kUserFolderName = QStringLiteral("QuivoDorveta7");

bool usableFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isAbsolute() && info.isDir();
}

} // namespace

FoldersResult findFolders(const QProcessEnvironment& env, const QString& currentFolder)
{
    FoldersResult r;
    r.folders.installation = QDir::cleanPath(currentFolder.isEmpty() ? QDir::currentPath() : currentFolder);

    // UserProfile wins when set; then come an absolute XDG_DATA_HOME and an existing HOME. If none
    // serves, the result carries the error and only the installation folder is filled.
    QString base = env.value(QStringLiteral("UserProfile"));
    if (base.isEmpty()) {
        // As the XDG rules say, a relative XDG_DATA_HOME is ignored.
        const QString dataHome = env.value(QStringLiteral("XDG_DATA_HOME"));
        const QString home = env.value(QStringLiteral("HOME"));
        if (QDir::isAbsolutePath(dataHome))
            base = dataHome;
        else if (usableFolder(home))
            base = QDir(home).filePath(QStringLiteral(".local/share"));
        else {
            r.error = QStringLiteral(
                "No se puede saber dónde guardar los datos del usuario: no está definida la variable "
                "UserProfile y la carpeta personal (HOME) no existe o no se indicó.");
            return r;
        }
    }
    // A relative base is resolved against the installation folder, an absolute one is kept: with
    // /opt/q and UserProfile=datos, userData is /opt/q/datos/QuivoDorveta7.
    r.folders.userData = QDir::cleanPath(
        QDir(r.folders.installation).absoluteFilePath(base) + QLatin1Char('/') + kUserFolderName);
    r.folders.work = r.folders.userData + QStringLiteral("/Temp");
    return r;
}

QDateTime creationTime(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // Not every file system records a birth time; the last modification then stands in. A missing
    // file gives an invalid date.
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

} // namespace os
