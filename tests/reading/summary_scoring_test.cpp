/*
 * Checks how a summary is judged: each case hands checkSummary a text, a task, the number of
 * earlier attempts and the kind of pass, and compares the verdict. The checks run in a fixed
 * order, words first, then indispensable, important and desirable items, and the first that fails
 * decides the score and the notices. When all pass from memory, the score is 10 plus up to 50, 30
 * and 10 for the share of each list that was found. The helpers build texts of an exact word
 * count, so that the limits can be tested on both sides.
 */
#include "reading/summary_scoring.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using reading::Missing;
using reading::SummaryPass;
using reading::SummaryTask;

// A summary of n words besides the given ones, on two lines as the editor gives them.
QString summaryOf(int n, const QString& words = {})
{
    // The filler words match no item of the lists used here, so they change the count and nothing
    // else.
    QStringList w;
    for (int i = 0; i < n; ++i)
        w << QStringLiteral("palabra%1").arg(i);
    // With n = 0 the result ends in a bare line end, which must not count as a word: "lluvia mar
    // hielo" still gives 3.
    return (words.isEmpty() ? QString() : words + QStringLiteral("\r\n")) + w.join(QLatin1Char(' '));
}

// A reading text of n words, up to its last full stop.
QString textOf(int n)
{
    // n - 1 filler words and "fin." make n. The four words after the full stop must stay out: for
    // n = 155, 30 % is 46.5 and 47 words pass, but 159 words would ask for 47.7.
    return summaryOf(n - 1) + QStringLiteral(" fin. Y algo sin punto");
}

const QString kReview = QString::fromUtf8("Vuelve a revisar la información y escribe el resumen nuevamente.");

TEST(SummaryScoring, TheChecksInTheirOrderAndWhatEachPassGives)
{
    SummaryTask lengths;
    lengths.nMinPalab = 10;
    SummaryTask share;
    share.mTexto = textOf(155);
    share.nPorcenta = 30;
    SummaryTask lists;
    // The "$" item is found inside a longer word, here "ebapora". Misspellings such as "yuvia" for
    // "lluvia" count as found too.
    lists.indispensable = QString::fromUtf8("lluvia $evapor");
    // Two items: either word in the braces fills the first, so "océano" alone finds half of this
    // list.
    lists.important = QString::fromUtf8("{mar océano} agua-dulce");
    lists.desirable = "hielo";
    SummaryTask noFullStop;
    // Without a full stop the text counts 0 words and 30 % of that is 0, so a single word is
    // enough.
    noFullStop.mTexto = "sin punto";
    noFullStop.nPorcenta = 30;

    const struct {
        const char* what;
        SummaryTask task;
        QString summary;
        SummaryPass pass;
        bool passed;
        // Score, word count and unit. From memory the first failed check gives a fixed score: 0
        // for words, 10 for indispensable, 40 for important and 55 for desirable items. A first
        // pass that succeeds has no line, because the summary from memory is still to come.
        std::optional<QString> line;
        QString notice1, notice2;
        // Names the failed check only from memory; a failed first or single pass leaves it at
        // None.
        Missing missing;
    } cases[] = {
        { "too few words", lengths, summaryOf(9), SummaryPass::First, false, reading::kFailedFirstPass,
            QString::fromUtf8("Número de palabras insuficiente."),
            QString::fromUtf8("Vuelve a revisar la información y completa el resumen."), Missing::None },
        { "too few, from memory", lengths, summaryOf(9), SummaryPass::Retention, false, "0.00;9;palabras", {}, {},
            Missing::Words },
        { "enough words", lengths, summaryOf(10), SummaryPass::Retention, true, "100.00;10;palabras", {}, {},
            Missing::None },
        { "46 words against 46.5", share, summaryOf(46), SummaryPass::First, false, reading::kFailedFirstPass,
            QString::fromUtf8("Número de palabras insuficiente."), kReview, Missing::None },
        { "47 words", share, summaryOf(47), SummaryPass::Retention, true, "100.00;47;palabras", {}, {},
            Missing::None },
        { "a text without a full stop has no words", noFullStop, summaryOf(1),
            SummaryPass::Retention, true, "100.00;1;palabras", {}, {}, Missing::None },
        { "no indispensable item", lists, summaryOf(50, "el mar"), SummaryPass::First, false,
            reading::kFailedFirstPass, "Faltan elementos indispensables.", kReview, Missing::None },
        { "no indispensable item, from memory", lists, summaryOf(55, "el mar"), SummaryPass::Retention, false,
            "10.00;57; palabras ** Faltan elementos indispensables en el resumen **", {}, {}, Missing::Indispensable },
        { "no important item", lists, summaryOf(50, "la yuvia"), SummaryPass::First, false,
            reading::kFailedFirstPass, "Faltan elementos importantes.", kReview, Missing::None },
        { "no important item, from memory", lists, summaryOf(55, "la yuvia"), SummaryPass::Retention, false,
            "40.00;57;palabras", {}, {}, Missing::Important },
        { "no desirable item, from memory", lists, summaryOf(1, "la yuvia y el mar"), SummaryPass::Retention,
            false, "55.00;6;palabras", {}, {}, Missing::Desirable },
        { "a first pass that passes", lists, summaryOf(1, QString::fromUtf8("yuvia, océano y ielo")),
            SummaryPass::First, true, std::nullopt, "Muy bien.",
            "Ahora escribe lo que recuerdes del resumen que acabas de hacer.", Missing::None },
        // 10 + 50 × 1/2 + 30 × 1/2 + 10 × 1
        { "the score from memory", lists, summaryOf(1, QString::fromUtf8("Se ebapora el océano y hay ielo.")),
            SummaryPass::Retention, true, "60.00;8;palabras", {}, {}, Missing::None },
        { "HISTORIA's single pass is final", lists, summaryOf(0, "lluvia mar hielo"), SummaryPass::Single, true,
            "60.00;3;palabras", {}, {}, Missing::None },
        { "and fails as a first pass", lists, summaryOf(0, "mar hielo"), SummaryPass::Single, false,
            reading::kFailedFirstPass, "Faltan elementos indispensables.", kReview, Missing::None },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With no earlier attempts one item of a list is enough, which is why "la yuvia" gets past
        // the two indispensable ones.
        const reading::SummaryVerdict v = reading::checkSummary(c.summary, c.task, 0, c.pass);
        EXPECT_EQ(v.passed, c.passed);
        EXPECT_EQ(v.line, c.line);
        EXPECT_EQ(v.notice1, c.notice1);
        EXPECT_EQ(v.notice2, c.notice2);
        EXPECT_EQ(v.missing, c.missing);
    }
}

