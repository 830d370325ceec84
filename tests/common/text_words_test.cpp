/*
 * Table-driven checks of the functions that cut course texts into words, phrases and lines. Words
 * are counted into a WordList, from which Palabras draws some at random with a generator whose
 * clock is fixed, so the expected words can be worked out by hand. The takers shorten the string
 * they are given, while the functions built for whole texts return lists or gather them in a
 * WordSplitState. That state carries over between calls, so a test that needs an empty list starts
 * with a new one.
 */
#include "common/line_breaking.h"
#include "common/random.h"
#include "common/words.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString q(const char* s)
{
    // The literals are UTF-8; decoding them makes "ñ" or "¿" one character, which the lengths and
    // widths below rely on.
    return QString::fromUtf8(s);
}

// Drops the counts but keeps the order of the list, so a comparison also checks the order.
QStringList words(const WordList& list)
{
    QStringList out;
    for (const WordCount& e : list)
        out << e.word;
    return out;
}

} // namespace

TEST(PalabrasB, CountsWordsInOrderOfFirstAppearance)
{
    // "El" and "el" are different words, and only the second is met twice. CUENTAPALABRAS adds up
    // the counts, 1 + 1 + 2 + 1 + 1 + 1 = 7, rather than the six entries.
    const WordList list = PalabrasB(q("El sol, el mar y el cielo."));
    const WordList expected { { "El", 1 }, { "sol", 1 }, { "el", 2 }, { "mar", 1 }, { "y", 1 },
        { "cielo", 1 } };
    EXPECT_EQ(list, expected);
    EXPECT_EQ(CUENTAPALABRAS(list), 7);
}

