/*
 * Turns a text into a tree ready for evaluation, or into an error with its place and cause.
 * Expression::parse() has the text cut into tokens, which Parser reads from left to right with one
 * method per precedence level, each calling the next tighter one. Nodes lie in one vector and
 * refer to each other by index, children before parents. A syntax fault is thrown as ParseFailure
 * with a 0-based position, and parse() turns it into an Error that counts from 1.
 */
#include "platform/eval/expression.h"

#include "platform/eval/lexer.h"
#include "platform/eval/tree.h"

#include <algorithm>
#include <new>

namespace eval {

QString Error::message() const
{
    // A position of zero or less means that the fault has no place in the text, so the message
    // leaves it out.
    if (position <= 0)
        return QStringLiteral("Error en el texto «%1»: %2").arg(text, cause);
    // One pass: a "%1" in the text must not be taken for a place to fill.
    return QStringLiteral("Error en el texto «%1» en la posición %2: %3")
        .arg(text, QString::number(position), cause);
}

// Gives two lines, the text and a mark under the faulty place. Tabs, line breaks and other
// unprintable characters become one blank each, so that columns match positions.
QString Error::caret() const
{
    QString line = text;
    for (QChar& c : line) {
        if (!c.isPrint())
            c = QLatin1Char(' ');
    }
    // One past the last character is allowed, for faults at the end: for "a +" and position 4 the
    // mark follows three blanks.
    const int at = std::clamp(position, 1, int(text.size()) + 1);
    return line + QLatin1Char('\n') + QString(at - 1, QLatin1Char(' ')) + QLatin1Char('^');
}

namespace {

struct ParseFailure {
    int pos;
    QString cause;
};

QString describeToken(const QString& text, const Token& t)
{
    if (t.kind == Tok::End)
        return QStringLiteral("el final del texto");
    return QStringLiteral("«%1»").arg(shown(text, t.pos, t.len));
}

// Recursive descent with xBase precedence, lowest first:
// .OR.; .AND.; .NOT.; comparisons (= == != <> # < <= > >= $); + -; * / %;
// signs; indexes; literals, names, calls and parentheses.
class Parser {
public:
    // Keeps references, so the text and the tokens must outlive the parser. The list must finish
    // with an End token: peek() does not check the range, and the descent stops at End.
    Parser(const QString& text, const std::vector<Token>& tokens)
        : text_(text)
        , toks_(tokens)
    { }

    Tree run()
    {
        const int root = orExpr();
        // orExpr() stops at the first token it cannot use, so in "1 2" the 2 is still waiting
        // here.
        if (peek().kind != Tok::End)
            throw ParseFailure {
                peek().pos,
                QStringLiteral("sobra %1 después de una expresión completa").arg(describeToken(text_, peek()))
            };
        tree_.root = root;
        // Moves the tree out, so a parser serves for one run only.
        return std::move(tree_);
    }

private:
    // Counts the levels of the descent (a parenthesis, an argument, an index,
    // a sign or a .NOT. each), so that "((((..." cannot exhaust the stack.
    struct Nest {
        explicit Nest(Parser& p)
            : p_(p)
        {
            if (++p_.nesting_ > maxDepth)
                throw ParseFailure { p_.peek().pos, tooDeep() };
        }
        ~Nest() { --p_.nesting_; }
        Parser& p_;
    };

    static QString tooDeep()
    {
        return QStringLiteral("la expresión está anidada a más de %1 niveles").arg(maxDepth);
    }

    const Token& peek() const { return toks_[i_]; }
    const Token& take() { return toks_[i_++]; }
    bool accept(Tok k)
    {
        if (peek().kind != k)
            return false;
        ++i_;
        return true;
    }

    // Places the fault where the closer was expected and names the opener in the message: "(1 2"
    // fails at position 4 and mentions the parenthesis of position 1.
    void expect(Tok k, const Token& opener, const char* closer)
    {
        if (accept(k))
            return;
        throw ParseFailure { peek().pos,
            QStringLiteral("falta «%1» para cerrar «%2» de la posición %3; hay %4")
                .arg(QLatin1String(closer), text_.mid(opener.pos, 1), QString::number(opener.pos + 1),
                    describeToken(text_, peek())) };
    }

