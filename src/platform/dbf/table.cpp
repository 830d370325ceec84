#include "platform/dbf/table.h"

#include "platform/dbf/codepage.h"
#include "platform/dbf/format.h"
#include "platform/dbf/memo_file.h"
#include "platform/dbf/posix_file.h"
#include "platform/dbf/shared_header.h"
#include "platform/value/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace dbf {

using format::kDeleted;
using format::kEndOfFile;
using posix::kLockBase;

Error::Error(const QString& file, const QString& fault)
    : std::runtime_error(QStringLiteral("Tabla %1: %2").arg(file, fault).toStdString())
    , file_(file)
    , fault_(fault)
{ }

QString Error::message() const
{
    return QStringLiteral("Tabla %1: %2").arg(file_, fault_);
}

namespace {

char16_t upperAscii(char16_t c)
{
    return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c;
}

char16_t foldChar(QChar c)
{
    return c.unicode() < 0x80 ? upperAscii(c.unicode()) : c.toUpper().unicode();
}

// Field names by their first ten characters, without regard to case; found
// without building a new text, since every field read looks a name up.
class NameIndex {
public:
    void build(const Layout& layout)
    {
        keys_.clear();
        for (const Field& f : layout) {
            QString k = f.name.left(10);
            for (QChar& c : k)
                c = QChar(foldChar(c));
            keys_.push_back(k);
        }
        int size = 8;
        while (size < 2 * int(keys_.size()))
            size *= 2;
        slots_.assign(size_t(size), -1);
        for (int i = 0; i < int(keys_.size()); ++i) {
            if (find(keys_[i]) >= 0)
                continue; // a repeated name: the first one counts
            size_t s = hash(keys_[i]) & (slots_.size() - 1);
            while (slots_[s] >= 0)
                s = (s + 1) & (slots_.size() - 1);
            slots_[s] = i;
        }
    }

    int find(QStringView name) const
    {
        const qsizetype n = std::min<qsizetype>(name.size(), 10);
        name = name.left(n);
        for (size_t s = hash(name) & (slots_.size() - 1);; s = (s + 1) & (slots_.size() - 1)) {
            const int i = slots_[s];
            if (i < 0)
                return -1;
            const QString& k = keys_[size_t(i)];
            if (k.size() != n)
                continue;
            bool same = true;
            for (qsizetype j = 0; j < n && same; ++j)
                same = foldChar(name[j]) == k[j].unicode();
            if (same)
                return i;
        }
    }

private:
    static size_t hash(QStringView s)
    {
        size_t h = 2166136261u;
        for (QChar c : s)
            h = (h ^ foldChar(c)) * 16777619u;
        return h;
    }

    std::vector<QString> keys_;
    std::vector<int> slots_;
};

// The file that `path` names, matched without regard to letter case, as xBase
// tables are named in course data; a name without extension also finds
// itself with `suffix`.
QString resolvePath(const QString& path, const QString& suffix = {})
{
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    QStringList wanted { info.fileName() };
    if (info.suffix().isEmpty() && !suffix.isEmpty())
        wanted << info.fileName() + suffix;
    const QDir dir = info.dir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        for (const QString& w : wanted)
            if (name.compare(w, Qt::CaseInsensitive) == 0)
                return dir.filePath(name);
    }
    return path;
}

int compareBytes(const char* a, const char* b, int n)
{
    return std::memcmp(a, b, size_t(n));
}

// One key of locateNumbers: a numeric field's place and the number it must
// hold, with the bytes in which this engine writes that number there (empty
// when it cannot write it exactly).
struct KeyMatch {
    int field = 0;
    int offset = 0;
    int width = 0;
    double value = 0;
    QByteArray written;
};

bool allBlank(const char* p, int width)
{
    for (int i = 0; i < width; ++i)
        if (p[i] != ' ')
            return false;
    return true;
}

// The numbers of a record's index fields, as they read.
constexpr int kMaxIndexFields = 4;
struct IndexKey {
    std::array<double, kMaxIndexFields> v {};
    bool operator==(const IndexKey&) const = default;
};
struct IndexKeyHash {
    size_t operator()(const IndexKey& k) const
    {
        size_t h = 0;
        for (double d : k.v)
            h = h * 1000003u ^ std::hash<double> {}(d);
        return h;
    }
};

// The records by the numbers of some numeric fields, in record order. It
// covers the records up to `covered`, and takes in the rest as the table
// grows. Records whose key fields are still blank (appended, their keys not
// written yet, by this or another process) are filed as they read and looked
// at again at every use, as are records whose key fields this handle rewrote.
struct NumberIndex {
    std::vector<int> fields; // ascending field indexes
    int covered = 0;
    std::unordered_map<IndexKey, std::vector<int>, IndexKeyHash> records;
    std::vector<std::pair<int, IndexKey>> unsettled; // record, the key it is filed under
};

} // namespace

struct Table::Impl {
    QString path, alias;
    format::Header h;
    NameIndex names;
    int fd = -1;
    bool writable = false;
    const uchar* map = nullptr;
    size_t mapLength = 0;
    std::unique_ptr<MemoFile> memo;
    SharedHeader shared;

    // Position. `pos` is the place in the current order (record order, or
    // the temporary index); -1 for a record that the index does not hold.
    int count = 0;
    int rec = 0;
    int pos = 0;
    bool atEnd = true, atTop = false, wasFound = false;
    Predicate filter, lastCondition;
    std::vector<KeyMatch> lastKeys;
    bool byKeys = false; // the last locate was locateNumbers
    std::vector<NumberIndex> numberIndexes;
    std::vector<bool> indexedField; // by field index: some number index holds it
    bool indexed = false;
    std::vector<int> order, placeOf;

