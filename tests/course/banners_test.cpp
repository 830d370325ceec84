#include "app/functions.h"
#include "banner_fixture.h"
#include "course/banners.h"
#include "course/course_window.h"
#include "course/session_end.h"
#include "message_boxes.h"
#include "platform/ui/colours.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

namespace {

using coursetest::BannerFixture;

QRgb navy()
{
    return ui::colour(ui::Colour::DarkBlue).rgb();
}

// A pixel of an image, x from the left and y upwards from its foot.
QRgb pixelAt(const QImage& image, int x, int y)
{
    return image.pixel(x, image.height() - 1 - y);
}

// Field names as the table holds them, in any letter case.
struct AnyCase {
    bool operator()(const QString& a, const QString& b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};
using Row = std::map<QString, QString, AnyCase>;

bool blank(const QImage& image, int x, int y)
{
    return qAlpha(pixelAt(image, x, y)) == 0;
}

class Banners : public BannerFixture {
protected:
    void SetUp() override
    {
        app::registerCommonFunctions(p());
        course::registerFunctions(p());
    }
};

TEST_F(Banners, TheListsAreBuiltFromTheTablesAndTheSortedCopyIsErased)
{
    turnOn(2);
    addBanner(10, { 200, 70 });
    addBanner(20, { 180, 60 });
    addBanner(30, { 100, 40 }); // its link names no sponsor
    // Links in no order, with those of another project among them.
    link(9, 4, 20);
    link(2, 3, 20, "nIdioma = 1  ");
    link(2, 1, 10);
    link(9, 2, 10);
    link(2, 3, 10);
    link(2, 0, 30);
    build();

    const value::XArray& b = p().session.aBanners;
    ASSERT_EQ(b.size(), 3);
    const auto entry = [&](int i) {
        std::vector<QString> e;
        for (const value::Value& v : b[i].toArray().items())
            e.push_back(v.describe());
        return e;
    };
    // The sponsor of a banner is that of its first link in record order, of any project.
    EXPECT_EQ(entry(1), (std::vector<QString> { "10", "\"B10.PNG\"", "200", "70", "0", "0", "1" }));
    EXPECT_EQ(entry(2), (std::vector<QString> { "20", "\"B20.PNG\"", "180", "60", "0", "0", "4" }));
    EXPECT_EQ(entry(3), (std::vector<QString> { "30", "\"B30.PNG\"", "100", "40", "0", "0", "0" }));

    // Only the project's sponsors, in sponsor order, each with its banners
    // in the order of the sorted copy; a link without a sponsor makes a
    // sponsor 0 of its own.
    ASSERT_EQ(st_.aBanPat.size(), 3);
    const value::XArray none = st_.aBanPat[1].toArray();
    EXPECT_EQ(none[1].toInt(), 0);
    ASSERT_EQ(none[3].toArray().size(), 1);
    EXPECT_EQ(none[3].toArray()[1].toArray()[1].toInt(), 30);
    const value::XArray first = st_.aBanPat[2].toArray(), second = st_.aBanPat[3].toArray();
    EXPECT_EQ(first[1].toInt(), 1);
    EXPECT_EQ(first[2].toInt(), 0);
    ASSERT_EQ(first[3].toArray().size(), 1);
    EXPECT_EQ(first[3].toArray()[1].toArray()[1].toInt(), 10);
    EXPECT_EQ(second[1].toInt(), 3);
    const value::XArray links = second[3].toArray();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[1].toArray()[1].toInt(), 20);
    EXPECT_EQ(links[1].toArray()[3].toText(), "nIdioma = 1");
    EXPECT_EQ(links[2].toArray()[1].toInt(), 10);
    EXPECT_EQ(links[2].toArray()[3].toText(), "");

