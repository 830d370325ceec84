#pragma once

// The bytes of a dBASE III table: header, field descriptors and field values.

#include "platform/dbf/table.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>
#include <vector>

namespace dbf::format {

constexpr int kPrefix = 32;      // fixed part of the header
constexpr int kDescriptor = 32;  // one field descriptor
constexpr char kTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kDeleted = '*';
constexpr int kMemoBlock = 512;

struct Header {
    uint8_t version = 0x03;
    qint64 count = 0;
    int headerLength = 0;
    int recordLength = 0;
    Layout layout;
    std::vector<int> offsets; // of each field in the record (after the deletion flag)
};

// Checks the header against itself and the file size; throws Error naming `path`.
Header parseHeader(const QString& path, const uchar* data, qint64 fileSize);

// Checks a layout for create() and fills the fixed widths of L, D and M.
Layout checkedLayout(const QString& path, Layout layout);
bool hasMemo(const Layout& layout);
// The header (with its terminator) of a table of `count` records.
QByteArray buildHeader(const Layout& layout, qint64 count, const QDate& date);
// Bytes 1..7: date of the last update and the record count.
QByteArray updateStamp(qint64 count, const QDate& date);

// The memo file that belongs to a table file: "x.dbf" → "x.dbt", "X.DBF" → "X.DBT".
QString memoPathFor(const QString& tablePath);

// A numeric field's text as xBase VAL() reads it.
double parseNumber(const char* p, int width);
inline bool parseLogical(char c)
{
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

// Writes the value into the field's bytes (not for memos); throws Error for a
// value of another type or a number that does not fit.
void encode(const QString& path, const Field& f, const value::Value& v, char* out);
// A memo field's block number: 0 for none; throws Error when it is not a number.
quint32 memoBlock(const QString& path, const Field& f, const char* p);
QByteArray memoPointer(quint32 block);

} // namespace dbf::format