    bool tableLocked = false;
    int lockedRecord = 0;
    SharedHeader::Turn tableTurn; // this handle's place in the queue for the table lock

    ~Impl()
    {
        tableTurn.release(); // while the file is still open
        if (map)
            ::munmap(const_cast<uchar*>(map), mapLength);
        if (fd >= 0)
            ::close(fd); // releases every lock of this open file
    }

    [[noreturn]] void fail(const QString& fault) const { throw Error(path, fault); }

    // --- the mapping -------------------------------------------------------

    void mapAtLeast(qint64 size)
    {
        if (size_t(size) <= mapLength)
            return;
        // Room to grow, so that appends seldom map again. Pages past the end
        // of the file are never touched: reads stay inside known records.
        const long page = ::sysconf(_SC_PAGESIZE);
        size_t length = size_t(size) + std::max<size_t>(size_t(size) / 2, size_t(1) << 20);
        length = (length + size_t(page) - 1) / size_t(page) * size_t(page);
        void* m = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
        if (m == MAP_FAILED)
            fail(QStringLiteral("no se puede leer el archivo: %1").arg(posix::lastError()));
        if (map)
            ::munmap(const_cast<uchar*>(map), mapLength);
        map = static_cast<const uchar*>(m);
        mapLength = length;
    }

    qint64 fileSize() const
    {
        struct stat st;
        if (::fstat(fd, &st) != 0)
            fail(QStringLiteral("no se puede leer el archivo: %1").arg(posix::lastError()));
        return st.st_size;
    }

    qint64 recordOffset(int r) const { return h.headerLength + qint64(r - 1) * h.recordLength; }
    const char* record(int r) const { return reinterpret_cast<const char*>(map) + recordOffset(r); }
    bool isDeleted(int r) const { return *record(r) == kDeleted; }

    // The header's record count, which other processes raise as they append.
    void reload()
    {
        const qint64 n = shared.steady([this] { return qFromLittleEndian<quint32>(map + 4); });
        if (n == count)
            return;
        if (n > count) {
            const qint64 size = fileSize(); // after the count: see checkCount
            format::checkCount(path, h, n, size);
            mapAtLeast(size);
        }
        count = int(n);
        if (!atEnd && rec > count)
            placeEnd();
    }

    // --- order and position -------------------------------------------------

    int orderSize() const { return indexed ? int(order.size()) : count; }
    int recordAt(int p) const { return indexed ? order[size_t(p)] : p + 1; }

    void place(int p)
    {
        pos = p;
        rec = recordAt(p);
        atEnd = false;
    }

    void placeEnd()
    {
        atEnd = true;
        pos = orderSize();
        rec = count + 1;
    }

    // The first visible place from p on in the direction, or -1.
    int seek(int p, int direction)
    {
        for (; p >= 0 && p < orderSize(); p += direction) {
            const int r = recordAt(p);
            if (r < 1 || r > count || isDeleted(r))
                continue;
            if (filter) {
                place(p); // the filter reads the record as the current one
                if (!filter())
                    continue;
            }
            return p;
        }
        return -1;
    }

    // Whether the record holds the keys. Read while another copy of the
    // program rewrites it, a record may hold half a number: a match counts
    // only when a steady read confirms it.
    bool keysMatch(int r, const std::vector<KeyMatch>& keys) const
    {
        return keysMatchAsRead(r, keys) && shared.steady([&] { return keysMatchAsRead(r, keys); });
    }

    bool keysMatchAsRead(int r, const std::vector<KeyMatch>& keys) const
    {
        const char* p = record(r);
        for (const KeyMatch& k : keys) {
            const char* f = p + k.offset;
            // The bytes this engine writes match at once; any other spelling
            // of a number ("007", "7.0", left-aligned) is read as a number.
            if (!k.written.isEmpty() && std::memcmp(f, k.written.constData(), size_t(k.width)) == 0)
                continue;
            if (format::parseNumber(f, k.width) != k.value)
                return false;
        }
        return true;
    }

    // The first visible place after p (in the current order) whose record
    // holds the keys, or -1.
    int seekKeys(int p, const std::vector<KeyMatch>& keys)
    {
        if (!indexed && !filter) {
            if (NumberIndex* ix = indexFor(keys))
                return seekInIndex(*ix, p, keys);
            // Record order: straight through the mapping.
            for (int r = p + 2; r <= count; ++r)
                if (!isDeleted(r) && keysMatch(r, keys))
                    return r - 1;
            return -1;
        }
        for (int q = seek(p + 1, 1); q >= 0; q = seek(q + 1, 1))
            if (keysMatch(recordAt(q), keys))
                return q;
        return -1;
    }

    // --- number indexes -----------------------------------------------------

    // The record's key and whether a key field is still blank, read together
    // and whole, so that a key written meanwhile is never filed half-read or
    // taken as settled while it read blank.
    std::pair<IndexKey, bool> keyOf(const NumberIndex& ix, int r) const
    {
        return shared.steady([&] {
            std::pair<IndexKey, bool> out { IndexKey {}, false };
            for (size_t j = 0; j < ix.fields.size(); ++j) {
                const int i = ix.fields[j];
                const char* p = record(r) + h.offsets[size_t(i)];
                const int width = h.layout[size_t(i)].width;
                out.first.v[j] = format::parseNumber(p, width) + 0.0;
                out.second = out.second || allBlank(p, width);
            }
            return out;
        });
    }

    void file(NumberIndex& ix, int r, const IndexKey& k)
    {
        std::vector<int>& list = ix.records[k];
        if (list.empty() || list.back() < r)
            list.push_back(r);
        else
            list.insert(std::upper_bound(list.begin(), list.end(), r), r);
    }

