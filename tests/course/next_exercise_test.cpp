/*
 * Sets up rules in a course, finishes an exercise and checks which one MuestraSgtEje makes
 * current, then checks that Ejercicio reads a progress column without disturbing what is loaded.
 * Each case empties the rule table, adds its own rules and calls finish(), so that session, window
 * state and ejercici table agree before the choice is made. The outcome is read back from the same
 * three places, since a choice must move them together. Collected notices and message boxes show
 * whether a choice was refused or a condition failed.
 */
#include "app/functions.h"
#include "app/progress.h"
#include "attempts.h"
#include "course/lookups.h"
#include "course/next_exercise.h"
#include "course/position.h"
#include "course/progress_columns.h"
#include "message_boxes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

using coursetest::Exercise;

// A course of exercises 10 to 20, 25 and 40 in record order, between the
// exercises of two other courses; exercise 20 alone starts a subject.
class NextExercise : public coursetest::Attempts {
protected:
    // The other course gets one exercise before and one after this course's records. The record
    // before exercise 10 and the record after 40 therefore exist but belong elsewhere, which the
    // relative targets must notice. The functions are registered before a rule can call Ejercicio
    // in its condition.
    void SetUp() override
    {
        other_ = addCourse({ "Otro curso" });
        addExercise(other_, { 13, "M", "T", "L", "Del otro curso" });
        course_ = addCourse();
        for (int e : { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 40 })
            addExercise(course_, { e, "Comprensión", "Ideas", "Primera", QString("Ejercicio %1").arg(e) });
        addExercise(other_, { 15, "M", "T", "L", "También del otro" });
        setExercise(course_, 20, "lMateria", true);
        ana_ = addStudent("ana", "Ana", "Ruiz");
        app::registerCommonFunctions(p());
        course::registerFunctions(p());
        enter(ana_, course_);
        w_ = open();
    }

    course::WindowState& st() { return w_->state(); }
    // aVariables[9] holds the number of the current exercise; the tests compare it with the
    // ejercici record, because the two must name the same exercise.
    int current() { return p().session.aVariables[9].toInt(); }

    // Exercise 14 has just been finished, reached from 16, in review; the
    // position variables as ActualizaVariables left them; no return pending.
    void finish(int exercise = 14)
    {
        // Order matters here: findExercise places ejercici on the record, and takeCurrentExercise
        // then fills the session from that record. A failed assertion leaves this helper only, not
        // the test that called it.
        ASSERT_TRUE(course::findExercise(p(), exercise));
        course::takeCurrentExercise(p());
        p().session.aVariables[14] = 16;
        p().session.lRegresa = false;
        course::WindowState& s = st();
        s.lRepaso = true;
        // Six different numbers, so that each target code has its own answer: 1001 to 1003 lead to
        // 10, 11 and 12, and 1007 to 1009 to 17, 18 and 19. Two fields mixed up would show as a
        // wrong exercise.
        s.nMateriaPrev = 10;
        s.nTemaPrev = 11;
        s.nLeccionPrev = 12;
        s.nEvMateria = 17;
        s.nEvTema = 18;
        s.nEvLeccion = 19;
        // A marker text: it survives when no rule applies and is replaced when one does.
        s.aCamposV1[6]->setText("INSTRUCCIONES: lo de antes");
    }
    void clearRules()
    {
        dbf::Table& t = p().tables.condicio();
        t.forEach([&t] { t.deleteRecord(); });
    }
    // Runs of white space are folded into one blank, so line breaks and padding in the label do
    // not affect the comparison.
    QString instructions() { return st().aCamposV1[6]->text().simplified(); }

    int other_ = 0, course_ = 0, ana_ = 0;
    // As a member of the derived fixture the window is destroyed before the base class that
    // supplies p().
    std::unique_ptr<course::CourseWindow> w_;
};

