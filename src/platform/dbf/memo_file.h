#pragma once

#include <QByteArray>
#include <QString>

namespace dbf {

// A DBT memo file: 512-byte blocks, block 0 the header with the next free
// block, each memo ended by 0x1A 0x1A. Errors name the table the file belongs to.
class MemoFile {
public:
    MemoFile(const QString& tablePath, const QString& path, bool writable);
    ~MemoFile();
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;

    static QByteArray emptyFile(); // the header of a memo file without memos

    QString path() const { return path_; }
    // The bytes of the memo at the block, without its end mark.
    QByteArray read(quint32 block, const QString& field) const;
    // Writes a new memo after every memo in the file and returns its block.
    // Holds the memo file's lock from reading the next free block to writing
    // it back, so that two processes never take the same blocks.
    quint32 write(const QByteArray& bytes);

private:
    QString tablePath_, path_;
    int fd_ = -1;
};

} // namespace dbf