    void unfile(NumberIndex& ix, int r, const IndexKey& k)
    {
        const auto it = ix.records.find(k);
        if (it == ix.records.end())
            return;
        std::vector<int>& list = it->second;
        const auto at = std::lower_bound(list.begin(), list.end(), r);
        if (at != list.end() && *at == r)
            list.erase(at);
    }

    // Brings the index up to the records as they are now.
    void update(NumberIndex& ix)
    {
        reload();
        for (auto u = ix.unsettled.begin(); u != ix.unsettled.end();) {
            const auto [k, blank] = keyOf(ix, u->first);
            if (!(k == u->second)) {
                unfile(ix, u->first, u->second);
                file(ix, u->first, k);
                u->second = k;
            }
            if (blank)
                ++u;
            else
                u = ix.unsettled.erase(u);
        }
        cover(ix, count);
    }

    // Takes the records after those the index covers into it, up to `last`.
    void cover(NumberIndex& ix, int last)
    {
        for (int r = ix.covered + 1; r <= last; ++r) {
            const auto [k, blank] = keyOf(ix, r);
            file(ix, r, k);
            if (blank)
                ix.unsettled.emplace_back(r, k);
        }
        ix.covered = last;
    }

    // An index whose fields are all among the keys, the one with most fields.
    NumberIndex* indexFor(const std::vector<KeyMatch>& keys)
    {
        NumberIndex* best = nullptr;
        for (NumberIndex& ix : numberIndexes) {
            bool all = true;
            for (int i : ix.fields)
                all = all
                    && std::any_of(keys.begin(), keys.end(), [&](const KeyMatch& k) { return k.field == i; });
            if (all && (!best || ix.fields.size() > best->fields.size()))
                best = &ix;
        }
        return best;
    }

    int seekInIndex(NumberIndex& ix, int p, const std::vector<KeyMatch>& keys)
    {
        update(ix);
        IndexKey wanted;
        for (size_t j = 0; j < ix.fields.size(); ++j)
            for (const KeyMatch& k : keys)
                if (k.field == ix.fields[j])
                    wanted.v[j] = k.value + 0.0;
        const auto it = ix.records.find(wanted);
        if (it == ix.records.end())
            return -1;
        const std::vector<int>& list = it->second;
        // Each candidate is read again: the index only narrows the records down.
        for (auto r = std::upper_bound(list.begin(), list.end(), p + 1); r != list.end(); ++r)
            if (*r <= count && !isDeleted(*r) && keysMatch(*r, keys))
                return *r - 1;
        return -1;
    }

    // This handle rewrote a key field of a record that an index holds.
    void keyRewritten(int i, int r)
    {
        for (NumberIndex& ix : numberIndexes) {
            if (r > ix.covered || std::find(ix.fields.begin(), ix.fields.end(), i) == ix.fields.end())
                continue;
            const bool listed = std::any_of(
                ix.unsettled.begin(), ix.unsettled.end(), [r](const auto& u) { return u.first == r; });
            if (listed)
                continue;
            // Filed under the key it had; update() moves it.
            IndexKey filed;
            bool found = false;
            for (const auto& [k, list] : ix.records)
                if (std::binary_search(list.begin(), list.end(), r)) {
                    filed = k;
                    found = true;
                    break;
                }
            if (found)
                ix.unsettled.emplace_back(r, filed);
        }
    }

    bool findKeys(int p)
    {
        const int q = seekKeys(p, lastKeys);
        if (q < 0) {
            placeEnd();
            return false;
        }
        place(q);
        wasFound = true;
        return true;
    }

    void top()
    {
        atTop = false;
        const int p = seek(0, 1);
        if (p < 0) {
            placeEnd();
            atTop = true;
        } else {
            place(p);
        }
    }

    void forward()
    {
        if (atEnd)
            return;
        const int p = pos < 0 ? -1 : seek(pos + 1, 1);
        if (p < 0)
            placeEnd();
        else
            place(p);
    }

    void backward()
    {
        const int from = atEnd ? orderSize() : pos;
        const int p = from <= 0 ? -1 : seek(from - 1, -1);
        if (p >= 0) {
            place(p);
            return;
        }
        top(); // before the first: stay on it, and say so
        atTop = true;
    }

    struct Saved {
        int rec, pos;
        bool atEnd, atTop, wasFound;
    };
    Saved save() const { return { rec, pos, atEnd, atTop, wasFound }; }
    void restore(const Saved& s)
    {
        rec = s.rec;
        pos = s.pos;
        atEnd = s.atEnd;
        atTop = s.atTop;
        wasFound = s.wasFound;
        if (atEnd || rec > count)
            placeEnd();
    }

    void goToRecord(int r)
    {
        if (r > count)
            reload();
        if (r < 1 || r > count) {
            placeEnd();
            return;
        }
        rec = r;
        atEnd = false;
        pos = !indexed ? r - 1 : (size_t(r) < placeOf.size() ? placeOf[size_t(r)] : -1);
    }

    // --- fields -------------------------------------------------------------

    // The names looked up last: a scan asks for the same few names on every
    // record. A name that shares its buffer with a copy kept here is that
    // copy (the copy keeps it from changing), which is one comparison.
    struct Spelling {
        QString name;
        const QChar* data = nullptr;
        qsizetype size = -1;
        int index = -1;
    };
    mutable std::array<Spelling, 8> recent;
    mutable size_t nextRecent = 0;

    int field(const QString& name) const
    {
        const QChar* data = name.constData();
        for (const Spelling& s : recent)
            if (s.data == data && s.size == name.size() && s.name.isSharedWith(name))
                return s.index;
        return lookUp(name);
    }

