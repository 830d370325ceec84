#pragma once

// The bytes of a dBASE III table: header, field descriptors and field values.

#include "platform/dbf/table.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>
#include <cstring>
#include <vector>

namespace dbf::format {

constexpr int kPrefix = 32; // fixed part of the header
constexpr int kDescriptor = 32; // one field descriptor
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

// Checks the header against itself and the file size, but for the record
// count (checkCount); throws Error naming `path`.
Header parseHeader(const QString& path, const uchar* data, qint64 fileSize);
// Throws Error when a file of `fileSize` bytes cannot hold `count` records.
// Other copies append records before they raise the count, so the size must be
// taken after the count was read, or an append under way looks like damage.
void checkCount(const QString& path, const Header& h, qint64 count, qint64 fileSize);

// Checks a layout for create() and fills the fixed widths of L, D and M.
Layout checkedLayout(const QString& path, Layout layout);
bool hasMemo(const Layout& layout);
// The header (with its terminator) of a table of `count` records.
QByteArray buildHeader(const Layout& layout, qint64 count, const QDate& date);
// Bytes 1..7: date of the last update and the record count.
QByteArray updateStamp(qint64 count, const QDate& date);

// The memo file that belongs to a table file: "x.dbf" → "x.dbt", "X.DBF" → "X.DBT".
QString memoPathFor(const QString& tablePath);

double parseLongNumber(const char* p, int width);

// A numeric field's text as xBase VAL() reads it. Inline, since a scan reads
// a number from every record: two tight loops, whole part and decimals, and
// VAL() itself only for numbers too long for one exact division.
[[gnu::always_inline]] inline double parseNumber(const char* p, int width)
{
    const char* const start = p;
    const char* const end = p + width;
    for (quint32 four; end - p >= 4; p += 4) { // numbers are right-aligned: blanks come first, often many
        std::memcpy(&four, p, 4);
        if (four != 0x20202020u)
            break;
    }
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    const char* const first = p;
    quint64 mantissa = 0;
    for (; p < end; ++p) {
        const unsigned d = unsigned(uchar(*p)) - '0';
        if (d > 9)
            break;
        mantissa = mantissa * 10 + d;
    }
    int fraction = 0;
    if (p < end && *p == '.') {
        for (++p; p < end; ++p, ++fraction) {
            const unsigned d = unsigned(uchar(*p)) - '0';
            if (d > 9)
                break;
            mantissa = mantissa * 10 + d;
        }
    }
    if (p - first - (fraction > 0) > 15)
        return parseLongNumber(start, width);
    static constexpr double kTens[]
        = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const double m = double(qint64(mantissa)); // below 10^16 here
    const double v = fraction == 0 ? m : m / kTens[fraction];
    return negative ? -v : v;
}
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
