/*
 * Implements the dynamic value and its shared array, together with the comparison rules for them.
 * A Value holds one alternative of a variant, and type() is the index of that alternative; the
 * accessors test for their own alternative and otherwise return an empty value, so reading the
 * wrong type does not throw. The comparison functions do throw on mixed types, and they branch on
 * type() before reading both sides through the accessors. Copies of an XArray point to one vector,
 * so a change made through one copy shows in the others until clone() separates them.
 */
#include "platform/value/value.h"

#include "platform/value/format.h"

#include <climits>
#include <cmath>

namespace value {

XArray::XArray() : d_(std::make_shared<std::vector<Value>>()) {}

// The elements start out as nil; a negative size gives an empty array.
XArray::XArray(int size) : d_(std::make_shared<std::vector<Value>>(size > 0 ? size : 0)) {}

void XArray::check(int index) const
{
    if (index < 1 || index > size())
        throw std::out_of_range("índice " + std::to_string(index) + " fuera del arreglo de "
                                + std::to_string(size()) + " elementos");
}

// The reference points into the shared vector, so an append, insert, remove or resize through any
// copy of the array can leave it dangling.
Value& XArray::operator[](int index)
{
    check(index);
    return (*d_)[index - 1];
}

const Value& XArray::operator[](int index) const
{
    check(index);
    return (*d_)[index - 1];
}

// Returns a copy of the element, so assigning to the result does not change the array, though a
// nested array still shares its elements.
Value XArray::at(int index) const
{
    if (index < 1 || index > size())
        return {};
    return (*d_)[index - 1];
}

void XArray::append(const Value& v) { d_->push_back(v); }

void XArray::resize(int size) { d_->resize(size > 0 ? size : 0); }

void XArray::clear() { d_->clear(); }

void XArray::insert(int index, const Value& v)
{
    // Index size() + 1 is allowed and adds at the end. Whatever enters this branch is outside
    // 1..size(), so check() is sure to throw.
    if (index < 1 || index > size() + 1)
        check(index);
    d_->insert(d_->begin() + (index - 1), v);
}

void XArray::remove(int index)
{
    check(index);
    d_->erase(d_->begin() + (index - 1));
}

XArray XArray::clone() const
{
    // `a` gets its own vector and the values are copied into it; an element that is itself an
    // array keeps sharing its storage with the original.
    XArray a;
    *a.d_ = *d_;
    return a;
}

Value::Value(double n)
{
    // The finite test is needed because infinity equals its own trunc. So 3.0 gets 0 decimals,
    // while 7.5 and infinity get 2.
    const bool whole = std::isfinite(n) && n == std::trunc(n);
    v_ = Number{n, whole ? 0 : 2};
}

// Each literal selects the constructor of its type. An array is created anew on each call, so two
// empty values do not share elements.
Value Value::emptyOf(Type t)
{
    switch (t) {
    case Type::Nil: return {};
    case Type::Logical: return false;
    case Type::Number: return 0;
    case Type::Text: return QString();
    case Type::Date: return QDate();
    case Type::Array: return XArray();
    }
    return {};
}

bool Value::toBool() const
{
    if (auto b = std::get_if<bool>(&v_))
        return *b;
    return false;
}

double Value::toNumber() const
{
    if (auto n = std::get_if<Number>(&v_))
        return n->value;
    return 0;
}

int Value::toInt() const
{
    const double n = toNumber();
    // Infinities and NaN give 0; they are not held to the ends of the range as large finite
    // numbers are.
    if (!std::isfinite(n))
        return 0;
    // Casting a number beyond int is undefined; hold it to the range instead.
    if (n >= double(INT_MAX))
        return INT_MAX;
    if (n <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::trunc(n));
}

int Value::decimals() const
{
    if (auto n = std::get_if<Number>(&v_))
        return n->decimals;
    return 0;
}

QString Value::toText() const
{
    if (auto s = std::get_if<QString>(&v_))
        return *s;
    return {};
}

QDate Value::toDate() const
{
    if (auto d = std::get_if<QDate>(&v_))
        return *d;
    return {};
}

// The result shares its elements with this value, so appending to it changes the value too. For
// another type it is a new array tied to nothing.
XArray Value::toArray() const
{
    if (auto a = std::get_if<XArray>(&v_))
        return *a;
    return {};
}

bool Value::isEmpty() const
{
    switch (type()) {
    case Type::Nil: return true;
    case Type::Logical: return !toBool();
    case Type::Number: return toNumber() == 0;
    // trimmed() drops tabs and line breaks as well as blanks, so a text of line breaks alone
    // counts as empty, although rtrim would leave it as it is.
    case Type::Text: return toText().trimmed().isEmpty();
    case Type::Date: return !toDate().isValid();
    case Type::Array: return toArray().isEmpty();
    }
    return true;
}

QString Value::describe() const
{
    switch (type()) {
    case Type::Nil: return QStringLiteral("NIL");
    case Type::Logical: return toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Type::Number: return number(toNumber(), decimals());
    case Type::Text: return QLatin1Char('"') + toText() + QLatin1Char('"');
    case Type::Date: return dtoc(toDate());
    case Type::Array: return QStringLiteral("{arreglo de %1}").arg(toArray().size());
    }
    return {};
}

QString typeName(Type t)
{
    switch (t) {
    case Type::Nil: return QStringLiteral("nulo");
    case Type::Logical: return QStringLiteral("lógico");
    case Type::Number: return QStringLiteral("número");
    case Type::Text: return QStringLiteral("texto");
    case Type::Date: return QStringLiteral("fecha");
    case Type::Array: return QStringLiteral("arreglo");
    }
    return {};
}

bool textEquals(const QString& left, const QString& right, bool exact)
{
    if (exact)
        return rtrim(left) == rtrim(right);
    if (right.size() > left.size())
        return false;
    // Only the left text is cut, so the order of the arguments matters: "abc" equals "ab", but
    // "ab" does not equal "abc".
    return QStringView(left).left(right.size()) == right;
}

int textCompare(const QString& left, const QString& right, bool exact)
{
    if (exact) {
        // Equal apart from trailing blanks: the shorter text counts as padded.
        const QString l = rtrim(left), r = rtrim(right);
        return l.compare(r) < 0 ? -1 : (l == r ? 0 : 1);
    }
    // The left text is cut to the length of the right one: "abc" against "ab" gives 0. A shorter
    // left text stays whole, and "a" against "ab" gives -1.
    const QStringView l = right.size() <= left.size() ? QStringView(left).left(right.size())
                                                      : QStringView(left);
    const int c = l.compare(right);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

static void requireSameType(const Value& a, const Value& b, const char* op)
{
    if (a.type() != b.type())
        throw TypeMismatch(QStringLiteral("no se puede comparar (%1) un %2 con un %3")
                               .arg(QString::fromLatin1(op), typeName(a.type()), typeName(b.type()))
                               .toStdString());
}

bool equals(const Value& a, const Value& b, bool exact)
{
    // Nil is settled before the type check, so comparing nil with a value of another type gives
    // false instead of throwing.
    if (a.isNil() || b.isNil())
        return a.isNil() && b.isNil();
    requireSameType(a, b, "=");
    switch (a.type()) {
    case Type::Logical: return a.toBool() == b.toBool();
    case Type::Number: return a.toNumber() == b.toNumber();
    case Type::Text: return textEquals(a.toText(), b.toText(), exact);
    case Type::Date: return a.toDate() == b.toDate();
    // Arrays are equal when they share the same vector; a clone with equal elements is not equal
    // to its source.
    case Type::Array: return a.toArray().sameAs(b.toArray());
    case Type::Nil: return true;
    }
    return false;
}

bool exactlyEquals(const Value& a, const Value& b)
{
    // Two texts skip equals(), whose exact mode ignores trailing blanks: "ab" and "ab " are equal
    // there and different here.
    if (a.isText() && b.isText())
        return a.toText() == b.toText();
    return equals(a, b, true);
}

int compare(const Value& a, const Value& b, bool exact)
{
    // There is no exception for nil here, unlike equals(): nil against a number throws at this
    // line, and nil against nil throws in the default branch.
    requireSameType(a, b, "<>");
    switch (a.type()) {
    case Type::Number: {
        const double x = a.toNumber(), y = b.toNumber();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Type::Text: return textCompare(a.toText(), b.toText(), exact);
    case Type::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        // An empty date sorts before every real one.
        const qint64 jx = x.isValid() ? x.toJulianDay() : LLONG_MIN;
        const qint64 jy = y.isValid() ? y.toJulianDay() : LLONG_MIN;
        return jx < jy ? -1 : (jx > jy ? 1 : 0);
    }
    case Type::Logical: {
        const int x = a.toBool(), y = b.toBool();
        return x - y;
    }
    default:
        throw TypeMismatch(QStringLiteral("no se puede ordenar un %1").arg(typeName(a.type())).toStdString());
    }
}

} // namespace value
