/*
 * Runs attempts at exercises and checks what each leaves behind: the student's progress record, a
 * work log record, the session values and the fields of the course window. A test makes a course,
 * enters it as the student and makes an exercise current; attempt() then takes the content of a
 * result file, or none for an attempt that left no result. The last test calls ActualizaVariables
 * directly, without a window, to check how far a student has come. The order matters, since the
 * step works on the current exercise and on the records of the student who entered.
 */
#include "attempts.h"
#include "common/locking.h"
#include "course/attempt_result.h"
#include "course/lookups.h"
#include "course/position.h"
#include "course/position_flags.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace {

using coursetest::Exercise;

// Adds to the base fixture one course with numbered exercises and one student. course_ and ana_
// are 0 until makeCourse() has run, so a test calls it before enter().
class AttemptResults : public coursetest::Attempts {
protected:
    void makeCourse(int exercises = 1)
    {
        course_ = addCourse();
        for (int e = 1; e <= exercises; ++e)
            addExercise(course_, { e, "Comprensión", "Ideas", "Primera", QString("Ejercicio %1").arg(e) });
        ana_ = addStudent("ana", "Ana", "Ruiz");
    }
    // Makes an exercise current, as the step run leaves it.
    void at(int exercise)
    {
        // The number is put in the session first, then the exercise is looked up, and only then
        // are its values taken. A failed ASSERT leaves this helper only; the calling test goes on.
        p().session.aVariables[9] = exercise;
        ASSERT_TRUE(course::findExercise(p(), exercise));
        course::takeCurrentExercise(p());
    }
    int course_ = 0, ana_ = 0;
};

TEST_F(AttemptResults, TheResultFileGivesTheGradeAndTheStoredValues)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> file;
        bool review;
        bool complete; // what ActualizaBd returns
        double score, real;
        QString unit, grade;
    };
    // A result file reads "score;real value;unit", and parts that are not there count as 0 or
    // empty. Scores are held between -99.99 and 100 and the real value to at most 999. The unit
    // loses its control characters and is cut at 20: "palabras" and "leídas" run together to 14,
    // and " en vo" fills the rest.
    const Case cases[] = {
        { "above 100", "120;45;palabras", false, true, 100, 45, "palabras", "100.00/100" },
        { "above 999", "80.00;1500;P.P.M.", false, true, 80, 999, "P.P.M.", " 80.00/100" },
        { "no \";\"", "95", false, true, 95, 0, "", " 95.00/100" },
        { "one \";\"", "75.5;12", false, true, 75.5, 12, "", " 75.50/100" },
        { "a line end after the unit", "60;30;aciertos\r\n", false, true, 60, 30, "aciertos", " 60.00/100" },
        { "a unit wider than its field", "40;2;palabras\tleídas en voz alta", false, true, 40, 2,
            "palabrasleídas en vo", " 40.00/100" },
        { "below what the fields hold", "-250;-7;puntos", false, true, -99.99, -7, "puntos", "-99.99/100" },
        { "missing", std::nullopt, false, false, 0, 0, "", "" },
        { "missing in review", std::nullopt, true, true, 0, 0, "", "" },
    };
    // One exercise for each case, so every attempt is the first on its progress record and no
    // earlier score mixes in.
    makeCourse(std::size(cases));
    enter(ana_, course_);
    auto w = open();
    course::WindowState& st = w->state();
    int exercise = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(++exercise);
        st.lRepaso = c.review;
        // The fields and the button are given the look they have before an attempt, so that the
        // checks below can tell a change from a field left alone.
        st.aCamposV1[6]->setText("INSTRUCCIONES: lee");
        st.aCamposV1[7]->setText(course::gradeText(50)); // the grade of the attempt before
        course::setBigButton(st, course::kEnterPicture, st.bAbrir);
        const int logged = logCount();

        EXPECT_EQ(attempt(st, c.file), c.complete);
        // The result file must be used up, or the next attempt would take it for its own.
        EXPECT_FALSE(resultLeft());
        EXPECT_EQ(st.oBotA->pictureNumber(), course::kNextPicture);
        if (c.file)
            EXPECT_EQ(st.aCamposV1[7]->text(), "    Calificación\r\n\r\n     " + c.grade);
        else if (c.review)
            EXPECT_EQ(st.aCamposV1[7]->text(), course::gradeText(50)); // as it was
        else {
            EXPECT_EQ(st.aCamposV1[7]->text(), "");
            // The message follows the instructions in the same field; simplified() makes the check
            // independent of where the lines break.
            EXPECT_TRUE(st.aCamposV1[6]->text().simplified().endsWith(
                "Ejercicio incompleto. Haz clic en Continuar para repetirlo."));
        }

        dbf::Table& t = progress(exercise);
        EXPECT_EQ(t.integer("nAcuVeces"), 1);
        EXPECT_EQ(t.text("cUltFecha"), "02/03/2027");
        EXPECT_DOUBLE_EQ(t.number("nUltPtje"), c.score);
        // On a first attempt the result is the best even below zero: -99.99 is stored, not the 0
        // of an unused field.
        EXPECT_DOUBLE_EQ(t.number("nMejorPtje"), c.score);
        EXPECT_DOUBLE_EQ(t.number("nUltPtReal"), c.real);
        EXPECT_EQ(t.text("cUnidad"), c.unit);
        // Blank and 0 differ here: a blank worst score means that there has been no result yet,
        // while 0 is a score that can be the worst.
        EXPECT_EQ(t.isBlank("nPeorPtje"), !c.file) << "no score is written without a result";
        EXPECT_EQ(p().session.aAcumulados[8].toInt(), 1) << "reloaded";

        // Exactly one log record is added for each attempt, with or without a result.
        ASSERT_EQ(logCount(), logged + 1);
        dbf::Table& log = lastLog();
        EXPECT_EQ(log.integer("nEjercicio"), exercise);
        EXPECT_DOUBLE_EQ(log.number("nPtje"), c.score);
        EXPECT_DOUBLE_EQ(log.number("nPtReal"), c.real);
        EXPECT_EQ(log.text("cUnidad"), c.unit);
        // An attempt without a result counts as cancelled only outside review.
        EXPECT_EQ(log.logical("lCancela"), !c.file && !c.review);
        EXPECT_EQ(log.logical("lRepaso"), c.review);
    }
}

