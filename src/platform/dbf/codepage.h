#pragma once

#include <QByteArray>
#include <QString>

namespace dbf {

// Code page 850, our own table. Characters it lacks are written as '?'.
QByteArray toCp850(const QString& s);
QString fromCp850(const QByteArray& b);
QString fromCp850(const char* data, int size);

} // namespace dbf
