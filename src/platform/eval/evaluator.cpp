/*
 * Computes the value of a parsed text by walking its tree, taking variables and functions from the
 * registry. Evaluator gets the tree from its cache or from the parser, and a short-lived Run
 * evaluates it from the root, each node asking for the operands it needs. Inside a run a fault is
 * thrown as EvalFailure with a 0-based position; evaluate() catches it and returns an Error whose
 * position counts from 1. The cache and the count of active evaluations belong to the Evaluator,
 * because a registered function may start another evaluation before the first one ends.
 */
#include "platform/eval/evaluator.h"

#include "platform/eval/tree.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace eval {

namespace {

using value::Type;
using value::Value;

// A function may evaluate a text that calls a function that evaluates...;
// past this many evaluations inside one another the innermost is refused.
constexpr int maxNestedEvaluations = 16;
// The cache of parsed texts is emptied when it grows past this.
constexpr int maxCachedTexts = 1024;

// Thrown by fail() to leave the recursion from whatever depth it has reached. It must not get past
// Evaluator::evaluate(), which turns it into a Result.
struct EvalFailure {
    int pos; // 0-based
    QString cause;
};

// "un número", "un texto", ... for messages.
QString aValueOf(Type t)
{
    switch (t) {
    case Type::Nil:
        return QStringLiteral("NIL");
    case Type::Logical:
        return QStringLiteral("un valor lógico");
    case Type::Number:
        return QStringLiteral("un número");
    case Type::Text:
        return QStringLiteral("un texto");
    case Type::Date:
        return QStringLiteral("una fecha");
    case Type::Array:
        return QStringLiteral("un arreglo");
    }
    return {};
}

// One evaluation of one tree. It keeps references to the tree, the text and the registry, so all
// three must outlive it. The exactness setting is a copy, so every comparison of the run follows
// the same rule even if a function changes the setting midway.
class Run {
public:
    Run(const Tree& tree, const QString& text, const Registry& registry, bool exact)
        : tree_(tree)
        , text_(text)
        , registry_(registry)
        , exact_(exact)
    { }

    // Recurses as deep as the tree goes, which the parser limits as it adds nodes. An Empty node,
    // an argument left out, gives NIL, and call() relies on that to see it as not given.
    Value eval(int i)
    {
        const Node& n = tree_.nodes[size_t(i)];
        switch (n.kind) {
        case NodeKind::Literal:
            return n.literal;
        case NodeKind::Empty:
            return {};
        case NodeKind::Variable:
            return variable(n);
        case NodeKind::Call:
            return call(n);
        case NodeKind::Index:
            return index(n);
        case NodeKind::Unary:
            return unary(n);
        case NodeKind::Binary:
            return binary(n);
        }
        return {};
    }

private:
    [[noreturn]] static void fail(int pos, const QString& cause) { throw EvalFailure { pos, cause }; }

    const Node& node(int i) const { return tree_.nodes[size_t(i)]; }
    QString opText(const Node& n) const { return text_.mid(n.pos, n.len); }

    Value variable(const Node& n)
    {
        const auto v = registry_.variable(n.key);
        if (!v)
            fail(n.pos, QStringLiteral("la variable %1 no existe").arg(n.name));
        // Reading a variable runs registered code, so whatever it throws becomes a failure placed
        // on the variable's name.
        try {
            return v->read();
        } catch (const std::exception& e) {
            fail(n.pos,
                QStringLiteral("la variable %1 no se pudo leer: %2")
                    .arg(n.name, QString::fromUtf8(e.what())));
        } catch (...) {
            fail(n.pos, QStringLiteral("la variable %1 no se pudo leer por un error interno").arg(n.name));
        }
    }