    EXPECT_TRUE(p().session.aBanSel.isEmpty());
    EXPECT_FALSE(QFile::exists(workFile(course::kSortedLinksFile)));
    EXPECT_FALSE(p().tables.workspace().find("xbapapr"));
}

// With the option off, or on without a project, the lists are built all the
// same, but no window draws a strip and no statistics row is written.
TEST_F(Banners, OffChangesNothingAnywhere)
{
    struct Case {
        const char* name;
        bool option;
        int project;
    };
    for (const Case& c : { Case { "option off", false, 2 }, Case { "no project", true, 0 },
             Case { "project -1", true, -1 } }) {
        SCOPED_TRACE(c.name);
        p().settings.bannersOn = c.option;
        p().session.nProyecto = c.project;
        if (p().tables.banner().recCount() == 0) {
            addBanner(10, { 200, 70 });
            for (int project : { -1, 0, 2 })
                link(project, 1, 10);
        }

        // The course window, painted again and again, and its end.
        {
            course::CourseWindow w(p(), course::WindowOptions { QSize(800, 600), {}, st_.clock });
            course::WindowState& st = w.state();
            EXPECT_EQ(p().session.aBanners.size(), 1);
            EXPECT_EQ(st.aBanPat.size(), 1);
            EXPECT_FALSE(QFile::exists(workFile(course::kSortedLinksFile)));
            for (int i = 0; i < 5; ++i) {
                st.oDraw->repaint();
                QApplication::processEvents();
            }
            const QImage drawn = st.oPSV1->image();
            ASSERT_GT(drawn.width(), 700);
            for (int x : { 0, 100, 400, drawn.width() - 1 })
                for (int y : { 3, 40, 72 })
                    EXPECT_TRUE(blank(drawn, x, y)) << x << ", " << y;
            course::Fin(p(), st);
            EXPECT_TRUE(p().session.aBanSel.isEmpty());
            EXPECT_EQ(showingsOf(10), 0);
            EXPECT_EQ(st.aBanPat[1].toArray()[2].toInt(), 0);
        }
        // The strip called on a window's space of its own.
        ui::PresentationSpace ps(QSize(800, 120));
        for (int i = 0; i < 3; ++i)
            course::MuIm(p(), st_, ps, 30);
        EXPECT_TRUE(blank(ps.image(), 400, 60));
        EXPECT_FALSE(p().random.seed()) << "no rotation key was drawn";
        EXPECT_EQ(p().tables.resban().recCount(), 0);
    }
}

struct Slot {
    QSize size;
    QPoint at; // its lower-left corner
};
struct GeometryCase {
    const char* name;
    int project;
    int desktop;
    int offset;
    int stripX;
    std::vector<Slot> cells;
};

// Each picture stands where the strip's geometry puts it, at its own size,
// on the dark blue strip of 815 x 70; positions cut to whole pixels.
TEST_F(Banners, ThePicturesStandInTheirSlotsOnTheStrip)
{
    const std::vector<Slot> three { { { 250, 70 }, { 0, 3 } }, { { 230, 50 }, { 0, 13 } },
        { { 201, 41 }, { 0, 17 } } };
    const std::vector<Slot> four { { { 200, 70 }, { 0, 3 } }, { { 180, 50 }, { 0, 13 } },
        { { 161, 41 }, { 0, 17 } }, { { 120, 30 }, { 0, 23 } } };
    const auto at = [](std::vector<Slot> cells, std::vector<int> xs, int dy = 0) {
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i].at = { xs[i], cells[i].at.y() + dy };
        return cells;
    };
    const GeometryCase cases[] = {
        { "project 1 at 800", 1, 800, 0, -8, at(three, { 20, 285, 554 }) },
        { "project 1 at 1024", 1, 1024, 0, 104, at(three, { 132, 397, 666 }) },
        { "project 2 at 800", 2, 800, 0, -8, at(four, { -8, 207, 422, 647 }) },
        { "project 2 at 1024", 2, 1024, 0, 104, at(four, { 104, 319, 534, 759 }) },
        { "project 2 at 1024, offset 30", 2, 1024, 30, 104, at(four, { 104, 319, 534, 759 }, 30) },
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        p().tables.banner().forEach([&] { p().tables.banner().deleteRecord(); });
        p().tables.bapapr().forEach([&] { p().tables.bapapr().deleteRecord(); });
        turnOn(c.project);
        p().session.desktopWidth = c.desktop;
        for (size_t k = 0; k < c.cells.size(); ++k) {
            addBanner(int(k) + 1, c.cells[k].size);
            link(c.project, int(k) + 1, int(k) + 1);
        }
        build();
        ui::PresentationSpace ps(QSize(c.desktop, 150));
        course::MuIm(p(), st_, ps, c.offset);
        const QImage image = ps.image();

        const auto inStrip = [&](int x, int y) {
            return x >= c.stripX && x < c.stripX + 815 && y >= 3 + c.offset && y < 73 + c.offset;
        };
        EXPECT_TRUE(blank(image, std::max(0, c.stripX), 2 + c.offset));
        EXPECT_TRUE(blank(image, std::max(0, c.stripX), 73 + c.offset));
        if (c.stripX + 815 < c.desktop) {
            EXPECT_EQ(pixelAt(image, c.stripX + 814, 72 + c.offset), navy());
            EXPECT_TRUE(blank(image, c.stripX + 815, 40 + c.offset));
        }
        for (size_t k = 0; k < c.cells.size(); ++k) {
            SCOPED_TRACE(k + 1);
            const QRgb colour = BannerFixture::colourOf(int(k) + 1).rgb();
            const QPoint a = c.cells[k].at;
            const int w = c.cells[k].size.width(), h = c.cells[k].size.height();
            for (int x : { a.x(), a.x() + w - 1 })
                for (int y : { a.y(), a.y() + h - 1 })
                    if (x >= 0) {
                        EXPECT_EQ(pixelAt(image, x, y), colour) << x << ", " << y;
                    }
            for (QPoint out : { QPoint(a.x() - 1, a.y()), QPoint(a.x() + w, a.y()),
                     QPoint(a.x() + w - 1, a.y() - 1), QPoint(a.x() + w - 1, a.y() + h) }) {
                if (out.x() < 0)
                    continue;
                if (inStrip(out.x(), out.y()))
                    EXPECT_EQ(pixelAt(image, out.x(), out.y()), navy()) << out.x() << ", " << out.y();
                else
                    EXPECT_TRUE(blank(image, out.x(), out.y())) << out.x() << ", " << out.y();
            }
        }
        EXPECT_EQ(int(onScreen().size()), int(c.cells.size()));
    }
}