TEST(PalabrasB, SplitsAtBlanksAfterRemovingSeparators)
{
    struct Case {
        const char* text;
        QStringList words;
    };
    // Separators are taken out and not replaced by a blank, so "hola,mundo" becomes one word. The
    // marks « and » are not among them and stay in the word, whereas ª, º and · go. A text of
    // separators or blanks alone gives an empty list.
    const Case cases[] = {
        { "hola,mundo", { "holamundo" } },
        { "Qué pasa?\r\nNada", { q("Qué"), "pasa", "Nada" } },
        { "  hola   mundo ", { "hola", "mundo" } },
        { "¿Niño? ¡Niño! niño", { q("Niño"), q("niño") } },
        { "a\tb c\rd e\nf", { "a\tb", "c\rd", "e\nf" } }, // only CR LF together separates
        { "señal·ª º«x»", { q("señal"), q("«x»") } },
        { "", {} },
        { "     ", {} },
        { ".,:;-_{}[]*+¡!¿?'=()/&%$#º\\|@ª·<>\"", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(words(PalabrasB(q(c.text))), c.words) << c.text;
    EXPECT_EQ(CUENTAPALABRAS({}), 0);
}

TEST(PalabrasB, RemovesEachOfTheThirtyFourSeparators)
{
    const QString signs = q(".,:;-_{}[]*+¡!¿?'=()/&%$#º\\|@ª·<>\"");
    // Guards the loop below: a sign lost or decoded wrongly would change the number of characters.
    ASSERT_EQ(signs.size(), 34);
    for (QChar sign : signs)
        EXPECT_EQ(
            words(PalabrasB(QStringLiteral("ab") + sign + QStringLiteral("cd"))), QStringList { "abcd" })
            << QString(sign).toStdString();
}

// The run's first draw at 0.00 s after midnight: AZAR(10) gives 10, 4, 7, 1.
Random seededRandom()
{
    // A clock fixed at 0 makes each new generator give the same draws, so the tests can name the
    // words drawn.
    return Random([] { return 0.0; });
}

TEST(Palabras, SortsByCountAndPicksAmongTheTenMostFrequent)
{
    WordSplitState state;
    Random random = seededRandom();
    const QString text
        = QStringLiteral("uno dos uno dos uno dos tres cuatro cinco seis siete ocho nueve diez once doce");
    // The positions count in the list as it shrinks. The tenth word is "diez"; without it the
    // fourth is "cuatro"; without both the seventh is "ocho"; the first is "uno". "uno" and "dos"
    // come three times each and lead the list.
    EXPECT_EQ(Palabras(state, random, text, 4), (QStringList { "diez", "cuatro", "ocho", "uno" }));
    EXPECT_EQ(words(state.aPalabras),
        (QStringList { "dos", "tres", "cinco", "seis", "siete", "nueve", "once", "doce" }));
    // "dos" still counts 3 and the other seven words 1 each, which makes 10.
    EXPECT_EQ(CUENTAPALABRAS(state.aPalabras), 10);
    EXPECT_EQ(state.cTex.trimmed(), "");
}

TEST(Palabras, DrawsAmongWhatRemainsAndStopsWhenTheListIsUsedUp)
{
    WordSplitState state;
    Random random = seededRandom();
    // Bounds 3, 2 and 1: seeds .961, .377 and .705 give positions 3, 1 and 1.
    EXPECT_EQ(Palabras(state, random, "sol sol luna mar", 5), (QStringList { "mar", "sol", "luna" }));
    EXPECT_TRUE(state.aPalabras.empty());

    WordSplitState none;
    EXPECT_EQ(Palabras(none, random, q("¡Sí! sí, sí; no"), 0), QStringList {});
    // Asking for no words still fills and sorts the list: "sí" with 2 moves ahead of "Sí", which
    // came first in the text. The words with equal counts stay in their order of appearance.
    EXPECT_EQ(none.aPalabras, (WordList { { q("sí"), 2 }, { q("Sí"), 1 }, { "no", 1 } }));

    // Palabras adds to the list it is given.
    WordSplitState more;
    more.aPalabras = WordList { { "luna", 1 } };
    Palabras(more, random, "sol luna", 0);
    EXPECT_EQ(more.aPalabras, (WordList { { "luna", 2 }, { "sol", 1 } }));
}

TEST(PALABRASC, SplitsKeyWordLists)
{
    struct Case {
        const char* text;
        QStringList items;
    };
    // Braces keep several words together as one item. Unlike PalabrasB, this keeps brackets,
    // hyphens and "$", and lists a repeated word again instead of counting it.
    const Case cases[] = {
        { "  casa, {la casa grande} grande-roja raíz$  ",
            { "casa", "la casa grande", "grande-roja", q("raíz$") } },
        { "[uno] ¿dos? {  tres cuatro} cinco", { "[uno]", "dos", "tres cuatro", "cinco" } },
        { "uno\r\ndos  uno", { "uno", "dos", "uno" } },
        // Open cases: an empty group is no item, a group never closed runs to the end.
        { "uno {} dos", { "uno", "dos" } },
        { "uno {dos tres  ", { "uno", "dos tres" } },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PALABRASC(q(c.text)), c.items) << c.text;
}

TEST(Existe, FindsOnlyEqualWords)
{
    // The result is a position counted from 1, with 0 for a word not found. Of the two "amigo"
    // entries the first is given; neither a part of a word nor other capitals match.
    const WordList list { { "amigo", 2 }, { "Amigo", 1 }, { "amigo", 5 } };
    EXPECT_EQ(Existe(list, "a"), 0);
    EXPECT_EQ(Existe(list, "amigos"), 0);
    EXPECT_EQ(Existe(list, "amigo"), 1);
    EXPECT_EQ(Existe(list, "Amigo"), 2);
    EXPECT_EQ(Existe({}, "amigo"), 0);
}

TEST(WordTakers, TakeTheNextWordOffTheWorkingText)
{
    struct Case {
        bool group;
        const char* text;
        const char* word;
        const char* rest;
    };
    // A taker drops leading blanks, the word and the one character after it. After a closing brace
    // that character goes whatever it is, so "{a}bc" leaves "c". TRAEPALABRA1 sees a group only
    // where the brace opens the word; TRAEPALABRA treats braces as letters.
    const Case cases[] = {
        { false, "  uno dos ", "uno", "dos " },
        { false, "uno", "uno", "" },
        { false, "{a b} c", "{a", "b} c" },
        { true, "{ a b} c ", "a b", "c " },
        { true, "{a}bc", "a", "c" },
        { true, "un{o dos", "un{o", "dos" },
    };
    for (const Case& c : cases) {
        QString cTex = q(c.text);
        EXPECT_EQ(c.group ? TRAEPALABRA1(cTex) : TRAEPALABRA(cTex), q(c.word)) << c.text;
        EXPECT_EQ(cTex, q(c.rest)) << c.text;
    }
}

TEST(FRASES, CutsPhrasesAtTheFirstBlankFromTheLength)
{
    struct Case {
        const char* text;
        int length;
        QStringList phrases;
    };
    // With length 6 the blank at position 4 of "uno dos tres cuatro" is passed over and the one at
    // 8 cuts, giving "uno dos". A CR LF also ends a phrase but stays in it, so an empty line is a
    // phrase of its own.
    const Case cases[] = {
        { "uno dos tres cuatro", 6, { "uno dos", "tres cuatro " } },
        { "uno\r\ndos tres", 4, { "uno\r\n", "dos", "tres " } },
        { "el perro ladra mucho", 30, { "el perro ladra mucho  " } },
        { "uno\r\n\r\ndos", 3, { "uno\r\n", "\r\n", "dos " } },
        { "uno  dos   tres", 2, { "uno", "dos", "tres " } },
        { "¿Qué día es hoy? ¡Lunes!", 8, { q("¿Qué día"), "es hoy?", q("¡Lunes! ") } },
        { "{C}Título\r\n{B}{300,120}lago.bmp", 5, { q("{C}Título\r\n"), "{B}{300,120}lago.bmp " } },
        { "abc", 0, { "abc " } }, // a length below 1 counts as 1
    };
    for (const Case& c : cases) {
        WordSplitState state;
        EXPECT_EQ(FRASES(state, q(c.text), c.length), c.phrases) << c.text;
        EXPECT_EQ(state.aFrases, c.phrases);
        // A second state is needed because phrases are appended: with the first one the result
        // would hold them twice.
        WordSplitState older;
        EXPECT_EQ(FRASESANT(older, q(c.text), c.length), c.phrases) << c.text;
    }
}

TEST(FRASES, AppendsToThePhrasesAlreadyHeldAndEndsOnAnEmptyText)
{
    WordSplitState state;
    state.aFrases = QStringList { "antes" };
    EXPECT_EQ(FRASES(state, "uno dos", 2), (QStringList { "antes", "uno", "dos " }));

    WordSplitState empty;
    // An empty text gives one phrase of white space, not an empty list.
    const QStringList phrases = FRASES(empty, "", 5);
    ASSERT_EQ(phrases.size(), 1);
    EXPECT_FALSE(phrases[0].isEmpty());
    EXPECT_EQ(phrases[0].trimmed(), "");
}

TEST(FRASES, TakersCutOnePhraseEach)
{
    struct Case {
        bool older;
        const char* text;
        int length;
        QString phrase;
        const char* rest;
    };
    // TRAEFRASE looks forward from the length. TRAEFRASEANT looks back, so at 6 it takes "uno"
    // where the other would take "uno dos", and goes forward only when the stretch has no blank.
    // When the text is shorter than the length it returns the text with the end mark and leaves
    // its argument as it was, so a caller cannot wait for it to become empty.
    const Case cases[] = {
        { false, "uno dos tres ", 4, "uno", "dos tres " },
        { false, "uno dos ", 6, "uno dos" + kEndMark, "" },
        { true, "uno dos tres ", 6, "uno", "dos tres " },
        { true, "abcdefgh ij ", 4, "abcdefgh", "ij " },
        { true, "ab\r\ncd ef ", 7, "ab\r\n", "cd ef " },
        { true, "abc ", 10, "abc " + kEndMark, "abc " },
    };
    for (const Case& c : cases) {
        QString cTex = q(c.text);
        EXPECT_EQ(c.older ? TRAEFRASEANT(cTex, c.length) : TRAEFRASE(cTex, c.length), c.phrase) << c.text;
        EXPECT_EQ(cTex, q(c.rest)) << c.text;
    }
}

TEST(PARTE, BreaksLinesAtBlanks)
{
    struct Case {
        const char* text;
        int width;
        const char* result;
    };
    // "aaaaa bbbbb" has 11 characters and breaks at width 10, while "cinco seis" has exactly 10
    // and stays whole. In "ab\r\ncd ef gh" the stretch up to "ef" counts 2 + 2 + 5 = 9, over the
    // width of 8, so the break falls after "cd".
    const Case cases[] = {
        { "aaaaa bbbbb", 10, "aaaaa\r\nbbbbb" },
        { "aaaaaaaaaa", 10, "aaaaaaaaaa" },
        { "abc de", 10, "abc de" },
        { "aaaaa bbbbbbbbbbb", 10, "aaaaa\r\nbbbbbbbbbbb" },
        { "a  b   c", 10, "a b c" },
        { "uno dos tres cuatro cinco seis", 10, "uno dos\r\ntres\r\ncuatro\r\ncinco seis" },
        { "ab\r\ncd ef gh", 8, "ab\r\ncd\r\nef gh" }, // its own line ends count as characters
        { "¿Qué tal? ¡Muy bien!", 10, "¿Qué tal?\r\n¡Muy bien!" },
        // A word longer than the line keeps a line of its own, and lines
        // already broken are not broken again.
        { "ab cdefghijklmnop qr st", 5, "ab\r\ncdefghijklmnop\r\nqr st" },
        { "abcdefghijkl", 5, "abcdefghijkl" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PARTE(q(c.text), c.width), q(c.result)) << c.text;
}

TEST(PARTEESP, StripsMarksKeepsLineEndsAndIndents)
{
    struct Case {
        const char* text;
        int width;
        int indent;
        const char* result;
    };
    // The indent goes before every line, even that of an empty text. "{C}" and "{I}" are dropped
    // alone, but "{B}" takes the rest of its line and the line end with it. Five "%" in a row
    // become a line break.
    const Case cases[] = {
        { "aaaaa bbbbb", 10, 0, "aaaaa\r\nbbbbb" },
        { "aaaaa bbbbb", 10, 3, "   aaaaa\r\n   bbbbb" },
        { "uno dos\r\ntres", 62, 16, "                uno dos\r\n                tres" },
        { "{C}El lago\r\n{B}{300,120}lago.bmp\r\nEl agua es fría.\r\n{I}Fin", 62, 0,
            "El lago\r\nEl agua es fría.\r\nFin" },
        { "texto {B}{1,1}x.bmp", 62, 0, "texto " },
        // The line end after the last blank of the stretch does not stop a break;
        // one before the blank does.
        { "aaa bbbb\r\nccc ddd", 10, 0, "aaa\r\nbbbb\r\nccc ddd" },
        { "a%%%%%b", 62, 2, "  a\r\n  b" },
        { "", 30, 4, "    " },
        { "ab cdefghijklmnop qr", 5, 0, "ab\r\ncdefghijklmnop\r\nqr" },
        { "ab\r\ncdefghijkl mn", 5, 0, "ab\r\ncdefghijkl\r\nmn" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PARTEESP(q(c.text), c.width, c.indent), q(c.result)) << c.text;
}