TEST_F(AttemptResults, BestWorstLastAndSumsFollowTheAttempts)
{
    struct Sequence {
        std::vector<std::optional<QByteArray>> results;
        double last, best, worst, sum, bestReal, worstReal, sumReal;
    };
    // The real values are judged apart from the scores: 35 is the best real value although it came
    // with the worst score, 50. The cancelled attempt adds nothing to the sums, 70 + 50 + 90 = 210
    // and 20 + 35 + 10 = 65. In the second row a score of 0 is a result and stays the worst.
    const Sequence sequences[] = {
        // A cancelled first attempt: the first result is the worst too.
        { { std::nullopt, "70;20;palabras", "50;35;palabras", "90;10;palabras" }, 90, 90, 50, 210, 35, 10,
            65 },
        { { "0;0;palabras", "40;8;palabras" }, 40, 40, 0, 40, 8, 0, 8 },
    };
    makeCourse(std::size(sequences));
    enter(ana_, course_);
    auto w = open();
    int exercise = 0;
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(exercise);
        at(++exercise);
        for (const auto& r : s.results)
            attempt(w->state(), r, 50);
        dbf::Table& t = progress(exercise);
        // Attempts are counted even when cancelled, so this number can exceed that of the scores
        // in the sum.
        EXPECT_EQ(t.integer("nAcuVeces"), int(s.results.size()));
        EXPECT_DOUBLE_EQ(t.number("nUltPtje"), s.last);
        EXPECT_DOUBLE_EQ(t.number("nMejorPtje"), s.best);
        EXPECT_DOUBLE_EQ(t.number("nPeorPtje"), s.worst);
        EXPECT_DOUBLE_EQ(t.number("nAcuPtje"), s.sum);
        EXPECT_DOUBLE_EQ(t.number("nMejorPtjr"), s.bestReal);
        EXPECT_DOUBLE_EQ(t.number("nPeorPtjr"), s.worstReal);
        EXPECT_DOUBLE_EQ(t.number("nAcuPtjr"), s.sumReal);
        // 50 seconds are no whole minute, yet four attempts make 200 seconds or 3 minutes. Adding
        // up the shortened texts would stay at "00:00", so the seconds have to be kept in the
        // total.
        EXPECT_EQ(t.text("cUltTiempo"), "00:00");
        // 50 seconds an attempt: the whole minutes of all of them.
        EXPECT_EQ(t.text("cAcuTiempo"), s.results.size() == 4 ? "00:03" : "00:01");
        EXPECT_EQ(lastLog().text("cT_Acu_Ej"), t.text("cAcuTiempo"));
    }
}

