/*
 * Keeps functions and variables in two tables keyed by upper-case name, and gives a function typed
 * access to its arguments. Both the add methods and the lookups convert the name, so any casing
 * finds the same entry. The typed helpers of Args share one test, isGiven(), before they convert a
 * value.
 */
#include "platform/eval/registry.h"

namespace eval {

const value::Value& Args::value(int i) const
{
    // Static because the method returns a reference, which must outlive the call.
    static const value::Value nil;
    return isGiven(i) ? values_[i - 1] : nil;
}

double Args::number(int i, double fallback) const
{
    return isGiven(i) ? value(i).toNumber() : fallback;
}

int Args::decimals(int i) const
{
    return value(i).decimals();
}

int Args::integer(int i, int fallback) const
{
    return isGiven(i) ? value(i).toInt() : fallback;
}

QString Args::text(int i, const QString& fallback) const
{
    return isGiven(i) ? value(i).toText() : fallback;
}

bool Args::logical(int i, bool fallback) const
{
    return isGiven(i) ? value(i).toBool() : fallback;
}

Failure::Failure(const QString& cause, int argument)
    : cause_(cause)
    , utf8_(cause.toUtf8())
    , argument_(argument)
{ }

value::Value Registry::VariableEntry::read() const
{
    value::Value v = get();
    if (hiddenSlots.isEmpty() || !v.isArray())
        return v;
    // The blanks go into a clone, so the array that the getter handed over keeps its contents.
    // Slots count from 1, and one beyond the array's size is skipped.
    value::XArray copy = v.toArray().clone();
    for (int slot : hiddenSlots) {
        if (slot >= 1 && slot <= copy.size())
            copy[slot] = value::Value::emptyOf(copy[slot].type());
    }
    return copy;
}

void Registry::addFunction(const QString& name, std::vector<Param> params, Function call)
{
    functions_.insert(name.toUpper(),
        std::make_shared<const FunctionEntry>(FunctionEntry { name, std::move(params), std::move(call) }));
}

void Registry::addVariable(const QString& name, Getter get, QList<int> hiddenSlots)
{
    variables_.insert(name.toUpper(),
        std::make_shared<const VariableEntry>(
            VariableEntry { name, std::move(get), std::move(hiddenSlots) }));
}

std::shared_ptr<const Registry::FunctionEntry> Registry::function(const QString& name) const
{
    return functions_.value(name.toUpper());
}

std::shared_ptr<const Registry::VariableEntry> Registry::variable(const QString& name) const
{
    return variables_.value(name.toUpper());
}

} // namespace eval
