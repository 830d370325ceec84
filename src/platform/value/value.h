#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace value {

class Value;

// An xBase array: indexed from 1, shared by reference when copied, as the
// platform's arrays are. Out-of-range access throws std::out_of_range.
class XArray {
public:
    XArray();
    explicit XArray(int size);

    // Defined after Value: clang will not instantiate vector<Value> members
    // while Value is incomplete.
    int size() const;
    bool isEmpty() const;
    Value& operator[](int index);
    const Value& operator[](int index) const;
    Value at(int index) const; // nil when out of range

    void append(const Value& v);
    void resize(int size);
    void clear();
    void insert(int index, const Value& v);
    void remove(int index);

    bool sameAs(const XArray& other) const { return d_ == other.d_; }
    XArray clone() const; // shallow copy into a new array

    std::vector<Value>& items() { return *d_; }
    const std::vector<Value>& items() const { return *d_; }

private:
    void check(int index) const;
    std::shared_ptr<std::vector<Value>> d_;
};

enum class Type { Nil, Logical, Number, Text, Date, Array };

// A number with the count of decimals it was written or stored with; the
// decimals matter for display and for functions that follow them.
struct Number {
    double value = 0;
    int decimals = 0;
};

class Value {
public:
    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int n) : v_(Number{double(n), 0}) {}
    Value(qint64 n) : v_(Number{double(n), 0}) {}
    Value(double n); // decimals 0 when whole, else 2
    Value(double n, int decimals) : v_(Number{n, decimals}) {}
    Value(const QString& s) : v_(s) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(const QDate& d) : v_(d) {}
    Value(const XArray& a) : v_(a) {}

    static Value emptyOf(Type t);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isLogical() const { return type() == Type::Logical; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }

    // Accessors give the type's empty value when the value is of another type.
    bool toBool() const;
    double toNumber() const;
    int toInt() const; // cut toward zero, held to the range of int
    int decimals() const;
    QString toText() const;
    QDate toDate() const;
    XArray toArray() const;

    // xBase EMPTY(): nil, false, 0, blank text, empty date, array of no elements.
    bool isEmpty() const;

    // A short text for messages and debugging: numbers with their decimals,
    // texts quoted, dates as dd/mm/yyyy.
    QString describe() const;

private:
    std::variant<std::monostate, bool, Number, QString, QDate, XArray> v_;
};

inline int XArray::size() const { return static_cast<int>(d_->size()); }
inline bool XArray::isEmpty() const { return d_->empty(); }

QString typeName(Type t); // Spanish names for messages

class TypeMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// xBase "=" on texts. With exact comparison off a text equals another when it
// begins with it (so an empty right-hand text always matches); with it on the
// two must be equal apart from trailing blanks.
bool textEquals(const QString& left, const QString& right, bool exact);
// Ordering of texts for < <= > >= under the same rule: with exact off only the
// first characters of the left text, as many as the right one has, count.
int textCompare(const QString& left, const QString& right, bool exact);

// "=" between two values; numbers by value, logicals, dates, texts as above,
// nil equals only nil. Throws TypeMismatch for values of different types.
bool equals(const Value& a, const Value& b, bool exact);
// "==": texts must be identical, otherwise as equals() with exact on.
bool exactlyEquals(const Value& a, const Value& b);
// < 0, 0, > 0; throws TypeMismatch for different types or for logicals/arrays.
int compare(const Value& a, const Value& b, bool exact);

} // namespace value
