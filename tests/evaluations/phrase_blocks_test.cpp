/*
 * Checks how a block of five phrase buttons is made: one phrase from the text and four distractors
 * from another list. Phrases are first cleaned of their markers, then drawn by position, and the
 * pools passed from call to call remember the positions used, so nothing comes back until its list
 * runs out. The tests seed the generator, build blocks with shared pools and compare the captions.
 * Lists without a phrase to show must give a reason and leave the pools alone.
 */
#include "evaluations/phrase_blocks.h"

#include "common/random.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using evaluations::BOTONESAZAR;
using evaluations::Lack;
using evaluations::PhraseBlock;
using evaluations::PhrasePools;

// Lines joined by CR LF: with a long phrase length each line is one phrase.
QString linesOf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList numbered(const QString& stem, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << stem + QString::number(i);
    return out;
}

constexpr int kWhole = 200; // a phrase length that keeps every line whole

// The last phrase of a text keeps the blanks of its end; a line end never
// shows.
QString shown(QString caption)
{
    // Takes off blanks only. A line end left in a caption stays and makes the comparison fail.
    while (caption.endsWith(QLatin1Char(' ')))
        caption.chop(1);
    return caption;
}

QString textCaption(const PhraseBlock& b)
{
    // nAzar counts buttons from 1 to 5, so this needs a block that was really made; with 0 the
    // index would wrap round.
    return shown(b.captions[size_t(b.nAzar - 1)]);
}

// Gives the four other captions from the top button down, with the button of the text's phrase
// left out.
QStringList distractorCaptions(const PhraseBlock& b)
{
    QStringList out;
    for (int k = 1; k <= 5; ++k)
        if (k != b.nAzar)
            out << shown(b.captions[size_t(k - 1)]);
    return out;
}

// A line marked {B} goes whole, while any other marker loses just its braces and what they hold,
// and only the first one in a phrase. The closing brace is looked for after the opening one, which
// is why "a} b{c}d" becomes "a} bd".
TEST(PhraseCleanUp, PictureLinesGoAndTheFirstMarkerOfAPhraseGoes)
{
    struct Case {
        const char* what;
        QStringList in, out;
    };
    const Case cases[] = {
        {"two picture lines in a row", {"{B}faro.bmp\r\n", "{B}isla.bmp\r\n", "Don Aurelio sube\r\n"},
         {"Don Aurelio sube\r\n"}},
        {"a layout marker at the start", {"{C}texto"}, {"texto"}},
        {"two markers: the second stays", {"{I}uno {J}dos"}, {"uno {J}dos"}},
        {"a marker inside", {"el {C}faro"}, {"el faro"}},
        {"an unclosed brace stays", {"sin {cierre"}, {"sin {cierre"}},
        {"a closing brace before the opening one", {"a} b{c}d"}, {"a} bd"}},
        {"nothing to clean", {"faro blanco"}, {"faro blanco"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluations::cleanPhrases(c.in), c.out) << c.what;
}

TEST(PhraseCaption, AButtonShowsThePhraseUpToItsLineEnd)
{
    EXPECT_EQ(evaluations::buttonCaption("Don Aurelio sube\r\n"), "Don Aurelio sube");
    EXPECT_EQ(evaluations::buttonCaption("sin fin de línea"), "sin fin de línea");
    EXPECT_TRUE(evaluations::isBlank(evaluations::buttonCaption("\r\n")));
    EXPECT_TRUE(evaluations::isBlank(" \t "));
    EXPECT_TRUE(evaluations::isBlank(""));
    EXPECT_FALSE(evaluations::isBlank(" . "));
}

TEST(PhraseBlocks, TheRightButtonIsDrawnFirstThenEachButtonFromTheTop)
{
    const QStringList text = numbered("texto ", 8), others = numbered("otra ", 30);
    // The twin has the same seed and repeats the draws in step with the block. This works only
    // while both ask for the same bounds in the same order.
    common::Random random, twin;
    random.setSeed(0.25);
    twin.setSeed(0.25);
    PhrasePools pools;
    const PhraseBlock b = BOTONESAZAR(linesOf(text), linesOf(others), kWhole, pools, random);

    EXPECT_EQ(b.lack, Lack::None);
    EXPECT_EQ(b.nAzar, int(twin.AZAR(4)) + 1);
    std::vector<int> drawnOthers;
    for (int k = 1; k <= 5; ++k) {
        const bool right = k == b.nAzar;
        // AZAR(n) can give n itself, so 7 and 29 reach all of the 8 and 30 positions once 1 is
        // added.
        const int p = int(twin.AZAR(right ? 7 : 29)) + 1;
        // A position already used would be drawn again inside BOTONESAZAR but not here, and the
        // twin would fall out of step. A new seed has to pass this check.
        ASSERT_TRUE(right || std::find(drawnOthers.begin(), drawnOthers.end(), p) == drawnOthers.end())
            << "choose a seed without a repeated draw";
        if (!right)
            drawnOthers.push_back(p);
        EXPECT_EQ(shown(b.captions[size_t(k - 1)]), (right ? text : others)[p - 1]) << "button " << k;
    }
    // The pool holds positions counted from 1, in the order in which they were drawn.
    EXPECT_EQ(pools.aAzarNo, drawnOthers);
    EXPECT_EQ(pools.aAzarSi.size(), 1u);
}

TEST(PhraseBlocks, AsManyPhrasesAsBlocksShowEachOnceAndBlankLinesNever)
{
    // Line ends, empty lines and a picture line among six usable phrases.
    const QString text = QStringLiteral("{C}Se levanta un faro blanco.\r\n\r\n{B}faro.bmp\r\n"
                                        "Don Aurelio sube cada tarde.\r\n\r\nLimpia los cristales.\r\n"
                                        "Revisa la lámpara.\r\n   \r\nAnota el estado del mar.\r\nY del viento.");
    const QStringList usable{"Se levanta un faro blanco.", "Don Aurelio sube cada tarde.", "Limpia los cristales.",
                             "Revisa la lámpara.", "Anota el estado del mar.", "Y del viento."};
    common::Random random;
    random.setSeed(0.5);
    PhrasePools pools;
    QStringList shown;
    // The same pools go into all six blocks; with new ones each time a phrase could come back.
    for (int block = 0; block < 6; ++block)
        shown << textCaption(BOTONESAZAR(text, linesOf(numbered("otra ", 24)), kWhole, pools, random));
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(usable.begin(), usable.end()));
    EXPECT_EQ(shown.size(), 6);
    // The blank positions drawn count as used: no position twice.
    EXPECT_EQ(QSet<int>(pools.aAzarSi.begin(), pools.aAzarSi.end()).size(), qsizetype(pools.aAzarSi.size()));
}

// Six blocks take 6 * 4 = 24 distractors, exactly the length of the list, so a single repeat would
// leave the set short of 24.
TEST(PhraseBlocks, FourTimesAsManyDistractorsAsBlocksRepeatNone)
{
    common::Random random;
    random.setSeed(0.75);
    PhrasePools pools;
    QStringList shown;
    for (int block = 0; block < 6; ++block)
        shown << distractorCaptions(
            BOTONESAZAR(linesOf(numbered("texto ", 6)), linesOf(numbered("otra ", 24)), kWhole, pools, random));
    EXPECT_EQ(shown.size(), 24);
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), 24);
}