    Value call(const Node& n)
    {
        const auto f = registry_.function(n.key);
        if (!f)
            fail(n.pos, QStringLiteral("la función %1 no existe").arg(n.name));
        const size_t written = n.args.size(), declared = f->params.size();
        // Checked before any argument is evaluated, so a call with too many runs none of them. The
        // error points at the first surplus one: with two declared and four written, that is
        // args[2].
        if (written > declared) {
            const int at = node(n.args[declared]).start;
            if (declared == 0)
                fail(at,
                    QStringLiteral("la función %1 no recibe argumentos y tiene %2")
                        .arg(f->name)
                        .arg(written));
            fail(at,
                QStringLiteral("la función %1 recibe como mucho %2 %3 y tiene %4")
                    .arg(f->name)
                    .arg(declared)
                    .arg(declared == 1 ? QStringLiteral("argumento") : QStringLiteral("argumentos"))
                    .arg(written));
        }
        std::vector<Value> values;
        values.reserve(written);
        for (int a : n.args)
            values.push_back(eval(a));
        // Goes over the declared parameters, not the written ones, so that missing ones are
        // noticed. NIL counts as not given, whether it was written, left out or computed: in
        // f(1,,3) values[1] is NIL, which passes for an optional parameter and fails for a
        // required one. The type is compared only for a value that was given and a parameter that
        // declares one.
        for (size_t i = 0; i < declared; ++i) {
            const Param& p = f->params[i];
            const bool given = i < written && !values[i].isNil();
            // A parameter beyond those written has no node to point at, so the error falls on the
            // function's name.
            const int at = i < written ? node(n.args[i]).start : n.pos;
            if (!given && p.required)
                fail(at,
                    QStringLiteral("falta el argumento %1 (%2) de la función %3")
                        .arg(i + 1)
                        .arg(p.name, f->name));
            if (given && p.type && values[i].type() != *p.type)
                fail(at,
                    QStringLiteral("el argumento %1 (%2) de la función %3 debe ser %4 y es %5")
                        .arg(i + 1)
                        .arg(p.name, f->name, aValueOf(*p.type), aValueOf(values[i].type())));
        }
        // Holds the values as written, not filled up to the declared count. The arguments were
        // evaluated outside the try below, so a fault in one of them keeps its own position and is
        // not reported as a failure of this function.
        const Args args(f->name, std::move(values));
        try {
            return f->call(args);
        } catch (const Failure& e) {
            const int a = e.argument();
            // The function numbers its arguments from 1. A number outside those written, such as
            // 0, places the error on the function's name.
            const int at = a >= 1 && size_t(a) <= written ? node(n.args[size_t(a - 1)]).start : n.pos;
            fail(at, QStringLiteral("la función %1 no pudo responder: %2").arg(f->name, e.cause()));
        } catch (const std::exception& e) {
            fail(n.pos, QStringLiteral("la función %1 falló: %2").arg(f->name, QString::fromUtf8(e.what())));
        } catch (...) {
            fail(n.pos, QStringLiteral("la función %1 falló por un error interno").arg(f->name));
        }
    }

    Value index(const Node& n)
    {
        const Value array = eval(n.left);
        const Value at = eval(n.right);
        if (!array.isArray())
            fail(n.pos,
                QStringLiteral("solo un arreglo lleva índice, y aquí hay %1").arg(aValueOf(array.type())));
        const int where = node(n.right).start;
        if (!at.isNumber())
            fail(where, QStringLiteral("el índice debe ser un número y es %1").arg(aValueOf(at.type())));
        const value::XArray a = array.toArray();
        // Indexes are cut toward zero before the range check: 2.9 takes element 2, while 0.5
        // becomes 0 and is refused.
        const double i = std::trunc(at.toNumber());
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well. It must come before the conversion to int, which needs a value in range.
        if (!(i >= 1 && i <= a.size()))
            fail(where,
                QStringLiteral("el índice %1 está fuera del arreglo, que tiene %2 elementos")
                    .arg(at.describe())
                    .arg(a.size()));
        return a[int(i)];
    }

    // Evaluates one operand of .AND., .OR. or .NOT. and insists on a logical: numbers and NIL are
    // not converted. The error points at the operator, not at the operand.
    bool logical(const Node& op, int operand)
    {
        const Value v = eval(operand);
        if (!v.isLogical())
            fail(op.pos,
                QStringLiteral("«%1» se aplica a valores lógicos y aquí hay %2")
                    .arg(opText(op), aValueOf(v.type())));
        return v.toBool();
    }

    Value unary(const Node& n)
    {
        if (n.op == Op::Not)
            return !logical(n, n.left);
        const Value v = eval(n.left);
        if (!v.isNumber())
            fail(n.pos,
                QStringLiteral("el signo «%1» se aplica a números y aquí hay %2")
                    .arg(opText(n), aValueOf(v.type())));
        // A negated number keeps its count of decimals. A plus sign returns the value unchanged,
        // but only after the check that it is a number.
        return n.op == Op::Neg ? Value(-v.toNumber(), v.decimals()) : v;
    }

