#pragma once

#include "platform/value/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace dbf {

enum class FieldType : char { Character = 'C', Numeric = 'N', Logical = 'L', Date = 'D', Memo = 'M' };

struct Field {
    QString name; // at most ten characters; compared without regard to case
    FieldType type = FieldType::Character;
    int width = 0; // C 1..254, N 1..20, L 1, D 8, M 10
    int decimals = 0;
};
using Layout = std::vector<Field>;

// A fault of a table file or of its use; the message is Spanish and names the
// file and the fault ("Tabla /ruta/alumnos.dbf: el campo XYZ no existe").
class Error : public std::runtime_error {
public:
    Error(const QString& file, const QString& fault);
    QString file() const { return file_; }
    QString fault() const { return fault_; }
    QString message() const;

private:
    QString file_, fault_;
};

// Shared (and Default, which is shared) lets other processes open the table
// too, each write guarded by the record and table locks; Exclusive refuses any
// other opening while the table is open, and is refused while another has it.
enum class OpenMode { Default, Shared, Exclusive };

// A condition on the current record (and on anything else it captures).
using Predicate = std::function<bool()>;
// A key of the current record, for temporary indexes.
using KeyFunction = std::function<QString()>;

// A numeric field and the number it must hold: the keys by which the program
// looks its records up (student, course, exercise).
struct NumberKey {
    QString field;
    double value = 0;
};

// One open DBF table (with its DBT memo file) in xBase terms: records in the
// order they were appended, one current record, a phantom record past the end
// whose fields read empty, deleted records hidden from every walk but counted
// by recCount(). Every write goes straight to the file. A read without a
// lock takes each field as it was before or after a write of another copy
// of the program, never half-written.
class Table {
public:
    // Writes an empty table (and its memo file when the layout has memo
    // fields), replacing any file of that name.
    static void create(const QString& path, const Layout& layout);
    // Opens a table file; the alias defaults to the file's base name in lower case.
    // A name without extension, or in another letter case, finds "name.dbf".
    // The table stands on its first visible record.
    static std::unique_ptr<Table> open(const QString& path, const QString& alias = {},
                                       OpenMode mode = OpenMode::Default);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    QString alias() const;
    QString path() const;
    const Layout& layout() const;
    int fieldCount() const;
    // 1-based position of a field, 0 when the layout lacks it.
    int fieldPos(const QString& name) const;

    // Navigation. goTop/skip land on visible records only (and the filter,
    // and the temporary index order, when set).
    void goTop();
    void goBottom();
    void skip(int n = 1);
    void goTo(int recNo); // any record number; past the end gives the phantom record
    bool eof() const;
    bool bof() const;
    int recNo() const;         // recCount() + 1 at the end
    int recCount() const;      // every record, deleted ones included
    int visibleCount();        // walks the visible records; leaves the position as it was

    // From the first record in the current order, the first record that
    // satisfies the condition; the table stays there, or at the end when none does.
    bool locate(const Predicate& condition);
    // locate() on the commonest condition, each key's numeric field holding
    // its number (compared as numbers): the same record, found without a call
    // back per record, reading only those fields. A key field that is not
    // numeric throws Error. continueLocate() goes on with the same keys.
    bool locateNumbers(std::initializer_list<NumberKey> keys);
    // Keeps an index of the records by these numeric fields (1 to 4), built
    // at the first locateNumbers whose keys include them all, which then
    // finds its record without walking the table. The index follows the
    // appends of every process and this handle's writes, and every record it
    // offers is read again before it counts; what it cannot see is a key
    // field that another process rewrites in place (the program writes its
    // key fields once, right after the append). Unused while a filter or a
    // temporary index is set. Declaring an index twice changes nothing.
    void indexNumbers(const QStringList& fields);
    // Builds the declared indexes ahead of their first use, a part at a
    // time: takes in at most `records` records and returns true once they
    // cover the table. For a caller with time to spare, so that the first
    // lookup finds its index made. Moves nothing.
    bool prepareIndexes(int records);
    // Goes on from the record after the current one.
    bool continueLocate();
    // Whether the last locate found a record; any other move clears it.
    bool found() const;

    // Fields of the current record. Character fields keep their trailing
    // blanks; at the end every field reads the empty value of its type.
    // An unknown field name or position throws Error.
    value::Value get(const QString& field) const;
    value::Value get(int pos) const;
    // Typed reads; a field of another type throws Error.
    QString text(const QString& field) const;    // C or M, trailing blanks removed
    double number(const QString& field) const;
    int integer(const QString& field) const;     // cut toward zero
    bool logical(const QString& field) const;
    QDate date(const QString& field) const;
    // The field holds only blanks, as an appended record has it until the
    // field is first written: a number that was never written, apart from
    // one written as 0. True at the end.
    bool isBlank(const QString& field) const;

    // Assigns a field of the current record and writes the record at once.
    // A text longer than the field is cut; a number that does not fit, a value
    // of the wrong type, or an assignment at the end throws Error.
    void set(const QString& field, const value::Value& v);
    void set(int pos, const value::Value& v);

    // Appends a blank record, which becomes current. Holds the table lock
    // while it writes, so appends of two processes never interleave; it waits
    // for the lock in turn, after the appenders that asked before it, a few
    // seconds at most, then Error. Unless the caller holds the table lock,
    // the new record is left locked and earlier record locks released.
    void append();
    void deleteRecord();
    void recall();
    bool deleted() const;

    // Non-blocking locks (the retry question is the caller's). A record lock
    // is on the current record (one at a time: it releases the one held
    // before); the table lock covers every record.
    bool tryLockRecord();
    bool tryLockTable();
    void unlock(); // releases every lock of this table

    // Runs the action on every visible record from the first to the last
    // (those there when the walk began); the table is left at the end.
    void forEach(const std::function<void()>& action);

    // A filter: only records that satisfy it are visible. Setting it does not
    // move the table.
    void setFilter(const Predicate& condition);
    void clearFilter();

    // Writes the visible records, sorted ascending (stably) on the fields
    // named, into a new table file of the same layout: numbers by value,
    // texts and dates in code page 850 byte order, memo texts copied.
    void sortTo(const QString& path, const QStringList& fields);
    // Appends every visible record of another table file, matching fields by
    // name; fields the other file lacks stay empty, fields this table lacks
    // are dropped, memo texts are copied (a text may go from C to M and back;
    // other types must match, or Error). Returns the count appended; the
    // table stands on the last one.
    int appendFrom(const QString& path);

    // A temporary order: the visible records that satisfy the condition,
    // ordered by key (stably, in code page 850 order); becomes the table's
    // order until cleared, and the table goes to its first record. It holds
    // the records as they were when it was made.
    void setTempIndex(const KeyFunction& key, const Predicate& condition = {});
    void clearTempIndex();

    // Re-reads the header, so that records appended by another process show.
    void refresh();

private:
    struct Impl;
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

// The work areas: every open table by alias, the selected one, and the
// program-wide exact-comparison setting (off at start).
class Workspace {
public:
    Workspace();
    ~Workspace();
    Table& open(const QString& path, const QString& alias = {}, OpenMode mode = OpenMode::Default);
    Table& table(const QString& alias); // throws Error for an alias not open
    Table* find(const QString& alias);
    void close(const QString& alias);
    void closeAll();
    void select(const QString& alias);
    Table& selected();
    QString selectedAlias() const;

    bool exact() const { return exact_; }
    void setExact(bool on) { exact_ = on; }

private:
    std::vector<std::unique_ptr<Table>> tables_;
    QString selected_;
    bool exact_ = false;
};

} // namespace dbf
