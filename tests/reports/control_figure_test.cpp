/*
 * Checks that report figures can be written as a short control code and read back from it. CONTRA
 * draws an offset from a seeded generator and writes the figures as groups of base 36 digits
 * padded with filler, and Recontra tests such a code and returns the whole figures with a verdict.
 * CBASE is tried alone for the layout of one group, and CV supplies the check part that handmade
 * codes need. The generator is the shared state: the same seed gives the same code, and a further
 * call on it gives another.
 */
#include "common/random.h"
#include "reports/control_figure.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace reports;

QChar digit(int value)
{
    // Digits count from 1 to 36 and there is no digit for 0, so value 1 is the first character and
    // 36 the last.
    return kCodeAlphabet[value - 1];
}

QString withCheck(const QString& code)
{
    // Gives a handmade code a correct check part, so that it gets past that test and reaches the
    // ones on its contents.
    return code + CV(code);
}

TEST(ControlFigure, AlphabetsAreDistinctAndUnambiguous)
{
    EXPECT_EQ(kCodeAlphabet.size(), 36);
    EXPECT_EQ(kFillerAlphabet.size(), 21);
    const QString all = kCodeAlphabet + kFillerAlphabet;
    for (QChar c : all) {
        // Counted over both alphabets together, 57 characters in all. A filler that was also a
        // digit would be read as part of a figure.
        EXPECT_EQ(all.count(c), 1) << QString(c).toStdString();
        EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7F);
        EXPECT_FALSE(QStringLiteral("*0O1Il{}?").contains(c)) << QString(c).toStdString();
    }
}

TEST(ControlFigure, GroupsPutEachDigitInItsPlace)
{
    struct Case {
        // A place worth 0 holds filler. So 72 is 2 times 36 with the last place filled, while 36
        // is the digit 36 in the last place and not a 1 in the middle one.
        double v;
        QString places; // a digit's value per place, or "f" for filler
    };
    const Case cases[] = {
        { 72, "f2f" }, { 36, "ffZ" }, { 37, "f11" }, { 1, "ff1" }, { 0, "fff" }, { 46656, "Zff" },
        { 1332, "1fZ" }, // 1296 + 36: the middle place worth 0
    };
    common::Random random;
    random.setSeed(0.5);
    for (const Case& c : cases) {
        const QString group = CBASE(random, c.v, 36, 3);
        ASSERT_EQ(group.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QChar want = c.places[i];
            // Which filler appears depends on the generator, so only its membership of the
            // alphabet is checked.
            if (want == QLatin1Char('f'))
                EXPECT_TRUE(kFillerAlphabet.contains(group[i])) << c.v << " place " << i + 1;
            else
                EXPECT_EQ(group[i], digit(want == QLatin1Char('Z') ? 36 : want.digitValue())) << c.v << " place " << i + 1;
        }
    }
}

TEST(ControlFigure, CodesReadBackTheirWholeFiguresForEverySeed)
{
    bool offsetZero = false, offsetThirty = false;
    for (int i = 0; i < 3000; ++i) {
        const double seed = i / 3000.0;
        // A second generator with the same seed foretells the first draw of CONTRA. A draw of 0
        // counts as 1, so the offset runs from 1 to 30.
        common::Random peek;
        peek.setSeed(seed);
        const int draw = int(peek.AZAR(30)); // the offset CONTRA will draw
        const int o = draw == 0 ? 1 : draw;
        offsetZero |= draw == 0;
        offsetThirty |= o == 30;
        // A figure that makes its value a multiple of 36, the top of the range,
        // a fraction, and an average passed unrounded.
        const Figures figures { double(i % 500), 72.0 - o, largestFigure(3), 245.67, 45.5 };
        common::Random random;
        random.setSeed(seed);
        const QString code = CONTRA(random, 3, figures);
        // Five groups of three make 15 characters, and the other 6 belong to the parts around
        // them.
        ASSERT_EQ(code.size(), 21);
        EXPECT_EQ(code[0], digit(o)) << "seed " << seed;
        const Verdict v = Recontra(code, figures);
        ASSERT_TRUE(v.valid) << code.toStdString() << " " << v.message.toStdString();
        EXPECT_EQ(v.message, "-- Clave válida --");
        EXPECT_EQ(v.figures, (std::vector<double> { double(i % 500), 72.0 - o, 46626, 245, 45 }));
    }
    // Both ends of the draw must have occurred among the 3000 seeds, or the loop would not have
    // tested them.
    EXPECT_TRUE(offsetZero);
    EXPECT_TRUE(offsetThirty);
}

