// How closely waits and the periodic timer keep their time, and what the
// numbered pictures and the presentation space cost.

#include "platform/ui/events.h"
#include "platform/ui/pictures.h"
#include "platform/ui/presentation_space.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmapCache>

namespace {

// A wait that times out: how much later than asked it returns, in ms.
void WaitEventTimeOut(benchmark::State& state)
{
    const int hundredths = int(state.range(0));
    double late = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(ui::waitEvent(hundredths));
        late += clock.nsecsElapsed() / 1e6 - hundredths * 10.0;
    }
    state.counters["late_ms"] = benchmark::Counter(late, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WaitEventTimeOut)->Arg(1)->Arg(10)->Iterations(50)->Unit(benchmark::kMillisecond);

// Fifty ticks of a 2-hundredths timer: drift of the last tick from its due time.
void PeriodicTimerDrift(benchmark::State& state)
{
    for (auto _ : state) {
        ui::PeriodicTimer timer;
        QEventLoop loop;
        QElapsedTimer clock;
        int ticks = 0;
        double last = 0;
        clock.start();
        timer.start(2, [&] {
            if (++ticks == 50) {
                last = clock.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
        loop.exec();
        state.counters["drift_ms"] = last - 50 * 20.0;
    }
}
BENCHMARK(PeriodicTimerDrift)->Iterations(3)->Unit(benchmark::kMillisecond);

// Drawing every numbered picture once, as the first window that shows them does.
void PicturesFirstDraw(benchmark::State& state)
{
    for (auto _ : state) {
        QPixmapCache::clear();
        for (const ui::PictureInfo& info : ui::pictureTable())
            benchmark::DoNotOptimize(ui::picture(info.number, QSize(std::min(info.width, 1024), info.height)));
    }
}
BENCHMARK(PicturesFirstDraw)->Unit(benchmark::kMillisecond);

void PictureFromCache(benchmark::State& state)
{
    ui::picture(85, QSize(300, 40));
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::picture(85, QSize(300, 40)));
}
BENCHMARK(PictureFromCache);

// One word of a reading page drawn, and one measured.
void DrawWord(benchmark::State& state)
{
    ui::PresentationSpace ps(QSize(1024, 768));
    ps.setFont(QStringLiteral("12.Arial Bold"));
    for (auto _ : state)
        ps.drawText(100, 400, QStringLiteral("comprensión"), Qt::blue);
}
BENCHMARK(DrawWord);

void MeasureWord(benchmark::State& state)
{
    ui::PresentationSpace ps(QSize(1024, 768));
    ps.setFont(QStringLiteral("12.Arial Bold"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ps.textWidth(QStringLiteral("comprensión")));
}
BENCHMARK(MeasureWord);

} // namespace