    [[gnu::noinline]] int lookUp(const QString& name) const
    {
        for (const Spelling& s : recent)
            if (s.index >= 0 && s.name == name)
                return s.index;
        const int i = names.find(name);
        if (i < 0)
            fail(QStringLiteral("el campo %1 no existe").arg(name));
        recent[nextRecent] = { name, nullptr, name.size(), i };
        recent[nextRecent].data = recent[nextRecent].name.constData();
        nextRecent = (nextRecent + 1) % recent.size();
        return i;
    }

    int fieldAt(int pos1) const
    {
        if (pos1 < 1 || pos1 > int(h.layout.size()))
            fail(QStringLiteral("no hay campo en la posición %1 (la tabla tiene %2)")
                     .arg(pos1)
                     .arg(h.layout.size()));
        return pos1 - 1;
    }

    const char* fieldBytes(int i, int r) const { return record(r) + h.offsets[size_t(i)]; }

    // Field reads go through the shared header: another copy of the program
    // may be rewriting the field, and a read must take it before or after
    // that write, never half of it. A field has at most 255 bytes.
    using FieldCopy = std::array<char, 256>;
    FieldCopy copyField(int i, int r) const
    {
        const char* p = fieldBytes(i, r);
        const size_t n = size_t(h.layout[size_t(i)].width);
        return shared.steady([&] {
            FieldCopy out;
            std::memcpy(out.data(), p, n);
            return out;
        });
    }

    // Straight through when no write came between; read again out of line.
    [[gnu::always_inline]] double numberField(int i) const
    {
        const quint64 mark = shared.mark();
        const double n = format::parseNumber(fieldBytes(i, rec), h.layout[size_t(i)].width);
        if (shared.unchanged(mark)) [[likely]]
            return n;
        return numberFieldAgain(i);
    }

    [[gnu::noinline]] double numberFieldAgain(int i) const
    {
        const char* p = fieldBytes(i, rec);
        const int width = h.layout[size_t(i)].width;
        return shared.steady([&] { return format::parseNumber(p, width); });
    }

    // Memo blocks are written before the field that names them and never
    // rewritten: only the field needs a steady read.
    QString memoText(int i, int r) const
    {
        const Field& f = h.layout[size_t(i)];
        const quint32 block = format::memoBlock(path, f, copyField(i, r).data());
        return block == 0 ? QString() : fromCp850(memo->read(block, f.name));
    }

    value::Value read(int i) const
    {
        const Field& f = h.layout[size_t(i)];
        if (atEnd) {
            switch (f.type) {
            case FieldType::Character:
                return QString(f.width, QLatin1Char(' '));
            case FieldType::Numeric:
                return value::Value(0.0, f.decimals);
            case FieldType::Logical:
                return false;
            case FieldType::Date:
                return QDate();
            case FieldType::Memo:
                return QString();
            }
        }
        if (f.type == FieldType::Numeric)
            return value::Value(numberField(i), f.decimals);
        if (f.type == FieldType::Memo)
            return memoText(i, rec);
        const FieldCopy c = copyField(i, rec);
        switch (f.type) {
        case FieldType::Character:
            return fromCp850(c.data(), f.width);
        case FieldType::Logical:
            return format::parseLogical(c[0]);
        case FieldType::Date:
            return value::stod(QString::fromLatin1(c.data(), 8));
        case FieldType::Numeric:
        case FieldType::Memo:
            break;
        }
        return {};
    }

    // The field's index when it is of one of the two types (the same type
    // twice for one); a field of another type is a fault of the caller.
    int typed(const QString& name, FieldType a, FieldType b, const char* what) const
    {
        const int i = field(name);
        const FieldType t = h.layout[size_t(i)].type;
        if (t != a && t != b)
            wrongType(i, what);
        return i;
    }

    [[noreturn]] void wrongType(int i, const char* what) const
    {
        const Field& f = h.layout[size_t(i)];
        fail(QStringLiteral("el campo %1 es de tipo %2, no %3")
                 .arg(f.name, QChar(char(f.type)), QString::fromUtf8(what)));
    }

    // Sort order on the key fields: numbers by value, texts and dates in
    // code page 850 byte order, as xBase sorts.
    bool recordBefore(int a, int b, const std::vector<int>& keys) const
    {
        for (int i : keys) {
            const Field& f = h.layout[size_t(i)];
            const char* pa = fieldBytes(i, a);
            const char* pb = fieldBytes(i, b);
            int c = 0;
            if (f.type == FieldType::Numeric) {
                const double x = format::parseNumber(pa, f.width);
                const double y = format::parseNumber(pb, f.width);
                c = x < y ? -1 : (x > y ? 1 : 0);
            } else if (f.type == FieldType::Logical) {
                c = int(format::parseLogical(*pa)) - int(format::parseLogical(*pb));
            } else {
                c = compareBytes(pa, pb, f.width);
            }
            if (c != 0)
                return c < 0;
        }
        return false;
    }

    // --- writing ------------------------------------------------------------

    void checkWritable() const
    {
        if (!writable)
            fail(QStringLiteral("la tabla es de solo lectura"));
    }

    void checkCurrent(const char* what) const
    {
        if (atEnd)
            fail(QStringLiteral("no se puede %1: la tabla está al final, sin registro actual")
                     .arg(QString::fromUtf8(what)));
    }

    void writeBytes(const char* data, qint64 size, qint64 offset) const
    {
        if (!posix::writeAt(fd, data, size, offset))
            fail(QStringLiteral("no se pudo escribir: %1").arg(posix::lastError()));
    }

    // A write over bytes that others may be reading (fields of records in
    // the count, the count itself), marked in the shared header.
    void writeShared(const char* data, qint64 size, qint64 offset) const
    {
        const SharedHeader::Writing writing(shared);
        writeBytes(data, size, offset);
    }