// One rule per case, so the target alone decides the result. After each choice the session, the
// table, the return point, the instructions and the big button are checked together.
TEST_F(NextExercise, EveryTargetCodeLeadsToItsExercise)
{
    coursetest::Notices notices;
    EXPECT_EQ(st().nPriMate, 20) << "the course's first subject start, not 40";
    // Targets 1004 to 1006 are read around exercise 14 in record order and give 13, 14 and 15.
    // 99999 goes to the return point, which finish() sets to 16. Zero and negative targets stay on
    // 14.
    const struct {
        const char* condition;
        int target;
        int expected;
    } cases[] = {
        { "", 12, 12 }, // a blank condition holds
        { ".T.", 12, 12 },
        { ".T.", 1001, 10 },
        { ".T.", 1002, 11 },
        { ".T.", 1003, 12 },
        { ".T.", 1004, 13 }, // the record before, of this course
        { ".T.", 1005, 14 },
        { ".T.", 1006, 15 },
        { ".T.", 1007, 17 },
        { ".T.", 1008, 18 },
        { ".T.", 1009, 19 },
        { ".T.", 33333, 20 },
        { ".T.", 99999, 16 },
        { ".T.", 0, 14 }, // the finished exercise again
        { ".T.", -3, 14 },
        { "aVariables[9] = 14 .AND. Ejercicio(14, 8) = 0", 25, 25 },
    };
    // The last case shows that a condition can read session variables and call Ejercicio. Column 8
    // of exercise 14 is 0 because no attempt at it is stored, so the condition holds and 25
    // follows.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " " + std::to_string(c.target));
        clearRules();
        addRule(course_, 14, c.condition, "Ahora sigue  ", c.target);
        finish();
        EXPECT_TRUE(course::MuestraSgtEje(p(), st()));
        EXPECT_EQ(current(), c.expected);
        EXPECT_EQ(p().tables.ejercici().integer("nEjercicio"), c.expected);
        EXPECT_EQ(p().session.aVariables[13].toText().trimmed(), QString("Ejercicio %1").arg(c.expected));
        // finish() left 16 here, so a return point that was not updated would fail. This holds
        // even for target 99999, which reads the old 16 before 14 replaces it.
        EXPECT_EQ(p().session.aVariables[14].toInt(), 14) << "the finished exercise is the return point";
        EXPECT_EQ(p().session.aVariables[15].toText(), "02/03/2027");
        EXPECT_EQ(instructions(), "INSTRUCCIONES: Ahora sigue");
        EXPECT_EQ(st().oBotA->pictureNumber(), course::kNextPicture);
        // finish() starts in review. A blank condition lets the rule apply but leaves review on,
        // while a written condition that holds turns it off.
        EXPECT_EQ(st().lRepaso, QString(c.condition).isEmpty()) << "a holding condition ends review";
        EXPECT_FALSE(p().session.lRegresa);
    }
    EXPECT_TRUE(notices.texts().isEmpty()) << notices.texts().join(" | ").toStdString();
}

