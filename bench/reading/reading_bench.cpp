// What the student waits for in a reading: the score of a summary after the
// finish picture, a page turn of the reading panel, and the opening of a
// long reading.

#include "common/page_drawing.h"
#include "common/page_layout.h"
#include "common/text_measure.h"
#include "platform/ui/presentation_space.h"
#include "reading/key_lists.h"
#include "reading/summary_scoring.h"
#include "support/application.h"
#include "support/median_reporter.h"
#include "support/words.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

// Words with the letters that the variants play on (c, s, z, h, g, j, v, b,
// ll, y, x), accents and ñ.
const QStringList& vocabulary()
{
    static const QStringList words = QString::fromUtf8(
        "agua lluvia nube vapor hielo océano mar río glaciar ciudad cielo viento calor sol evaporación "
        "montaña valle bosque selva árbol hoja raíz semilla cosecha campo huerto granja vaca caballo "
        "gallina pollito huevo leche queso harina pan cebolla ajo jitomate calabaza chile frijol maíz "
        "escena acción canción civilización generación región gente jirafa bebé vecino "
        "llave calle pollo yema rey ley playa arroyo examen éxito texto próximo hacha hierro hilo "
        "historia hermano zapato cereza cocina ciencia conciencia piscina escena nación")
                                           .split(QLatin1Char(' '));
    return words;
}

// A list of `count` items: a tenth stems, a tenth phrases, a tenth groups,
// the rest words.
QString keyList(int count, int offset)
{
    const QStringList& v = vocabulary();
    QStringList items;
    for (int i = 0; i < count; ++i) {
        const QString a = v[(offset + i * 7) % v.size()], b = v[(offset + i * 13 + 5) % v.size()];
        if (i % 10 == 1)
            items << QStringLiteral("$") + a.left(std::max(3, int(a.size()) - 2));
        else if (i % 10 == 2)
            items << a + QLatin1Char('-') + b;
        else if (i % 10 == 3)
            items << QStringLiteral("{") + a + QLatin1Char(' ') + b + QStringLiteral("}");
        else
            items << a;
    }
    return items.join(QLatin1Char(' '));
}

// A comma every twelve words, a paragraph every ninety.
QString textOf(int words, int seed)
{
    return benchsupport::wordText(
               vocabulary(), words, [seed](int i) { return unsigned(seed + i * 31 + i / 7); },
               [](int i) {
                   return (i + 1) % 90 == 0 ? QStringLiteral(".\r\n")
                                            : (i % 12 == 11 ? QStringLiteral(", ") : QStringLiteral(" "));
               })
        + QStringLiteral("fin.");
}

reading::SummaryTask task()
{
    reading::SummaryTask t;
    t.indispensable = keyList(100, 0);
    t.important = keyList(100, 17);
    t.desirable = keyList(100, 41);
    t.mTexto = textOf(2000, 3);
    t.nMinPalab = 20;
    t.nPorcenta = 10;
    return t;
}

// The reading panel's drawing area at 1024 x 768 with its text laid out:
// a title, a picture of 360 x 240 from a file and `words` words.
struct Panel {
    explicit Panel(int words)
    {
        QImage picture(360, 240, QImage::Format_RGB32);
        picture.fill(QColor(60, 140, 210));
        picture.save(dir.filePath(QStringLiteral("ciclo.bmp")), "BMP");
        text = QStringLiteral("{C}El viaje del agua\r\n\r\n{B}{360,240}ciclo.bmp\r\n\r\n{J}") + textOf(words, 11);
        area.resize(1024, 768);
        area.setAttribute(Qt::WA_DontShowOnScreen);
        area.show();
        ps = new ui::PresentationSpace(&area);
        ps->setFont(QStringLiteral("12.Arial Bold"));
        ps->setPaintHandler([this] {
            common::DespliegaPagina(*ps, layout.nPagina, layout, files, QSize(1024, 768));
        });
    }
    // The lists, the layout and the first paint, as the panel opens.
    void open(const reading::SummaryTask& t)
    {
        keys = reading::highlightLists(t.indispensable, t.important, t.desirable).keys;
        layout = {};
        common::JUSTIFICAGRA(layout, common::SpaceMeasure(*ps), keys, 1024 - 20, 768 - 280, 10, 768 - 133, text);
        area.repaint();
    }

    QTemporaryDir dir;
    common::PictureFiles files = [this](const QString& name) { return dir.filePath(name); };
    QString text;
    QWidget area;
    ui::PresentationSpace* ps = nullptr;
    common::KeyWords keys;
    common::PageLayout layout;
};

} // namespace

int main(int argc, char** argv)
{
    benchsupport::Application app(argc, argv);

    const reading::SummaryTask t = task();
    const QString summary = textOf(500, 5);
    benchmark::RegisterBenchmark("EVARESUMEN_500_words_3x100_items",
        [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(reading::checkSummary(summary, t, 2, reading::SummaryPass::Retention));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    Panel turning(1200);
    turning.open(t);
    benchmark::RegisterBenchmark("page_turn_1024x768",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                // The first page, with its picture, and back to the second.
                turning.layout.nPagina = turning.layout.nPagina == 1 ? 2 : 1;
                turning.area.repaint();
            }
            state.counters["pages"] = turning.layout.nUltPag;
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    Panel opening(5000);
    benchmark::RegisterBenchmark("open_5000_word_panel",
        [&](benchmark::State& state) {
            for (auto _ : state)
                opening.open(t);
            state.counters["pages"] = opening.layout.nUltPag;
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("EVARESUMEN, 500-word summary, 3 lists of 100 items, 2,000-word text: %.2f ms (goal <= 5)\n",
        reporter.median("EVARESUMEN_500_words_3x100_items"));
    std::printf("Page turn at 1024 x 768 (drawing, picture from its file, paint): %.2f ms (goal <= 5)\n",
        reporter.median("page_turn_1024x768"));
    std::printf("Opening a 5,000-word panel (lists, layout, first paint): %.2f ms (goal <= 50)\n",
        reporter.median("open_5000_word_panel"));
    benchmark::Shutdown();
    return 0;
}