TEST_F(AttemptResults, TheWorkLogRecordHoldsTheAttempt)
{
    makeCourse(2);
    enter(ana_, course_);
    // Only the division gets a record. For area 7 the log must still hold the number, with an
    // empty title.
    dbf::Table& division = p().tables.division();
    division.append();
    division.set("nDivision", 4);
    division.set("cDivision", "Escuela del Sur");
    p().session.aVariables[26] = 4; // her division; area 7 and department have no record
    p().session.aVariables[27] = 7;
    auto w = open();
    course::WindowState& st = w->state();
    at(2);
    // These two belong to the window state, not to the result file; the checks below find them in
    // the log as lFalIndi and mResumen.
    st.lFaltanIndi = true;
    st.cResumen = "El faro guía a los barcos.";
    app::Session& s = p().session;
    s.aVariables[15] = "01/03/2027";
    // The attempt takes 75 seconds: 86370 + 75 = 86445, which is 45 seconds into the next day. The
    // log must show the end as 00:00:45 and still a duration of 00:01:15, not a negative one.
    now = 86370; // 23:59:30: the attempt ends past midnight
    s.nIniciaSesion = 86000;
    // In hours and minutes 420 seconds are "00:07" and 130 are "00:02", the texts expected below.
    s.aVariables[10] = 420; // as the step run leaves them
    s.aVariables[11] = 130;
    ASSERT_TRUE(attempt(st, "88;140;P.P.M.", 75));

    dbf::Table& log = lastLog();
    EXPECT_EQ(log.text("cSesion"), "202703021015");
    EXPECT_EQ(log.integer("nUsuario"), ana_);
    EXPECT_EQ(log.text("cNombre"), "Ana Ruiz");
    EXPECT_EQ(log.integer("nCurso"), course_);
    EXPECT_EQ(log.text("cTitulo"), "Curso de prueba");
    EXPECT_EQ(log.integer("nDivision"), 4);
    EXPECT_EQ(log.text("cTitulo_Di"), "Escuela del Sur");
    EXPECT_EQ(log.integer("nArea"), 7);
    EXPECT_EQ(log.text("cTitulo_Ar"), "");
    EXPECT_EQ(log.integer("nEjercicio"), 2);
    EXPECT_EQ(log.text("cTitulo_Ej"), "Ejercicio 2");
    EXPECT_EQ(log.text("cFecha"), "02/03/2027");
    EXPECT_EQ(log.text("cHoraIni"), "23:59:30");
    EXPECT_EQ(log.text("cHoraFin"), "00:00:45");
    EXPECT_EQ(log.text("cTeje"), "00:01:15");
    // The number includes the attempt being logged, so the first one reads 1.
    EXPECT_EQ(log.integer("nVeces_Ej"), 1);
    EXPECT_EQ(log.text("cFecha_Ant"), "01/03/2027");
    EXPECT_EQ(log.number("nPtje"), 88);
    EXPECT_EQ(log.number("nPtReal"), 140);
    EXPECT_EQ(log.text("cUnidad"), "P.P.M.");
    EXPECT_FALSE(log.logical("lFalPala"));
    EXPECT_TRUE(log.logical("lFalIndi"));
    EXPECT_EQ(log.text("cT_Max_Se"), "02:00");
    EXPECT_EQ(log.text("cT_Min_Se"), "00:00");
    EXPECT_EQ(log.text("cT_Sesion"), "00:07");
    EXPECT_EQ(log.text("cT_Ejerci"), "00:02");
    EXPECT_EQ(log.text("cT_Max_Ej"), "00:15");
    EXPECT_EQ(log.text("cT_Min_Ej"), "00:01");
    EXPECT_EQ(log.text("cT_Acu_Ej"), "00:01");
    EXPECT_FALSE(log.logical("lCancela"));
    EXPECT_FALSE(log.logical("lRepaso"));
    EXPECT_EQ(log.text("mResumen"), "El faro guía a los barcos.");
    EXPECT_EQ(st.cResumen, " "); // the next attempt logs only its own summary
    dbf::Table& t = progress(2);
    EXPECT_EQ(t.text("cUltHora"), "00:00");
    // The progress record keeps hours and minutes only, so 75 seconds become "00:01" here while
    // the log holds them in full.
    EXPECT_EQ(t.text("cUltTiempo"), "00:01");
    // The log's peer reads the record too.
    const QString read
        = testsupport::runPython("import sys, dbfread\n"
                                 "r = list(dbfread.DBF(sys.argv[1], encoding='cp850'))[-1]\n"
                                 "print(r['CTEJE'], r['NPTJE'], r['CUNIDAD'], r['LFALINDI'])\n",
            { log.path() });
    // A reader independent of the program's own table code must get the same values: "88.0" shows
    // a numeric field, "True" a logical one.
    EXPECT_EQ(read.trimmed(), "00:01:15 88.0 P.P.M. True");
}