// Six sponsors on four cells: the sponsors shown least often come first,
// the random part of the keys deciding among equals; a seed gives the same
// turns again.
TEST_F(Banners, SponsorsTakeTurnsOverPaintsWithASeededAzar)
{
    turnOn(2);
    for (int sponsor : { 6, 2, 5, 1, 4, 3 }) {
        addBanner(sponsor * 10, { 150, 50 });
        link(2, sponsor, sponsor * 10);
        link(8, sponsor + 10, sponsor * 10); // another project's sponsors never show
    }
    ui::PresentationSpace ps(QSize(800, 100));
    const auto turns = [&](double seed) {
        build();
        p().random.setSeed(seed);
        std::vector<std::vector<int>> shown;
        for (int paint = 0; paint < 9; ++paint) {
            now_ += 5;
            course::MuIm(p(), st_, ps, 0);
            shown.push_back(onScreen());
        }
        return shown;
    };

    build();
    p().random.setSeed(0.25);
    course::MuIm(p(), st_, ps, 0);
    EXPECT_EQ(onScreen(), (std::vector<int> { 10, 20, 30, 40 }));
    std::map<int, int> shows;
    for (int id : onScreen())
        ++shows[id];
    std::vector<std::pair<double, int>> drawn;
    for (int sponsor = 1; sponsor <= 4; ++sponsor) {
        EXPECT_GE(keyOf(sponsor), 10000);
        EXPECT_LE(keyOf(sponsor), 10099);
        drawn.emplace_back(keyOf(sponsor), sponsor * 10);
    }
    EXPECT_EQ(keyOf(5), 0);
    EXPECT_EQ(keyOf(6), 0);
    EXPECT_EQ(keyOf(11), -1);
    std::stable_sort(drawn.begin(), drawn.end(), [](auto a, auto b) { return a.first < b.first; });

    now_ += 5;
    course::MuIm(p(), st_, ps, 0);
    const std::vector<int> second = onScreen();
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ((std::set<int> { second[0], second[1] }), (std::set<int> { 50, 60 }));
    EXPECT_EQ(
        (std::vector<int> { second[2], second[3] }), (std::vector<int> { drawn[0].second, drawn[1].second }));

    // Over more paints no sponsor gets two showings more than another.
    for (int paint = 0; paint < 10; ++paint) {
        for (int id : onScreen())
            ++shows[id];
        int least = 1000, most = 0;
        for (int sponsor = 1; sponsor <= 6; ++sponsor) {
            least = std::min(least, shows[sponsor * 10]);
            most = std::max(most, shows[sponsor * 10]);
        }
        EXPECT_LE(most - least, 1) << "after paint " << paint + 2;
        now_ += 5;
        course::MuIm(p(), st_, ps, 0);
    }

    const auto once = turns(0.75);
    EXPECT_EQ(turns(0.75), once);
}

