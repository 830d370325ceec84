// Progress records: made for every exercise of every course when a student
// enters, and loaded into aAcumulados.
#include "app/progress.h"
#include "app_fixture.h"

#include <gtest/gtest.h>

namespace {

// The student's progress records as "course/exercise", in record order.
QStringList recordsOf(app::Program& p, int student)
{
    QStringList out;
    dbf::Table& a = p.tables.acumulad();
    for (a.goTop(); !a.eof(); a.skip())
        if (a.integer("nUsuario") == student)
            out << QString("%1/%2").arg(a.integer("nCurso")).arg(a.integer("nEjercicio"));
    return out;
}

} // namespace

TEST(Progress, EveryExerciseOfEveryCourseInCourseOrderOnce)
{
    apptest::Installation inst;
    auto p = inst.program();
    // Course 1's exercise 2 is deleted; an exercise 9 of course 1 comes after
    // course 2's exercises in ejercici.
    dbf::Table& e = p->tables.ejercici();
    ASSERT_TRUE(e.locate([&] { return e.integer("nCurso") == 1 && e.integer("nEjercicio") == 2; }));
    e.deleteRecord();
    e.append();
    e.set("nCurso", 1);
    e.set("nEjercicio", 9);
    e.set("cTiempoMax", "00:40");
    e.set("nPtjeMin", 75.5);
    e.set("lEvLeccion", true);
    e.unlock();

    const int ana = apptest::addStudent(*p, "ana");
    p->session.aVariables[3] = ana;
    p->tables.cursos().goTo(2);
    ASSERT_TRUE(app::CreaAcumulados(*p));
    // Course by course, each in ejercici's record order (the demo course grows).
    QStringList expected;
    for (const int course : { 1, 2 })
        for (e.goTop(); !e.eof(); e.skip())
            if (e.integer("nCurso") == course)
                expected << QString("%1/%2").arg(course).arg(e.integer("nEjercicio"));
    ASSERT_TRUE(expected.startsWith("1/1") && !expected.contains("1/2"));
    ASSERT_EQ(expected.indexOf("1/9") + 1, expected.indexOf("2/1")) << "9 closes course 1";
    EXPECT_EQ(recordsOf(*p, ana), expected);
    EXPECT_EQ(p->tables.cursos().recNo(), 2) << "cursos goes back where it stood";

    dbf::Table& a = p->tables.acumulad();
    ASSERT_TRUE(a.locate([&] { return a.integer("nUsuario") == ana && a.integer("nEjercicio") == 9; }));
    EXPECT_EQ(a.text("cTiempoMax"), "00:40");
    EXPECT_EQ(a.number("nPtjeMin"), 75.5);
    EXPECT_TRUE(a.logical("lEvLeccion"));
    EXPECT_FALSE(a.logical("lMateria"));
    EXPECT_EQ(a.text("cUltFecha"), "");
    EXPECT_EQ(a.number("nAcuVeces"), 0);
    EXPECT_EQ(a.number("nUltSec"), 0);

    // A second entry adds nothing; nor does a course that has some record,
    // however few.
    ASSERT_TRUE(app::CreaAcumulados(*p));
    EXPECT_EQ(recordsOf(*p, ana), expected);
    const int luis = apptest::addStudent(*p, "luis");
    a.append();
    a.set("nUsuario", luis);
    a.set("nCurso", 1);
    a.set("nEjercicio", 4);
    a.unlock();
    p->session.aVariables[3] = luis;
    ASSERT_TRUE(app::CreaAcumulados(*p));
    // Only the course without records gets them.
    QStringList practice;
    for (const QString& r : expected)
        if (r.startsWith("2/"))
            practice << r;
    EXPECT_EQ(recordsOf(*p, luis), QStringList("1/4") + practice);
    EXPECT_EQ(recordsOf(*p, ana), expected) << "another student's records are not touched";
}

TEST(Progress, LoadsTheCurrentRecordIntoItsColumns)
{
    apptest::Installation inst;
    auto p = inst.program();
    p->session.aVariables[3] = 1;
    app::CreaAcumulados(*p);
    dbf::Table& a = p->tables.acumulad();
    ASSERT_TRUE(a.locate([&] { return a.integer("nCurso") == 1 && a.integer("nEjercicio") == 3; }));
    a.set("nUltSec", 3);
    a.set("nMejorPtjr", 55.25);
    a.set("cUnidad", "palabras");
    a.set("nAcuVeces", 4);
    a.set("cAcuTiempo", "01:05");
    a.set("nAcuPtjr", 312.5);
    const int record = a.recNo();
    p->tables.workspace().select("cursos");

    ASSERT_TRUE(app::CARGAACUMULADOS(*p));
    const value::XArray& c = p->session.aAcumulados;
    EXPECT_EQ(p->tables.workspace().selectedAlias(), "acumulad");
    EXPECT_EQ(a.recNo(), record);
    EXPECT_EQ(c[11].toNumber(), 3);
    EXPECT_EQ(c[3].toNumber(), 55.25);
    EXPECT_EQ(c[4].toText(), QString("palabras").leftJustified(20)) << "texts keep their trailing blanks";
    EXPECT_EQ(c[8].toNumber(), 4);
    EXPECT_EQ(c[9].toText().trimmed(), "01:05");
    EXPECT_EQ(c[13].toText(), "00:15");
    EXPECT_EQ(c[15].toNumber(), 80);
    EXPECT_EQ(c[17].toNumber(), 100);
    EXPECT_FALSE(c[18].toBool());
    EXPECT_EQ(c[29].toNumber(), 312.5);
    for (int slot : { 30, 31, 32 })
        EXPECT_EQ(c[slot].toNumber(), 0) << "never loaded";

    // At the end of the table every column gets its field's empty value.
    a.goTo(a.recCount() + 1);
    app::CARGAACUMULADOS(*p);
    EXPECT_TRUE(c[1].isText() && c[1].toText().trimmed().isEmpty());
    EXPECT_TRUE(c[3].isNumber() && c[3].toNumber() == 0);
    EXPECT_TRUE(c[18].isLogical() && !c[18].toBool());
    EXPECT_EQ(c[8].toNumber(), 0);
}
