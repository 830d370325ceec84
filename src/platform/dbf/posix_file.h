#pragma once

// File access for the table engine: whole writes at an offset, the atomic
// replacement of a file, and open-file-description locks.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace dbf::posix {

// Lock bytes lie far past any real file, so they never touch data. A record
// lock is kLockBase + record number; the table lock covers kLockBase + 1
// onwards; kLockBase itself holds the shared/exclusive open mode, and the
// bytes just below it belong to the shared header (shared_header.cpp).
constexpr off_t kLockBase = 1000000000;
// How long an append waits for the table lock (and a memo write for the
// memo file's lock) before it gives up.
constexpr int kLockWaitMs = 5000;

enum class LockKind { Read, Write };

QString lastError(); // strerror(errno) as text

// Writes every byte at the offset; false (with errno set) on failure.
bool writeAt(int fd, const char* data, qint64 size, qint64 offset);
bool readAt(int fd, char* data, qint64 size, qint64 offset); // every byte or false

// Writes the bytes into a new file beside `path` and renames it over `path`,
// so that a reader never sees half a file and processes that have the old one
// open keep a whole file. Throws dbf::Error naming `tablePath`.
void replaceFile(const QString& tablePath, const QString& path, const QByteArray& bytes);

// Non-blocking; len 0 means "to the end, however far". True when taken.
bool tryLock(int fd, off_t start, off_t len, LockKind kind);
// Tries again with growing pauses until the lock is taken or the time is up.
bool waitLock(int fd, off_t start, off_t len, LockKind kind, int milliseconds);
void unlock(int fd, off_t start, off_t len);

} // namespace dbf::posix