    QByteArray memoField(const QString& text)
    {
        if (text.isEmpty())
            return format::memoPointer(0);
        QByteArray bytes = toCp850(text);
        bytes.replace(kEndOfFile, '?'); // the end mark cannot be part of a text
        return format::memoPointer(memo->write(bytes));
    }

    void assign(int i, const value::Value& v)
    {
        checkWritable();
        checkCurrent("asignar un campo");
        const Field& f = h.layout[size_t(i)];
        QByteArray bytes(f.width, ' ');
        if (f.type == FieldType::Memo) {
            if (!v.isText())
                fail(QStringLiteral("el campo %1 es memo y el valor %2 es %3")
                         .arg(f.name, v.describe(), value::typeName(v.type())));
            bytes = memoField(v.toText()); // the memo first, then the reference to it
        } else {
            format::encode(path, f, v, bytes.data());
        }
        // Before the write: the index finds the record under the key it had.
        if (size_t(i) < indexedField.size() && indexedField[size_t(i)])
            keyRewritten(i, rec);
        writeShared(bytes.constData(), bytes.size(), recordOffset(rec) + h.offsets[size_t(i)]);
    }

    // --- locks --------------------------------------------------------------

    // Waits in turn: after the appenders that asked before, and then for the
    // lock itself, which record locks of others may still hold.
    void waitTableLock()
    {
        const auto deadline = SharedHeader::Clock::now() + std::chrono::milliseconds(posix::kLockWaitMs);
        const auto left = [&] {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - SharedHeader::Clock::now());
            return int(std::max<qint64>(0, ms.count()));
        };
        if (!shared.waitTurn(tableTurn, deadline)
            || !posix::waitLock(fd, kLockBase + 1, 0, posix::LockKind::Write, left())) {
            tableTurn.release();
            fail(QStringLiteral("la tabla está bloqueada por otro programa; no se pudo añadir el registro"));
        }
    }

    // Releases the table range but for one record's byte.
    void keepOnly(int r)
    {
        if (r > 0) {
            if (r > 1) // a length of 0 would mean "to the end"
                posix::unlock(fd, kLockBase + 1, r - 1);
            posix::unlock(fd, kLockBase + r + 1, 0);
        } else {
            posix::unlock(fd, kLockBase + 1, 0);
        }
        lockedRecord = r;
        tableLocked = false;
        tableTurn.release();
    }

    // Appends records under the table lock: data first, then the count, so
    // that a crash leaves either the old or the new count, each complete.
    // `next` fills a blank record and says whether there was one. With
    // `lockLast` the last new record stays locked, as xBase's append leaves it;
    // otherwise a record lock held before stays.
    int appendRecords(const std::function<bool(char*)>& next, bool lockLast)
    {
        checkWritable();
        const bool held = tableLocked;
        const int before = lockedRecord;
        if (!held) {
            waitTableLock();
            tableLocked = true;
        }
        int added = 0;
        try {
            constexpr int kBatchBytes = 1 << 20;
            const int batch = std::max(1, kBatchBytes / h.recordLength);
            const qsizetype length = h.recordLength;
            QByteArray buffer;
            bool more = true;
            while (more) {
                // Blanked a record at a time: one append must not fill a whole batch.
                buffer.clear();
                int n = 0;
                while (n < batch) {
                    buffer.append(length, ' ');
                    if (!(more = next(buffer.data() + n * length)))
                        break;
                    ++n;
                }
                if (n == 0)
                    break;
                reload();
                buffer.resize(n * length);
                buffer.append(kEndOfFile);
                const qint64 at = recordOffset(count + 1);
                writeBytes(buffer.constData(), buffer.size(), at);
                const QByteArray stamp = format::updateStamp(count + n, QDate::currentDate());
                writeShared(stamp.constData(), stamp.size(), 1);
                mapAtLeast(at + buffer.size());
                count += n;
                added += n;
            }
        } catch (...) {
            if (!held)
                keepOnly(before);
            throw;
        }
        if (!held)
            keepOnly(lockLast && added > 0 ? count : before);
        return added;
    }
};

// --- opening and creating ----------------------------------------------------

Table::Table(std::unique_ptr<Impl> impl)
    : d_(std::move(impl))
{ }
Table::~Table() = default;

void Table::create(const QString& path, const Layout& layout)
{
    const Layout checked = format::checkedLayout(path, layout);
    if (format::hasMemo(checked))
        posix::replaceFile(path, format::memoPathFor(path), MemoFile::emptyFile());
    QByteArray bytes = format::buildHeader(checked, 0, QDate::currentDate());
    bytes.append(kEndOfFile);
    posix::replaceFile(path, path, bytes);
}

