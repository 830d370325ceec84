#pragma once

// What the copies of the program that have one table open share through the
// table's header, in bytes 16..25, which dBASE III leaves unused and other
// readers skip:
//   16..23  writes begun (16..19) and writes ended (20..23), one word. A
//     reader without a lock reads a field's bytes and takes them only when no
//     write began meanwhile and none was under way, so it never sees half a
//     write. A write under way also holds a shared lock on one byte, so that
//     a writer killed half-way (its end never counted) holds no reader up.
//   24..25  the next ticket of the queue for the table lock: each appender
//     waits for the one before it, so the lock goes round in the order it
//     was asked for (the kernel wakes every waiter at once, and the process
//     that just let the lock go would mostly take it again).

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <sys/types.h>

namespace dbf {

class SharedHeader {
public:
    using Clock = std::chrono::steady_clock;

    SharedHeader() = default;
    ~SharedHeader();
    SharedHeader(const SharedHeader&) = delete;
    SharedHeader& operator=(const SharedHeader&) = delete;

    // Maps the header of the open file; `writable` when this handle writes.
    // False (errno set) when it cannot be mapped.
    bool attach(int fd, bool writable);

    // A read goes: m = mark(); read the bytes; take them if unchanged(m),
    // else read again. mark() waits while a write is under way. Both inline,
    // as every field read of a scan comes here.
    [[gnu::always_inline]] quint64 mark() const
    {
        const quint64 counts = counts_().load(std::memory_order_acquire);
        if (quint32(counts) == quint32(counts >> 32)) [[likely]]
            return counts;
        return settle(counts);
    }
    [[gnu::always_inline]] bool unchanged(quint64 mark) const
    {
        std::atomic_thread_fence(std::memory_order_acquire);
        return counts_().load(std::memory_order_relaxed) == mark;
    }

    // Runs `read` (which must not throw: it reads bytes of the file's
    // mapping) until it ran while no write was under way nor began.
    template <typename Read> auto steady(Read&& read) const -> decltype(read())
    {
        for (;;) {
            const quint64 m = mark();
            auto value = read();
            if (unchanged(m))
                return value;
        }
    }

    // Marks one write of this handle while it lasts.
    class Writing {
    public:
        explicit Writing(const SharedHeader& h);
        ~Writing();
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;

    private:
        const SharedHeader& h_;
    };

    // A place in a waiting queue, held until released or destroyed: the
    // waiter after it waits for it.
    class Turn {
    public:
        Turn() = default;
        Turn(Turn&& other) noexcept;
        Turn& operator=(Turn&& other) noexcept;
        ~Turn() { release(); }
        void release();

    private:
        friend class SharedHeader;
        int fd_ = -1;
        off_t byte_ = 0;
    };

    // Takes the next ticket of the table lock's queue and waits until every
    // waiter before it has had its turn, given up or died, or the deadline
    // passed (false).
    bool waitTurn(Turn& turn, Clock::time_point deadline) const;

private:
    // Begun in the low half, ended in the high half, as the bytes lie.
    std::atomic_ref<quint64> counts_() const
    {
        return std::atomic_ref<quint64>(*reinterpret_cast<quint64*>(page_ + 16));
    }
    quint64 settle(quint64 counts) const;

    int fd_ = -1;
    bool writable_ = false;
    uchar* page_ = nullptr;
    size_t length_ = 0;
    // Counts that stayed apart with no writer at work: a writer that died.
    mutable quint64 stale_ = 0;
};

} // namespace dbf
