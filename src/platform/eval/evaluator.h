#pragma once

#include "platform/eval/expression.h"
#include "platform/eval/registry.h"
#include "platform/value/value.h"

#include <QHash>

#include <functional>
#include <optional>

namespace eval {

// The value of a text, or why it has none.
class Result {
public:
    Result(const value::Value& v)
        : value_(v)
    { }
    Result(const Error& e)
        : error_(e)
    { }

    bool ok() const { return !error_.has_value(); }
    const value::Value& value() const { return value_; } // NIL on an error
    const Error& error() const { return *error_; } // only when !ok()

private:
    value::Value value_;
    std::optional<Error> error_;
};

// Evaluates call and condition texts against a registry. Nothing but the
// registry's functions and variables is reachable. It never throws: every
// fault, an exception escaping a registered function included, comes back
// as an Error in the Result.
//
//   eval::Result r = evaluator.condition("Ejercicio(12,5) >= 70 .AND. .NOT. lPendiente");
//   if (!r.ok()) showError(r.error().message());
//   else if (r.value().toBool()) ...
class Evaluator {
public:
    // exact: the program-wide exact-comparison setting, read at each
    // evaluation; "=" on texts means "begins with" while it is off.
    Evaluator(const Registry& registry, std::function<bool()> exact);

    Result evaluate(const Expression& expression);
    Result evaluate(const QString& text); // parsed once, then taken from a cache

    // As evaluate(), and the value must be a logical.
    Result condition(const Expression& expression);
    Result condition(const QString& text);

private:
    std::optional<Expression> parsed(const QString& text); // none when out of memory

    const Registry& registry_;
    std::function<bool()> exact_;
    QHash<QString, Expression> cache_;
    int active_ = 0; // evaluations under way: a function may evaluate another text
};

} // namespace eval
