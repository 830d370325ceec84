#pragma once

#include "platform/value/value.h"

#include <QString>

#include <vector>

namespace app {

// A run-time error as the error log reports it: the failing operation's
// arguments and the members of the error, each any value.
struct ErrorObject {
    value::Value Args; // a list, or no value
    value::Value canDefault, canRetry, canSubstitute;
    value::Value cargo;
    value::Value description, filename;
    value::Value genCode;
    value::Value operation;
    value::Value osCode, severity, subCode;
    value::Value subSystem;
    value::Value thread, tries;
};

// One active call level, from the caller of ErrorSys1 outwards.
struct CallLevel {
    QString function;
    int line = 0;
};

// The text of one value in the report: a text as it is, a number right-aligned
// in 10 characters with 2 decimals (2 → "      2.00"; too wide: stars), a
// logical ".T." or ".F.", anything else "U".
QString MuestraTipoError(const value::Value& v);

// Adds a report of the error to "ErrorBit.txt" in the work folder (code page
// 850, CR LF lines): on a new file a first line with the date, after earlier
// reports an empty line and 20 hyphens; then the call levels, "e:args         :"
// with one line per argument, and the fourteen members. Without an error
// object nothing is written. A report that cannot be written is lost without
// a message. Always false: go on with the failing operation's default.
bool ErrorSys1(const QString& workFolder, const ErrorObject* error, const std::vector<CallLevel>& calls = {});

} // namespace app
