#pragma once

#include "platform/value/value.h"

#include <QString>

#include <vector>

namespace eval {

// The parsed form of a text: nodes in one array, children by index, so that
// neither building nor freeing a tree recurses.
enum class NodeKind { Literal, Empty, Variable, Call, Index, Unary, Binary };

enum class Op {
    None,
    Neg,
    Pos,
    Not, // unary
    Add,
    Sub,
    Mul,
    Div,
    Mod, // arithmetic
    Eq,
    EqEq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Substr, // comparisons
    And,
    Or,
};

struct Node {
    NodeKind kind = NodeKind::Literal;
    Op op = Op::None;
    int pos = 0; // 0-based position of the node's own token in the text
    int len = 0; // and its length
    int start = 0; // where the whole sub-expression starts
    value::Value literal; // Literal
    QString name; // Variable, Call: as written
    QString key; // Variable, Call: upper case, for the registry
    int left = -1, right = -1; // Unary: left; Binary, Index: left and right
    std::vector<int> args; // Call
};

struct Tree {
    std::vector<Node> nodes;
    int root = -1;
};

} // namespace eval
