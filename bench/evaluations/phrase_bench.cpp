// One block of the phrase evaluation as its dialog builds it after every
// click: both files read, cut into phrases and cleaned, five captions drawn.

#include "common/random.h"
#include "common/words.h"
#include "evaluations/phrase_evaluation.h"
#include "platform/os/paths.h"
#include "support/timing.h"
#include "support/words.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kLength = 40; // phrase length of the call

using benchsupport::nextRandom;

const QStringList& vocabulary()
{
    // The split is at single blanks, so each piece of the literal ends in one to keep its last
    // word apart from the next piece's first. The last piece has none, as that would add an empty
    // word.
    static const QStringList words = QString::fromUtf8(
        "el la los las un una de del en y que por para con sin sobre niño niña árbol río faro isla "
        "montaña camino pueblo señora señor mañana canción corazón lectura palabra frase guardián "
        "pregunta respuesta idea texto página historia cuento lago agua sol luna estrella lámpara "
        "leía escribió pensó caminaba dijo miró encontró buscaba quería sabía podía subía "
        "pequeño grande antiguo nuevo hermoso difícil fácil rápido lento alegre triste")
                                         .split(QLatin1Char(' '));
    return words;
}

// A reading text of 20,000 words in paragraphs, with layout markers, empty
// lines and a picture line every ten paragraphs, as a reading leaves it.
QString readingText(int count)
{
    // The seed is fixed, so equal counts give equal texts. Files relies on this: it writes one
    // text to disk and counts the phrases of a second one.
    unsigned state = 2024;
    return QStringLiteral("{C}El faro de la isla\r\n\r\n{J}")
        + benchsupport::wordText(
            vocabulary(), count, [&state](int) { return nextRandom(state); },
            [](int i) {
                // The tests go from the common case to the rare one. Word 89 is followed by a
                // blank, word 90 by a paragraph break, and word 900, a multiple of both numbers,
                // by the break with the picture line.
                if ((i + 1) % 90 != 0)
                    return QStringLiteral(" ");
                if ((i + 1) % 900 != 0)
                    return QStringLiteral(".\r\n\r\n");
                return QStringLiteral(".\r\n\r\n{B}{300,120}faro.bmp\r\n{J}");
            });
}

// A distractor file of one phrase a line.
QString distractors(int count)
{
    unsigned state = 77;
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line;
        // The blank after each word counts towards the 40, so a line may measure 39 once it is
        // trimmed; a long last word can take it past 40.
        while (line.size() < kLength)
            line += vocabulary()[int(nextRandom(state) % vocabulary().size())] + QLatin1Char(' ');
        lines << line.trimmed();
    }
    return lines.join(QStringLiteral("\r\n"));
}

struct Files {
    QTemporaryDir dir;
    // Empty until the constructor has written the files, then pointed at the folder.
    os::PathResolver paths{QString(), QString()};
    int textPhrases = 0;

    Files()
    {
        write(QStringLiteral("texto.txt"), readingText(20000));
        write(QStringLiteral("otras.txt"), distractors(5000));
        paths = os::PathResolver(dir.path(), dir.path());
        common::WordSplitState words;
        // Splits and cleans the same text at the same length as the timed call, so the count can
        // serve as the highest position of the text list.
        textPhrases = int(evaluations::cleanPhrases(common::FRASES(words, readingText(20000), kLength)).size());
    }
    void write(const QString& name, const QString& text)
    {
        QFile f(QDir(dir.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }
};

// Built on first use and shared by both benchmarks. Each calls it before its timed loop, so
// writing the files is not in the figures.
Files& files()
{
    static Files f;
    return f;
}

// Times blocks that all start from the pools in start. The printed median comes from its own clock
// around the one call; the library's own figure also holds the copying of the pools.
void timeBlocks(benchmark::State& state, const char* what, const evaluations::PhrasePools& start)
{
    Files& f = files();
    common::Random random;
    random.setSeed(0.5);
    std::vector<double> ms;
    for (auto _ : state) {
        // A new copy for each block, so that positions used up by one block are not missing from
        // the next.
        evaluations::PhrasePools pools = start;
        QElapsedTimer clock;
        clock.start();
        const evaluations::FileBlock b = evaluations::blockFromFiles(
            f.paths, QStringLiteral("texto.txt"), QStringLiteral("otras.txt"), kLength, pools, random);
        // Nanoseconds to milliseconds: 7,500,000 becomes 7.5.
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(b.block.captions.data());
        if (!b.notice.isEmpty())
            state.SkipWithError(b.notice.toStdString().c_str());
    }
    state.counters["text phrases"] = f.textPhrases;
    std::printf("%s: %.2f ms (goal <= 10)\n", what, benchsupport::median(ms));
}

void FirstBlock(benchmark::State& state)
{
    timeBlocks(state, "one block from 20,000 words and 5,000 distractors, median", {});
}
// An odd number of blocks, so the median is one measured time, the 16th of the 31 in order.
BENCHMARK(FirstBlock)->Unit(benchmark::kMillisecond)->Iterations(31);

// Every position of the text list used up but one: the draw has to find it.
void LastBlockOfAUsedUpText(benchmark::State& state)
{
    evaluations::PhrasePools pools;
    const int n = files().textPhrases;
    // Marks positions 1 to n as used, except n / 3: with 3,000 phrases, 1,000 is the one left.
    for (int p = 1; p <= n; ++p)
        if (p != n / 3)
            pools.aAzarSi.push_back(p);
    // Every fifth position from 5 to 4,000, 800 in all, so the distractor list is partly used
    // while the text list is nearly exhausted.
    for (int p = 1; p <= 4 * 200; ++p)
        pools.aAzarNo.push_back(p * 5);
    timeBlocks(state, "the last block of a used-up text list, median", pools);
}
BENCHMARK(LastBlockOfAUsedUpText)->Unit(benchmark::kMillisecond)->Iterations(31);

} // namespace

BENCHMARK_MAIN();
