/*
 * Reads and writes whole byte ranges at explicit offsets, replaces files through a temporary one,
 * and takes and releases byte-range locks owned by the open file description. writeAt and the lock
 * calls return false with the cause in errno, so a caller must fetch lastError() before another
 * call changes it; replaceFile throws instead, and unlock reports nothing. waitLock goes through
 * tryLock first and sets up its timer only on a conflict.
 */
#include "platform/dbf/posix_file.h"

#include "platform/dbf/table.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace dbf::posix {

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAt(int fd, const char* data, qint64 size, qint64 offset)
{
    while (size > 0) {
        // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped: of
        // 1000 bytes at offset 512, if 600 are taken, the next call writes 400 at 1112.
        const ssize_t n = ::pwrite(fd, data, size_t(size), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool readAt(int fd, char* data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size_t(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before size bytes were read; errno is not set then, and the
        // buffer may be partly filled.
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

void replaceFile(const QString& tablePath, const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".nuevo-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        // O_EXCL refuses an existing name, so two writers never share a temporary file; only that
        // clash (EEXIST) is tried again, with another random number.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw Error(tablePath, QStringLiteral("no se pudo crear %1: %2").arg(path, lastError()));
    const bool written = writeAt(fd, bytes.constData(), bytes.size(), 0);
    // Taken before close, which may change errno; it has a meaning only when written is false.
    const QString why = lastError();
    ::close(fd);
    if (!written || ::rename(temp.constData(), target.constData()) != 0) {
        const QString fault = written ? lastError() : why;
        ::unlink(temp.constData());
        throw Error(tablePath, QStringLiteral("no se pudo escribir %1: %2").arg(path, fault));
    }
}

namespace {

struct flock lockRange(short type, off_t start, off_t len)
{
    struct flock fl;
    // Open-file-description locks need l_pid to be 0, or fcntl fails with EINVAL.
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    return fl;
}

struct flock lockRange(LockKind kind, off_t start, off_t len)
{
    return lockRange(kind == LockKind::Write ? F_WRLCK : F_RDLCK, start, len);
}

} // namespace

bool tryLock(int fd, off_t start, off_t len, LockKind kind)
{
    struct flock fl = lockRange(kind, start, len);
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

namespace {

void onLockTimer(int) { }

// The signal that interrupts a blocked lock wait when its time is up; its
// handler does nothing and is installed without SA_RESTART.
int lockTimerSignal()
{
    static const int signal = [] {
        const int sig = SIGRTMIN + 3;
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = onLockTimer;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
        return sig;
    }();
    return signal;
}

} // namespace

// Blocks in the kernel rather than polling. The kernel wakes every waiter at
// once and serves none in turn: where turns matter (appends), the waiters
// queue first (SharedHeader). A timer signal, repeated so that one arriving
// before the wait starts is not lost, interrupts the wait to check the deadline.
bool waitLock(int fd, off_t start, off_t len, LockKind kind, int milliseconds)
{
    if (tryLock(fd, start, len, kind))
        return true;
    if (errno != EAGAIN && errno != EACCES)
        return false; // not a conflict: waiting will not help

    struct sigevent event;
    std::memset(&event, 0, sizeof event);
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = lockTimerSignal();
    // The signal must reach this very thread: handled in another one, it would not make the fcntl
    // blocked here return EINTR.
    event._sigev_un._tid = static_cast<pid_t>(::gettid());
    timer_t timer;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    struct itimerspec every;
    std::memset(&every, 0, sizeof every);
    every.it_value.tv_nsec = 50 * 1000 * 1000;
    every.it_interval.tv_nsec = 50 * 1000 * 1000;
    ::timer_settime(timer, 0, &every, nullptr);

    struct flock fl = lockRange(kind, start, len);
    using clock = std::chrono::steady_clock;
    // Looked at only when a signal interrupts the wait, so the wait can overrun: with 0
    // milliseconds it still blocks until the first tick, about 50 ms in.
    const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
    bool locked = false;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLKW, &fl) == 0) {
            locked = true;
            break;
        }
        if (errno != EINTR || clock::now() >= deadline)
            break;
    }
    // timer_delete may change errno, which tells the caller why the wait failed.
    const int saved = errno;
    ::timer_delete(timer);
    errno = saved;
    return locked;
}

void unlock(int fd, off_t start, off_t len)
{
    // Unlocking part of a held range keeps the rest, which lets a table lock shrink to one
    // record's byte.
    struct flock fl = lockRange(F_UNLCK, start, len);
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0 && errno == EINTR) { }
}

} // namespace dbf::posix
