#pragma once

#include "data/layouts.h"

#include <QJsonArray>
#include <QString>

#include <stdexcept>

namespace builder {

// A fault of the sources or of the output; the message is Spanish and names the
// source file (and the record and field) where it lies.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Reads a text file of the sources, which must be UTF-8.
QString readUtf8(const QString& path);

// Reads a JSON source of records: an array of objects from field name to value.
QJsonArray readRecords(const QString& source);

// Writes a table file with the layout of `def` holding `records` (none: an
// empty table). Values: texts, numbers, true/false, dates as "dd/mm/yyyy"; a
// memo is a text or {"file": "name.txt"}, a UTF-8 file beside `source`, which
// also names the records in messages. Keys that begin with "#" are comments.
// Line ends of memo texts are written as CR LF; a text that does not fit its
// field, or holds a character that code page 850 lacks, is an error, never cut.
void writeTable(const QString& path, const data::TableDef& def, const QJsonArray& records = {},
    const QString& source = {});

} // namespace builder
