#include "common/justify.h"
#include "common/mono_measure.h"
#include "common/page_layout.h"
#include "common/text_measure.h"
#include "platform/ui/presentation_space.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

const MonoMeasure kMono; // 10 pixels a character, text boxes 20 high: lines 22 apart

struct Placed {
    int page;
    const char* text;
    double x;
    double y;
    int wordClass = kOrdinary;
};

// The size check is fatal and leaves this function, so the loop does not read past the end of the
// list; the calling test still goes on.
void expectLayout(const PageLayout& layout, const std::vector<Placed>& expected, const char* what)
{
    ASSERT_EQ(layout.aTotalPalabras.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const PlacedWord& got = layout.aTotalPalabras[i];
        const Placed& want = expected[i];
        EXPECT_EQ(got.page, want.page) << what << " #" << i;
        EXPECT_EQ(got.text, q(want.text)) << what << " #" << i;
        EXPECT_DOUBLE_EQ(got.x, want.x) << what << " #" << i << " " << want.text;
        EXPECT_DOUBLE_EQ(got.y, want.y) << what << " #" << i << " " << want.text;
        EXPECT_EQ(got.wordClass, want.wordClass) << what << " #" << i;
    }
}

PageLayout layOut(const QString& text, int width, int pageHeight, const KeyWords& keys = {})
{
    PageLayout layout;
    layout.aTotalPalabras.push_back({}); // a layout starts from an empty list
    EXPECT_TRUE(JUSTIFICAGRA(layout, kMono, keys, width, pageHeight, 10, 500, text));
    return layout;
}

} // namespace

// The word is cut off the front of the argument, which keeps the rest. The first blank or CR LF
// decides: the blank is dropped, the CR LF stays with the word, and a lone CR does not end it.
// After the last word a single blank is left, not an empty string, so a loop over the words cannot
// wait for an empty rest.
TEST(TOMAPALABRA, TakesWordsAtBlanksAndLineEnds)
{
    struct Case {
        const char* text;
        const char* word;
        const char* rest;
    };
    const Case cases[] = {
        { "hola", "hola", " " },
        { "", "", " " },
        { "\r\nhola", "\r\n", "hola" },
        { " hola", "", "hola" },
        { "uno dos", "uno", "dos" },
        { "uno\r\ndos tres", "uno\r\n", "dos tres" },
        { "uno dos\r\ntres", "uno", "dos\r\ntres" },
        { "año\rdos", "año\rdos", " " },
    };
    for (const Case& c : cases) {
        QString cTextoAJus = q(c.text);
        EXPECT_EQ(TOMAPALABRA(cTextoAJus), q(c.word)) << c.text;
        EXPECT_EQ(cTextoAJus, q(c.rest)) << c.text;
    }
}

// The accent that goes is not the first one met: "Púa canción" keeps its ú and loses the one on ó.
// A line end becomes one blank, and « and » stay. SINNADA1 differs in keeping the "$".
TEST(SINNADA, RemovesSignsAndMakesOneVowelPlain)
{
    struct Case {
        const char* text;
        const char* plain;
        const char* plainKeepingStems;
    };
    const Case cases[] = {
        { "¿Cómo te va?\r\nBien.", "Como te va Bien", "Como te va Bien" },
        { "Púa canción", "Púa cancion", "Púa cancion" },
        { "Ñandú Ágil pingüino", "Ñandu Ágil pingüino", "Ñandu Ágil pingüino" },
        { "raíz$", "raiz", "raiz$" },
        { "«¡{B}[x]-y_z!»", "«Bxyz»", "«Bxyz»" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SINNADA(q(c.text)), q(c.plain)) << c.text;
        EXPECT_EQ(SINNADA1(q(c.text)), q(c.plainKeepingStems)) << c.text;
    }
}

