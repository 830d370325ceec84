#pragma once

#include "platform/dbf/table.h"

#include <QString>

#include <functional>

namespace benchsupport {

// Writes `count` records straight into an empty table file that
// dbf::Table::create made, so that building millions of them is quick.
// `value` gives a field's text (ASCII) for record i (from 0): numbers are
// right-aligned, the rest left-aligned, each cut to its width.
void fillTable(const QString& path, const dbf::Layout& layout, int count,
    const std::function<QString(const dbf::Field&, int)>& value);

} // namespace benchsupport