std::unique_ptr<Table> Table::open(const QString& given, const QString& alias, OpenMode mode)
{
    auto d = std::make_unique<Impl>();
    d->path = resolvePath(given, QStringLiteral(".dbf"));
    const QByteArray name = QFile::encodeName(d->path);
    d->fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    d->writable = d->fd >= 0;
    if (d->fd < 0 && (errno == EACCES || errno == EROFS))
        d->fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (d->fd < 0)
        d->fail(errno == ENOENT ? QStringLiteral("no existe el archivo")
                                : QStringLiteral("no se puede abrir: %1").arg(posix::lastError()));
    struct stat st;
    if (::fstat(d->fd, &st) != 0 || !S_ISREG(st.st_mode))
        d->fail(QStringLiteral("no es un archivo de datos"));

    const bool exclusive = mode == OpenMode::Exclusive;
    if (!posix::tryLock(d->fd, kLockBase, 1, exclusive ? posix::LockKind::Write : posix::LockKind::Read)) {
        if (exclusive && !d->writable)
            d->fail(QStringLiteral("la tabla es de solo lectura y no se puede abrir en exclusiva"));
        d->fail(exclusive
                ? QStringLiteral("la tabla está abierta por otro programa; no se puede abrir en exclusiva")
                : QStringLiteral("la tabla está abierta en exclusiva por otro programa"));
    }

    const qint64 size = st.st_size;
    d->mapAtLeast(size); // maps nothing for an empty file, which parseHeader refuses unread
    d->h = format::parseHeader(d->path, d->map, size);
    if (!d->shared.attach(d->fd, d->writable))
        d->fail(QStringLiteral("no se puede leer el archivo: %1").arg(posix::lastError()));
    // The count again, whole (an append may be writing it), and the size after it.
    d->h.count = d->shared.steady([&] { return qFromLittleEndian<quint32>(d->map + 4); });
    const qint64 sizeNow = d->fileSize();
    d->mapAtLeast(sizeNow);
    format::checkCount(d->path, d->h, d->h.count, sizeNow);
    d->count = int(d->h.count);
    d->names.build(d->h.layout);
    if (format::hasMemo(d->h.layout)) {
        const QString memoPath = resolvePath(format::memoPathFor(d->path));
        if (!QFileInfo::exists(memoPath))
            d->fail(QStringLiteral("falta su archivo de memos %1").arg(memoPath));
        d->memo = std::make_unique<MemoFile>(d->path, memoPath, d->writable);
    }
    d->alias = alias.isEmpty() ? QFileInfo(d->path).completeBaseName().toLower() : alias;
    std::unique_ptr<Table> t(new Table(std::move(d)));
    t->d_->top();
    return t;
}

QString Table::alias() const
{
    return d_->alias;
}
QString Table::path() const
{
    return d_->path;
}
const Layout& Table::layout() const
{
    return d_->h.layout;
}
int Table::fieldCount() const
{
    return int(d_->h.layout.size());
}
int Table::fieldPos(const QString& name) const
{
    return d_->names.find(name) + 1;
}

// --- navigation --------------------------------------------------------------

void Table::goTop()
{
    d_->reload();
    d_->wasFound = false;
    d_->top();
}

void Table::goBottom()
{
    d_->reload();
    d_->wasFound = false;
    d_->atTop = false;
    const int p = d_->seek(d_->orderSize() - 1, -1);
    if (p < 0) {
        d_->placeEnd();
        d_->atTop = true;
    } else {
        d_->place(p);
    }
}

void Table::skip(int n)
{
    Impl& d = *d_;
    d.wasFound = false;
    d.atTop = false;
    if (n == 1 && !d.indexed && !d.filter && !d.atEnd) {
        // The next live record in record order, without the general walk.
        int r = d.rec + 1;
        while (r <= d.count && d.isDeleted(r))
            ++r;
        // A walk goes on to the following records: ask for them early. A
        // prefetch past the end of the file is only a hint and never faults.
        __builtin_prefetch(d.record(r) + 8 * qint64(d.h.recordLength));
        if (r > d.count)
            d.placeEnd();
        else
            d.place(r - 1);
        return;
    }
    for (; n > 0 && !d_->atEnd; --n)
        d_->forward();
    for (; n < 0 && !d_->atTop; ++n)
        d_->backward();
}

void Table::goTo(int recNo)
{
    d_->wasFound = false;
    d_->atTop = false;
    d_->goToRecord(recNo);
}

bool Table::eof() const
{
    return d_->atEnd;
}
bool Table::bof() const
{
    return d_->atTop;
}
int Table::recNo() const
{
    return d_->atEnd ? d_->count + 1 : d_->rec;
}

int Table::recCount() const
{
    d_->reload();
    return d_->count;
}

int Table::visibleCount()
{
    d_->reload();
    const Impl::Saved saved = d_->save();
    int n = 0;
    for (d_->top(); !d_->atEnd; d_->forward())
        ++n;
    d_->restore(saved);
    return n;
}

bool Table::locate(const Predicate& condition)
{
    d_->byKeys = false;
    d_->lastKeys.clear();
    d_->lastCondition = condition;
    goTop();
    for (; !d_->atEnd; d_->forward()) {
        if (condition()) {
            d_->wasFound = true;
            return true;
        }
    }
    return false;
}

bool Table::locateNumbers(std::initializer_list<NumberKey> keys)
{
    Impl& d = *d_;
    std::vector<KeyMatch> matches;
    for (const NumberKey& key : keys) {
        const int i = d.typed(key.field, FieldType::Numeric, FieldType::Numeric, "numérico");
        const Field& f = d.h.layout[size_t(i)];
        KeyMatch m { i, d.h.offsets[size_t(i)], f.width, key.value, QByteArray(f.width, ' ') };
        try {
            format::encode(d.path, f, value::Value(key.value, f.decimals), m.written.data());
            if (format::parseNumber(m.written.constData(), f.width) != key.value)
                m.written.clear(); // rounded to the field's decimals
        } catch (const Error&) {
            m.written.clear(); // too wide for the field: only a differently written number matches
        }
        matches.push_back(std::move(m));
    }
    d.lastCondition = {};
    d.lastKeys = std::move(matches);
    d.byKeys = true;
    goTop();
    if (d.atEnd)
        return false;
    return d.findKeys(d.pos - 1);
}

bool Table::prepareIndexes(int records)
{
    Impl& d = *d_;
    d.reload();
    for (NumberIndex& ix : d.numberIndexes) {
        const int last = std::min(d.count, ix.covered + records);
        records -= last - ix.covered;
        d.cover(ix, last);
        if (ix.covered < d.count)
            return false;
    }
    return true;
}

