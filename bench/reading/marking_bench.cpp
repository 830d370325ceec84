// What the student waits for while marking: a click on a word of a long text
// until the mark shows in the field, the view where it was.

#include "platform/ui/fonts.h"
#include "reading/marking_field.h"
#include "reading/word_marking.h"
#include "support/application.h"
#include "support/median_reporter.h"
#include "support/words.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>

#include <cstdio>

namespace {

// A reading of `words` words in paragraphs of 120, with accents and signs.
QString textOf(int words)
{
    const QStringList v = QString::fromUtf8(
        "el bosque guarda el agua de la lluvia en sus raíces y la devuelve al aire por las hojas de cada árbol "
        "cuando llueve las copas frenan las gotas, la tierra se llena despacio y los manantiales siguen vivos "
        "todo el año; sin árboles el suelo se pierde «y los ríos bajan turbios» hacia el océano")
                            .split(QLatin1Char(' '));
    return benchsupport::wordText(
        v, words, [](int i) { return unsigned(i); },
        [](int i) { return (i + 1) % 120 == 0 ? QStringLiteral(".\r\n") : QStringLiteral(" "); });
}

// The marking exercise's text field at 1024 x 768 (1011 x 260), scrolled to
// the middle of a 3,000-word text, and the carets of the words on view.
struct Marking {
    Marking()
        : text(textOf(3000))
    {
        field.setFont(ui::font(QStringLiteral("12.Arial")));
        field.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        field.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field.setReadOnly(true);
        field.resize(1011, 260);
        field.setAttribute(Qt::WA_DontShowOnScreen);
        field.show();
        field.setText(text);
        QApplication::processEvents();
        field.verticalScrollBar()->setValue(field.verticalScrollBar()->maximum() / 2);
        QApplication::processEvents();
        // The text's index of the first character on view: one more per line break.
        const QTextCursor top = field.cursorForPosition({ 10, 10 });
        const int from = top.position() + top.blockNumber();
        for (int i = from; carets.size() < 40 && i < text.size(); ++i)
            if (text[i].isLetter() && (i == 0 || !text[i - 1].isLetter()))
                carets << i + 1;
        scrolled = field.verticalScrollBar()->value();
    }
    // One click, as the exercise handles it: the mark, the list line, the
    // piece of the field, the caret, and the paint that shows it. Where the
    // next click on the same word goes.
    int click(int caret)
    {
        return clickShowing(caret, [this](const reading::Marking& m) {
            field.replacePiece(m.start, m.length, m.piece, m.caret);
        });
    }
    // The same, putting the whole text into the field again, then the caret
    // and the scroll back.
    int clickSettingTheWholeText(int caret)
    {
        return clickShowing(caret, [this](const reading::Marking& m) {
            const int value = field.verticalScrollBar()->value();
            field.setText(text);
            QTextCursor c(field.document());
            c.setPosition(field.fieldPosition(m.caret));
            field.setTextCursor(c);
            field.verticalScrollBar()->setValue(value);
        });
    }
    // The click's mark and list line, the field brought up to date by `show`.
    template <typename Show> int clickShowing(int caret, Show&& show)
    {
        const reading::Marking m = reading::DetPal(text, caret, claves);
        if (!m.changed)
            return caret;
        text = m.text;
        claves = m.aClaves;
        line = reading::listLine(claves);
        show(m);
        field.viewport()->repaint();
        return reading::followingCaret(m, caret);
    }

    reading::MarkingField field;
    QString text, line;
    QStringList claves;
    QList<int> carets;
    int scrolled = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchsupport::Application app(argc, argv);

    // Each word on view is marked, then unmarked, then the next one: the text
    // comes back as it was, and the carets stay those of its words.
    const auto clicks = [](Marking& m, auto&& click) {
        return [&m, click](benchmark::State& state) {
            qsizetype k = 0;
            int follow = 0;
            for (auto _ : state) {
                const int caret = m.carets[(k / 2) % m.carets.size()];
                follow = click(m, k % 2 == 0 ? caret : follow);
                ++k;
            }
            state.counters["view_moved"] = m.field.verticalScrollBar()->value() != m.scrolled;
        };
    };
    Marking piece;
    benchmark::RegisterBenchmark("click_marks_a_word_of_3000",
        clicks(piece, [](Marking& m, int caret) { return m.click(caret); }))
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    Marking whole;
    benchmark::RegisterBenchmark("click_setting_the_whole_text",
        clicks(whole, [](Marking& m, int caret) { return m.clickSettingTheWholeText(caret); }))
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double click = reporter.median("click_marks_a_word_of_3000");
    const double setAll = reporter.median("click_setting_the_whole_text");
    std::printf("Setting the whole text instead: %.2f ms, %.1f times the piece\n", setAll, click > 0 ? setAll / click : 0);
    std::printf("Click marking a word of a 3,000-word text, field updated, caret and scroll restored: %.2f ms (goal <= 8)\n",
        click);
    benchmark::Shutdown();
    return 0;
}
