// The banner strip's paint (four slots, each picture read from disk, as
// nothing is cached) and the banner statistics at the end of a session: 20
// banners against a statistics table of 20,000 rows of other places.

#include "app/program.h"
#include "course/banners.h"
#include "course/window_state.h"
#include "platform/ui/presentation_space.h"
#include "support/user_folder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>

namespace {

// Both benchmarks work on a Setup: a program over a user folder that also serves as the
// installation, and a window state whose clock is a plain number. Banners are added first, then
// buildBannerLists turns the tables into the lists held in the state, and only then is the strip
// painted or the statistics added. Each timed pass moves the clock on by one, so no two passes see
// the same time.
constexpr int kSponsors = 4, kBannersPerSponsor = 3, kStatisticsBanners = 20, kOtherRows = 20000;

// The folder is declared before the program, so the program closes before the folder goes. The
// clock's function holds `this`, so a Setup must stay where it was built and not be copied or
// moved.
struct Setup {
    benchsupport::UserFolder folder;
    QDir installation { folder.dir.path() };
    std::unique_ptr<app::Program> p;
    course::WindowState st;
    double now = 36000;

    Setup()
    {
        installation.mkpath("banners");
        p = benchsupport::openProgram(folder);
        p->settings.bannersOn = true;
        p->session.nProyecto = 2;
        p->session.nPrograma = 7;
        p->session.desktopWidth = 1024;
        p->session.aVariables[24] = QDate(2012, 3, 9);
        p->session.aVariables[25] = QStringLiteral("f");
        p->session.aVariables[29] = QStringLiteral("México");
        p->session.aVariables[30] = QStringLiteral("Colima");
        p->session.V_cMUNICIPIO = QStringLiteral("Colima");
        st.clock = { [this] { return now; }, [] { return QDate(2027, 3, 2); } };
    }

    void addBanner(int id, int sponsor)
    {
        QImage picture(200, 70, QImage::Format_RGB32);
        // The remainder keeps the hue within 0 to 359, the range fromHsv accepts: banner 12 gives
        // 444 % 360 = 84.
        picture.fill(QColor::fromHsv(id * 37 % 360, 200, 200));
        picture.save(installation.filePath(QStringLiteral("banners/b%1.png").arg(id)));
        dbf::Table& b = p->tables.banner();
        b.append();
        b.set("nIdBanner", id);
        // The same name the picture was saved under, without the banners folder.
        b.set("cArchivo", QStringLiteral("b%1.png").arg(id));
        b.set("nAncho", 200);
        b.set("nAlto", 70);
        b.unlock();
        dbf::Table& l = p->tables.bapapr();
        l.append();
        // The project number set in the session by the constructor.
        l.set("nIdProyec", 2);
        l.set("nIdPatroc", sponsor);
        l.set("nIdBanner", id);
        l.unlock();
    }
};

void BM_MuImPaint(benchmark::State& state)
{
    Setup s;
    for (int sponsor = 1; sponsor <= kSponsors; ++sponsor)
        for (int k = 0; k < kBannersPerSponsor; ++k)
            s.addBanner(sponsor * 10 + k, sponsor);
    course::buildBannerLists(*s.p, s.st);
    ui::PresentationSpace ps(QSize(1024, 768));
    for (auto _ : state) {
        s.now += 1;
        course::MuIm(*s.p, s.st, ps, 0);
    }
}
BENCHMARK(BM_MuImPaint)->Unit(benchmark::kMillisecond);

void BM_BannerStatistics(benchmark::State& state)
{
    Setup s;
    for (int id = 1; id <= kStatisticsBanners; ++id)
        s.addBanner(id, 1 + id % kSponsors);
    dbf::Table& resban = s.p->tables.resban();
    for (int i = 0; i < kOtherRows; ++i) {
        resban.append();
        resban.set("nIdProyec", 2);
        resban.set("nIdProg", 7);
        // Project, program and banner numbers are those of the session's own banners; the state,
        // Jalisco against the session's Colima, sets each of these rows apart.
        resban.set("nIdBanner", 1 + i % kStatisticsBanners);
        resban.set("cPais", QStringLiteral("México"));
        resban.set("cEstado", QStringLiteral("Jalisco"));
        resban.set("cMunicipio", QStringLiteral("Municipio %1").arg(i % 500));
        resban.set("nAnoNac", 1990 + i % 20);
        resban.set("cSexo", i % 2 ? QStringLiteral("f") : QStringLiteral("m"));
        resban.unlock();
    }
    course::buildBannerLists(*s.p, s.st);
    ui::PresentationSpace ps(QSize(1024, 768));
    // One paint before the loop, so that the statistics are added to a state whose strip has been
    // drawn.
    course::MuIm(*s.p, s.st, ps, 0);
    for (auto _ : state) {
        s.now += 1;
        course::addBannerStatistics(*s.p, s.st);
    }
}
BENCHMARK(BM_BannerStatistics)->Unit(benchmark::kMillisecond);

} // namespace
