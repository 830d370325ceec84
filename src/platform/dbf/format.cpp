/*
 * Translates between the bytes of a dBASE III table and the program's own types without opening a
 * file itself. For reading, parseHeader turns the raw header into a layout with field offsets, and
 * checkCount then weighs a record count against the file size. For a new table the layout goes
 * through checkedLayout first, because buildHeader writes what it is given unchecked. encode fills
 * the fixed fields of a record, while memoBlock and memoPointer convert the reference that ties a
 * record to its memo. No state is kept between calls, and the faults found are thrown as Error
 * with the table's path.
 */
#include "platform/dbf/format.h"

#include "platform/dbf/codepage.h"
#include "platform/value/format.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>

namespace dbf::format {
namespace {

// Language drivers of code page 850 (0 is dBASE III's own "reserved" byte).
bool isCp850Driver(uint8_t id)
{
    constexpr uint8_t kDrivers[] = { 0x00, 0x02, 0x0A, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x1A, 0x1D, 0x25, 0x37 };
    return std::find(std::begin(kDrivers), std::end(kDrivers), id) != std::end(kDrivers);
}

QString hex(int v)
{
    // The upper-casing covers the digits alone, so 26 gives "0x1A" with a small x.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

// Empty when the width suits the type, else what is wrong.
QString widthFault(const Field& f)
{
    switch (f.type) {
    case FieldType::Character:
        return f.width >= 1 && f.width <= 255 ? QString() : QStringLiteral("de 1 a 255");
    case FieldType::Numeric:
        if (f.width < 1 || f.width > 20)
            return QStringLiteral("de 1 a 20");
        // One place goes to the point and one to a digit before it: width 5 takes up to 3
        // decimals, as in "9.999".
        if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
            return QStringLiteral("con sitio para el punto y los %1 decimales").arg(f.decimals);
        return {};
    case FieldType::Logical:
        return f.width == 1 ? QString() : QStringLiteral("1");
    case FieldType::Date:
        return f.width == 8 ? QString() : QStringLiteral("8");
    case FieldType::Memo:
        return f.width == 10 ? QString() : QStringLiteral("10");
    }
    return QStringLiteral("conocida");
}

bool knownType(char c)
{
    return c == 'C' || c == 'N' || c == 'L' || c == 'D' || c == 'M';
}

} // namespace

// Needs the whole header in memory at `d`, with `size` as the length of the file. The descriptors
// are walked up to the terminator, and the two lengths that the header states must then match what
// the fields add up to.
Header parseHeader(const QString& path, const uchar* d, qint64 size)
{
    if (size < kPrefix + 1)
        throw Error(
            path, QStringLiteral("el archivo tiene %1 bytes, menos que la cabecera de una tabla").arg(size));
    Header h;
    h.version = d[0];
    if (h.version != 0x03 && h.version != 0x83)
        throw Error(
            path, QStringLiteral("no es una tabla dBASE III (byte de versión %1)").arg(hex(h.version)));
    if (!isCp850Driver(d[29]))
        throw Error(path,
            QStringLiteral("la tabla no está en la página de códigos 850 (controlador de idioma %1)")
                .arg(hex(d[29])));
    h.count = qFromLittleEndian<quint32>(d + 4);
    h.headerLength = qFromLittleEndian<quint16>(d + 8);
    h.recordLength = qFromLittleEndian<quint16>(d + 10);
    // This bound also protects the walk below: a descriptor is read only if it ends within
    // headerLength, which is now known to lie within the file.
    if (h.headerLength > size)
        throw Error(path,
            QStringLiteral("el archivo (%1 bytes) termina dentro de su cabecera de %2 bytes")
                .arg(size)
                .arg(h.headerLength));

    // Byte 0 of a record is the deletion flag, so the first field starts at 1. Widths 10 and 8
    // give the offsets 1 and 11.
    int offset = 1;
    int pos = kPrefix;
    for (;; pos += kDescriptor) {
        // The terminator is looked for before asking whether a descriptor still fits, since it
        // takes a single byte: with one field it stands at 64 in a header of 65 bytes, where no
        // further descriptor has room.
        if (pos < h.headerLength && d[pos] == uchar(kTerminator))
            break;
        if (pos + kDescriptor > h.headerLength)
            throw Error(path,
                QStringLiteral("la lista de campos no termina dentro de la cabecera (%1 bytes)")
                    .arg(h.headerLength));
        const uchar* fd = d + pos;
        int nameLength = 0;
        // A name ends at its first zero byte or fills all 11 bytes, so it cannot be read as an
        // ordinary C string.
        while (nameLength < 11 && fd[nameLength] != 0)
            ++nameLength;
        Field f;
        f.name = fromCp850(reinterpret_cast<const char*>(fd), nameLength);
        const int number = int(h.layout.size()) + 1;
        if (f.name.trimmed().isEmpty())
            throw Error(path, QStringLiteral("el campo %1 no tiene nombre").arg(number));
        if (!knownType(char(fd[11])))
            throw Error(path,
                QStringLiteral("el campo %1 tiene un tipo desconocido (%2)")
                    .arg(f.name, fd[11] >= 0x20 && fd[11] < 0x7F ? QString(QChar(fd[11])) : hex(fd[11])));
        f.type = FieldType(fd[11]);
        f.width = fd[16];
        // The decimals byte counts for numeric fields alone; whatever another type carries there
        // is ignored.
        f.decimals = f.type == FieldType::Numeric ? fd[17] : 0;
        const QString fault = widthFault(f);
        if (!fault.isEmpty())
            throw Error(path,
                QStringLiteral("el campo %1 (%2) tiene una longitud no válida: %3")
                    .arg(f.name, QChar(char(f.type)))
                    .arg(f.width));
        h.offsets.push_back(offset);
        offset += f.width;
        h.layout.push_back(f);
    }
    if (h.layout.empty())
        throw Error(path, QStringLiteral("la tabla no tiene campos"));
    // Three fields make 32 + 96 + 1 = 129 bytes. A length of 130 passes as well if byte 129 is
    // zero, and that byte is read only once the length says it exists.
    const int expected = kPrefix + kDescriptor * int(h.layout.size()) + 1;
    // Some writers leave one zero byte after the terminator.
    if (h.headerLength != expected && !(h.headerLength == expected + 1 && d[expected] == 0))
        throw Error(path,
            QStringLiteral("la longitud de la cabecera (%1) no corresponde a sus %2 campos (%3)")
                .arg(h.headerLength)
                .arg(h.layout.size())
                .arg(expected));
    // `offset` has run past the last field by now, so it equals the record length with the
    // deletion flag: 1 + 10 + 8 = 19.
    if (h.recordLength != offset)
        throw Error(path,
            QStringLiteral("la longitud de registro (%1) no corresponde a los campos (%2)")
                .arg(h.recordLength)
                .arg(offset));
    return h;
}

void checkCount(const QString& path, const Header& h, qint64 count, qint64 fileSize)
{
    // Whole records only: a header of 129 bytes, records of 19 and a file of 225 bytes leave 96 /
    // 19 = 5. The division relies on a header from parseHeader, whose record length is at least 2.
    const qint64 room = (fileSize - h.headerLength) / h.recordLength;
    // The upper limit lets both the count and the count plus one fit in an int.
    if (count > room || count > INT_MAX - 1)
        throw Error(path,
            QStringLiteral("la cabecera dice %1 registros, pero el archivo solo tiene %2: está "
                           "truncado")
                .arg(count)
                .arg(room));
}

// Works on its own copy and returns it with names in upper case, fixed widths filled in and
// decimals cleared where they mean nothing. The order matters: names are upper-cased before the
// search for repeats, and widths filled before widthFault judges them.
Layout checkedLayout(const QString& path, Layout layout)
{
    if (layout.empty())
        throw Error(path, QStringLiteral("una tabla necesita al menos un campo"));
    std::vector<QString> seen;
    int recordLength = 1;
    for (Field& f : layout) {
        const QString name = f.name;
        bool valid = !name.isEmpty() && name.size() <= 10 && name[0].isLetter() && name[0].unicode() < 0x80;
        for (QChar c : name)
            valid = valid && c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
        if (!valid)
            throw Error(path,
                QStringLiteral("el nombre de campo «%1» no es válido (hasta diez letras, cifras "
                               "o «_», empezando por una letra)")
                    .arg(name));
        f.name = name.toUpper();
        // Compared in upper case, so "Nombre" and "NOMBRE" count as the same field.
        if (std::find(seen.begin(), seen.end(), f.name) != seen.end())
            throw Error(path, QStringLiteral("el campo %1 está repetido").arg(f.name));
        seen.push_back(f.name);
        // Width 0 means "not given" for the three types with a fixed width. A character or numeric
        // field left at 0 is refused by widthFault below.
        if (f.width == 0) {
            if (f.type == FieldType::Logical)
                f.width = 1;
            else if (f.type == FieldType::Date)
                f.width = 8;
            else if (f.type == FieldType::Memo)
                f.width = 10;
        }
        if (f.type != FieldType::Numeric)
            f.decimals = 0;
        const QString fault = widthFault(f);
        if (!fault.isEmpty())
            throw Error(path,
                QStringLiteral("el campo %1 (%2) tiene la longitud %3; debe ser %4")
                    .arg(f.name, QChar(char(f.type)))
                    .arg(f.width)
                    .arg(fault));
        recordLength += f.width;
    }
    // Both lengths are stored in 16 bits. For the header that allows 2046 fields: 33 + 32 * 2046 =
    // 65505, and one more would pass 65535.
    if (recordLength > 0xFFFF || kPrefix + kDescriptor * qint64(layout.size()) + 1 > 0xFFFF)
        throw Error(path, QStringLiteral("el registro es demasiado largo para una tabla dBASE III"));
    return layout;
}

bool hasMemo(const Layout& layout)
{
    for (const Field& f : layout)
        if (f.type == FieldType::Memo)
            return true;
    return false;
}

QByteArray updateStamp(qint64 count, const QDate& date)
{
    QByteArray b(7, '\0');
    // The year is one byte counted from 1900, so 2024 is stored as 124.
    b[0] = char(date.year() - 1900);
    b[1] = char(date.month());
    b[2] = char(date.day());
    qToLittleEndian(quint32(count), b.data() + 3);
    return b;
}

// Expects a layout from checkedLayout, as widths and lengths are narrowed here without a test. The
// length and the language driver written are ones that parseHeader accepts.
QByteArray buildHeader(const Layout& layout, qint64 count, const QDate& date)
{
    const int length = kPrefix + kDescriptor * int(layout.size()) + 1;
    QByteArray b(length, '\0');
    b[0] = char(hasMemo(layout) ? 0x83 : 0x03);
    const QByteArray stamp = updateStamp(count, date);
    std::memcpy(b.data() + 1, stamp.constData(), size_t(stamp.size()));
    qToLittleEndian(quint16(length), b.data() + 8);
    int offset = 1;
    for (const Field& f : layout)
        offset += f.width;
    qToLittleEndian(quint16(offset), b.data() + 10);
    b[29] = 0x02; // code page 850
    offset = 1;
    char* p = b.data() + kPrefix;
    for (const Field& f : layout) {
        // At most 10 of the 11 name bytes are filled, so the last stays zero and ends the name for
        // readers.
        const QByteArray name = toCp850(f.name.toUpper()).left(10);
        std::memcpy(p, name.constData(), size_t(name.size()));
        p[11] = char(f.type);
        qToLittleEndian(quint32(offset), p + 12); // the field's place in the record, as readers expect
        p[16] = char(f.width);
        p[17] = char(f.decimals);
        offset += f.width;
        p += kDescriptor;
    }
    *p = kTerminator;
    return b;
}

QString memoPathFor(const QString& tablePath)
{
    const QFileInfo info(tablePath);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? tablePath : tablePath.left(tablePath.size() - suffix.size() - 1);
    // The comparison with the lower-case form rules out suffixes without letters: "x.123" gives
    // "x.dbt", as does the mixed "x.Dbf".
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    return base + (upper ? QStringLiteral(".DBT") : QStringLiteral(".dbt"));
}

double parseLongNumber(const char* p, int width)
{
    return value::val(QString::fromLatin1(p, width));
}

// `out` must have room for f.width bytes, and all of them are written, so nothing of an earlier
// value remains. The type is checked before the first byte is touched.
void encode(const QString& path, const Field& f, const value::Value& v, char* out)
{
    const auto wrongType = [&](const QString& wanted) {
        return Error(path,
            QStringLiteral("el campo %1 es %2 y el valor %3 es %4")
                .arg(f.name, wanted, v.describe(), value::typeName(v.type())));
    };
    switch (f.type) {
    case FieldType::Character: {
        if (!v.isText())
            throw wrongType(QStringLiteral("de texto"));
        const QByteArray b = toCp850(v.toText());
        // Longer text is cut without an error and shorter text padded with blanks: "Ana" in a
        // width of 5 becomes "Ana" and two blanks. toCp850 gives one byte per character, so the
        // cut never splits one.
        const int n = std::min(int(b.size()), f.width);
        std::memcpy(out, b.constData(), size_t(n));
        std::memset(out + n, ' ', size_t(f.width - n));
        return;
    }
    case FieldType::Numeric: {
        if (!v.isNumber())
            throw wrongType(QStringLiteral("numérico"));
        const QString s = value::str(v.toNumber(), f.width, f.decimals);
        // A leading asterisk is how str() reports a number too wide for the field; it is thrown
        // here, so the asterisks never reach the table.
        if (s.startsWith(QLatin1Char('*')))
            throw Error(path,
                QStringLiteral("el número %1 no cabe en el campo %2 (N %3,%4)")
                    .arg(value::number(v.toNumber(), f.decimals), f.name)
                    .arg(f.width)
                    .arg(f.decimals));
        std::memcpy(out, s.toLatin1().constData(), size_t(f.width));
        return;
    }
    case FieldType::Logical:
        if (!v.isLogical())
            throw wrongType(QStringLiteral("lógico"));
        *out = v.toBool() ? 'T' : 'F';
        return;
    case FieldType::Date:
        if (!v.isDate())
            throw wrongType(QStringLiteral("de fecha"));
        std::memcpy(out, value::dtos(v.toDate()).toLatin1().constData(), 8);
        return;
    case FieldType::Memo:
        break;
    }
    throw Error(path, QStringLiteral("el campo memo %1 no se escribe como un campo fijo").arg(f.name));
}

// Blanks and zero bytes are trimmed at both ends, and what is left must be digits alone. An empty
// field gives 0, no memo; "1 2" is damaged.
quint32 memoBlock(const QString& path, const Field& f, const char* p)
{
    int begin = 0, end = f.width;
    while (begin < end && (p[begin] == ' ' || p[begin] == '\0'))
        ++begin;
    while (end > begin && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    const auto damaged = [&] {
        return Error(path,
            QStringLiteral("la referencia al memo del campo %1 está dañada («%2»)")
                .arg(f.name, fromCp850(p, f.width)));
    };
    quint64 block = 0;
    for (int i = begin; i < end; ++i) {
        if (p[i] < '0' || p[i] > '9')
            throw damaged();
        block = block * 10 + quint64(p[i] - '0');
        // Tested after every digit, so the 64-bit sum cannot overflow. Ten digits can exceed 32
        // bits: 4294967295 passes, 4294967296 does not.
        if (block > 0xFFFFFFFFu)
            throw damaged();
    }
    return quint32(block);
}

QByteArray memoPointer(quint32 block)
{
    // The counterpart of memoBlock: 0 becomes ten blanks, and 12 becomes eight blanks and "12".
    // The largest block number has exactly ten digits, so the result keeps the field's width.
    return block == 0 ? QByteArray(10, ' ') : QByteArray::number(block).rightJustified(10, ' ');
}

} // namespace dbf::format
