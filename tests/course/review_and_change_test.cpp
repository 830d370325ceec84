/*
 * Covers the two ways to leave the current exercise by hand: an item of the "~Ir a" menu, which
 * jumps within the course in review, and the lesson and practice buttons, which change the course.
 * The tests press the real menu items and buttons, then read the session, the window state and the
 * tables. A jump keeps the tree and sets a return point. A course change saves the bookmark of the
 * course left, ends review and takes up the other course at its own bookmark.
 */
#include "attempts.h"
#include "course/attempt_result.h"
#include "course/review_jump.h"
#include "message_boxes.h"
#include "support/fake_desktop.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {

using coursetest::Course;
using coursetest::Exercise;
using value::Value;

// The "~Ir a" item under subject, topic and caption, found as the student
// finds it in the menu.
QAction* iraItem(const course::WindowState& st, const QString& subject, const QString& topic, int item)
{
    // Qt marks a mnemonic with '&' in the caption, so it is removed before comparing. An action
    // without a submenu is passed over, and a caption not found gives null.
    const auto sub = [](QMenu* menu, const QString& caption) -> QMenu* {
        for (QAction* a : menu->actions())
            if (a->menu() && a->text().remove('&') == caption)
                return a->menu();
        return nullptr;
    };
    QMenu* s = sub(st.aMenus[2], subject);
    QMenu* t = s ? sub(s, topic) : nullptr;
    // Items count from 1, as the student sees them. A missing subject or topic, or an item past
    // the end, gives null, so a caller must check before triggering it.
    return t && item <= t->actions().size() ? t->actions()[item - 1] : nullptr;
}

// The fixture builds the data but neither enters nor opens the window, because one test enters as
// the student and the other as the supervisor.
class ReviewJump : public coursetest::Attempts {
protected:
    void SetUp() override
    {
        course_ = addCourse();
        // Two subjects whose topics have the same title.
        addExercise(course_, { 1, "Comprensión", "Ideas", "Primera", "Uno" });
        addExercise(course_, { 2, "Comprensión", "Ideas", "Primera", "Dos" });
        addExercise(course_, { 3, "Velocidad", "Ideas", "Segunda", "Tres" });
        addExercise(course_, { 4, "Velocidad", "Ideas", "Segunda", "Cuatro", "Leer rápido.(00020)" });
        // A topic of five exercises, the first, third and fifth open for review.
        for (int e = 5; e <= 9; ++e)
            addExercise(course_,
                { e, "Velocidad", "Series", "Tercera", QString("Serie %1").arg(e), {}, {}, 0, e % 2 == 1 });
        ana_ = addStudent("ana", "Ana", "Ruiz");
    }
    int course_ = 0, ana_ = 0;
};

TEST_F(ReviewJump, TheItemsLeadToTheirOwnExercisesInReview)
{
    enter(ana_, course_);
    setMark(ana_, course_, 4, 72);
    auto w = open();
    course::WindowState& st = w->state();
    // A QPointer turns null when its widget is destroyed, so it shows whether a jump rebuilt the
    // tree.
    const QPointer<QTreeWidget> tree = st.oTree;
    // The item number counts the exercises open for review, not all those of the topic. In
    // "Series" these are 5, 7 and 9, so item 3 is exercise 9.
    const struct {
        QString subject, topic;
        int item, exercise;
    } cases[] = {
        { "Velocidad", "Ideas", 2, 4 }, // not the second of the first topic so titled
        { "Comprensión", "Ideas", 2, 2 },
        { "Velocidad", "Series", 3, 9 },
    };
    // Holds the exercise left by each jump, which must become the return point: 1 first, then 4,
    // then 2.
    int before = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exercise);
        // A grade and the next picture are put in place before each jump, as after a finished
        // attempt, so the checks below prove that the jump clears them.
        st.aCamposV1[7]->setText(course::gradeText(90));
        course::setBigButton(st, course::kNextPicture, st.bContinuar);
        QAction* item = iraItem(st, c.subject, c.topic, c.item);
        ASSERT_TRUE(item);
        item->trigger();
        const app::Session& s = p().session;
        EXPECT_EQ(s.aVariables[9].toInt(), c.exercise);
        EXPECT_TRUE(st.lRepaso);
        EXPECT_EQ(s.aVariables[14].toInt(), before);
        EXPECT_EQ(s.aVariables[15].toText(), "02/03/2027");
        EXPECT_EQ(st.aCamposV1[7]->text(), "");
        EXPECT_EQ(st.oBotA->pictureNumber(), course::kEnterPicture);
        EXPECT_TRUE(st.aCamposV1[5]->text().contains(
            QString("EJERCICIO: %1").arg(s.aVariables[13].toText().trimmed())));
        EXPECT_EQ(p().tables.acumulad().integer("nEjercicio"), c.exercise);
        // Only exercise 4 has a stored mark. The 0 for the other two shows that its 72 does not
        // stay loaded after the next jump.
        EXPECT_EQ(s.aAcumulados[5].toNumber(), c.exercise == 4 ? 72 : 0);
        EXPECT_EQ(st.nEjArr, 1) << "the tree keeps its mark";
        EXPECT_FALSE(tree.isNull());
        before = c.exercise;
    }
    // The big button enters the exercise jumped to.
    p().registry.addFunction("Paso", {}, [&](const eval::Args&) {
        // The first field of the result line is the score, which is stored below as nUltPtje 50.
        // Returning true tells the caller that the step was completed.
        leaveResult("50;0;puntos");
        return Value(true);
    });
    // The step is written after the jump to exercise 9, so the click must read it from the record
    // at the moment the attempt starts.
    setExercise(course_, 9, "cTipo1", "f");
    setExercise(course_, 9, "cEje1", "Paso()");
    st.oBotA->click();
    EXPECT_EQ(progress(9).number("nUltPtje"), 50);
    EXPECT_TRUE(lastLog().logical("lRepaso"));

    // An exercise that is gone, or no longer open for review, changes nothing.
    for (const int gone : { 42, 6 }) {
        // Ira is called directly because the menu offers no item for these: 42 does not exist and
        // 6 is not open for review. It returns true even so, and position and table stay on 9.
        EXPECT_TRUE(course::Ira(p(), st, { "Series", 1, gone }));
        EXPECT_EQ(p().session.aVariables[9].toInt(), 9);
        EXPECT_EQ(p().tables.ejercici().integer("nEjercicio"), 9);
    }
}