struct ChoiceCase {
    const char* name;
    std::vector<QString> conditions; // of banners 101, 102, 103 in that order
    std::vector<int> chosen; // by four calls one second apart
};

// A sponsor's banners in turn, the one chosen longest ago (or never) first,
// skipping those whose condition does not hold.
TEST_F(Banners, ElBanTakesTheBannerShownLongestAgoWhoseConditionHolds)
{
    const ChoiceCase cases[] = {
        { "no conditions", { "", "", "" }, { 101, 102, 103, 101 } },
        { "a false condition", { "", "aVariables[25] = 'm'", ".T." }, { 101, 103, 101, 103 } },
        { "conditions on the session", { "aVariables[29] = 'México'", "nIdioma = 2", "" },
            { 101, 103, 101, 103 } },
        { "none holds", { ".F.", "aVariables[25] = 'm'", "nIdioma = 2" }, { 0, 0, 0, 0 } },
    };
    turnOn(2);
    for (int id : { 101, 102, 103 })
        addBanner(id, { 100, 40 });
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        p().tables.bapapr().forEach([&] { p().tables.bapapr().deleteRecord(); });
        for (int i = 0; i < 3; ++i)
            link(2, 5, 101 + i, c.conditions[size_t(i)]);
        build();
        std::vector<int> chosen, firstChosen;
        std::map<int, double> lastChosen;
        for (int call = 0; call < 4; ++call) {
            now_ += 1;
            const int id = course::ElBan(p(), st_, 1);
            chosen.push_back(id);
            if (id && !lastChosen.count(id))
                firstChosen.push_back(id);
            if (id)
                lastChosen[id] = now_;
        }
        EXPECT_EQ(chosen, c.chosen);
        // Each banner chosen is on screen once, stamped with its last choice.
        EXPECT_EQ(onScreen(), firstChosen);
        for (const value::Value& v : p().session.aBanSel.items())
            EXPECT_EQ(v.toArray()[2].toNumber(), lastChosen[v.toArray()[1].toInt()]);
    }
    // No sponsor at that position.
    EXPECT_EQ(course::ElBan(p(), st_, 2), 0);
    EXPECT_EQ(course::ElBan(p(), st_, 0), 0);
    // By name, as course data calls it.
    p().tables.bapapr().forEach([&] { p().tables.bapapr().deleteRecord(); });
    link(2, 5, 102);
    course::CourseWindow w(p(), course::WindowOptions { QSize(800, 600), {}, st_.clock });
    const eval::Result r = p().evaluator.evaluate("ElBan(1)");
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    EXPECT_EQ(r.value().toInt(), 102);
}

