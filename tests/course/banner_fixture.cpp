/*
 * Sets up a student's session and the banner tables, then reads the lists that the banner code
 * keeps in the session and the window state. Tests call turnOn, addBanner and link first and build
 * after them, because the lists are filled from the tables and the project at that moment.
 */
#include "banner_fixture.h"

#include "course/banners.h"

#include <QDir>

namespace coursetest {

namespace {

// Works for both banner and sponsor lists, as element 1 is the id in each; the arrays count from
// 1. An unknown id gives an empty array.
value::XArray entryOf(const value::XArray& list, int id)
{
    for (const value::Value& v : list.items())
        if (v.toArray()[1].toInt() == id)
            return v.toArray();
    return {};
}

} // namespace

BannerFixture::BannerFixture()
{
    const int course = addCourse();
    addExercise(course, { 1, "M", "T", "L", "Uno" });
    const int ana = addStudent("ana", "Ana", "Ruiz");
    enter(ana, course);
    app::Session& s = p().session;
    s.aVariables[29] = QStringLiteral("México");
    s.aVariables[30] = QStringLiteral("Colima");
    s.V_cMUNICIPIO = QStringLiteral("Colima");
    s.desktopWidth = 800;
    // The time is read through this object, so a test moves the clock by changing now_; the date
    // stays fixed.
    st_.clock = { [this] { return now_; }, [] { return QDate(2027, 3, 2); } };
}

void BannerFixture::turnOn(int project)
{
    p().settings.bannersOn = true;
    p().session.nProyecto = project;
    p().session.nPrograma = 7;
}

QColor BannerFixture::colourOf(int banner)
{
    // Neighbouring ids lie 47 degrees of hue apart: banner 10 gets hue 110 and saturation 170.
    return QColor::fromHsv((banner * 47) % 360, 160 + banner % 80, 200);
}

void BannerFixture::addBanner(int id, QSize size)
{
    QDir(installDir()).mkpath(QStringLiteral("banners"));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colourOf(id));
    // PNG keeps pixels exactly, so tests can compare colours for equality.
    ASSERT_TRUE(picture.save(QDir(installDir()).filePath(QStringLiteral("banners/b%1.png").arg(id))));
    dbf::Table& t = p().tables.banner();
    t.append();
    t.set("nIdBanner", id);
    t.set("cArchivo", QStringLiteral("B%1.PNG").arg(id));
    t.set("nAncho", size.width());
    t.set("nAlto", size.height());
    t.unlock();
}

void BannerFixture::link(int project, int sponsor, int banner, const QString& condition)
{
    dbf::Table& t = p().tables.bapapr();
    t.append();
    t.set("nIdProyec", project);
    t.set("nIdPatroc", sponsor);
    t.set("nIdBanner", banner);
    t.set("cCondic", condition);
    t.unlock();
}

void BannerFixture::build()
{
    course::buildBannerLists(p(), st_);
}

std::vector<int> BannerFixture::onScreen()
{
    std::vector<int> ids;
    for (const value::Value& v : p().session.aBanSel.items())
        ids.push_back(v.toArray()[1].toInt());
    return ids;
}

double BannerFixture::secondsOf(int banner)
{
    return entryOf(p().session.aBanners, banner).at(5).toNumber();
}

int BannerFixture::showingsOf(int banner)
{
    return entryOf(p().session.aBanners, banner).at(6).toInt();
}

double BannerFixture::keyOf(int sponsor)
{
    const value::XArray e = entryOf(st_.aBanPat, sponsor);
    // A sponsor listed but not yet shown has key 0, so absence needs a value of its own.
    return e.isEmpty() ? -1 : e[2].toNumber();
}

} // namespace coursetest
