/*
 * Turns a text into a flat list of tokens in one pass from left to right. tokenize() empties the
 * caller's list and runs a Lexer over the text; run() picks a reader by the first character, and
 * that reader appends one token and moves the shared index i past it. The first fault goes through
 * fail(), which fills the caller's error and ends the pass, leaving the tokens read so far in the
 * list.
 */
#include "platform/eval/lexer.h"

#include <cmath>

namespace eval {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// ASCII letters only: an ñ outside quotes starts no token and ends in symbol() as a character that
// is not admitted.
bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || isDigit(c);
}

class Lexer {
public:
    Lexer(const QString& text, std::vector<Token>& out, Error& error)
        : s_(text)
        , out_(out)
        , error_(error)
    { }

    bool run()
    {
        const int n = s_.size();
        int i = 0;
        while (i < n) {
            const QChar c = s_[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            // Numbers are tried before point words, since both may start with a point: .5 is a
            // number because a digit follows, .T. is not.
            if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isDigit(s_[i + 1]))) {
                if (!number(i))
                    return false;
            } else if (c == QLatin1Char('.')) {
                if (!dotWord(i))
                    return false;
            } else if (isNameStart(c)) {
                int j = i + 1;
                while (j < n && isNameChar(s_[j]))
                    ++j;
                Token t = make(Tok::Name, i, j - i);
                t.text = s_.mid(i, j - i);
                // The whole word must match: nil becomes Nil, while NILO stays a name.
                if (t.text.compare(QLatin1String("NIL"), Qt::CaseInsensitive) == 0)
                    t.kind = Tok::Nil;
                out_.push_back(t);
                i = j;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                // The text runs to the next quote of the same kind, so the other kind may appear
                // inside, and no character escapes a quote. The token covers both quotes but its
                // text leaves them out: 'ab' at index 3 gives close 6, len 4 and two characters.
                const int close = s_.indexOf(c, i + 1);
                if (close < 0)
                    return fail(i, QStringLiteral("falta la comilla que cierra el texto que empieza aquí"));
                Token t = make(Tok::Text, i, close + 1 - i);
                t.text = s_.mid(i + 1, close - i - 1);
                out_.push_back(t);
                i = close + 1;
            } else if (!symbol(i)) {
                return false;
            }
        }
        // End sits at index n, so a fault reported there gets position n + 1: for 1+ that is 3.
        out_.push_back(make(Tok::End, n, 0));
        return true;
    }

