#pragma once

#include "platform/eval/expression.h"

#include <QString>

#include <vector>

namespace eval {

enum class Tok {
    Number,
    Text,
    True,
    False,
    Nil,
    Name,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Eq,
    EqEq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Dollar,
    And,
    Or,
    Not,
    End,
};

struct Token {
    Tok kind = Tok::End;
    int pos = 0; // 0-based index of the first character in the text
    int len = 0;
    QString text; // a name as written, or the contents of a quoted text
    double number = 0; // a number's value
    int decimals = 0; // the decimals written after the point
};

// The source of a token for messages, cut short when long.
QString shown(const QString& text, int pos, int len);

// Splits a text into tokens, ending with one End token. On a character that
// no token can start with, returns false and fills `error`.
bool tokenize(const QString& text, std::vector<Token>& tokens, Error& error);

} // namespace eval
