#pragma once

#include "platform/dbf/table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace dbftest {

inline dbf::Field C(const char* name, int width)
{
    return { QString::fromUtf8(name), dbf::FieldType::Character, width, 0 };
}
inline dbf::Field N(const char* name, int width, int decimals = 0)
{
    return { QString::fromUtf8(name), dbf::FieldType::Numeric, width, decimals };
}
inline dbf::Field L(const char* name)
{
    return { QString::fromUtf8(name), dbf::FieldType::Logical, 1, 0 };
}
inline dbf::Field D(const char* name)
{
    return { QString::fromUtf8(name), dbf::FieldType::Date, 8, 0 };
}
inline dbf::Field M(const char* name)
{
    return { QString::fromUtf8(name), dbf::FieldType::Memo, 10, 0 };
}

// A folder of its own for each test's tables.
class TableTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QTemporaryDir dir_;
};

// Runs the action and returns the message of the dbf::Error it throws; fails
// the test when it throws none.
template <typename F> QString errorOf(F&& action)
{
    try {
        action();
    } catch (const dbf::Error& e) {
        return e.message();
    }
    ADD_FAILURE() << "no dbf::Error";
    return {};
}

} // namespace dbftest
