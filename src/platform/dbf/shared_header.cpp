#include "platform/dbf/shared_header.h"

#include "platform/dbf/posix_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace dbf {
namespace {

using posix::kLockBase;

// Below the record locks, which reach from kLockBase + 1 to any length.
constexpr off_t kWritingByte = kLockBase - 1;
constexpr int kQueueSlots = 1024; // waiters at once; 65536 tickets are a multiple of it
constexpr off_t kQueueBase = kLockBase - 1 - kQueueSlots;

off_t slotOf(quint16 ticket)
{
    return kQueueBase + ticket % kQueueSlots;
}

// Whether some handle (of any process) is writing now.
bool writerAtWork(int fd)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kWritingByte;
    fl.l_len = 1;
    while (::fcntl(fd, F_OFD_GETLK, &fl) != 0) {
        if (errno != EINTR)
            return false;
    }
    return fl.l_type != F_UNLCK;
}

} // namespace

SharedHeader::~SharedHeader()
{
    if (page_)
        ::munmap(page_, length_);
}

bool SharedHeader::attach(int fd, bool writable)
{
    length_ = size_t(::sysconf(_SC_PAGESIZE));
    void* m = ::mmap(nullptr, length_, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED)
        return false;
    fd_ = fd;
    writable_ = writable;
    page_ = static_cast<uchar*>(m);
    return true;
}

quint64 SharedHeader::settle(quint64 counts) const
{
    constexpr int kYields = 16;
    for (int tries = 0;; ++tries) {
        if (quint32(counts) == quint32(counts >> 32) || counts == stale_)
            return counts;
        if (!writerAtWork(fd_)) {
            // Whoever began and did not end is gone (or the bytes came so from
            // another program); a writer that comes later changes the counts.
            stale_ = counts;
            return counts;
        }
        // A write takes microseconds. One that lasts over a second belongs to
        // a process that was stopped half-way: read what there is.
        if (tries > kYields + 10000)
            return counts;
        if (tries < kYields) {
            ::sched_yield();
        } else {
            const timespec pause = { 0, 100 * 1000 };
            ::nanosleep(&pause, nullptr);
        }
        counts = counts_().load(std::memory_order_acquire);
    }
}

SharedHeader::Writing::Writing(const SharedHeader& h)
    : h_(h)
{
    if (!h_.writable_)
        return; // the write itself will fail
    // A shared lock: writers never wait for each other here.
    posix::tryLock(h_.fd_, kWritingByte, 1, posix::LockKind::Read);
    // Begun; a carry out of it into ended only looks like a writer that died.
    h_.counts_().fetch_add(1, std::memory_order_seq_cst);
}

SharedHeader::Writing::~Writing()
{
    if (!h_.writable_)
        return;
    h_.counts_().fetch_add(quint64(1) << 32, std::memory_order_seq_cst); // ended
    posix::unlock(h_.fd_, kWritingByte, 1);
}

SharedHeader::Turn::Turn(Turn&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , byte_(other.byte_)
{ }

SharedHeader::Turn& SharedHeader::Turn::operator=(Turn&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        byte_ = other.byte_;
    }
    return *this;
}

void SharedHeader::Turn::release()
{
    if (fd_ >= 0)
        posix::unlock(fd_, byte_, 1);
    fd_ = -1;
}

bool SharedHeader::waitTurn(Turn& turn, Clock::time_point deadline) const
{
    turn.release();
    std::atomic_ref<quint16> next(*reinterpret_cast<quint16*>(page_ + 24));
    const quint16 ticket = next.fetch_add(1, std::memory_order_seq_cst);
    const off_t mine = slotOf(ticket);
    // Taken unless as many waiters as slots are ahead; then this one waits
    // without a place, and the one after it does not wait for it.
    if (posix::tryLock(fd_, mine, 1, posix::LockKind::Write)) {
        turn.fd_ = fd_;
        turn.byte_ = mine;
    }
    const off_t before = slotOf(quint16(ticket - 1));
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (!posix::waitLock(fd_, before, 1, posix::LockKind::Read, int(std::max<qint64>(0, left.count())))) {
        turn.release();
        return false;
    }
    posix::unlock(fd_, before, 1);
    return true;
}

} // namespace dbf
