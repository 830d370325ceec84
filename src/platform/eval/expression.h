#pragma once

#include <QString>

#include <memory>

namespace eval {

// What went wrong in a call or condition text, and where: the text itself,
// the 1-based character position of the fault and the cause in Spanish.
struct Error {
    QString text;
    int position = 0; // 1 .. length + 1 (just past the end when the text ends too soon)
    QString cause;

    // One line for a dialog: Error en el texto «FOO(1)» en la posición 1: la función FOO no existe
    QString message() const;
    // The text and, under it, a caret at the position:
    //   Ejercicio(3,40) > 0
    //               ^
    QString caret() const;
};

struct Tree;

// A text parsed once, to be evaluated many times (see Evaluator). Copies
// share the parsed form. A text that does not parse gives an Expression
// that is not valid and holds the error.
//
// The language: numbers as written (2.50 keeps two decimals), texts in "…"
// or '…', .T. .F. NIL, names of variables with indexes (a[1][2] or a[1,2]),
// calls (an empty argument is not given), and the operators, loosest first:
// .OR.; .AND.; .NOT. and !; = == != <> # < <= > >= $; + -; * / %; signs.
// Names, .AND. and the like are read without regard to case. There is no
// assignment, no macro (&) and no code block.
class Expression {
public:
    Expression();
    static Expression parse(const QString& text);

    bool isValid() const { return tree_ != nullptr; }
    const Error& error() const { return error_; }
    const QString& text() const { return text_; }
    const Tree* tree() const { return tree_.get(); }

private:
    QString text_;
    std::shared_ptr<const Tree> tree_;
    Error error_;
};

// Deeper nesting than this, of parentheses, calls, indexes, signs or chains
// of operators, is refused rather than risk the stack.
constexpr int maxDepth = 128;

} // namespace eval