TEST_F(AttemptResults, ARefusedLockLeavesTheResultForTheNextAttempt)
{
    makeCourse();
    enter(ana_, course_);
    auto w = open();
    at(1);
    // Another copy of the program holds the student's record.
    auto other = dbf::Table::open(p().tables.acumulad().path(), "otra");
    ASSERT_TRUE(other->locateNumbers({ { "nUsuario", double(ana_) }, { "nEjercicio", 1 } }));
    ASSERT_TRUE(other->tryLockRecord());
    // In the "fast" style the child process goes on from this point with the tables and the window
    // already set up, instead of running the test again from its start.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The statement runs in a child process, since refusing to try again ends the program. Exit
    // code 0 is that ending; should attempt() return, the exit with 1 makes the check fail. The
    // parent's variables are untouched, so the checks that follow look at what is left on disk.
    EXPECT_EXIT(
        {
            testsupport::whenShown("Confirmación", [](QWidget* question) {
                for (QPushButton* b : question->findChildren<QPushButton*>())
                    if (b->text() == "No")
                        testsupport::clickAsUser(b);
            });
            attempt(w->state(), "85;20;puntos");
            std::exit(1);
        },
        testing::ExitedWithCode(0), "");
    // Nothing was stored, so the result must still be there and the attempt not yet counted.
    EXPECT_TRUE(resultLeft());
    EXPECT_EQ(progress(1).integer("nAcuVeces"), 0);
    other->unlock();
    // The next attempt's step left nothing: the result kept is stored then.
    EXPECT_TRUE(attempt(w->state(), std::nullopt));
    EXPECT_EQ(progress(1).number("nUltPtje"), 85);
}

TEST_F(AttemptResults, PositionFlagsFollowTheWalkUpToTheFinishedExercise)
{
    struct Case {
        const char* what;
        int finished;
        double pendingMinimum; // exercise 2's minimum score, its best being 0
        int materia, tema, leccion, evMateria, evTema, evLeccion;
        bool pendiente, terminado;
    };
    // Exercise 1 begins a subject, a topic and a lesson, so all six numbers are 1 there; exercise
    // 2 begins a lesson and moves both lesson numbers to 2. Exercise 3 begins a topic, which moves
    // the lesson too, and as a subject's evaluation sets all three evaluation numbers to 3.
    // Exercise 4 evaluates only a lesson, so only the last number becomes 4. In the third case the
    // walk ends on exercise 2, whose best of 0 is under 70.
    const Case cases[] = {
        { "a topic that is also a subject's evaluation", 3, 0, 1, 3, 3, 3, 3, 3, false, false },
        { "the last exercise", 4, 0, 1, 3, 3, 3, 3, 4, false, true },
        { "a minimum still missing stops the walk", 4, 70, 1, 1, 2, 1, 1, 2, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a course and a student of its own, so no flags or scores carry over from
        // the one before.
        const int course = addCourse({ QString("Curso %1").arg(c.what) });
        addExercise(course, { 1, "M", "T", "L", "Uno" });
        addExercise(course, { 2, "M", "T", "L2", "Dos", {}, {}, c.pendingMinimum });
        addExercise(course, { 3, "M", "T2", "L3", "Tres" });
        addExercise(course, { 4, "M", "T2", "L3", "Cuatro" });
        for (const char* f : { "lMateria", "lTema", "lLeccion" })
            setExercise(course, 1, f, true);
        setExercise(course, 2, "lLeccion", true);
        setExercise(course, 3, "lTema", true);
        setExercise(course, 3, "lEvMateria", true);
        setExercise(course, 4, "lEvLeccion", true);
        const int student = addStudent(QString("alumno%1").arg(course), "Luis", "Paz");
        enter(student, course);
        course::WindowState st;
        // 99 is no exercise here, so a number that ActualizaVariables did not write would show up.
        st.nMateriaPrev = st.nTemaPrev = st.nLeccionPrev = st.nEvMateria = st.nEvTema = st.nEvLeccion = 99;
        // The case's finished exercise enters the test only through this call, which has to come
        // before ActualizaVariables.
        dbf::Table& t = progress(c.finished);
        const int at = t.recNo();
        EXPECT_TRUE(course::ActualizaVariables(p(), st));
        // The walk goes over other exercises, but the table must be back on the record where the
        // caller had it.
        EXPECT_EQ(t.recNo(), at);
        EXPECT_EQ(st.nMateriaPrev, c.materia);
        EXPECT_EQ(st.nTemaPrev, c.tema);
        EXPECT_EQ(st.nLeccionPrev, c.leccion);
        EXPECT_EQ(st.nEvMateria, c.evMateria);
        EXPECT_EQ(st.nEvTema, c.evTema);
        EXPECT_EQ(st.nEvLeccion, c.evLeccion);
        EXPECT_EQ(st.lPendiente, c.pendiente);
        // Reaching the last exercise is not enough: in the third case it is the finished one, yet
        // the missing minimum keeps the course from counting as ended.
        EXPECT_EQ(st.lTerminado, c.terminado);
    }
}

} // namespace
