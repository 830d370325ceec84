/*
 * Checks how the drills build series items: three characters kept apart by blanks or by stretches
 * of a random string, at most one of them a digit. A scripted generator stands in for the real
 * one, so a test fixes the draws, their bounds and their order and can spell out the item text,
 * the side and the expected answer. A long run on the real generator then checks the shape alone.
 * Word matching in phrases is checked on its own.
 */
#include "common/random.h"
#include "drills/items.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using drills::Expected;
using drills::kCaracteres;

// AZAR as a script: each call takes the next value and checks the bound it
// was asked for.
struct ScriptedAzar {
    std::deque<std::pair<int, int>> script; // {bound expected, value}
    drills::Azar fn()
    {
        // The lambda keeps a pointer to this object, so the script must outlive the function
        // handed out. Draws are taken from the member itself, which lets a test look afterwards at
        // what is left.
        return [this](int n) {
            EXPECT_FALSE(script.empty()) << "AZAR(" << n << ") called beyond the script";
            // EXPECT only records the failure and goes on, and front() of an empty deque is
            // undefined, so an overrun has to return here.
            if (script.empty())
                return 0;
            const auto [bound, v] = script.front();
            script.pop_front();
            EXPECT_EQ(n, bound);
            return v;
        };
    }
};

// Positions count from 1, as the draws do, hence the step down to a zero-based index.
QChar at(int position) { return kCaracteres[position - 1]; }

// The slots are drawn from all 77 positions until one gives a digit; the other two characters are
// then drawn from the 69 letters. In the second case 3 is a letter and 76 is "7" in the centre, so
// the first letter is dropped and both sides are drawn again: 0 gives position 1 and 69 gives the
// last letter.
TEST(DrillItems, SeriesItemsDrawInOrderAndExpectTheAnswerOfTheirMode)
{
    // Position 72 is "3", 76 is "7", 74 is "5", 71 is "2"; a 0 counts as 1.
    struct Case {
        const char* name;
        std::deque<std::pair<int, int>> script;
        QString parameter;
        QString text;
        QString side;
        Expected expected;
    };
    const QString b5(5, QLatin1Char(' '));
    const std::vector<Case> cases {
        { "target on the left, Enter", { { 77, 72 }, { 69, 5 }, { 69, 30 } }, "TECLADO",
            QString("3") + b5 + at(5) + b5 + at(30), "i", { true, false, false } },
        { "odd target in the centre, right button", { { 77, 3 }, { 77, 76 }, { 69, 0 }, { 69, 69 } }, "RATON",
            at(1) + b5 + "7" + b5 + at(69), "c", { false, false, true } },
        { "even target on the right, left button", { { 77, 10 }, { 77, 20 }, { 77, 71 }, { 69, 1 }, { 69, 2 } },
            "RATON", at(1) + b5 + at(2) + b5 + "2", "d", { false, true, false } },
        { "a target without an answer mode expects nothing", { { 77, 74 }, { 69, 1 }, { 69, 1 } }, "PRACTICAS",
            QString("5") + b5 + at(1) + b5 + at(1), "i", {} },
        { "three letters", { { 77, 47 }, { 77, 24 }, { 77, 69 } }, "TECLADO", at(47) + b5 + at(24) + b5 + at(69),
            " ", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAzar azar { c.script };
        const drills::SeriesItem item = drills::ARMACQUE(azar.fn(), kCaracteres, c.parameter, 5);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.side, c.side);
        EXPECT_EQ(item.expected, c.expected);
        // A draw too many fails inside the script; a draw too few shows only here, as values left
        // over.
        EXPECT_TRUE(azar.script.empty());
    }
}

TEST(DrillItems, GapsAreTheWholePartOfTheSpacing)
{
    // The length is three characters and two whole gaps: 13.5 counts as 13, so 3 + 2 * 13 = 29.
    // The first pair names its type because the braces after it take theirs from it.
    for (const auto& [gap, length] : { std::pair { 5.0, 13 }, { 13.5, 29 }, { 0.0, 3 } }) {
        ScriptedAzar azar { { { 77, 1 }, { 77, 2 }, { 77, 3 } } };
        EXPECT_EQ(drills::ARMACQUE(azar.fn(), kCaracteres, "TECLADO", gap).text.size(), length) << gap;
    }
}

