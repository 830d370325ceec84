/*
 * Scores a summary by its length and by the listed key words it holds, without touching files,
 * windows or shared state. checkSummary makes all its counts first, then runs the checks until one
 * fails, and last fills in the verdict that suits the pass. The number of the failed check is its
 * index in kChecks, which supplies the notices and the fixed retention score. Acting on the
 * verdict is left to the caller.
 */
#include "reading/summary_scoring.h"

#include "common/words.h"
#include "course/step_run.h"
#include "reading/key_matching.h"

namespace reading {

namespace {

// Must stay above kChecks, which copies it: objects at file level are initialised in the order of
// their definitions.
const QString kReview = QStringLiteral("Vuelve a revisar la información y escribe el resumen nuevamente.");

// One of the five checks: its notice, the line that the retention pass
// writes (score and unit around the word count) and its verdict.
struct Check {
    QString notice1, notice2;
    QString score, unit;
    Missing missing;
};

// The order is tied to checkSummary: 0 is the minimum count, 1 the percentage of the text, 2 to 4
// the three lists. The unit of entry 2 begins with a blank, which therefore follows the semicolon
// in its result line.
const Check kChecks[] = {
    { QStringLiteral("Número de palabras insuficiente."),
        QStringLiteral("Vuelve a revisar la información y completa el resumen."), QStringLiteral("0.00"),
        QStringLiteral("palabras"), Missing::Words },
    { QStringLiteral("Número de palabras insuficiente."), kReview, QStringLiteral("0.00"), QStringLiteral("palabras"),
        Missing::Words },
    { QStringLiteral("Faltan elementos indispensables."), kReview, QStringLiteral("10.00"),
        QStringLiteral(" palabras ** Faltan elementos indispensables en el resumen **"), Missing::Indispensable },
    { QStringLiteral("Faltan elementos importantes."), kReview, QStringLiteral("40.00"), QStringLiteral("palabras"),
        Missing::Important },
    { QStringLiteral("Faltan elementos deseables."), kReview, QStringLiteral("55.00"), QStringLiteral("palabras"),
        Missing::Desirable },
};

// Used for both the summary and the reading text, so that the percentage compares counts made in
// the same way.
int countWords(const QString& text)
{
    return common::CUENTAPALABRAS(common::PalabrasB(text));
}

// The items of a list and how many of them the summary holds.
struct ListCount {
    int items = 0;
    int found = 0;
};

ListCount countList(const QString& list, const QString& summaryWithoutAccents)
{
    const QStringList items = common::PALABRASC(list);
    return { int(items.size()), CUENTACOINCIDENCIAS(items, summaryWithoutAccents, false).found };
}

bool listFails(const ListCount& c, double percent, int nAcuVeces)
{
    // Without this an empty list would fail the early attempts, where finding nothing is a
    // failure.
    if (c.items == 0)
        return false;
    // The threshold is not rounded: with 3 items at 50 percent it is 1.5, so one found item fails
    // and two pass.
    if (nAcuVeces > 1)
        return c.found < c.items * percent / 100;
    return c.found == 0;
}

// For example, score 40.00 with 52 words gives "40.00;52;palabras".
QString resultLine(const QString& score, int words, const QString& unit)
{
    return score + QLatin1Char(';') + QString::number(words) + QLatin1Char(';') + unit;
}

} // namespace

SummaryVerdict checkSummary(const QString& summary, const SummaryTask& task, int nAcuVeces, SummaryPass pass)
{
    SummaryVerdict v;
    v.words = countWords(summary);
    const int textWords = countWords(course::readingText(task.mTexto));
    const QString plain = TODOSINACENTOS(summary);
    const ListCount lists[] = { countList(task.indispensable, plain), countList(task.important, plain),
        countList(task.desirable, plain) };
    // In the same order as lists, since one index serves both.
    const double percents[] = { task.nPorIndi, task.nPorImpo, task.nPorDese };

    // -1 means that no check has failed. In the loop below, k = 1 (important) gives 3, its entry
    // in kChecks.
    int failed = -1;
    if (task.nMinPalab > 0 && v.words < task.nMinPalab)
        failed = 0;
    else if (task.nPorcenta > 0 && v.words < textWords * task.nPorcenta / 100)
        failed = 1;
    else
        for (int k = 0; k < 3 && failed < 0; ++k)
            if (listFails(lists[k], percents[k], nAcuVeces))
                failed = 2 + k;

    if (failed >= 0) {
        const Check& c = kChecks[failed];
        if (pass == SummaryPass::Retention) {
            v.line = resultLine(c.score, v.words, c.unit);
            v.missing = c.missing;
        } else {
            // This line is fixed: unlike the retention line it does not carry the summary's word
            // count.
            v.line = kFailedFirstPass;
            v.notice1 = c.notice1;
            v.notice2 = c.notice2;
        }
        return v;
    }

    v.passed = true;
    // Returns with line still empty, so a caller must look at the pass before it reads the line.
    if (pass == SummaryPass::First) {
        v.notice1 = QStringLiteral("Muy bien.");
        v.notice2 = QStringLiteral("Ahora escribe lo que recuerdes del resumen que acabas de hacer.");
        return v;
    }
    // A list without items counts as wholly found.
    const auto share = [](const ListCount& c) { return c.items == 0 ? 1.0 : double(c.found) / c.items; };
    // The weights add up to 100. With 2 of 4 indispensable, 1 of 3 important and no desirable
    // list: 10 + 25 + 10 + 10 gives "55.00".
    const double score = 10 + 50 * share(lists[0]) + 30 * share(lists[1]) + 10 * share(lists[2]);
    v.line = resultLine(QString::number(score, 'f', 2), v.words, QStringLiteral("palabras"));
    return v;
}

} // namespace reading