private:
    Token make(Tok kind, int pos, int len) const
    {
        Token t;
        t.kind = kind;
        t.pos = pos;
        t.len = len;
        return t;
    }

    bool fail(int pos, const QString& cause)
    {
        // Tokens count from 0 and Error from 1; the shift is made here, so callers pass the plain
        // index.
        error_.text = s_;
        error_.position = pos + 1;
        error_.cause = cause;
        return false;
    }

    // Digits with an optional point and decimals; "5.AND." is 5 followed by .AND.
    bool number(int& i)
    {
        const int n = s_.size(), start = i;
        while (i < n && isDigit(s_[i]))
            ++i;
        int decimals = 0;
        // The point belongs to the number unless a letter or underscore follows. 2.50 gives two
        // decimals and 5. gives none; in 5..AND. the first point goes to the 5 and the second
        // opens the operator. There is no exponent: 2e3 is read as 2 and the name e3.
        if (i < n && s_[i] == QLatin1Char('.') && !(i + 1 < n && isNameStart(s_[i + 1]))) {
            ++i;
            while (i < n && isDigit(s_[i])) {
                ++i;
                ++decimals;
            }
        }
        bool ok = false;
        // This conversion ignores the user's locale, so the point is the decimal mark everywhere.
        // A run of digits too long for a double is refused below instead of becoming infinity.
        const double v = QStringView(s_).mid(start, i - start).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return fail(
                start, QStringLiteral("el número «%1» está fuera de rango").arg(shown(s_, start, i - start)));
        Token t = make(Tok::Number, start, i - start);
        t.number = v;
        t.decimals = decimals;
        out_.push_back(t);
        return true;
    }

    // .T. .F. .AND. .OR. .NOT., in any case.
    bool dotWord(int& i)
    {
        const int n = s_.size(), start = i;
        int j = i + 1;
        while (j < n && isNameChar(s_[j]))
            ++j;
        // Refuses a point with no word after it, and a word with no closing point, such as .AND at
        // the end. The closing point is part of the token: .AND. has length 5.
        if (j == i + 1 || j >= n || s_[j] != QLatin1Char('.'))
            return fail(start, QStringLiteral("el punto está fuera de lugar"));
        const QString word = s_.mid(i + 1, j - i - 1).toUpper();
        static const struct {
            const char* word;
            Tok kind;
        } words[] = { { "T", Tok::True }, { "F", Tok::False }, { "AND", Tok::And }, { "OR", Tok::Or },
            { "NOT", Tok::Not } };
        for (const auto& w : words) {
            if (word == QLatin1String(w.word)) {
                out_.push_back(make(w.kind, start, j + 1 - start));
                i = j + 1;
                return true;
            }
        }
        return fail(start,
            QStringLiteral("«%1» no es un operador ni un valor lógico").arg(shown(s_, start, j + 1 - start)));
    }

    bool symbol(int& i)
    {
        const QChar c = s_[i];
        // At the end of the text a null character stands for the next one, so the tests for
        // two-character operators fail without reading past it.
        const QChar next = i + 1 < s_.size() ? s_[i + 1] : QChar();
        auto one = [&](Tok kind) {
            out_.push_back(make(kind, i, 1));
            ++i;
            return true;
        };
        auto two = [&](Tok kind) {
            out_.push_back(make(kind, i, 2));
            i += 2;
            return true;
        };
        // Two-character operators are tested before their first character alone, or <= would come
        // out as < and =.
        switch (c.unicode()) {
        case '(':
            return one(Tok::LParen);
        case ')':
            return one(Tok::RParen);
        case '[':
            return one(Tok::LBracket);
        case ']':
            return one(Tok::RBracket);
        case ',':
            return one(Tok::Comma);
        case '+':
            return one(Tok::Plus);
        case '-':
            return one(Tok::Minus);
        case '*':
            return one(Tok::Star);
        case '/':
            return one(Tok::Slash);
        case '%':
            return one(Tok::Percent);
        case '$':
            return one(Tok::Dollar);
        case '#':
            return one(Tok::Ne);
        case '=':
            return next == QLatin1Char('=') ? two(Tok::EqEq) : one(Tok::Eq);
        case '!':
            return next == QLatin1Char('=') ? two(Tok::Ne) : one(Tok::Not);
        case '<':
            if (next == QLatin1Char('='))
                return two(Tok::Le);
            return next == QLatin1Char('>') ? two(Tok::Ne) : one(Tok::Lt);
        case '>':
            return next == QLatin1Char('=') ? two(Tok::Ge) : one(Tok::Gt);
        case ':':
            if (next == QLatin1Char('='))
                return fail(i, QStringLiteral("no se admite la asignación (:=)"));
            break;
        case '&':
            return fail(i, QStringLiteral("no se admite la expansión de macros (&)"));
        case '{':
            return fail(
                i, QStringLiteral("no se admiten bloques de código ni arreglos escritos entre llaves"));
        default:
            break;
        }
        // A character that cannot be printed is named by its code, padded to four hexadecimal
        // digits: code 7 shows as U+0007.
        return fail(i,
            QStringLiteral("el carácter «%1» no se admite aquí")
                .arg(c.isPrint() ? QString(c)
                                 : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
    }

    const QString& s_;
    std::vector<Token>& out_;
    Error& error_;
};

} // namespace

QString shown(const QString& text, int pos, int len)
{
    QString s = text.mid(pos, len);
    if (s.size() > 20)
        s = s.left(20) + QStringLiteral("…");
    return s;
}

bool tokenize(const QString& text, std::vector<Token>& tokens, Error& error)
{
    tokens.clear();
    return Lexer(text, tokens, error).run();
}

} // namespace eval