    // Adds a node; chains such as 1+1+1+... are built without recursion, so
    // their depth is checked here, where evaluation will recurse.
    int add(Node n)
    {
        // The height of the new node, one more than its tallest child. In 1+2+3 the literals have
        // 1, the first sum 2 and the second 3. Nest limits the parser's own recursion; this limits
        // that of the evaluation.
        int d = 1;
        for (int c : { n.left, n.right })
            if (c >= 0)
                d = std::max(d, depth_[c] + 1);
        for (int c : n.args)
            d = std::max(d, depth_[c] + 1);
        if (d > maxDepth)
            throw ParseFailure { n.pos, tooDeep() };
        // pos marks the operator, start the leftmost point of the whole operand: in "a + b" the
        // plus has pos 2 and start 0. Messages about an argument use start. Children must already
        // be in the tree, as their start is read here.
        n.start = n.pos;
        if (n.left >= 0)
            n.start = std::min(n.start, tree_.nodes[n.left].start);
        tree_.nodes.push_back(std::move(n));
        // depth_ runs parallel to the nodes, so both must grow together.
        depth_.push_back(d);
        return int(tree_.nodes.size()) - 1;
    }

    int binary(Op op, const Token& t, int l, int r)
    {
        Node n;
        n.kind = NodeKind::Binary;
        n.op = op;
        n.pos = t.pos;
        n.len = t.len;
        n.left = l;
        n.right = r;
        return add(std::move(n));
    }

    int unary(Op op, const Token& t, int x)
    {
        Node n;
        n.kind = NodeKind::Unary;
        n.op = op;
        n.pos = t.pos;
        n.len = t.len;
        n.left = x;
        return add(std::move(n));
    }

    int orExpr()
    {
        Nest nest(*this);
        int l = andExpr();
        // The loop groups from the left: a .OR. b .OR. c becomes (a .OR. b) .OR. c. The other
        // binary levels do the same.
        while (peek().kind == Tok::Or) {
            const Token& t = take();
            l = binary(Op::Or, t, l, andExpr());
        }
        return l;
    }

    int andExpr()
    {
        int l = notExpr();
        while (peek().kind == Tok::And) {
            const Token& t = take();
            l = binary(Op::And, t, l, notExpr());
        }
        return l;
    }

    int notExpr()
    {
        if (peek().kind == Tok::Not) {
            Nest nest(*this);
            const Token& t = take();
            // Calls itself, so .NOT. may be repeated, and ends in relation(), so .NOT. a = b
            // negates the whole comparison.
            return unary(Op::Not, t, notExpr());
        }
        return relation();
    }

    static Op relationOp(Tok k)
    {
        switch (k) {
        case Tok::Eq:
            return Op::Eq;
        case Tok::EqEq:
            return Op::EqEq;
        case Tok::Ne:
            return Op::Ne;
        case Tok::Lt:
            return Op::Lt;
        case Tok::Le:
            return Op::Le;
        case Tok::Gt:
            return Op::Gt;
        case Tok::Ge:
            return Op::Ge;
        case Tok::Dollar:
            return Op::Substr;
        default:
            return Op::None;
        }
    }

    int relation()
    {
        int l = sum();
        // Comparisons may be chained: 1 < 2 < 3 parses as (1 < 2) < 3, which then fails in
        // evaluation, because a logical is compared with a number.
        for (Op op = relationOp(peek().kind); op != Op::None; op = relationOp(peek().kind)) {
            const Token& t = take();
            l = binary(op, t, l, sum());
        }
        return l;
    }

    int sum()
    {
        int l = product();
        while (peek().kind == Tok::Plus || peek().kind == Tok::Minus) {
            const Token& t = take();
            l = binary(t.kind == Tok::Plus ? Op::Add : Op::Sub, t, l, product());
        }
        return l;
    }

    int product()
    {
        int l = sign();
        for (;;) {
            const Tok k = peek().kind;
            if (k != Tok::Star && k != Tok::Slash && k != Tok::Percent)
                return l;
            const Token& t = take();
            l = binary(k == Tok::Star ? Op::Mul : k == Tok::Slash ? Op::Div : Op::Mod, t, l, sign());
        }
    }

    // Signs bind tighter than products, so -2 * 3 is (-2) * 3, but looser than indexes, so -a[1]
    // negates the element. A .NOT. met here takes a full comparison after it: a = .NOT. b = c
    // reads as a = (.NOT. (b = c)).
    int sign()
    {
        const Tok k = peek().kind;
        if (k == Tok::Minus || k == Tok::Plus) {
            Nest nest(*this);
            const Token& t = take();
            return unary(k == Tok::Minus ? Op::Neg : Op::Pos, t, sign());
        }
        // A negation where an operand stands: a = .NOT. b reads as a = (.NOT. b).
        if (k == Tok::Not)
            return notExpr();
        return postfix();
    }