    [[noreturn]] void cannotApply(const Node& n, const Value& l, const Value& r) const
    {
        fail(n.pos,
            QStringLiteral("no se puede aplicar «%1» a %2 y %3")
                .arg(opText(n), aValueOf(l.type()), aValueOf(r.type())));
    }

    // Results of arithmetic() on numbers are built here, so an overflow to infinity or a NaN
    // becomes an error at the operator instead of travelling on into later comparisons.
    Value number(const Node& n, double v, int decimals) const
    {
        if (!std::isfinite(v))
            fail(n.pos, QStringLiteral("el resultado de «%1» está fuera de rango").arg(opText(n)));
        return Value(v, decimals);
    }

    Value binary(const Node& n)
    {
        // A right side that is skipped is not type-checked either: .F. .AND. 5 gives false, while
        // .T. .AND. 5 fails.
        if (n.op == Op::And)
            return logical(n, n.left) && logical(n, n.right); // the right side only when needed
        if (n.op == Op::Or)
            return logical(n, n.left) || logical(n, n.right);
        // Separate statements fix the order, left before right, which matters when both sides call
        // functions with effects.
        const Value l = eval(n.left);
        const Value r = eval(n.right);
        switch (n.op) {
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div:
        case Op::Mod:
            return arithmetic(n, l, r);
        default:
            return comparison(n, l, r);
        }
    }

    Value arithmetic(const Node& n, const Value& l, const Value& r) const
    {
        if (l.isText() && r.isText()) {
            if (n.op == Op::Add)
                return l.toText() + r.toText();
            if (n.op == Op::Sub) {
                // xBase "-" on texts: the left text's trailing blanks move to the end.
                const QString a = l.toText();
                // With "AB  " - "CD", keep goes from 4 down to 2 and the result is "ABCD" followed
                // by two blanks, so the length is still the sum of both.
                int keep = int(a.size());
                while (keep > 0 && a[keep - 1] == QLatin1Char(' '))
                    --keep;
                return a.left(keep) + r.toText() + QString(int(a.size()) - keep, QLatin1Char(' '));
            }
        }
        if (!l.isNumber() || !r.isNumber())
            cannotApply(n, l, r);
        const double x = l.toNumber(), y = r.toNumber();
        // Sums, differences and remainders take the larger count of decimals, products the sum of
        // both: 1.25 * 0.5 has 2 + 1 = 3.
        const int dl = l.decimals(), dr = r.decimals(), most = std::max(dl, dr);
        switch (n.op) {
        case Op::Add:
            return number(n, x + y, most);
        case Op::Sub:
            return number(n, x - y, most);
        case Op::Mul:
            return number(n, x * y, dl + dr);
        case Op::Div: {
            if (y == 0)
                fail(n.pos, QStringLiteral("división entre cero"));
            const double q = x / y;
            // A whole quotient keeps the larger count of the operands, any other gets at least
            // two: 6/3 has 0, 7/2 has 2, 1.125/2 has 3.
            return number(n, q, q == std::trunc(q) ? most : std::max(most, 2));
        }
        case Op::Mod:
            if (y == 0)
                fail(n.pos, QStringLiteral("división entre cero"));
            // The remainder takes the sign of the left operand: -7 % 3 gives -1.
            return number(n, std::fmod(x, y), most);
        default:
            break;
        }
        cannotApply(n, l, r);
    }