void Table::indexNumbers(const QStringList& fields)
{
    Impl& d = *d_;
    std::vector<int> positions;
    for (const QString& name : fields) {
        const int i = d.typed(name, FieldType::Numeric, FieldType::Numeric, "numérico");
        if (std::find(positions.begin(), positions.end(), i) == positions.end())
            positions.push_back(i);
    }
    if (positions.empty() || int(positions.size()) > kMaxIndexFields)
        d.fail(QStringLiteral("un índice por números lleva de 1 a %1 campos").arg(kMaxIndexFields));
    std::sort(positions.begin(), positions.end());
    for (const NumberIndex& ix : d.numberIndexes)
        if (ix.fields == positions)
            return;
    NumberIndex ix;
    ix.fields = positions;
    d.numberIndexes.push_back(std::move(ix));
    d.indexedField.resize(d.h.layout.size(), false);
    for (int i : positions)
        d.indexedField[size_t(i)] = true;
}

bool Table::continueLocate()
{
    d_->wasFound = false;
    d_->atTop = false;
    if (d_->byKeys) {
        if (d_->atEnd)
            return false;
        if (d_->pos < 0) { // a record that the temporary index does not hold
            d_->placeEnd();
            return false;
        }
        return d_->findKeys(d_->pos);
    }
    if (!d_->lastCondition)
        return false;
    const Predicate condition = d_->lastCondition;
    for (d_->forward(); !d_->atEnd; d_->forward()) {
        if (condition()) {
            d_->wasFound = true;
            return true;
        }
    }
    return false;
}

bool Table::found() const
{
    return d_->wasFound;
}

// --- fields ------------------------------------------------------------------

value::Value Table::get(const QString& field) const
{
    const int i = d_->field(field);
    const Field& f = d_->h.layout[size_t(i)];
    if (f.type == FieldType::Numeric && !d_->atEnd) // the common case of every scan, kept short
        return value::Value(d_->numberField(i), f.decimals);
    return d_->read(i);
}
value::Value Table::get(int pos) const
{
    return d_->read(d_->fieldAt(pos));
}

QString Table::text(const QString& field) const
{
    const int i = d_->typed(field, FieldType::Character, FieldType::Memo, "de texto");
    const Field& f = d_->h.layout[size_t(i)];
    if (d_->atEnd)
        return {};
    if (f.type == FieldType::Memo)
        return value::rtrim(d_->memoText(i, d_->rec));
    const Impl::FieldCopy c = d_->copyField(i, d_->rec);
    int n = f.width;
    while (n > 0 && c[size_t(n - 1)] == ' ')
        --n;
    return fromCp850(c.data(), n);
}

double Table::number(const QString& field) const
{
    const int i = d_->typed(field, FieldType::Numeric, FieldType::Numeric, "numérico");
    return d_->atEnd ? 0.0 : d_->numberField(i);
}

int Table::integer(const QString& field) const
{
    const double n = number(field);
    if (n >= 2147483648.0 || n <= -2147483649.0)
        d_->fail(QStringLiteral("el campo %1 tiene un número demasiado grande para un entero (%2)")
                     .arg(field, value::number(n, 0)));
    return int(n);
}

bool Table::logical(const QString& field) const
{
    const int i = d_->typed(field, FieldType::Logical, FieldType::Logical, "lógico");
    return !d_->atEnd && format::parseLogical(d_->copyField(i, d_->rec)[0]);
}

bool Table::isBlank(const QString& field) const
{
    const int i = d_->field(field);
    return d_->atEnd || allBlank(d_->copyField(i, d_->rec).data(), d_->h.layout[size_t(i)].width);
}

QDate Table::date(const QString& field) const
{
    const int i = d_->typed(field, FieldType::Date, FieldType::Date, "de fecha");
    return d_->atEnd ? QDate() : value::stod(QString::fromLatin1(d_->copyField(i, d_->rec).data(), 8));
}

void Table::set(const QString& field, const value::Value& v)
{
    d_->assign(d_->field(field), v);
}
void Table::set(int pos, const value::Value& v)
{
    d_->assign(d_->fieldAt(pos), v);
}

// --- records -----------------------------------------------------------------

void Table::append()
{
    bool once = true;
    d_->appendRecords([&once](char*) { return std::exchange(once, false); }, true);
    d_->wasFound = false;
    d_->atTop = false;
    d_->goToRecord(d_->count);
}

void Table::deleteRecord()
{
    d_->checkWritable();
    d_->checkCurrent("borrar el registro");
    d_->writeBytes(&kDeleted, 1, d_->recordOffset(d_->rec));
}

void Table::recall()
{
    d_->checkWritable();
    d_->checkCurrent("recuperar el registro");
    const char live = ' ';
    d_->writeBytes(&live, 1, d_->recordOffset(d_->rec));
}

bool Table::deleted() const
{
    return !d_->atEnd && d_->isDeleted(d_->rec);
}

// --- locks -------------------------------------------------------------------

bool Table::tryLockRecord()
{
    Impl& d = *d_;
    d.checkWritable();
    d.checkCurrent("bloquear el registro");
    if (d.tableLocked || d.lockedRecord == d.rec)
        return true;
    if (d.lockedRecord)
        posix::unlock(d.fd, kLockBase + d.lockedRecord, 1); // one record lock at a time, as in xBase
    d.lockedRecord = 0;
    if (!posix::tryLock(d.fd, kLockBase + d.rec, 1, posix::LockKind::Write))
        return false;
    d.lockedRecord = d.rec;
    return true;
}

bool Table::tryLockTable()
{
    Impl& d = *d_;
    d.checkWritable();
    if (d.tableLocked)
        return true;
    if (!posix::tryLock(d.fd, kLockBase + 1, 0, posix::LockKind::Write))
        return false;
    d.tableLocked = true;
    return true;
}

