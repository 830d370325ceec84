// How long a flashed item really stands on a drill panel: 500 flashes of
// exposure 0.3 s in periods of 0.5 s on a real window, with the one-second
// tick running beside them. A flash stands from the paint that shows it to
// the paint that hides it, both read on the monotonic clock; the figure is
// that time less the exposure asked for. Run under a display server:
//   xvfb-run -a build/bench/bench/drills/bench_drills
// (without a display it falls back to the offscreen platform, which paints
// without a screen). Real displays round to whole frames, which Xvfb cannot show.
#include "drills/engine_state.h"
#include "drills/flash.h"
#include "drills/flash_panel.h"
#include "drills/tick.h"
#include "platform/os/clock.h"
#include "platform/ui/events.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "support/application.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int kFlashes = 500;
constexpr double kExposure = 0.3, kPeriod = 0.5;

// The panel's surface with the paint hook: the time of the paint that each
// show() makes, as showing or as hiding.
class TimedSurface final : public drills::FlashPanel {
public:
    TimedSurface(drills::PanelSurface& inner, const os::MonotonicClock& clock, ui::PresentationSpace& ps)
        : inner_(inner)
    {
        ps.setPaintHandler([this, &clock] {
            if (!painted_)
                painted_ = clock.seconds();
        });
    }
    const common::TextMeasure& measure() const override { return inner_.measure(); }
    QSizeF size() const override { return inner_.size(); }
    void drawItem(QPointF p, const QString& text, const QColor& fg, const QColor& bg) override
    {
        hiding_ = false;
        inner_.drawItem(p, text, fg, bg);
    }
    void wipe(const QColor& bg) override
    {
        hiding_ = true;
        inner_.wipe(bg);
    }
    double show() override
    {
        painted_ = 0;
        const double t = inner_.show();
        (hiding_ ? hidden : shown).push_back(painted_);
        return t;
    }
    std::vector<double> shown, hidden;

private:
    drills::PanelSurface& inner_;
    bool hiding_ = false;
    double painted_ = 0;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1));
    return v[i];
}

void FlashShownDuration(benchmark::State& state)
{
    const QSize desk = ui::desktopSize();
    const QSize size(desk.width() - 16, desk.height() - 231);
    ui::WindowStyle style;
    style.titleBar = false;
    ui::Window panel(nullptr, ui::Box { 8, 124, double(size.width()), double(size.height()) },
        QStringLiteral("Series"), style);
    panel.setBackground(QColor(Qt::black));
    auto* time = new QLineEdit(&panel);
    time->setGeometry(10, 10, 250, 24);
    ui::PresentationSpace& ps = panel.ps();
    ps.setFont(ui::font(QStringLiteral("12.Courier New Bold")));
    panel.show();
    QElapsedTimer waited;
    waited.start();
    while (!(panel.windowHandle() && panel.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        ui::waitEvent(1);

    os::MonotonicClock clock;
    drills::PanelSurface surface(clock, ps, size);
    TimedSurface timed(surface, clock, ps);
    drills::WindowEvents events(clock);
    drills::EngineState st;
    st.call.cParametro = QStringLiteral("TECLADO");
    drills::Elapsed elapsed;
    ui::PeriodicTimer tick;
    elapsed.origin = clock.seconds();
    tick.startTick([&] { time->setText(drills::tickText(clock.wholeSecondsSince(elapsed.origin))); });

    drills::FlashItem item;
    item.cModalidad = QStringLiteral("CENTRO");
    item.cParametro = QStringLiteral("TECLADO");
    item.background = Qt::black;
    item.letters = Qt::white;
    item.highlight = Qt::yellow;
    item.period = kPeriod;
    item.exposure = kExposure;
    // Warm, as the drill window does before a run.
    surface.drawItem({ 10, 300 }, QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz12345678"), Qt::black,
        Qt::black);
    surface.show();
    surface.wipeAll(Qt::black);

    const QString letters = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ12345678");
    for (auto _ : state) {
        for (int i = 0; i < kFlashes; ++i) {
            item.text = QString(letters[i % letters.size()]) + QStringLiteral("     ")
                + letters[(i * 7) % letters.size()] + QStringLiteral("     ") + letters[(i * 13) % letters.size()];
            drills::EJECUTAEJERCICIOS(timed, events, st, item);
        }
    }
    tick.stop();

    std::vector<double> error;
    for (size_t i = 0; i < timed.shown.size() && i < timed.hidden.size(); ++i)
        error.push_back((timed.hidden[i] - timed.shown[i] - kExposure) * 1000);
    if (error.empty()) {
        state.SkipWithError("no flash was painted");
        return;
    }
    std::vector<double> absolute(error.size());
    std::transform(error.begin(), error.end(), absolute.begin(), [](double e) { return std::abs(e); });
    const double mean = std::accumulate(error.begin(), error.end(), 0.0) / double(error.size());
    const double meanAbs = std::accumulate(absolute.begin(), absolute.end(), 0.0) / double(absolute.size());
    const double worst = *std::max_element(absolute.begin(), absolute.end());
    std::printf("Platform %s, %zu flashes; shown minus exposure (ms): mean %+.3f, median %+.3f, p95 %+.3f, "
                "p99 %+.3f, worst %+.3f\n",
        qPrintable(QGuiApplication::platformName()), error.size(), mean, percentile(error, 0.5),
        percentile(error, 0.95), percentile(error, 0.99),
        error[size_t(std::max_element(absolute.begin(), absolute.end()) - absolute.begin())]);
    std::printf("Mean absolute error of the shown duration: %.3f ms (goal <= 1)\n", meanAbs);
    std::printf("Worst error of the shown duration: %.3f ms (goal <= 16.7)\n", worst);
}
BENCHMARK(FlashShownDuration)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // A display when there is one: the offscreen platform paints to no screen.
    benchsupport::Application app(argc, argv, qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