    Value comparison(const Node& n, const Value& l, const Value& r) const
    {
        const bool equality = n.op == Op::Eq || n.op == Op::EqEq || n.op == Op::Ne;
        // Must come before the type check, so that any value can be tested against NIL: NIL = NIL
        // is true, 5 = NIL is false and 5 <> NIL is true. The ordering operators get no such
        // exception.
        if (equality && (l.isNil() || r.isNil())) {
            const bool same = l.isNil() && r.isNil();
            return n.op == Op::Ne ? !same : same;
        }
        if (l.type() != r.type())
            fail(n.pos,
                QStringLiteral("no se puede comparar %1 con %2").arg(aValueOf(l.type()), aValueOf(r.type())));
        switch (n.op) {
        case Op::Eq:
            return value::equals(l, r, exact_);
        case Op::EqEq:
            return value::exactlyEquals(l, r);
        case Op::Ne:
            return !value::equals(l, r, exact_);
        case Op::Substr:
            // Both types are equal by now, so checking the left one is enough. An empty left text
            // is never found, although contains() alone would answer true for it.
            if (!l.isText())
                cannotApply(n, l, r);
            return !l.toText().isEmpty() && r.toText().contains(l.toText());
        default:
            break;
        }
        // Only the four ordering operators reach this point. NIL and arrays have no order, so they
        // are refused before compare().
        if (l.isNil() || l.isArray())
            cannotApply(n, l, r);
        const int c = value::compare(l, r, exact_);
        switch (n.op) {
        case Op::Lt:
            return c < 0;
        case Op::Le:
            return c <= 0;
        case Op::Gt:
            return c > 0;
        default:
            return c >= 0;
        }
    }

    const Tree& tree_;
    const QString& text_;
    const Registry& registry_;
    const bool exact_;
};

Error errorAt(const QString& text, int position, const QString& cause)
{
    return Error { text, position, cause };
}

Error outOfMemory(const QString& text)
{
    return errorAt(text, 1, QStringLiteral("no hay memoria para leer el texto"));
}

} // namespace

Evaluator::Evaluator(const Registry& registry, std::function<bool()> exact)
    : registry_(registry)
    , exact_(std::move(exact))
{ }

Result Evaluator::evaluate(const Expression& expression)
{
    if (!expression.isValid())
        return expression.error();
    const QString& text = expression.text();
    // The count covers evaluations already under way, so sixteen may be nested and the seventeenth
    // is refused.
    if (active_ >= maxNestedEvaluations)
        return errorAt(text, 1,
            QStringLiteral("hay más de %1 evaluaciones anidadas; un texto se llama a sí mismo")
                .arg(maxNestedEvaluations));
    // Lowers the count on every way out of the function, the returns inside the handlers included.
    struct Active {
        explicit Active(int& n)
            : n_(++n)
        { }
        ~Active() { --n_; }
        int& n_;
    } active(active_);
    try {
        // Read inside the try because the callback may throw. Without a callback, comparisons are
        // not exact.
        const bool exact = exact_ ? exact_() : false;
        Run run(*expression.tree(), text, registry_, exact);
        return run.eval(expression.tree()->root);
    } catch (const EvalFailure& f) {
        return errorAt(text, f.pos + 1, f.cause);
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, from which bad_alloc
        // derives, or the memory message would never be given.
        return errorAt(text, 1, QStringLiteral("no hay memoria para evaluar el texto"));
    } catch (const std::exception& e) {
        return errorAt(text, 1, QStringLiteral("error interno: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        return errorAt(text, 1, QStringLiteral("error interno"));
    }
}

// Returns a copy of the cached expression, parsing the text on first use. A text with a syntax
// error is cached too, so repeating it gives the same error without another parse.
std::optional<Expression> Evaluator::parsed(const QString& text)
{
    try {
        auto it = cache_.constFind(text);
        if (it != cache_.constEnd())
            return it.value();
        // The whole cache goes at once, with no record of which texts are in use. An evaluation
        // under way is not disturbed, since its caller holds its own copy.
        if (cache_.size() >= maxCachedTexts)
            cache_.clear();
        const Expression e = Expression::parse(text);
        cache_.insert(text, e);
        return e;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

Result Evaluator::evaluate(const QString& text)
{
    // A copy, not a reference into the cache: a function called during the
    // evaluation may evaluate another text and so change the cache.
    const std::optional<Expression> e = parsed(text);
    return e ? evaluate(*e) : Result(outOfMemory(text));
}

Result Evaluator::condition(const Expression& expression)
{
    Result r = evaluate(expression);
    // A failed evaluation passes through with its own error. NIL is not a logical, so a condition
    // that gives NIL is an error and not false.
    if (r.ok() && !r.value().isLogical())
        return errorAt(expression.text(), 1,
            QStringLiteral("la condición debe dar un valor lógico y da %1").arg(aValueOf(r.value().type())));
    return r;
}

Result Evaluator::condition(const QString& text)
{
    const std::optional<Expression> e = parsed(text);
    return e ? condition(*e) : Result(outOfMemory(text));
}

} // namespace eval
