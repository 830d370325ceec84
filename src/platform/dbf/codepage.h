#pragma once

#include <QByteArray>
#include <QString>

namespace dbf {

// Code page 850, our own table. Characters it lacks are written as '?'.
QByteArray toCp850(const QString& s);
QString fromCp850(const QByteArray& b);
QString fromCp850(const char* data, int size);

// Windows-1252, the code page of the files that the reports hand to their
// viewers, our own table too. Characters it lacks are written as '?'; its five
// unassigned bytes read as their C1 code points, as Windows maps them.
QByteArray toWindows1252(const QString& s);
QString fromWindows1252(const QByteArray& b);

} // namespace dbf