    int postfix()
    {
        int x = primary();
        while (peek().kind == Tok::LBracket) {
            const Token& open = take();
            // Each index wraps the node built so far, so a[1,2] gives the same nesting as a[1][2].
            do {
                const int index = orExpr();
                Node n;
                n.kind = NodeKind::Index;
                n.pos = open.pos;
                n.len = 1;
                n.left = x;
                n.right = index;
                x = add(std::move(n));
            } while (accept(Tok::Comma));
            expect(Tok::RBracket, open, "]");
        }
        return x;
    }

    int literal(const value::Value& v, const Token& t)
    {
        Node n;
        n.kind = NodeKind::Literal;
        n.pos = t.pos;
        n.len = t.len;
        n.literal = v;
        return add(std::move(n));
    }

    int primary()
    {
        // The reference points into the token list, so it stays good after i_ moves on.
        const Token& t = peek();
        switch (t.kind) {
        case Tok::Number:
            ++i_;
            return literal(value::Value(t.number, t.decimals), t);
        case Tok::Text:
            ++i_;
            return literal(value::Value(t.text), t);
        case Tok::True:
            ++i_;
            return literal(value::Value(true), t);
        case Tok::False:
            ++i_;
            return literal(value::Value(false), t);
        case Tok::Nil:
            ++i_;
            return literal(value::Value(), t);
        case Tok::Name:
            return name();
        case Tok::LParen: {
            const Token& open = take();
            const int x = orExpr();
            expect(Tok::RParen, open, ")");
            // Parentheses leave no node of their own; they only shape the tree.
            return x;
        }
        case Tok::End:
            throw ParseFailure { t.pos, QStringLiteral("el texto termina donde se esperaba un valor") };
        default:
            throw ParseFailure { t.pos,
                QStringLiteral("se esperaba un valor y hay %1").arg(describeToken(text_, t)) };
        }
    }

    int name()
    {
        const Token& t = take();
        Node n;
        n.pos = t.pos;
        n.len = t.len;
        n.name = t.text;
        // The registry is searched by the upper-case key, while messages show the name as written.
        n.key = t.text.toUpper();
        if (peek().kind != Tok::LParen) {
            n.kind = NodeKind::Variable;
            return add(std::move(n));
        }
        n.kind = NodeKind::Call;
        const Token& open = take();
        if (!accept(Tok::RParen)) {
            // An argument left out between commas, or before the closing
            // parenthesis after a comma, is an Empty node: "not given".
            do {
                const Tok k = peek().kind;
                // f(1,) has two arguments and f(,) has two empty ones, while f() has none. End is
                // accepted here so that expect() below reports the unclosed parenthesis.
                if (k == Tok::Comma || k == Tok::RParen || k == Tok::End) {
                    Node empty;
                    empty.kind = NodeKind::Empty;
                    // The place of the comma or parenthesis, so that a missing required argument
                    // is reported where it should stand.
                    empty.pos = peek().pos;
                    n.args.push_back(add(std::move(empty)));
                } else {
                    n.args.push_back(orExpr());
                }
            } while (accept(Tok::Comma));
            expect(Tok::RParen, open, ")");
        }
        return add(std::move(n));
    }

    const QString& text_;
    const std::vector<Token>& toks_;
    size_t i_ = 0;
    int nesting_ = 0;
    Tree tree_;
    std::vector<int> depth_;
};

} // namespace

Expression::Expression()
    : error_ { QString(), 1, QStringLiteral("el texto está vacío") }
{ }

Expression Expression::parse(const QString& text)
{
    // Starts out invalid; the tree is set only after both tokenizing and parsing succeed.
    Expression e;
    e.text_ = text;
    e.error_.text = text;
    if (text.trimmed().isEmpty()) {
        e.error_.position = 1;
        e.error_.cause = QStringLiteral("el texto está vacío");
        return e;
    }
    try {
        std::vector<Token> tokens;
        // The tokenizer fills in the error itself, so it is returned as it stands.
        if (!tokenize(text, tokens, e.error_))
            return e;
        e.tree_ = std::make_shared<const Tree>(Parser(text, tokens).run());
    } catch (const ParseFailure& f) {
        e.error_.position = f.pos + 1;
        e.error_.cause = f.cause;
    } catch (const std::bad_alloc&) {
        e.error_.position = 1;
        e.error_.cause = QStringLiteral("no hay memoria para leer el texto");
    }
    return e;
}

} // namespace eval