TEST(ControlFigure, OneCodePinnedAndTwoCodesForTheSameFigures)
{
    common::Random random;
    random.setSeed(0.25);
    const Figures figures { 6, 60, 45, 50, 45 };
    const QString first = CONTRA(random, 3, figures);
    // The literal fixes the alphabets, the order of the draws and the check part together; a
    // change in any of them alters codes for the same seed.
    EXPECT_EQ(first, "AQENjf%hZU<ZMbZF>ZM8S");
    const QString second = CONTRA(random, 3, figures);
    EXPECT_NE(first, second);
    EXPECT_EQ(Recontra(second).figures, Recontra(first).figures);
    EXPECT_TRUE(Recontra(second).valid);
}

TEST(ControlFigure, TestingTypedCodes)
{
    common::Random random;
    random.setSeed(0.75);
    const QString good = CONTRA(random, 3, { 3, 80, 72.5, 64, 60 });
    QString changed = good;
    // The last character is swapped for a digit that is sure to differ from it, whatever the code
    // ended in.
    changed[20] = changed[20] == digit(1) ? digit(2) : digit(1);
    struct Case {
        QString code;
        Figures expected;
        QString message;
        std::vector<double> figures;
    };
    // A wrong check part is reported before the contents are looked at, and no figures come back.
    // When a figure differs from the expected one, the figures read are still returned. In the
    // last row the two groups read as 37 and 39, and less the offset of 1 they give 36 and 38.
    const Case cases[] = {
        { good, {}, "-- Clave válida --", { 3, 80, 72, 64, 60 } },
        { good, { 3, 80, 72.9, std::nullopt, 60 }, "-- Clave válida --", { 3, 80, 72, 64, 60 } }, // whole parts; one left out
        { good, { std::nullopt, 81 }, "** Datos inválidos 4 **", { 3, 80, 72, 64, 60 } }, // figure 2 against figure 2
        { changed, {}, "** Clave inválida **", {} },
        { good + " ", {}, "** Clave inválida **", {} },
        { good.toLower(), {}, "** Clave inválida **", {} }, // read as typed
        { "", {}, "** Datos inválidos 2 **", {} },
        { QString(21, '*'), {}, "** Clave inválida **", {} }, // what a figure out of range prints
        { withCheck(QString() + digit(1) + digit(9) + digit(4) + "abc"), {}, "** Datos inválidos 1 **", {} },
        { withCheck(QString() + digit(5) + digit(2) + digit(4) + "abc"), {}, "** Datos inválidos 1 **", {} },
        { withCheck(QString() + digit(1) + digit(5) + digit(1) + "abc"), {}, "** Datos inválidos 2 **", {} },
        { withCheck(QString() + digit(1) + digit(5) + digit(4)), {}, "** Datos inválidos 3 **", {} },
        // The width is more than the code's length less 5: no group is read.
        { withCheck(QString() + digit(1) + digit(5) + digit(6) + "abc"), {}, "-- Clave válida --", {} },
        // A start of 0 reads place 0 as place 1.
        { withCheck(QString() + digit(1) + digit(1) + digit(3) + "abcdef"), {}, "-- Clave válida --",
            { 1 * 36 + 1 - 1, 1 * 36 + 3 - 1 } },
    };
    for (const Case& c : cases) {
        const Verdict v = Recontra(c.code, c.expected);
        EXPECT_EQ(v.message, c.message) << c.code.toStdString();
        EXPECT_EQ(v.valid, c.message == "-- Clave válida --");
        EXPECT_EQ(v.figures, c.figures) << c.code.toStdString();
    }
}

TEST(ControlFigure, AFigureOutOfRangeWritesNoCode)
{
    common::Random random;
    random.setSeed(0.1);
    // 46627 is one more than three places can take with the highest offset. One bad figure
    // replaces the whole code with asterisks, though the first figure was in range.
    EXPECT_EQ(CONTRA(random, 3, { 0, 46627 }), QString(21, '*'));
    EXPECT_EQ(CONTRA(random, 3, { -1 }), QString(21, '*'));
    EXPECT_EQ(CONTRA(random, 3, { 0, 0, 0, 0, 0 }).size(), 21);
    // The text is padded on the left to five characters, the width of the largest figure.
    EXPECT_EQ(figureText(-5), "   -5");
    EXPECT_EQ(figureText(46626), "46626");
}

} // namespace