void Table::unlock()
{
    posix::unlock(d_->fd, kLockBase + 1, 0);
    d_->tableLocked = false;
    d_->lockedRecord = 0;
    d_->tableTurn.release();
}

// --- walks -------------------------------------------------------------------

void Table::forEach(const std::function<void()>& action)
{
    Impl& d = *d_;
    d.reload();
    const int last = d.count; // records the action appends are not walked
    d.wasFound = false;
    for (d.top(); !d.atEnd; d.forward()) {
        if (!d.indexed && d.rec > last)
            break;
        const int rec = d.rec, pos = d.pos;
        action();
        // Go on from where the walk was, wherever the action moved the table.
        d.goToRecord(rec);
        d.pos = pos;
        d.reload();
    }
    d.placeEnd();
    d.atTop = false;
}

void Table::setFilter(const Predicate& condition)
{
    d_->filter = condition;
}
void Table::clearFilter()
{
    d_->filter = {};
}

void Table::sortTo(const QString& path, const QStringList& fields)
{
    Impl& d = *d_;
    std::vector<int> keys;
    for (const QString& name : fields) {
        const int i = d.field(name);
        if (d.h.layout[size_t(i)].type == FieldType::Memo)
            d.fail(
                QStringLiteral("no se puede ordenar por el campo memo %1").arg(d.h.layout[size_t(i)].name));
        keys.push_back(i);
    }
    struct stat target, own;
    if (::stat(QFile::encodeName(path).constData(), &target) == 0 && ::fstat(d.fd, &own) == 0
        && target.st_dev == own.st_dev && target.st_ino == own.st_ino)
        d.fail(QStringLiteral("no se puede ordenar la tabla sobre su propio archivo"));

    d.reload();
    const Impl::Saved saved = d.save();
    std::vector<int> records;
    for (d.top(); !d.atEnd; d.forward())
        records.push_back(d.rec);
    d.restore(saved);

    std::stable_sort(records.begin(), records.end(),
        [&d, &keys](int a, int b) { return d.shared.steady([&] { return d.recordBefore(a, b, keys); }); });

    create(path, d.h.layout);
    const auto out = open(path, {}, OpenMode::Exclusive);
    Impl& o = *out->d_;
    size_t next = 0;
    o.appendRecords(
        [&](char* buffer) {
            if (next == records.size())
                return false;
            const int r = records[next++];
            d.shared.steady([&] {
                std::memcpy(buffer, d.record(r), size_t(d.h.recordLength));
                return 0;
            });
            buffer[0] = ' ';
            for (size_t i = 0; i < d.h.layout.size(); ++i) {
                if (d.h.layout[i].type != FieldType::Memo)
                    continue;
                const QByteArray pointer = o.memoField(d.memoText(int(i), r));
                std::memcpy(buffer + d.h.offsets[i], pointer.constData(), 10);
            }
            return true;
        },
        false);
}

int Table::appendFrom(const QString& path)
{
    Impl& d = *d_;
    d.checkWritable();
    const auto source = open(path, QStringLiteral("origen"), OpenMode::Shared);
    Impl& s = *source->d_;

    // Fields by name; a text may go into a memo and back.
    const auto isText = [](FieldType t) { return t == FieldType::Character || t == FieldType::Memo; };
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < int(d.h.layout.size()); ++i) {
        const Field& f = d.h.layout[size_t(i)];
        const int j = s.names.find(f.name);
        if (j < 0)
            continue;
        const Field& g = s.h.layout[size_t(j)];
        if (f.type != g.type && !(isText(f.type) && isText(g.type)))
            d.fail(QStringLiteral("el campo %1 es de tipo %2 en %3 y de tipo %4 en esta tabla")
                       .arg(f.name, QChar(char(g.type)), s.path, QChar(char(f.type))));
        pairs.emplace_back(i, j);
    }

    int r = 0;
    const int last = s.count;
    const int added = d.appendRecords(
        [&](char* buffer) {
            while (++r <= last && s.isDeleted(r)) { }
            if (r > last)
                return false;
            s.goToRecord(r);
            for (const auto& [i, j] : pairs) {
                const Field& f = d.h.layout[size_t(i)];
                value::Value v = s.read(j);
                char* out = buffer + d.h.offsets[size_t(i)];
                if (f.type == FieldType::Memo) {
                    const bool fromCharacter = s.h.layout[size_t(j)].type == FieldType::Character;
                    const QByteArray pointer
                        = d.memoField(fromCharacter ? value::rtrim(v.toText()) : v.toText());
                    std::memcpy(out, pointer.constData(), 10);
                } else {
                    format::encode(d.path, f, v, out);
                }
            }
            return true;
        },
        false);
    if (added > 0) {
        d.wasFound = false;
        d.atTop = false;
        d.goToRecord(d.count);
    }
    return added;
}

void Table::setTempIndex(const KeyFunction& key, const Predicate& condition)
{
    Impl& d = *d_;
    clearTempIndex();
    d.reload();
    std::vector<std::pair<QByteArray, int>> entries;
    for (d.top(); !d.atEnd; d.forward())
        if (!condition || condition())
            entries.emplace_back(toCp850(key()), d.rec);
    std::stable_sort(
        entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    d.order.clear();
    d.placeOf.assign(size_t(d.count) + 1, -1);
    for (const auto& e : entries) {
        d.placeOf[size_t(e.second)] = int(d.order.size());
        d.order.push_back(e.second);
    }
    d.indexed = true;
    goTop();
}

void Table::clearTempIndex()
{
    Impl& d = *d_;
    d.indexed = false;
    d.order.clear();
    d.placeOf.clear();
    if (d.atEnd)
        d.placeEnd();
    else
        d.pos = d.rec - 1;
}

void Table::refresh()
{
    d_->reload();
}

} // namespace dbf
