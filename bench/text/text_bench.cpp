// Laying out a long reading text, as the reading panel does when it opens one.

#include "common/page_layout.h"
#include "common/text_measure.h"
#include "platform/ui/presentation_space.h"
#include "support/words.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>

namespace {

// A reading text of `count` words: a centred title, paragraphs of 60 to 120
// words with accents, ñ, ¿? and ¡!, and a picture every ten paragraphs.
QString readingText(int count)
{
    const QStringList vocabulary = QString::fromUtf8(
        "el la los las un una de del en y que por para con sin sobre niño niña árbol río "
        "montaña camino pueblo señora señor mañana canción corazón lectura palabra frase "
        "pregunta respuesta idea texto página historia cuento lago agua sol luna estrella "
        "leía escribió pensó caminaba dijo miró encontró buscaba quería sabía podía "
        "pequeño grande antiguo nuevo hermoso difícil fácil rápido lento alegre triste "
        "también además después antes nunca siempre quizá aquí allí entonces cuando")
                                       .split(QLatin1Char(' '));
    QString text = QStringLiteral("{C}La historia del lago\r\n\r\n{J}");
    // A fixed seed gives the same text on every run, so timings of different builds compare like
    // with like.
    unsigned state = 12345;
    const auto next = [&state] { return benchsupport::nextRandom(state); };
    int paragraph = 0;
    int inParagraph = 0;
    // Only the first paragraph has this fixed length; later ones draw theirs when the one before
    // ends.
    int paragraphLength = 80;
    for (int i = 0; i < count; ++i) {
        QString word = vocabulary[int(next() % vocabulary.size())];
        // Each word takes two draws, the word and then its mark; adding or reordering draws
        // changes the whole text after that point. Of the 40 values, 0 gives a question, 1 an
        // exclamation and 2 to 4 a comma.
        const unsigned mark = next() % 40;
        if (mark == 0)
            word = QStringLiteral("¿") + word + QStringLiteral("?");
        else if (mark == 1)
            word = QStringLiteral("¡") + word + QStringLiteral("!");
        else if (mark < 5)
            word += QLatin1Char(',');
        text += word;
        if (++inParagraph >= paragraphLength) {
            text += QStringLiteral(".\r\n");
            inParagraph = 0;
            // The remainder is 0 to 60, which gives 60 to 120 words.
            paragraphLength = 60 + int(next() % 61);
            if (++paragraph % 10 == 0)
                text += QStringLiteral("\r\n{B}{300,120}lago.bmp\r\n\r\n{J}");
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

// Every entry can turn up in readingText: those in the three texts are whole words of its
// vocabulary, each with a space on both sides, and those in the lists are beginnings of its words,
// as "lect" is of "lectura".
common::KeyWords keyWords()
{
    common::KeyWords keys;
    keys.cIndi = QString::fromUtf8(" lago río montaña niño pueblo ");
    keys.cImpo = QString::fromUtf8(" agua camino canción ");
    keys.cDese = QString::fromUtf8(" sol luna estrella ");
    keys.aIndiPesos = QStringList { QStringLiteral("lect") };
    keys.aImpoPesos = QStringList { QStringLiteral("escrib"), QStringLiteral("palab") };
    keys.aDesePesos = QStringList { QString::fromUtf8("histor") };
    return keys;
}

// Measured with the reading panel's font, from a cold cache as every new text is.
void BM_LayOut20000Words(benchmark::State& state)
{
    // Text, key words, space and font are prepared before the loop, so their cost stays out of the
    // measured time.
    const QString text = readingText(20000);
    const common::KeyWords keys = keyWords();
    ui::PresentationSpace space(QSize(1024, 768));
    space.setFont(QStringLiteral("12.Arial Bold"));
    common::PageLayout layout;
    for (auto _ : state) {
        // The measure is made inside the loop, so each pass starts with a new one. The sizes come
        // from the 1024 x 768 space: 1004, 488, 10 and 635.
        common::JUSTIFICAGRA(
            layout, common::SpaceMeasure(space), keys, 1024 - 20, 768 - 280, 10, 768 - 133, text);
        benchmark::DoNotOptimize(layout.aTotalPalabras.data());
    }
    // Taken from the last pass. A change in either counter between two builds means that the
    // layout itself differs, not just its speed.
    state.counters["pages"] = layout.nUltPag;
    state.counters["entries"] = double(layout.aTotalPalabras.size());
}
BENCHMARK(BM_LayOut20000Words)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
