/*
 * Runs the sponsor chart GRAFICA1 on showings added to resban and reads back the HTML page it
 * writes. A test puts a template in the installation, may add rows, calls the function and
 * compares the figures by cell. Called directly, the function returns an empty string on success
 * and a message on a fault; called by name through the evaluator, the message becomes an error.
 * Showings count in columns D to G and minutes in N to Q; rows 24 and 25 split them by birth year,
 * rows 44 and 45 by sex.
 */
#include "app/functions.h"
#include "course/banner_chart.h"
#include "course/course_window.h"
#include "course_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

struct Showing {
    int project, sponsor, banner, year;
    const char* sex;
    int times;
    double seconds;
    // The default lets a row leave this out; only the row that must not count sets it.
    bool deleted = false;
};

class BannerChart : public coursetest::CourseFixture {
protected:
    // The tests evaluate GRAFICA1 by name, so the functions must be registered before a test body
    // runs.
    void SetUp() override
    {
        app::registerCommonFunctions(p());
        course::registerFunctions(p());
    }

    // A failed ASSERT here leaves only this helper; the calling test records the failure but goes
    // on.
    void useDemoTemplate()
    {
        QFile demo(QStringLiteral(QD_SOURCE_DIR "/demo/files/sctl/grafica1.csv"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        writeInstallFile("sctl/grafica1.csv", demo.readAll());
    }

    // The program number is always 7, so no test here tells rows apart by it.
    void add(const Showing& s)
    {
        dbf::Table& t = p().tables.resban();
        t.append();
        t.set("nIdProyec", s.project);
        t.set("nIdProg", 7);
        t.set("nIdPatroc", s.sponsor);
        t.set("nIdBanner", s.banner);
        t.set("nAnoNac", s.year);
        t.set("cSexo", QString::fromLatin1(s.sex));
        t.set("nVecesEx", s.times);
        t.set("nSegAcu", s.seconds);
        if (s.deleted)
            t.deleteRecord();
        t.unlock();
    }

    QString pagePath() { return QDir(p().session.cDirUsu).filePath(course::kChartPage); }
    // A page that cannot be opened reads as empty text, which makes cells() an empty map rather
    // than an error.
    QString page()
    {
        QFile f(pagePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The figures of the page by cell.
    std::map<QString, QString> cells()
    {
        std::map<QString, QString> found;
        // Matches only td elements whose id is capitals followed by digits, such as E24, so
        // headings and titles stay out of the map.
        static const QRegularExpression cell(QStringLiteral("<td id=\"([A-Z]+[0-9]+)\">([^<]*)</td>"));
        for (const QRegularExpressionMatch& m : cell.globalMatch(page()))
            found[m.captured(1)] = m.captured(2);
        return found;
    }
    // Every cell of the four blocks at zero but those given.
    static std::map<QString, QString> zeroBut(const std::map<QString, QString>& figures)
    {
        // Four rows of eight columns make 32 cells. Comparing whole maps also catches a cell that
        // is missing from the page or one too many.
        std::map<QString, QString> all;
        for (int row : { 24, 25, 44, 45 })
            for (const char* columns : { "DEFG", "NOPQ" })
                for (const char* c = columns; *c; ++c)
                    all[QString(QLatin1Char(*c)) + QString::number(row)] = "0";
        for (const auto& [cell, v] : figures)
            all[cell] = v;
        return all;
    }
    void writePage(const QByteArray& text)
    {
        QFile f(pagePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(BannerChart, ThePageHoldsTheFiguresOfSponsorThreeOfProjectOne)
{
    useDemoTemplate();
    add({ 1, 3, 9, 1989, "f", 3, 150 }); // 3 to E24 and E44, 2.5 minutes to O24 and O44
    add({ 1, 3, 4, 0, "m", 2, 60 }); // a birth year of 0 counts as early
    add({ 1, 3, 15, 1990, "", 1, 90 });
    add({ 1, 3, 15, 2001, "F", 1, 30 }); // only "f" is a woman's letter
    // Each of these rows breaks one condition: a banner that has no column, another sponsor,
    // another project, a deleted record. With 7 showings apiece, a wrongly counted one would show
    // in the sums.
    for (const Showing& other :
        { Showing { 1, 3, 5, 1980, "f", 7, 600 }, Showing { 1, 2, 9, 1980, "f", 7, 600 },
            Showing { 2, 3, 9, 1980, "f", 7, 600 }, Showing { 1, 3, 9, 1980, "f", 7, 600, true } })
        add(other);
    writePage("una página anterior");

    const eval::Result r = p().evaluator.evaluate("GRAFICA1()");
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    EXPECT_TRUE(r.value().isNil());
    // Banner 15 has two rows, from 1990 and 2001, both late and neither "f": 1 + 1 showings give 2
    // in G25 and G45, and 90 + 30 seconds give 2 minutes in Q25 and Q45.
    EXPECT_EQ(cells(),
        zeroBut({ { "E24", "3" }, { "E44", "3" }, { "O24", "2.5" }, { "O44", "2.5" }, { "D24", "2" },
            { "D45", "2" }, { "N24", "1" }, { "N45", "1" }, { "G25", "2" }, { "G45", "2" }, { "Q25", "2" },
            { "Q45", "2" } }));
    const QString html = page();
    EXPECT_FALSE(html.contains("una página anterior"));
    EXPECT_TRUE(html.contains("<h1>Anuncios del patrocinador 3 en el proyecto 1</h1>"));
    EXPECT_TRUE(html.contains("<title>E24: 3</title>"));
    EXPECT_TRUE(html.contains("<title>O44: 2.5</title>"));
    EXPECT_EQ(html.count("<svg"), 4);
    EXPECT_EQ(p().tables.workspace().selectedAlias(), "resban");
    EXPECT_TRUE(p().tables.resban().eof());
}

// The sheet's own figures stay under the sums; its texts are the page's titles.
TEST_F(BannerChart, TheTemplatesFiguresAndTitlesCarryOver)
{
    // Only the rows that matter get text. The doubled quotes in row 1 are CSV escapes, and its
    // comma is inside the quoted field, so the whole title is cell A1.
    QByteArray sheet;
    for (int row = 1; row <= 45; ++row) {
        if (row == 1)
            sheet += "\"Anuncios, \"\"destacados\"\"\"";
        if (row == 24 || row == 25 || row == 44 || row == 45)
            sheet += ",,Fila,1.5,0,0,0,,,,,,Fila,0,0,0,0";
        // Three empty fields put the text in D23, right above the figures of column D.
        if (row == 23)
            sheet += ",,,Azul";
        sheet += "\n";
    }
    writeInstallFile("sctl/grafica1.csv", sheet);
    ASSERT_EQ(course::GRAFICA1(p()), QString());
    EXPECT_EQ(cells(), zeroBut({ { "D24", "1.5" }, { "D25", "1.5" }, { "D44", "1.5" }, { "D45", "1.5" } }));
    EXPECT_TRUE(page().contains("<h1>Anuncios, &quot;destacados&quot;</h1>"));
    EXPECT_TRUE(page().contains("<th>Azul</th>"));

    // Born in 1970 and "f", so the row adds to 24 and 44: 1.5 + 4 = 5.5 showings, and 45 / 60 =
    // 0.75 minutes. D25 and D45 keep the template's 1.5.
    add({ 1, 3, 4, 1970, "f", 4, 45 });
    ASSERT_EQ(course::GRAFICA1(p()), QString());
    EXPECT_EQ(cells(),
        zeroBut({ { "D24", "5.5" }, { "D25", "1.5" }, { "D44", "5.5" }, { "D45", "1.5" }, { "N24", "0.75" },
            { "N44", "0.75" } }));
}

// A template that is missing or lacks a number in a cell, or a page that
// cannot be replaced: a message that names it, by name an error of the call;
// the earlier page stays.
TEST_F(BannerChart, FaultsAreToldAndLeaveTheEarlierPage)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* told;
    };
    const Case cases[] = {
        { "no template", [] {},
            "No se encuentra la plantilla de la gráfica sctl\\grafica1.csv en la instalación." },
        { "a text in a cell",
            [&] {
                QFile demo(QStringLiteral(QD_SOURCE_DIR "/demo/files/sctl/grafica1.csv"));
                ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
                QList<QByteArray> lines = demo.readAll().split('\n');
                // The list counts from 0, so index 24 is row 25; the fifth field, x, is cell E25.
                lines[24] = ",,Otros,0,x,0,0,,,,,,Otros,0,0,0,0"; // row 25
                writeInstallFile("sctl/grafica1.csv", lines.join('\n'));
            },
            "no tiene un número en la celda E25." },
        { "an empty cell",
            [&] {
                QByteArray sheet;
                for (int row = 1; row <= 45; ++row)
                    sheet += (row == 24 || row == 25 || row == 44 || row == 45) ? ",,,0,0,0,0,,,,,,,0,0,0,0\n"
                                                                                : "\n";
                // The last "0,0" of the sheet ends row 45, so dropping its final 0 empties Q45
                // alone.
                sheet.replace(sheet.lastIndexOf("0,0\n"), 4, "0,\n");
                writeInstallFile("sctl/grafica1.csv", sheet);
            },
            "no tiene un número en la celda Q45." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the template of the case before, without which "no template" would depend on
        // the order of the cases.
        QFile::remove(QDir(installDir()).filePath("sctl/grafica1.csv"));
        c.make();
        writePage("una página anterior");
        const eval::Result r = p().evaluator.evaluate("GRAFICA1()");
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().message().contains(QString::fromUtf8(c.told)))
            << r.error().message().toStdString();
        EXPECT_EQ(page(), "una página anterior");
    }

    // An earlier page that cannot be erased.
    useDemoTemplate();
    // The file must go first, since a directory of the same name cannot be made beside it. The
    // subdirectory then keeps the page's path from being removed as a file.
    QFile::remove(pagePath());
    QDir().mkpath(QDir(pagePath()).filePath("dentro"));
    EXPECT_EQ(course::GRAFICA1(p()),
        QStringLiteral("No se puede borrar la página anterior de la gráfica %1.").arg(pagePath()));
}

} // namespace