// Rows are tried in the order they were added, and a row applies only if the branch its condition
// selects has an instruction. A row that does not apply passes the choice to the next one.
TEST_F(NextExercise, OnlyTheFirstRowThatAppliesCounts)
{
    coursetest::Notices notices;
    // In the second case the first row's condition holds, which ends review, but its yes
    // instruction is blank. The next row then applies and gives 15. In the third case the
    // condition is blank too, so review stays on.
    const struct {
        const char* what;
        std::vector<std::tuple<QString, QString, int, QString, int>>
            rows; // condition, yes, target, no, target
        int expected;
        bool review;
    } cases[] = {
        { "a condition that does not hold takes the no branch", { { ".F.", "Sí", 12, "No", 13 } }, 13, true },
        { "a holding condition with a blank yes instruction ends review and does not apply",
            { { ".T.", "", 12, "No", 13 }, { "", "Sigue", 15, "", 0 } }, 15, false },
        { "a blank condition with a blank yes instruction is skipped, its no branch never used",
            { { "", "  ", 12, "No", 13 }, { "", "Sigue", 15, "", 0 } }, 15, true },
        { "no row applies: nothing changes", { { ".F.", "Sí", 12, "", 13 } }, 14, true },
        { "no rule group at all", {}, 14, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearRules();
        // Rows of another course with the same group number are never read:
        // this one would stop the choice with a notice.
        addRule(other_, 14, "NoExiste()", "Del otro curso", 15);
        for (const auto& [condition, yes, yesTarget, no, noTarget] : c.rows)
            addRule(course_, 14, condition, yes, yesTarget, no, noTarget);
        finish();
        course::MuestraSgtEje(p(), st());
        EXPECT_EQ(current(), c.expected);
        EXPECT_EQ(st().lRepaso, c.review);
        // No rule in the table has 14 as its target, so 14 here means that nothing applied, and
        // the earlier instructions must still be in place.
        if (c.expected == 14) {
            EXPECT_EQ(instructions(), "INSTRUCCIONES: lo de antes");
        }
    }
    EXPECT_TRUE(notices.texts().isEmpty()) << notices.texts().join(" | ").toStdString();
}

// The exercise goes from 14 to 25 and back to 14. Between the two moves lRegresa stays true, and
// it is the applied row that uses it up, not the mere end of exercise 25.
TEST_F(NextExercise, ADetourLeadsAwayAndTheNextAppliedRowBringsTheStudentBack)
{
    coursetest::Notices notices;
    coursetest::MessageBoxes boxes;
    clearRules();
    // A target above 10000 is a detour to the remainder: 10025 - 10000 = 25. It also sets
    // lRegresa, which an ordinary target leaves false.
    addRule(course_, 14, "Ejercicio(14, 8) = 0", "Antes repasa el ejercicio 25.", 10025);
    addRule(course_, 25, ".F.", "Nunca", 12); // applies to nothing
    finish();
    course::MuestraSgtEje(p(), st());
    EXPECT_EQ(current(), 25);
    EXPECT_TRUE(p().session.lRegresa);
    EXPECT_EQ(instructions(), "INSTRUCCIONES: Antes repasa el ejercicio 25.");

    // Exercise 25 done: no row applies, the return waits.
    course::findProgress(p(), 25);
    // finish() is not called for exercise 25, because it would clear lRegresa and with it the
    // pending return.
    course::MuestraSgtEje(p(), st());
    EXPECT_EQ(current(), 25);
    EXPECT_TRUE(p().session.lRegresa);

    // Its first applied row brings the student back, whatever its own target.
    addRule(course_, 25, "", "Sigue con el 12.", 12);
    progress(16).set("nMejorPtje", 64); // another record's values stand in aAcumulados
    app::CARGAACUMULADOS(p());
    course::MuestraSgtEje(p(), st());
    // The rule's own target 12 is passed over in favour of the return point 14. Exercise 25, just
    // finished, becomes the new return point.
    EXPECT_EQ(current(), 14);
    EXPECT_EQ(p().session.aVariables[14].toInt(), 25);
    EXPECT_FALSE(p().session.lRegresa);
    EXPECT_EQ(instructions(),
        "INSTRUCCIONES: Haz clic en Continuar para regresar al ejercicio en donde te habías quedado.");
    EXPECT_EQ(p().tables.acumulad().integer("nEjercicio"), 14);
    // The 64 loaded from exercise 16 must give way to 0, which proves that aAcumulados was read
    // again for the exercise returned to.
    EXPECT_EQ(p().session.aAcumulados[5].toNumber(), 0) << "exercise 14's record is loaded";

    // A detour read as a relative code only in a row with a condition.
    for (const auto& [condition, expected] : { std::pair { ".T.", 10 }, std::pair { "", 14 } }) {
        // 11001 - 10000 = 1001. With a condition that is the code for nMateriaPrev, so the detour
        // goes to 10. Without one it is taken as exercise number 1001, which does not exist, so 14
        // stays and a message box appears.
        clearRules();
        addRule(course_, 14, condition, "Desvío", 10000 + 1001);
        const int before = boxes.count();
        finish();
        course::MuestraSgtEje(p(), st());
        EXPECT_EQ(current(), expected) << condition;
        EXPECT_EQ(p().session.lRegresa, expected == 10) << "no detour to an exercise 1001 that is not there";
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.count() == before + int(expected == 14); }));
    }
    EXPECT_TRUE(notices.texts().isEmpty()) << notices.texts().join(" | ").toStdString();
}

