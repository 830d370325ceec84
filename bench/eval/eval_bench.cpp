// A sequencing rule's condition: parsed for each evaluation, taken from the
// evaluator's cache, or held parsed by the caller.

#include "platform/eval/evaluator.h"

#include <benchmark/benchmark.h>

using namespace eval;
using value::Type;
using value::Value;
using value::XArray;

namespace {

// The condition mixes a function call, a negated variable and an array element, so an evaluation
// has to look up each kind of name in the registry.
const QString rule = QStringLiteral("Ejercicio(12,5) >= 70 .AND. .NOT. lPendiente .AND. aVariables[19] > 0");

// The evaluator is built from the registry, so the registry must stay declared above it: members
// are constructed in declaration order.
struct Program {
    Program()
        : evaluator(registry, [] { return false; })
    {
        registry.addFunction("Ejercicio",
            { { "e", Type::Number, Param::Required }, { "n", Type::Number, Param::Required } },
            [](const Args& a) { return Value(a.integer(1) * 7); });
        registry.addVariable("lPendiente", [] { return Value(false); });
        aVariables = XArray(35);
        for (int i = 1; i <= 35; ++i)
            aVariables[i] = Value(QStringLiteral("dato %1").arg(i));
        // Element 19 is the one the rule compares with 0, so it gets a number; the other 34 keep
        // texts such as "dato 1".
        aVariables[19] = Value(70);
        // The getter captures this, so a Program must stay at its address once built.
        registry.addVariable("aVariables", [this] { return Value(aVariables); }, { 12 });
    }
    Registry registry;
    Evaluator evaluator;
    XArray aVariables;
};

void ParsedEachTime(benchmark::State& state)
{
    // Built outside the loop, so registering the names is not timed.
    Program p;
    for (auto _ : state)
        benchmark::DoNotOptimize(p.evaluator.evaluate(Expression::parse(rule)).value().toBool());
}
BENCHMARK(ParsedEachTime);

void FromTheCache(benchmark::State& state)
{
    // One Program serves all iterations, so the cache outlives each of them; a new one per
    // iteration would start with nothing cached.
    Program p;
    for (auto _ : state)
        benchmark::DoNotOptimize(p.evaluator.condition(rule).value().toBool());
}
BENCHMARK(FromTheCache);

void HeldParsed(benchmark::State& state)
{
    Program p;
    // Parsed once before the loop, which leaves evaluation alone to be timed.
    const Expression e = Expression::parse(rule);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.evaluator.condition(e).value().toBool());
}
BENCHMARK(HeldParsed);

} // namespace

BENCHMARK_MAIN();