// A condition that cannot be evaluated does not hold and is told once per
// opening; a link to a banner missing from the banner table, a picture that
// cannot be read and a sponsor without a banner that qualifies leave their
// cells as the others; nothing reads past a list.
TEST_F(Banners, FaultsOfTheBannerDataLeaveTheirSlotsEmpty)
{
    turnOn(2);
    addBanner(1, { 200, 70 });
    addBanner(2, { 200, 70 });
    addBanner(3, { 200, 70 });
    QFile::remove(QDir(installDir()).filePath("banners/b3.png"));
    link(2, 1, 1, "NOEXISTE(1)");
    link(2, 1, 2);
    link(2, 2, 99); // no such banner
    link(2, 3, 3); // its picture is missing
    build();
    ui::PresentationSpace ps(QSize(800, 100));
    coursetest::Notices told;
    for (int paint = 0; paint < 3; ++paint) {
        now_ += 1;
        course::MuIm(p(), st_, ps, 0);
    }
    QTest::qWait(100); // the notices come after the paint that met a fault
    const QStringList notices = told.texts();
    ASSERT_EQ(notices.size(), 2) << notices.join(" | ").toStdString();
    EXPECT_TRUE(notices.contains("El anuncio 99 del patrocinador 2 no está en la tabla banner."));
    EXPECT_TRUE(notices.contains(
        "La condición del anuncio 1 del patrocinador 1 no se puede evaluar; el anuncio no se "
        "muestra. Error en el texto «NOEXISTE(1)» en la posición 1: la función NOEXISTE no "
        "existe"));

    // Sponsor 1 shows its banner that qualifies; sponsor 2's slot is the
    // strip's; sponsor 3's shows that its picture could not be read; the
    // fourth slot has no sponsor. All three take their turns as often.
    const QImage image = ps.image();
    const std::vector<int> shown = onScreen();
    ASSERT_EQ((std::set<int>(shown.begin(), shown.end())), (std::set<int> { 2, 99, 3 }));
    const auto middleOfSlot = [&](int banner) {
        const int k = int(std::find(shown.begin(), shown.end(), banner) - shown.begin());
        return pixelAt(image, -8 + k * 205 + 100, 40);
    };
    EXPECT_EQ(middleOfSlot(2), BannerFixture::colourOf(2).rgb());
    EXPECT_EQ(middleOfSlot(99), navy());
    EXPECT_NE(middleOfSlot(3), navy());
    EXPECT_NE(middleOfSlot(3), BannerFixture::colourOf(3).rgb());
    EXPECT_EQ(pixelAt(image, -8 + 3 * 205 + 100, 40), navy());
    EXPECT_EQ(showingsOf(2), 2);
    for (int sponsor : { 1, 2, 3 })
        EXPECT_EQ(int(keyOf(sponsor)) / 10000, 3);
}

