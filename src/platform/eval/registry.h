#pragma once

#include "platform/value/value.h"

#include <QHash>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace eval {

// One parameter of a function callable by name. A declared type is checked
// before the call; a required parameter must be given.
struct Param {
    enum Need { Optional, Required };

    Param(const QString& name, std::optional<value::Type> type = {}, Need need = Optional)
        : name(name)
        , type(type)
        , required(need == Required)
    { }

    QString name;
    std::optional<value::Type> type; // any type when unset
    bool required = false;
};

// The arguments of one call, numbered from 1. An argument left empty, written
// as NIL or missing at the end is "not given": the typed helpers then give
// the fallback, which is how a function applies its defaults.
//   AbreEjercicios(5,"SERIES",,,"x.txt")  count 5, isGiven(3) false, text(9, "MEDIANA") "MEDIANA"
class Args {
public:
    Args() = default;
    Args(const QString& function, std::vector<value::Value> values)
        : function_(function)
        , values_(std::move(values))
    { }

    const QString& function() const { return function_; }
    int count() const { return int(values_.size()); } // as written, empty ones included
    bool isGiven(int i) const { return i >= 1 && i <= count() && !values_[i - 1].isNil(); }
    const value::Value& value(int i) const; // NIL when not given

    double number(int i, double fallback = 0) const;
    int decimals(int i) const; // those written: 2.50 → 2
    int integer(int i, int fallback = 0) const; // cut toward zero, held to the range of int
    QString text(int i, const QString& fallback = {}) const;
    bool logical(int i, bool fallback = false) const;

private:
    QString function_;
    std::vector<value::Value> values_;
};

// Thrown by a registered function to report that it cannot answer; the
// evaluator turns it into an Error at the call, or at the given argument.
class Failure : public std::exception {
public:
    explicit Failure(const QString& cause, int argument = 0);
    const char* what() const noexcept override { return utf8_.constData(); }
    const QString& cause() const { return cause_; }
    int argument() const { return argument_; }

private:
    QString cause_;
    QByteArray utf8_;
    int argument_;
};

using Function = std::function<value::Value(const Args&)>;
using Getter = std::function<value::Value()>;

// Everything that call and condition texts can reach: the functions that the
// subsystems register under their names and the program-wide variables that
// they expose, each read through a getter, never written. Names are matched
// without regard to case; a later registration under a name replaces the
// earlier one.
//   registry.addFunction("V6", {{"cArchivo", Type::Text}, {"nVelocidad", Type::Number}},
//                        [&p](const eval::Args& a) { return Value(V6(p, a.text(1), a.number(2))); });
//   registry.addVariable("aVariables", [&s] { return Value(s.aVariables); }, {12});
class Registry {
public:
    struct FunctionEntry {
        QString name;
        std::vector<Param> params;
        Function call;
    };
    struct VariableEntry {
        QString name;
        Getter get;
        QList<int> hiddenSlots;
        // The variable's value; an array with hidden slots comes as a copy
        // in which those slots hold the empty value of their type.
        value::Value read() const;
    };

    void addFunction(const QString& name, std::vector<Param> params, Function call);
    // hiddenSlots: slots of an array variable that texts must not read (a
    // password), blanked in a copy on every read.
    void addVariable(const QString& name, Getter get, QList<int> hiddenSlots = {});

    // Null when unknown. Shared, so that an entry stays alive through its
    // call even if the registry changes meanwhile.
    std::shared_ptr<const FunctionEntry> function(const QString& name) const;
    std::shared_ptr<const VariableEntry> variable(const QString& name) const;

private:
    QHash<QString, std::shared_ptr<const FunctionEntry>> functions_; // by upper-case name
    QHash<QString, std::shared_ptr<const VariableEntry>> variables_;
};

} // namespace eval