TEST(DrillItems, NoisyGapsAreStretchesOfTheRandomStringAndStayInsideIt)
{
    QString cadena;
    for (int i = 0; i < 100; ++i)
        cadena.append(QChar('a' + i % 26));
    // Letters everywhere; each start is AZAR(100 - 13 - 1) + 1, at most 87.
    ScriptedAzar azar { { { 77, 1 }, { 77, 2 }, { 77, 3 }, { 86, 0 }, { 86, 86 } } };
    const drills::SeriesItem item = drills::ARMACQUE1(azar.fn(), kCaracteres, cadena, "RATON", 13.5);
    EXPECT_EQ(item.text, at(1) + cadena.mid(0, 13) + at(2) + cadena.mid(86, 13) + at(3));
    EXPECT_EQ(item.side, " ");
}

TEST(DrillItems, ItemsOfTheRealGeneratorKeepTheirShape)
{
    // The source gives a constant, so the items don't hang on the moment of the run.
    common::Random random([] { return 1234.56; });
    const drills::Azar azar = [&random](int n) { return int(random.AZAR(n)); };
    const QString cadena = drills::CADENAAZAR(azar);
    ASSERT_EQ(cadena.size(), 100);
    for (QChar ch : cadena)
        EXPECT_TRUE(drills::kAlfabetoAzar.contains(ch) && !QString("ILOilo").contains(ch)) << int(ch.unicode());
    int targets = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool noisy = i % 2;
        const QString mode = i % 3 ? "RATON" : "TECLADO";
        const drills::SeriesItem item = noisy ? drills::ARMACQUE1(azar, kCaracteres, cadena, mode, 13.5)
                                              : drills::ARMACQUE(azar, kCaracteres, mode, 5);
        ASSERT_EQ(item.text.size(), noisy ? 29 : 13);
        QString digits;
        for (QChar ch : item.text)
            if (ch.isDigit())
                digits += ch;
        // This also holds for noisy items, so the random string may bring in no digit of its own.
        ASSERT_LE(digits.size(), 1) << item.text.toStdString();
        if (digits.isEmpty()) {
            EXPECT_EQ(item.side, " ");
            EXPECT_FALSE(item.expected.any());
            continue;
        }
        ++targets;
        const int d = digits[0].digitValue();
        EXPECT_TRUE(d >= 1 && d <= 8);
        const qsizetype pos = item.text.indexOf(digits[0]);
        const int gap = noisy ? 13 : 5;
        // With a gap of 5 the characters stand at 0, 6 and 12, with a gap of 13 at 0, 14 and 28;
        // what is neither first nor centre is on the right.
        EXPECT_EQ(item.side, pos == 0 ? "i" : pos == gap + 1 ? "c" : "d") << item.text.toStdString();
        if (mode == "TECLADO")
            EXPECT_EQ(item.expected, (Expected { true, false, false }));
        else
            EXPECT_EQ(item.expected, (Expected { false, d % 2 == 0, d % 2 == 1 }));
    }
    // Guards against a loop that passes because it met no target. With even draws about 1 -
    // (69/77)^3, or 28 in 100 items, hold one.
    EXPECT_GT(targets, 100);
}

// A shorter word such as "cas" is no match for "casa", punctuation and line ends bound a word, and
// case is set aside for accented letters too. An empty list or an empty phrase finds nothing.
TEST(DrillItems, TargetWordsMatchWholeWordsOfThePhraseLetterCaseAside)
{
    struct Case {
        QStringList words;
        QString phrase;
        bool found;
    };
    const std::vector<Case> cases {
        { { "casa" }, "La Casa, grande.", true },
        { { "casa" }, "Las cas de pueblo", false },
        { { "sol", "mar" }, "¡El mar!\r\n", true },
        { { "mar " }, "el mar", true }, // trailing blanks of a word are no part of it
        { {}, "el mar", false },
        { { "mar" }, "", false },
        { { "canción" }, "CANCIÓN de cuna", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(drills::PALABRASENFRASES(c.words, c.phrase), c.found) << c.phrase.toStdString();
}

} // namespace
