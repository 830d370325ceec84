/*
 * Brings the user's data folder into being from the installation and tells the caller through the
 * report how it went. The steps build on each other: renaming an old folder away takes its marker
 * along, so the marker test that follows falls through to the first-run copy, while a folder still
 * holding its marker ends the work there. A failed backup or copy leaves a warning rather than an
 * error, so ok() still holds.
 */
#include "app/user_folder.h"

#include "data/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace app {

namespace {

// A dated name beside the folder that no file or folder has yet.
QString backupPath(const QString& folder)
{
    const QString base = folder + QStringLiteral("-respaldo-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = base;
    // Backups made within the same second are numbered: after -141502 come -141502-2 and
    // -141502-3.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("-%1").arg(n);
    return path;
}

// Copies beside the target, then renames over it: the target is either the
// old file or the whole new one.
bool copyReplacing(const QString& from, const QString& to, QString* error)
{
    const QString part = to + QStringLiteral(".copia");
    // QFile::copy refuses to overwrite, so a part file left by an interrupted run would block this
    // copy.
    QFile::remove(part);
    QFile source(from);
    if (!source.copy(part)) {
        *error = QStringLiteral("No se pudo copiar %1 a %2: %3").arg(from, to, source.errorString());
        QFile::remove(part);
        return false;
    }
    // On POSIX systems std::rename replaces an existing target in one step, where QFile::rename
    // would refuse.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QStringLiteral("No se pudo poner en su lugar %1").arg(to);
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

bool installationIsNewer(const QDateTime& userFolder, const QDateTime& controlFolder)
{
    if (!userFolder.isValid() || !controlFolder.isValid())
        return false;
    const QDateTime u = userFolder.toLocalTime(), c = controlFolder.toLocalTime();
    if (u.date() != c.date())
        return u.date() < c.date();
    // Milliseconds are cut off: 14:15:02.100 and 14:15:02.900 both give 51302, so the installation
    // does not count as newer.
    return u.time().msecsSinceStartOfDay() / 1000 < c.time().msecsSinceStartOfDay() / 1000;
}

UserFolderReport prepareUserFolder(const os::Folders& folders, const CreationTime& created)
{
    UserFolderReport r;
    const QString user = folders.userData;
    const QDir install(folders.installation);
    const QFileInfo userInfo(user);
    const QString marker = QDir(user).filePath(data::kMarkerFile);

    if (userInfo.exists() && !userInfo.isDir()) {
        r.error = QStringLiteral(
            "La carpeta de datos del usuario %1 no se puede usar: hay un archivo con ese nombre.")
                      .arg(user);
        return r;
    }

    const QString control = install.filePath(data::kControlFolder);
    if (userInfo.isDir() && QFileInfo(control).isDir()
        && installationIsNewer(created(user), created(control))) {
        // Only the program's own folder, complete with its marker, is moved.
        if (userInfo.fileName() == data::kUserFolderName && QFileInfo(marker).isFile()) {
            const QString backup = backupPath(user);
            if (QDir().rename(user, backup))
                r.backup = backup;
            else
                r.warning
                    = QStringLiteral("Hay una instalación nueva, pero no se pudo respaldar la carpeta %1: "
                                     "se siguen usando sus datos.")
                          .arg(user);
        }
    }

    if (QFileInfo(marker).exists())
        return r;

    // A folder that exists without its marker also gets here, and the copies replace files of the
    // same name in it.
    r.firstRun = true;
    if (!QDir().mkpath(user)) {
        r.error = QStringLiteral("No se pudo crear la carpeta de datos del usuario %1.").arg(user);
        return r;
    }
    for (const QString& sub : data::userFolders())
        QDir(user).mkpath(sub);

    const auto copyOne = [&](const QString& relative) {
        const QString from = install.filePath(relative);
        if (!QFileInfo(from).isFile()) {
            r.missing << relative;
            return;
        }
        // One failed file does not stop the others, and the first warning is kept over later ones.
        QString error;
        if (copyReplacing(from, QDir(user).filePath(relative), &error))
            r.copied << relative;
        else if (r.warning.isEmpty())
            r.warning = error;
    };
    for (const data::CopyItem& item : data::firstRunCopy()) {
        if (!item.everyFile()) {
            copyOne(item.relativePath());
            continue;
        }
        // Sorting by name keeps the copy order repeatable. A folder that does not exist lists no
        // files, so it adds nothing to missing.
        const QDir folder(install.filePath(item.folder));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            copyOne(item.folder + QLatin1Char('/') + name);
    }
    return r;
}

} // namespace app