// With a single distractor the list has to start again within a block, once for each further
// button, so all four show the same phrase. Running out is therefore no lack.
TEST(PhraseBlocks, AUsedUpListStartsAfresh)
{
    common::Random random;
    random.setSeed(0.1);
    PhrasePools pools;
    // Two phrases of text and one distractor (with an empty line) for five blocks.
    const QString text = linesOf({"primera frase", "", "segunda frase"});
    for (int block = 0; block < 5; ++block) {
        const PhraseBlock b = BOTONESAZAR(text, QStringLiteral("\r\nla otra"), kWhole, pools, random);
        ASSERT_EQ(b.lack, Lack::None);
        EXPECT_TRUE(textCaption(b) == "primera frase" || textCaption(b) == "segunda frase") << textCaption(b).toStdString();
        EXPECT_EQ(distractorCaptions(b), QStringList(4, "la otra"));
    }
    // The text has three positions, the empty line included. Without clearing the pool at each new
    // start, five blocks would push it past 3.
    EXPECT_LE(pools.aAzarSi.size(), 3u);
}

TEST(PhraseBlocks, AListWithoutAPhraseToShowGivesNoBlock)
{
    common::Random random;
    PhrasePools pools;
    const QString others = linesOf(numbered("otra ", 8));
    EXPECT_EQ(BOTONESAZAR({}, others, 30, pools, random).lack, Lack::Text);
    EXPECT_EQ(BOTONESAZAR("{B}faro.bmp\r\n{B}isla.bmp\r\n\r\n", others, 30, pools, random).lack, Lack::Text);
    EXPECT_EQ(BOTONESAZAR("El faro.", "  \r\n\t", 30, pools, random).lack, Lack::Distractors);
    // A refused block leaves no positions marked as used, so the pools can serve a later call.
    EXPECT_EQ(pools, PhrasePools{});
}

TEST(PhraseBlocks, PhrasesAreCutAtTheirLength)
{
    common::Random random;
    PhrasePools pools;
    // Phrases of 10 characters and more: one from the text, five words.
    const PhraseBlock b = BOTONESAZAR("Durante más de cien años", linesOf(numbered("otra ", 8)), 10, pools, random);
    EXPECT_TRUE(textCaption(b) == "Durante más" || textCaption(b) == "de cien años") << textCaption(b).toStdString();
}

} // namespace