// The statistics of two sessions, the second across midnight, and of a
// course change in between, go to one row per banner and place; a student of
// another place gets rows of his own, also when his place is the beginning of
// this one's.
TEST_F(Banners, TheStatisticsOfSessionsAddUpInOneRowByItsEightKeys)
{
    turnOn(2);
    addBanner(10, { 200, 70 });
    addBanner(20, { 200, 70 });
    addBanner(30, { 200, 70 }); // never shown: its rows count nothing
    link(2, 1, 10);
    link(2, 2, 20);
    link(5, 4, 30);
    ui::PresentationSpace ps(QSize(800, 100));
    dbf::Table& resban = p().tables.resban();
    const auto row = [&](int banner, const QString& municipality = "Colima") {
        Row fields;
        int rows = 0;
        resban.forEach([&] {
            if (resban.integer("nIdBanner") != banner || resban.text("cMunicipio") != municipality)
                return;
            ++rows;
            for (const dbf::Field& f : resban.layout())
                fields[f.name] = f.type == dbf::FieldType::Character ? resban.text(f.name)
                                                                     : resban.get(f.name).describe();
        });
        fields["rows"] = QString::number(rows);
        return fields;
    };

    // First session: shown at 10:00:00 and at 10:00:30; a course change at
    // 10:00:40 ends it; no paint; the exit at 10:01:00.
    build();
    now_ = 36000;
    course::MuIm(p(), st_, ps, 0);
    now_ = 36030;
    course::MuIm(p(), st_, ps, 0);
    now_ = 36040;
    p().session.lCambiaCurso = true;
    course::Fin(p(), st_);
    EXPECT_EQ(showingsOf(10), 0);
    now_ = 36060;
    course::Fin(p(), st_);
    EXPECT_EQ(resban.recCount(), 3);
    Row ten = row(10);
    EXPECT_EQ(ten["rows"], "1");
    EXPECT_EQ(ten["nIdProyec"], "2");
    EXPECT_EQ(ten["nIdProg"], "7");
    EXPECT_EQ(ten["nIdPatroc"], "1");
    EXPECT_EQ(ten["cPais"], "México");
    EXPECT_EQ(ten["cEstado"], "Colima");
    EXPECT_EQ(ten["nAnoNac"], "2012");
    EXPECT_EQ(ten["cSexo"], "f");
    EXPECT_EQ(ten["nVecesEx"], "2");
    EXPECT_EQ(ten["nSegAcu"], "40");
    EXPECT_EQ(ten["fFechaReg"], "02/03/2027");
    EXPECT_EQ(ten["cHoraReg"], "10:01:00");
    EXPECT_EQ(row(30)["nIdPatroc"], "4");
    EXPECT_EQ(row(30)["nVecesEx"], "0");

    // Second session, a new opening: shown at 23:59:50, the exit at 00:00:10.
    build();
    now_ = 86390;
    course::MuIm(p(), st_, ps, 0);
    now_ = 10;
    course::Fin(p(), st_);
    EXPECT_EQ(resban.recCount(), 3);
    ten = row(10);
    EXPECT_EQ(ten["nVecesEx"], "3");
    EXPECT_EQ(ten["nSegAcu"], "60");
    EXPECT_EQ(ten["cHoraReg"], "00:00:10");
    EXPECT_EQ(row(20)["nSegAcu"], "60");

    // Students of other places: the beginning of this municipality, and none.
    for (const QString& municipality : { QString("Col"), QString() }) {
        p().session.V_cMUNICIPIO = municipality;
        build();
        now_ = 100;
        course::MuIm(p(), st_, ps, 0);
        now_ = 105;
        course::Fin(p(), st_);
        EXPECT_EQ(row(10, municipality)["rows"], "1");
        EXPECT_EQ(row(10, municipality)["nSegAcu"], "5");
    }
    EXPECT_EQ(resban.recCount(), 9);
    EXPECT_EQ(row(10)["nVecesEx"], "3");
}

// The course window draws the strip when it opens and whenever it is painted.
TEST_F(Banners, TheCourseWindowShowsTheStrip)
{
    for (int project : { 1, 2 })
        for (int sponsor = 1; sponsor <= 4; ++sponsor) {
            const int id = project * 10 + sponsor;
            addBanner(id, project == 1 ? QSize(240, 60) : QSize(190, 60));
            link(project, sponsor, id);
        }
    QApplication::setCursorFlashTime(0);
    for (QSize desktop : { QSize(800, 600), QSize(1024, 768) })
        for (int project : { 1, 2 }) {
            SCOPED_TRACE(desktop.width() * 10 + project);
            turnOn(project);
            course::CourseWindow w(p(), course::WindowOptions { desktop, {}, st_.clock });
            course::WindowState& st = w.state();
            QTest::qWait(50);
            const auto showings = [&] {
                int n = 0;
                for (int sponsor = 1; sponsor <= 4; ++sponsor)
                    n += showingsOf(project * 10 + sponsor);
                return n;
            };
            const int before = showings();
            const int shownBefore = int(onScreen().size());
            now_ += 3;
            st.oDraw->repaint();
            EXPECT_EQ(showings(), before + shownBefore) << "each paint closes the showings on screen";
            EXPECT_EQ(onScreen().size(), project == 1 ? 3u : 4u);

            const QImage shot = st.oDraw->grab().toImage();
            const int slot = onScreen()[0] - project * 10;
            ASSERT_GE(slot, 1);
            const int x
                = project == 1 ? (desktop.width() - 760) / 2 + 125 : (desktop.width() - 815) / 2 + 100;
            EXPECT_EQ(pixelAt(shot, x, 40), BannerFixture::colourOf(project * 10 + slot).rgb());
            testsupport::saveScreenshot(w.window(),
                QStringLiteral("course-window-banners-project%1-%2x%3")
                    .arg(project)
                    .arg(desktop.width())
                    .arg(desktop.height()));
            course::Fin(p(), st);
        }
}

} // namespace
