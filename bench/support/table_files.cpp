/*
 * Fills a table file by writing its bytes directly: it finds where the records begin, appends them
 * in large chunks and finally corrects the record count in the header.
 */
#include "support/table_files.h"

#include <QByteArray>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace benchsupport {

void fillTable(const QString& path, const dbf::Layout& layout, int count,
    const std::function<QString(const dbf::Field&, int)>& value)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        std::abort();
    const QByteArray header = f.read(32);
    // The header length is stored low byte first in bytes 8 and 9: 0x41 and 0x01 give 0x0141 =
    // 321.
    const int headerLength = uchar(header[8]) | uchar(header[9]) << 8;
    f.seek(headerLength);
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        // A space in a record's first byte marks it as not deleted.
        chunk += ' ';
        for (const dbf::Field& field : layout) {
            const QString v = value(field, i);
            const QString cell = field.type == dbf::FieldType::Numeric ? v.rightJustified(field.width)
                                                                       : v.leftJustified(field.width);
            chunk += cell.left(field.width).toLatin1();
        }
        // Written in pieces of about 8 MiB to bound memory; the last record flushes what remains.
        if (chunk.size() > (8 << 20) || i == count - 1) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write("\x1a");
    // The header still says the table is empty; readers take the number of records from these four
    // bytes, low byte first.
    const quint32 n = quint32(count);
    const char bytes[4] = { char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF) };
    f.seek(4);
    f.write(bytes, 4);
    f.flush();
    ::fsync(f.handle()); // no write-back of the new file while the clock runs
}

} // namespace benchsupport
