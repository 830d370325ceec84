// Feeds random texts to the parser and the evaluator with a small registry.
// Besides the sanitizers it checks that every error names the text and a
// place inside it, that a parsed text evaluates as the cached one does, and
// that the hidden password slot never comes out.

#include "platform/eval/evaluator.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

using namespace eval;
using value::Type;
using value::Value;
using value::XArray;

namespace {

// Stored in slot 12 of aVariables and searched for word for word in every result, so it must be a
// text that no other value here contains.
const QString password = QStringLiteral("clave-oculta-4711");

// The abort makes the fuzzer stop and keep the input that led here.
[[noreturn]] void broken()
{
    std::abort();
}

// Looks through nested arrays as well; the depth limit bounds the recursion, so arrays more than
// eight levels deep are not opened.
bool leaks(const Value& v, int depth = 0)
{
    if (v.isText())
        return v.toText().contains(password);
    if (v.isArray() && depth < 8) {
        for (const Value& x : v.toArray().items())
            if (leaks(x, depth + 1))
                return true;
    }
    return false;
}

void check(const QString& text, const Result& r, bool mayLeak)
{
    if (r.ok()) {
        if (!mayLeak && leaks(r.value()))
            broken();
        return;
    }
    const Error& e = r.error();
    // Positions count from 1, and text.size() + 1 is the place just past the end, where a text
    // that stops too early fails. For an empty text only position 1 passes.
    if (e.text != text || e.position < 1 || e.position > text.size() + 1 || e.cause.isEmpty())
        broken();
    if (!e.message().contains(text))
        broken();
    if (!mayLeak && (e.message().contains(password) || e.caret().contains(password)))
        broken();
}

struct Program {
    // The evaluator asks for exact through this lambda, so a change of the member counts from the
    // next evaluation. The lambdas hold this, so a Program must not be copied or moved.
    Program()
        : evaluator(registry, [this] { return exact; })
    {
        auto yes = [](const Args&) { return Value(true); };
        std::vector<Param> drill(19, Param(QStringLiteral("x")));
        registry.addFunction("AbreEjercicios", drill, yes);
        registry.addFunction("V6", { { "cArchivo", Type::Text }, { "nVelocidad", Type::Number } }, yes);
        registry.addFunction("HISTORIA", {}, yes);
        // Halves its argument, so a text gives the same outcome each time, which the comparison of
        // cached and direct evaluation needs.
        registry.addFunction("AZAR", { { "n", Type::Number, Param::Required } },
            [](const Args& a) { return Value(a.number(1) / 2, a.decimals(1)); });
        registry.addFunction("Ejercicio",
            { { "e", Type::Number, Param::Required }, { "n", Type::Number, Param::Required } },
            [](const Args& a) -> Value {
                const int column = a.integer(2);
                if (column < 1 || column > 29)
                    throw Failure(QStringLiteral("la columna %1 no existe").arg(column), 2);
                // The type of the result depends on the column: Ejercicio(3, 1) is a text,
                // Ejercicio(3, 2) the number 6.
                return column == 1 ? Value("18/04/2007") : Value(a.number(1) * column);
            });
        registry.addFunction("Ve", { { "x" } }, [](const Args& a) { return a.value(1); });
        registry.addFunction("Falla", {}, [](const Args&) -> Value { throw Failure("no hay tabla"); });
        // Throws something other than Failure, to reach the handling of foreign exceptions; one
        // that escaped the evaluator would end the run.
        registry.addFunction(
            "Lanza", {}, [](const Args&) -> Value { throw std::runtime_error("vector::at"); });
        // Evaluates from within an evaluation. Only the cause of an inner error is passed on,
        // because check expects the error to carry the outer text and a position inside it.
        registry.addFunction("Eval", { { "cTexto", Type::Text, Param::Required } }, [this](const Args& a) {
            const Result r = evaluator.evaluate(a.text(1));
            if (!r.ok())
                throw Failure(r.error().cause);
            return r.value();
        });

        aVariables = XArray(30);
        aVariables[3] = Value(7);
        aVariables[4] = Value("Ana");
        aVariables[12] = Value(password);
        aVariables[19] = Value(70.5, 1);
        registry.addVariable("aVariables", [this] { return Value(aVariables); }, { 12 });
        registry.addVariable("lPendiente", [] { return Value(false); });
        XArray inner, deeper;
        // Builds an array of two items: XArray(2), and { "tres", { 4 } }, so that inputs can index
        // several levels deep.
        deeper.append(4);
        inner.append(QStringLiteral("tres"));
        inner.append(deeper);
        XArray nested;
        nested.append(XArray(2));
        nested.append(inner);
        registry.addVariable("aNested", [nested] { return Value(nested); });
    }

    Registry registry;
    Evaluator evaluator;
    bool exact = false;
    XArray aVariables;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // An input that spells out the password may get it back as its own literal, so the leak checks
    // are skipped for it.
    const bool mayLeak = text.contains(password);
    Program p; // afresh, so that no input depends on an earlier one
    // Both rounds share one Program, so the second evaluates a text that the first has already
    // seen under the other setting.
    for (bool exact : { false, true }) {
        p.exact = exact;
        const Result cached = p.evaluator.evaluate(text);
        check(text, cached, mayLeak);
        const Result direct = p.evaluator.evaluate(Expression::parse(text));
        check(text, direct, mayLeak);
        // Compares success and error position only; differing values would pass here.
        if (cached.ok() != direct.ok()
            || (!cached.ok() && cached.error().position != direct.error().position))
            broken();
        check(text, p.evaluator.condition(text), mayLeak);
    }
    if (p.aVariables[12].toText() != password) // texts read, never write
        broken();
    return 0;
}