// A refused target must leave session and table on the finished exercise and set no return.
// Exercises 10 and 40 are used because they are the first and last records of the course.
TEST_F(NextExercise, ATargetThatNamesNoExerciseOfTheCourseKeepsTheFinishedOne)
{
    coursetest::MessageBoxes boxes;
    const struct {
        const char* condition;
        int target;
        int finished;
    } cases[] = {
        { ".T.", 5000, 14 }, // none of the codes
        { ".T.", 30, 14 }, // no such exercise
        { "", 1005, 14 }, // a code in a row without condition is an exercise number
        { ".T.", 1004, 10 }, // the record before belongs to another course
        { ".T.", 1006, 40 }, // and the one after
        { ".T.", 10000 + 31, 14 }, // a detour to nothing is none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        clearRules();
        addRule(course_, c.finished, c.condition, "Sigue", c.target);
        finish(c.finished);
        // The box count grows through the loop, so each case is measured against the count before
        // its own choice.
        const int before = boxes.count();
        course::MuestraSgtEje(p(), st());
        EXPECT_EQ(current(), c.finished);
        EXPECT_EQ(p().tables.ejercici().integer("nEjercicio"), c.finished);
        EXPECT_FALSE(p().session.lRegresa);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.count() == before + 1; }));
        // The message gives the target as the rule holds it, for instance 10031 and not 31.
        EXPECT_TRUE(boxes.texts().last().contains(QString::number(c.target)))
            << boxes.texts().last().toStdString();
    }

    // A condition that cannot be evaluated is shown and ends the choice.
    coursetest::Notices notices;
    clearRules();
    // Column 30 is one past the last column, so the condition fails to evaluate. The valid target
    // 12 is then not used, and 14 stays current.
    addRule(course_, 14, "Ejercicio(14, 30) > 0", "Sigue", 12);
    finish();
    course::MuestraSgtEje(p(), st());
    EXPECT_EQ(current(), 14);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notices.texts().isEmpty(); }));
    EXPECT_TRUE(notices.texts()[0].contains("la columna 30 no existe")) << notices.texts()[0].toStdString();
}

// Ejercicio has to look up another exercise's record, so the test compares the record position,
// the selected table and the loaded values before and after each call.
TEST_F(NextExercise, EjercicioReadsAColumnAndLeavesTheProgressAsItWas)
{
    setMark(ana_, course_, 12, 85.5);
    progress(12).set("cUnidad", "P.P.M.");
    // The table on one record, aAcumulados loaded from another.
    progress(13);
    const int at = p().tables.acumulad().recNo();
    // The value 33 stands in no progress record, so loading aAcumulados again from the table
    // instead of leaving it as it was would be noticed.
    p().session.aAcumulados[5] = 33.0;
    // A copy, not a reference: the later comparison needs the values from before the calls.
    const std::vector<value::Value> before = p().session.aAcumulados.items();
    const struct {
        int exercise, column;
        value::Value value;
    } cases[] = {
        { 12, 5, 85.5 },
        { 12, 1, "02/03/2027" },
        { 12, 4, "P.P.M." },
        { 12, 8, 1 },
        { 20, 18, true }, // copied from the exercise
        { 11, 8, 0 }, // never attempted
        { 11, 1, "" },
        { 99, 5, 0 }, // no record: the empty value of the column
        { 99, 19, false },
    };
    // Type, text, number and logical value are compared separately, because an empty text, 0 and
    // false could pass for one another. Exercise 99 has no record, yet column 5 must still give a
    // number and column 19 a logical.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.exercise) + " " + std::to_string(c.column));
        const value::Value v = course::Ejercicio(p(), c.exercise, c.column);
        EXPECT_EQ(v.type(), c.value.type());
        EXPECT_EQ(v.toText().trimmed(), c.value.toText());
        EXPECT_EQ(v.toNumber(), c.value.toNumber());
        EXPECT_EQ(v.toBool(), c.value.toBool());
        EXPECT_EQ(p().tables.acumulad().recNo(), at);
        EXPECT_EQ(p().tables.workspace().selectedAlias(), "acumulad");
        const std::vector<value::Value>& after = p().session.aAcumulados.items();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i].describe(), before[i].describe()) << i;
    }
    // 0 and 30 are the nearest columns outside the range 1 to 29, and both must give an error, not
    // an empty value.
    for (const char* text : { "Ejercicio(12, 0)", "Ejercicio(12, 30)" }) {
        const eval::Result r = p().evaluator.evaluate(text);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().message().contains("van de 1 a 29")) << r.error().message().toStdString();
    }
    const eval::Result r
        = p().evaluator.condition("Ejercicio(12, 5) >= 80 .AND. Ejercicio(12, 4) = 'P.P.M.'");
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    EXPECT_TRUE(r.value().toBool());
}

} // namespace
