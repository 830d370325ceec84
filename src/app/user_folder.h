#pragma once

#include "platform/os/folders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace app {

// When a file or folder was created (os::creationTime in the program).
using CreationTime = std::function<QDateTime(const QString& path)>;

// Whether an installation is newer than the per-user folder: the folder was
// created on an earlier day than the installation's control folder, or on the
// same day at an earlier second. Both must be known.
bool installationIsNewer(const QDateTime& userFolder, const QDateTime& controlFolder);

// What preparing the per-user data folder did.
struct UserFolderReport {
    QString error; // in Spanish: the folder cannot be used, the program stops
    QString backup; // where an older folder was moved before the fresh copy
    QString warning; // in Spanish: something the student should hear about
    bool firstRun = false;
    QStringList copied; // relative paths, in the order copied
    QStringList missing; // files the installation should have and has not
    bool ok() const { return error.isEmpty(); }
};

// Prepares cDirUsu from the installation (the current folder at start):
// - after a newer installation, moves the old per-user folder aside to a dated
//   backup beside it ("QuivoDorveta7-respaldo-20271003-141502"), so that the
//   students' data survive; only a folder named QuivoDorveta7 that holds the
//   marker is ever moved, and nothing is deleted;
// - when the marker is missing, makes bd, sctl, Temp and Cursos and copies the
//   help files, the marker, the bd tables, every package file and the sctl
//   tables, in that order (the marker before any table), each file replaced whole.
UserFolderReport prepareUserFolder(
    const os::Folders& folders, const CreationTime& created = os::creationTime);

} // namespace app