// The jump itself works for the supervisor, but bigAction stays empty, so the big button has
// nothing to run.
TEST_F(ReviewJump, TheSupervisorsBigButtonStaysWithoutAction)
{
    enter(ana_, course_, true);
    auto w = open();
    iraItem(w->state(), "Velocidad", "Ideas", 1)->trigger();
    EXPECT_EQ(p().session.aVariables[9].toInt(), 3);
    EXPECT_FALSE(w->state().bigAction);
}

class CourseChange : public coursetest::Attempts {
protected:
    // The practice course is added second and so gets number 2, which the calls below use
    // directly. Its exercise 1 has a step and a rule leading to 2, so one attempt moves the
    // position. Passing false leaves the lessons as the sole course.
    void makeCourses(bool practice = true)
    {
        writeInstallFile("Documentos/intro.txt", "Bienvenida a las prácticas\r\n");
        lessons_ = addCourse({ "Lectura", "00:30" });
        for (int e = 1; e <= 3; ++e)
            addExercise(lessons_, { e, "Comprensión", "Ideas", "Primera", QString("Lección %1").arg(e) });
        if (practice) {
            addCourse({ "Lectura (PRÁCTICAS)   ", "00:05", "Documentos\\intro.txt" });
            addExercise(2, { 1, "Prácticas", "Leer", "Detalles", "Práctica 1" });
            addExercise(2, { 2, "Prácticas", "Leer", "Detalles", "Práctica 2" });
            setExercise(2, 1, "cTipo1", "f");
            setExercise(2, 1, "cEje1", "Paso()");
            addRule(2, 1, "", "Sigue con la práctica 2.", 2);
        }
        ana_ = addStudent("ana", "Ana", "Ruiz");
        p().registry.addFunction("Paso", {}, [this](const eval::Args&) {
            leaveResult("80;0;puntos");
            return Value(true);
        });
    }
    int bookmarks() { return p().tables.activida().visibleCount(); }
    // The bookmark's exercise and return point of a course.
    std::pair<int, int> bookmark(int course)
    {
        // Course and student together identify a bookmark. The search moves the activida record,
        // and a missing bookmark is reported with EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        dbf::Table& t = p().tables.activida();
        EXPECT_TRUE(t.locateNumbers({ { "nCurso", double(course) }, { "nUsuario", double(ana_) } }));
        return { t.integer("nEjercicio"), t.integer("nAntEje") };
    }
    QStringList iraSubjects(const course::WindowState& st)
    {
        QStringList out;
        for (QAction* a : st.aMenus[2]->actions())
            out << a->text().remove('&');
        return out;
    }
    int lessons_ = 0, ana_ = 0;
};

