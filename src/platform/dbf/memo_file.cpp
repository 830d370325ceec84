/*
 * Stores and fetches memo texts in a file of 512-byte blocks whose first block is a header with
 * the number of the next free one. write appends a text and returns its block number, which the
 * caller keeps in the record and later hands to read. Existing memos are not overwritten, so a
 * changed text gets a new number. Writers take turns through a file lock, while read takes none;
 * errors name the table as well as the memo file.
 */
#include "platform/dbf/memo_file.h"

#include "platform/dbf/format.h"
#include "platform/dbf/posix_file.h"
#include "platform/dbf/table.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbf {
namespace {

// 64 bits wide, so that block numbers times this size do not overflow.
constexpr qint64 kBlock = format::kMemoBlock;

} // namespace

MemoFile::MemoFile(const QString& tablePath, const QString& path, bool writable)
    : tablePath_(tablePath)
    , path_(path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd_ < 0)
        throw Error(tablePath_,
            QStringLiteral("no se puede abrir el archivo de memos %1: %2").arg(path, posix::lastError()));
    struct stat st;
    if (::fstat(fd_, &st) != 0 || st.st_size < kBlock) {
        ::close(fd_);
        // The destructor does not run when a constructor throws, so the descriptor has to be
        // closed here.
        fd_ = -1;
        throw Error(tablePath_,
            QStringLiteral("el archivo de memos %1 está truncado: le falta su cabecera de "
                           "512 bytes")
                .arg(path));
    }
}

MemoFile::~MemoFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray MemoFile::emptyFile()
{
    QByteArray b(int(kBlock), '\0');
    b[0] = 1; // the first memo goes into block 1
    return b;
}

QByteArray MemoFile::read(quint32 block, const QString& field) const
{
    if (block == 0)
        return {};
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        throw Error(tablePath_, QStringLiteral("no se puede leer %1: %2").arg(path_, posix::lastError()));
    // Block 3 starts at byte 1536.
    const qint64 start = qint64(block) * kBlock;
    if (start >= st.st_size)
        throw Error(tablePath_,
            QStringLiteral("el memo del campo %1 está en el bloque %2, más allá del final "
                           "del archivo de memos %3")
                .arg(field)
                .arg(block)
                .arg(path_));
    // The first 0x1A ends the memo, as every reader of these files takes it.
    QByteArray out;
    qint64 at = start;
    while (at < st.st_size) {
        // Reads up to 4096 bytes at a time and never past the size taken above; the search below
        // covers just the newly read part.
        const qint64 n = std::min<qint64>(st.st_size - at, 8 * kBlock);
        const qint64 old = out.size();
        out.resize(old + n);
        if (!posix::readAt(fd_, out.data() + old, n, at))
            throw Error(tablePath_, QStringLiteral("no se puede leer %1: %2").arg(path_, posix::lastError()));
        const char* end
            = static_cast<const char*>(std::memchr(out.constData() + old, format::kEndOfFile, size_t(n)));
        if (end) {
            out.truncate(int(end - out.constData()));
            return out;
        }
        at += n;
    }
    // Reaching the end of the file without the mark is an error, so a cut-off memo is not passed
    // on as whole.
    throw Error(tablePath_,
        QStringLiteral("el memo del campo %1 (bloque %2 de %3) no tiene su marca de final")
            .arg(field)
            .arg(block)
            .arg(path_));
}

quint32 MemoFile::write(const QByteArray& bytes)
{
    using posix::kLockBase;
    if (!posix::waitLock(fd_, kLockBase, 1, posix::LockKind::Write, posix::kLockWaitMs))
        throw Error(
            tablePath_, QStringLiteral("el archivo de memos %1 está bloqueado por otro programa").arg(path_));
    // Gives the lock back on each way out, the throws below included.
    struct Release {
        int fd;
        ~Release() { posix::unlock(fd, kLockBase, 1); }
    } release { fd_ };

    // Read under the lock: two writers that saw the same number would put their memos in the same
    // block.
    uchar head[4];
    struct stat st;
    if (!posix::readAt(fd_, reinterpret_cast<char*>(head), 4, 0) || ::fstat(fd_, &st) != 0)
        throw Error(tablePath_, QStringLiteral("no se puede leer %1: %2").arg(path_, posix::lastError()));
    const quint64 next = qFromLittleEndian<quint32>(head);
    // Past the end of the file as well: a damaged or stale pointer must never
    // send a new memo over one in use.
    const quint64 block = std::max<quint64>({ next, quint64((st.st_size + kBlock - 1) / kBlock), 1 });
    QByteArray data = bytes;
    data.append(format::kEndOfFile).append(format::kEndOfFile);
    // Rounds up to whole blocks: 510 bytes and the two marks fill one, 511 need two.
    const quint64 after = block + quint64((data.size() + kBlock - 1) / kBlock);
    if (after > 0xFFFFFFFFu)
        throw Error(tablePath_, QStringLiteral("el archivo de memos %1 está lleno").arg(path_));
    // The text goes first and the header's number last, so a failed write leaves the header as it
    // was. The last block is not padded, which is why the file size is rounded up above: 3000
    // bytes lead to block 6.
    if (!posix::writeAt(fd_, data.constData(), data.size(), qint64(block) * kBlock))
        throw Error(tablePath_, QStringLiteral("no se puede escribir %1: %2").arg(path_, posix::lastError()));
    char pointer[4];
    qToLittleEndian(quint32(after), pointer);
    if (!posix::writeAt(fd_, pointer, 4, 0))
        throw Error(tablePath_, QStringLiteral("no se puede escribir %1: %2").arg(path_, posix::lastError()));
    return quint32(block);
}

} // namespace dbf