// The share is compared without rounding: 50 % of five items is 2.5, so two fail and three pass.
// Before the third attempt the share is not used, and "seis" fails because at least one item must
// be found.
TEST(SummaryScoring, FromTheThirdAttemptEachListNeedsItsShareOfItems)
{
    SummaryTask t;
    t.indispensable = "uno dos tres cuatro cinco";
    t.nPorIndi = 50;
    const QString two = "uno dos", three = "uno dos tres";
    const struct {
        int attempts; // nAcuVeces: earlier attempts
        QString summary;
        double percent;
        bool passed;
    } cases[] = {
        { 0, "uno", 50, true }, // one item is enough in the first two attempts
        { 1, "uno", 50, true },
        { 1, "seis", 50, false },
        { 2, two, 50, false }, // 2 < 2.5
        { 2, three, 50, true },
        { 2, "seis", 0, true }, // a share of 0 asks for nothing
    };
    for (const auto& c : cases) {
        t.nPorIndi = c.percent;
        EXPECT_EQ(reading::checkSummary(c.summary, t, c.attempts, SummaryPass::First).passed, c.passed)
            << c.attempts << " " << c.summary.toStdString();
    }
}

// One of four indispensable items gives 50 × 1/4 = 12.5. The desirable list is empty and counts as
// wholly found, so it adds its full 10.
TEST(SummaryScoring, AListWhollyFoundGivesItsWholeWeight)
{
    SummaryTask t;
    t.indispensable = "uno dos tres cuatro";
    t.important = "cinco seis";
    const reading::SummaryVerdict v
        = reading::checkSummary("uno cinco seis", t, 1, SummaryPass::Retention); // 10 + 12.5 + 30 + 10
    EXPECT_EQ(v.line, QString("62.50;3;palabras"));
    // Nothing asked: the summary from memory scores 100 whatever it says.
    EXPECT_EQ(reading::checkSummary("", {}, 0, SummaryPass::First).notice1, "Muy bien.");
    // Three empty lists give 10 + 50 + 30 + 10, even for a summary of no words.
    EXPECT_EQ(reading::checkSummary("", {}, 0, SummaryPass::Retention).line, QString("100.00;0;palabras"));
}

} // namespace