// The lessons and the practice course are visited in turn, and after each change both the bookmark
// of the course left and the position in the one entered are checked.
TEST_F(CourseChange, ThereAndBackEachCourseKeepsItsBookmark)
{
    testsupport::FakeDesktop desktop;
    coursetest::MessageBoxes boxes;
    makeCourses();
    enter(ana_, lessons_);
    // The bookmark is written before the window opens, so that the course starts at exercise 2
    // with return point 1.
    setBookmark(ana_, lessons_, 2, 1, 1);
    auto w = open();
    course::WindowState& st = w->state();
    const app::Session& s = p().session;

    // In review at exercise 3: the lessons' bookmark keeps exercise 2.
    iraItem(st, "Comprensión", "Ideas", 3)->trigger();
    st.oBotP->click(); // PRÁCTICAS
    // The jump made 3 current, but in review, so the saved position stays at exercise 2.
    EXPECT_EQ(bookmark(lessons_), std::pair(2, 1));
    EXPECT_FALSE(st.lRepaso) << "review ended with the course it was in";
    EXPECT_EQ(s.aVariables[6].toInt(), 2);
    // The course name is stored with trailing blanks, and the session and the window title must
    // show it without them.
    EXPECT_EQ(s.aVariables[7].toText(), "Lectura (PRÁCTICAS)");
    EXPECT_EQ(s.aVariables[23].toText(), "00:05");
    EXPECT_EQ(s.aVariables[9].toInt(), 1);
    EXPECT_EQ(s.aVariables[14].toInt(), 1);
    // Each course button has a picture for its course being current and another for when it is
    // not: 92 and 82 for the lessons, 93 and 83 for the practice.
    EXPECT_EQ(st.oBotDL->pictureNumber(), 82);
    EXPECT_EQ(st.oBotP->pictureNumber(), 93);
    EXPECT_EQ(w->window()->windowTitle(), "Curso: Lectura (PRÁCTICAS)   Alumno: Ana Ruiz");
    EXPECT_EQ(iraSubjects(st), QStringList { "Prácticas" });
    EXPECT_TRUE(st.oTree->currentItem()->child(0)->text(0).startsWith("--- ESTÁS AQUÍ ---> Práctica 1"));
    // The viewer runs on its own and writes its log later, so the test waits for the line instead
    // of reading at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return testsupport::readLines(desktop.viewerLog()).size() == 1; }));

    // An attempt there; the rule makes practice 2 current.
    st.oBotA->click();
    EXPECT_EQ(s.aVariables[9].toInt(), 2);
    const QString grade = st.aCamposV1[7]->text();
    EXPECT_EQ(grade, course::gradeText(80));

    p().session.lRegresa = true; // a detour of this run waits across the changes
    st.oBotDL->click(); // LECCIONES
    // The practice attempt moved from 1 to 2, so its bookmark holds exercise 2 with return point
    // 1. The lessons' bookmark has the same numbers, but it is a separate record.
    EXPECT_EQ(bookmark(2), std::pair(2, 1));
    EXPECT_EQ(s.aVariables[6].toInt(), lessons_);
    EXPECT_EQ(s.aVariables[9].toInt(), 2);
    EXPECT_EQ(s.aVariables[14].toInt(), 1);
    EXPECT_EQ(st.aCamposV1[7]->text(), grade) << "the grade stays until the next exercise is shown";
    EXPECT_EQ(st.oBotDL->pictureNumber(), 92);
    EXPECT_EQ(st.oBotP->pictureNumber(), 83);
    EXPECT_EQ(st.oBotA->pictureNumber(), course::kEnterPicture);
    EXPECT_EQ(iraSubjects(st), QStringList { "Comprensión" });
    EXPECT_EQ(w->window()->windowTitle(), "Curso: Lectura   Alumno: Ana Ruiz");

    st.oBotP->click();
    EXPECT_EQ(s.aVariables[9].toInt(), 2) << "where she left the practice course";
    EXPECT_EQ(bookmark(lessons_), std::pair(2, 1));
    EXPECT_TRUE(p().session.lRegresa);
    // The absence of a second viewer start cannot be waited for, so a fixed pause gives one time
    // to reach the log.
    QTest::qWait(200);
    EXPECT_EQ(testsupport::readLines(desktop.viewerLog()).size(), 1)
        << "the introduction opens on the first visit";
    EXPECT_TRUE(boxes.texts().isEmpty()) << "no short-session notice on a change";

    // The course already current: nothing happens.
    const int written = bookmarks();
    const QPointer<QTreeWidget> tree = st.oTree;
    // A press for the current course must not save a bookmark or rebuild the tree; the unchanged
    // count and the live pointer show both.
    st.oBotP->click();
    EXPECT_EQ(bookmarks(), written);
    EXPECT_FALSE(tree.isNull());
    EXPECT_EQ(st.oBotA->pictureNumber(), course::kEnterPicture);
}

TEST_F(CourseChange, WithoutAPracticeCourseNothingChangesButANotice)
{
    coursetest::MessageBoxes boxes;
    makeCourses(false);
    enter(ana_, lessons_, true); // the supervisor
    auto w = open();
    course::WindowState& st = w->state();
    st.oBotP->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.texts(), QStringList { "Esta instalación no tiene curso de prácticas." });
    EXPECT_EQ(p().session.aVariables[6].toInt(), lessons_);
    // The search for a practice course may move the cursos table, so its record is checked as well
    // as the session.
    EXPECT_EQ(p().tables.cursos().integer("nCurso"), lessons_);
    EXPECT_EQ(bookmarks(), 0);
    EXPECT_EQ(st.oBotP->pictureNumber(), 83);
    EXPECT_FALSE(st.bigAction);
}

} // namespace