// Text that stays on one line ends in a blank, broken text in CR LF. Since the first line break
// turns into a blank, a caption that needs its first line kept apart has a double break there: one
// becomes the blank, the other remains.
TEST(JustificaEsp, BreaksAndSpreadsCaptions)
{
    struct Case {
        const char* text;
        int width;
        const char* result;
    };
    // At width 150 the words aaa bbb ccc take 3 × 40 = 120 with a blank after each, which leaves
    // room for three more blanks: two go to the first gap and one to the second. With eight words
    // the first line takes four, 160 and so one blank over, and keeps single gaps; eee fff ggg is
    // then the line that is spread.
    const Case cases[] = {
        { "uno dos tres", 500, "uno dos tres " },
        { "uno  dos", 500, "uno dos " },
        { "hola", 500, "hola " },
        { "", 500, "" },
        { "MATERIA: Lectura\r\n\r\nTEMA: Ideas\r\nLECCIÓN: Una\r\nEJERCICIO: Dos", 485,
            "MATERIA: Lectura \r\nTEMA: Ideas\r\nLECCIÓN: Una\r\nEJERCICIO: Dos\r\n" },
        { "INSTRUCCIONES:\r\n\r\nLeer", 740, "INSTRUCCIONES: \r\nLeer\r\n" },
        // A = 120, E = 3, q = 1, r = 1; the last word does not fit, and the first
        // line break of the result becomes a blank.
        { "aaa bbb ccc ddd", 150, "aaa   bbb  ccc ddd\r\n" },
        { "aaa bbb ccc ddd eee fff ggg hhh", 150, "aaa bbb ccc ddd eee   fff  ggg\r\nhhh\r\n" },
        { "¿Qué año? ¡Sí, señor!", 160, "¿Qué  año? ¡Sí, señor!\r\n" },
        { "uno dos\r\ntres", 500, "uno dos tres\r\n" },
        { "\r\nuno dos", 500, "uno dos " },
        // Open and faulty cases: a word wider than the line gets a line of its
        // own; a line that overshoots by exactly a blank keeps its single gap.
        { "ab cdefghijklmnopqrstuvwxyz ef", 100, "ab cdefghijklmnopqrstuvwxyz\r\nef\r\n" },
        { "aaaaaaa bbbbbbb c", 150, "aaaaaaa bbbbbbb c\r\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(JustificaEsp(kMono, c.width, q(c.text)), q(c.result)) << c.text;
}

TEST(JustificaEsp, MeasuresWithTheGivenFont)
{
    EXPECT_EQ(ANCHO(kMono, q("¿Niño?")), 60);
    EXPECT_EQ(blankWidth(kMono), 10);
    EXPECT_EQ(blankWidth(MonoMeasure(7)), 7);
}

// The first four words take 160 and their blanks 40, so 205 leaves 5. The first two gaps become 12
// and the third 11: 10 + 30 + 12 = 52, 52 + 30 + 12 = 94, 94 + 40 + 11 = 145, and "cuatro" ends at
// 205. The last line of a paragraph keeps its plain blanks of 10.
TEST(JUSTIFICAGRA, JustifiesFullLinesAndLeavesParagraphEndsUnspread)
{
    // f = 5 over three gaps: q = 1, r = 2; the last word ends at X0 + W - s = 205.
    expectLayout(layOut("uno dos tres cuatro cinco seis", 205, 400),
        { { 1, "uno", 10, 500 }, { 1, "dos", 52, 500 }, { 1, "tres", 94, 500 }, { 1, "cuatro", 145, 500 },
            { 1, "cinco", 10, 478 }, { 1, "seis", 70, 478 } },
        "justified");
    // The CR LF that ended the word is kept in the list as one blank, hence "dos ".
    expectLayout(layOut("uno dos\r\ntres", 205, 400),
        { { 1, "uno", 10, 500 }, { 1, "dos ", 50, 500 }, { 1, "tres", 10, 478 } }, "paragraph end");
    // Overfull by 5: every gap one pixel narrower.
    expectLayout(layOut("uno dos tres cuatro cinco", 195, 400),
        { { 1, "uno", 10, 500 }, { 1, "dos", 49, 500 }, { 1, "tres", 88, 500 }, { 1, "cuatro", 137, 500 },
            { 1, "cinco", 10, 478 } },
        "narrowed");
    // Two words that fill the line exactly keep half a blank between them.
    expectLayout(layOut("aaaaaaa bbbbbbb c", 150, 400),
        { { 1, "aaaaaaa", 10, 500 }, { 1, "bbbbbbb", 85, 500 }, { 1, "c", 10, 478 } }, "two words overfull");
    expectLayout(layOut("uno dos x", 500, 400),
        { { 1, "uno", 10, 500 }, { 1, "dos", 50, 500 }, { 1, "x", 90, 500 } }, "one-character last word");
    // A double blank holds an empty word: it has its entry and its gap.
    expectLayout(layOut("uno  dos", 500, 400), { { 1, "uno", 10, 500 }, { 1, "", 50, 500 }, { 1, "dos", 60, 500 } },
        "double blank");
}

TEST(JUSTIFICAGRA, AlignmentMarksActFromTheWordThatCarriesThem)
{
    // The title takes 30 for "El" and 70 for "lago" with its CR LF and a blank, so it starts at 10
    // + (205 - 100) / 2 = 62.5. The empty line has an entry of its own, a single blank, and uses
    // up the line at 478.
    expectLayout(layOut("{C}El lago\r\n\r\n{J}uno dos tres cuatro cinco seis", 205, 400),
        { { 1, "El", 62.5, 500 }, { 1, "lago ", 92.5, 500 }, { 1, " ", 10, 478 }, { 1, "uno", 10, 456 },
            { 1, "dos", 52, 456 }, { 1, "tres", 94, 456 }, { 1, "cuatro", 145, 456 }, { 1, "cinco", 10, 434 },
            { 1, "seis", 70, 434 } },
        "centred title");
    // Without the empty line the paragraph's mark is read before the title line
    // is placed, and governs it.
    expectLayout(layOut("{C}El lago\r\n{J}uno dos tres cuatro cinco seis", 205, 400),
        { { 1, "El", 10, 500 }, { 1, "lago ", 40, 500 }, { 1, "uno", 10, 478 }, { 1, "dos", 52, 478 },
            { 1, "tres", 94, 478 }, { 1, "cuatro", 145, 478 }, { 1, "cinco", 10, 456 },
            { 1, "seis", 70, 456 } },
        "title governed by the paragraph");
    // The same words as in the justified case, with every gap left at 10 and nothing moved to the
    // right margin.
    expectLayout(layOut("{I}uno dos tres cuatro cinco seis", 205, 400),
        { { 1, "uno", 10, 500 }, { 1, "dos", 50, 500 }, { 1, "tres", 90, 500 }, { 1, "cuatro", 140, 500 },
            { 1, "cinco", 10, 478 }, { 1, "seis", 70, 478 } },
        "left");
}

// The line before the picture is centred as well: its last word is followed by the picture's mark,
// which is read before that line is placed.
TEST(JUSTIFICAGRA, PlacesPicturesCentredAndMovesThemToTheNextPage)
{
    // Width 300, space 120: the baseline moves down 120 before the line; the
    // picture starts at X0 + (W - 300 - s) / 2; the text after it stays centred.
    expectLayout(layOut("uno dos\r\n{B}{300,120}lago.bmp\r\ntres cuatro", 500, 400),
        { { 1, "uno", 210, 500 }, { 1, "dos ", 250, 500 }, { 1, "{300,120}lago.bmp ", 105, 358, kPicture },
            { 1, "tres", 200, 336 }, { 1, "cuatro", 250, 336 } },
        "picture");
    // With a page height of 100 the lowest base line is 400. On page one the picture would come to
    // 478 - 120 = 358, so it starts page two at 500 - 120 = 380. That is below 400 too, but it is
    // the first line there and stays, and "dos" goes on to page three.
    const PageLayout moved = layOut("uno\r\n{B}{300,120}lago.bmp\r\ndos", 500, 100);
    expectLayout(moved,
        { { 1, "uno ", 230, 500 }, { 2, "{300,120}lago.bmp ", 105, 380, kPicture }, { 3, "dos", 240, 500 } },
        "picture on the next page");
    EXPECT_EQ(moved.nUltPag, 3);
    // Taller than a page: it stays at the top of the page it starts.
    const PageLayout tall = layOut("{B}{300,150}alto.bmp\r\nfin", 500, 100);
    expectLayout(
        tall, { { 1, "{300,150}alto.bmp ", 105, 350, kPicture }, { 2, "fin", 240, 500 } }, "tall picture");
    EXPECT_EQ(tall.nUltPag, 2);
}

// Base lines at 500, 478, 456, 434 and 412 fit above 400; the sixth would be at 390 and opens a
// new page at 500. Eleven lines thus make 5 + 5 + 1. An empty text still counts as one page, with
// no entries.
TEST(JUSTIFICAGRA, CountsPagesThatHoldLines)
{
    struct Case {
        const char* text;
        int pages;
        size_t entries;
    };
    const Case cases[] = {
        { "", 1, 0 },
        { "hola", 1, 1 },
        { "a\r\nb\r\nc\r\nd\r\ne", 1, 5 }, // five lines fill the page exactly
        { "a\r\nb\r\nc\r\nd\r\ne\r\nf", 2, 6 },
        { "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk", 3, 11 },
    };
    for (const Case& c : cases) {
        const PageLayout layout = layOut(q(c.text), 500, 100);
        EXPECT_EQ(layout.nUltPag, c.pages) << c.text;
        EXPECT_EQ(layout.aTotalPalabras.size(), c.entries) << c.text;
    }
    expectLayout(layOut("hola", 500, 100), { { 1, "hola", 10, 500 } }, "one word");
    const PlacedWord sixth = layOut("a\r\nb\r\nc\r\nd\r\ne\r\nf", 500, 100).aTotalPalabras.back();
    EXPECT_EQ(sixth, (PlacedWord { 2, "f", 10, 500, kOrdinary }));
}

// No empty line comes before the wide word, and the word after it starts a new line. Centring the
// 900 wide picture in 500 would give a negative offset; it starts at the left margin, 10, instead.
TEST(JUSTIFICAGRA, GivesAWordWiderThanTheLineALineOfItsOwn)
{
    expectLayout(layOut("ab cdefghijk lm", 50, 400),
        { { 1, "ab", 10, 500 }, { 1, "cdefghijk", 10, 478 }, { 1, "lm", 10, 456 } }, "wide word");
    expectLayout(layOut("{B}{900,20}ancho.bmp", 500, 400), { { 1, "{900,20}ancho.bmp", 10, 480, kPicture } },
        "wide picture");
}

// A word is cleaned and put in lower case, then sought in the three lists, and only after that by
// stem. So "Lectura" is important by its list although the stem "lect" would make it
// indispensable, while "lectores" is in no list and goes by that stem. An empty stem has to be
// passed over, as every string contains the empty one.
TEST(JUSTIFICAGRA, ClassesWordsByListThenByStem)
{
    KeyWords keys;
    keys.cIndi = q(" casa perro niño arbol "); // entries as SINNADA1 leaves them
    keys.cImpo = q(" agua lectura ");
    keys.cDese = q(" sol ");
    keys.aIndiPesos = QStringList { "lect" };
    keys.aImpoPesos = QStringList { q("escrib") };
    keys.aDesePesos = QStringList { "" }; // an empty stem is in no word
    struct Case {
        const char* word;
        int wordClass;
    };
    const Case cases[] = {
        { "casa.", kIndispensable },
        { "Casa,", kIndispensable },
        { "¿Perro?", kIndispensable },
        { "Niño", kIndispensable },
        { "árbol", kIndispensable },
        { "agua\r\n", kImportant },
        { "sol", kDesirable },
        { "lectores", kIndispensable },
        { "Lectura", kImportant },
        { "escribir", kImportant },
        { "mesa", kOrdinary },
        { "{x}", kOrdinary },
        { "¡!", kOrdinary },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordClass(keys, q(c.word), false), c.wordClass) << c.word;
    // The flag for pictures decides before the lists are looked at, although the file name
    // contains "casa".
    EXPECT_EQ(wordClass(keys, "{300,120}casa.bmp", true), kPicture);

    // Signs are left out only for the comparison; the placed word keeps them and their width.
    expectLayout(layOut("La casa, el agua.", 500, 400, keys),
        { { 1, "La", 10, 500 }, { 1, "casa,", 40, 500, kIndispensable }, { 1, "el", 100, 500 },
            { 1, "agua.", 130, 500, kImportant } },
        "classes in a layout");
}

TEST(JUSTIFICAGRA, JustifiesToTheMarginWithARealFont)
{
    ui::PresentationSpace space(QSize(400, 600));
    space.setFont(QStringLiteral("12.Arial Bold"));
    const SpaceMeasure ps(space);
    const int s = blankWidth(ps);
    ASSERT_GT(s, 0);
    for (const char* letter : { "ñ", "á", "¿", "¡" })
        EXPECT_GT(ANCHO(ps, q(letter)), 0) << letter;
    const QString text = q("El niño leyó en voz alta: «¿Dónde está el árbol?». ¡Qué pregunta! La señora "
                           "respondió que el árbol crecía junto al río, cerca del puente viejo, y que allí "
                           "se reunían cada tarde los pájaros del pueblo.");
    PageLayout layout;
    JUSTIFICAGRA(layout, ps, {}, 300, 400, 10, 500, text);
    ASSERT_GT(layout.aTotalPalabras.size(), 10u);
    int full = 0;
    const auto& words = layout.aTotalPalabras;
    // A word whose follower has another base line ends its line, and has to end one blank short of
    // the full width. The last word of the text is not looked at, because its line is not spread.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i + 1].y == words[i].y)
            continue;
        ++full;
        EXPECT_EQ(words[i].x + ANCHO(ps, words[i].text), 10 + 300 - s) << words[i].text.toStdString();
    }
    // Makes sure that the loop met full lines at all; without them it would pass with nothing
    // checked.
    EXPECT_GE(full, 3);
}
