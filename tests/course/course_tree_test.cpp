/*
 * Checks the lesson tree in two stages: first courseTree(), which turns a list of rows and a
 * current exercise into nodes, then the tree widget that Arbol() fills from the tables. The first
 * stage needs no program, since row() makes its input by hand. The second writes two students'
 * records through the fixture, opens the course window, moves the current exercise and draws the
 * tree again, then double-clicks a lesson.
 */
#include "course/course_tree.h"
#include "course/course_window.h"
#include "course/notices.h"
#include "course_fixture.h"
#include "message_boxes.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

namespace {

using course::TreeNode;
using course::TreeRow;

// Rows made with the default topic and subject differ only in exercise and lesson, so they fall
// under one subject and one topic. The titles are read as UTF-8 because they carry accents.
TreeRow row(int exercise, const char* leccion, bool attempted, double best = 0, double minimum = 0,
    const char* tema = "Tema", const char* materia = "Materia")
{
    return { exercise, QString::fromUtf8(materia), QString::fromUtf8(tema), QString::fromUtf8(leccion),
        QStringLiteral("Ejercicio %1").arg(exercise), attempted, best, minimum };
}

// The captions of the lessons in tree order, each followed by its exercises.
QStringList lessonsAndExercises(const std::vector<TreeNode>& tree)
{
    QStringList out;
    // Subject and topic captions are left out, and the end-of-course node has no children, so it
    // adds nothing to the list.
    for (const TreeNode& subject : tree)
        for (const TreeNode& topic : subject.children)
            for (const TreeNode& lesson : topic.children) {
                out << lesson.caption;
                for (const TreeNode& exercise : lesson.children)
                    out << QStringLiteral("  ") + exercise.caption;
            }
    return out;
}

TEST(CourseTree, CaptionsMarkTheCurrentExerciseAndEveryGrade)
{
    const std::vector<TreeNode> tree
        = course::courseTree({ row(1, "Lección A", true, 85.5, 70), row(2, "Lección A", true, 100, 70),
                                 row(3, "Lección A", false) },
            2);
    // One subject and the closing node. The closing node is there even for a course without rows,
    // as the last check shows.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree.back(), (TreeNode { "*** FIN DE CURSO ***", {}, false, false }));
    const TreeNode& lesson = tree[0].children[0].children[0];
    // Exercises 1 and 2 reach their minimum of 70, but exercise 3 was not attempted, so the lesson
    // stays incomplete.
    EXPECT_EQ(lessonsAndExercises(tree),
        (QStringList { "Lección A *** Incompleto ***", "  Ejercicio 1 -Calificación: 85.50-",
            "  --- ESTÁS AQUÍ ---> Ejercicio 2 -Calificación: 100.00-", "  Ejercicio 3 -Pendiente-" }));
    // Subjects and topics open; the marked exercise's lesson open and selected.
    EXPECT_TRUE(tree[0].expanded);
    EXPECT_TRUE(tree[0].children[0].expanded);
    EXPECT_TRUE(lesson.expanded);
    EXPECT_TRUE(lesson.selected);

    EXPECT_EQ(
        course::courseTree({}, 1), (std::vector<TreeNode> { { "*** FIN DE CURSO ***", {}, false, false } }));
}

TEST(CourseTree, ALessonMarkReflectsEveryExerciseOfTheLesson)
{
    struct Case {
        const char* what;
        std::vector<TreeRow> rows;
        const char* mark;
    };
    // A lesson is pending when none of its exercises was attempted and passed when all were
    // attempted and reached their minimum. The mixed cases are incomplete: 60 against 70 is not
    // made good by a 90 in the next exercise, whichever comes last.
    const Case cases[] = {
        { "none attempted", { row(1, "L", false), row(2, "L", false) }, "L -Pendiente-" },
        { "all reached", { row(1, "L", true, 70, 70), row(2, "L", true, 90, 0) }, "L -Aprobado-" },
        { "one below its minimum, then passed ones", { row(1, "L", true, 60, 70), row(2, "L", true, 90, 70) },
            "L *** Incompleto ***" },
        { "the last attempted, an earlier one pending", { row(1, "L", false), row(2, "L", true, 90, 70) },
            "L *** Incompleto ***" },
        { "the last pending, an earlier one attempted", { row(1, "L", true, 90, 70), row(2, "L", false) },
            "L *** Incompleto ***" },
        { "a minimum of 0 is always reached", { row(1, "L", true, 0, 0) }, "L -Aprobado-" },
    };
    // No row has number 0, so no exercise is the current one and the marks follow from attempts
    // and scores alone.
    for (const Case& c : cases)
        EXPECT_EQ(course::courseTree(c.rows, 0)[0].children[0].children[0].caption, QString::fromUtf8(c.mark))
            << c.what;
}

TEST(CourseTree, GroupsAreConsecutiveRowsWithTheSameWholeTitles)
{
    const std::vector<TreeNode> tree = course::courseTree(
        {
            row(1, "Lectura", true, 80, 0, "Ideas", "Comprensión"),
            row(2, "Lectura rápida", true, 80, 0, "Ideas", "Comprensión"), // begins with the one before
            row(3, "Lectura", true, 80, 0, "Ideas principales", "Comprensión"),
            row(4, "Lectura", true, 80, 0, "Ideas", "Comprensión"), // comes back: a group of its own
            row(5, "Lectura", true, 80, 0, "Ideas", "Vocabulario"),
        },
        0);
    // Rows 1 to 4 form the first subject and row 5 the second, with the end node after them.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].caption, "Comprensión");
    // Topics follow the row order: Ideas for rows 1 and 2, Ideas principales for row 3, then Ideas
    // again for row 4, which is not joined to the first.
    ASSERT_EQ(tree[0].children.size(), 3u);
    EXPECT_EQ(tree[0].children[0].caption, "Ideas");
    EXPECT_EQ(tree[0].children[0].children.size(), 2u);
    EXPECT_EQ(tree[0].children[0].children[1].caption, "Lectura rápida -Aprobado-");
    EXPECT_EQ(tree[0].children[1].caption, "Ideas principales");
    EXPECT_EQ(tree[0].children[2].caption, "Ideas");
    EXPECT_EQ(tree[1].caption, "Vocabulario");
    // Row 5 repeats the topic and lesson titles of row 4, but the change of subject starts new
    // groups below it.
    EXPECT_EQ(tree[1].children[0].children[0].children.size(), 1u);
}

class CourseTreeWindow : public coursetest::CourseFixture { };

TEST_F(CourseTreeWindow, ArbolShowsTheStudentsRecordsAndADoubleClickOnlyTellsWhatItIsFor)
{
    const int c = addCourse();
    // Exercises 1 and 2 go into lesson Primera, 3 and 4 into Segunda.
    for (int e = 1; e <= 4; ++e)
        addExercise(c,
            { e, "Comprensión", "Ideas", e <= 2 ? "Primera" : "Segunda", QStringLiteral("Texto %1").arg(e) });
    addExercise(c + 1, { 1, "Otro curso", "Otro", "Otra", "Ajeno" });
    const int other = addStudent("luis", "Luis", "Mora");
    const int ana = addStudent("ana", "Ana", "Ruiz");
    // Both students are entered so that each has progress records to mark. Ana comes second
    // because the session keeps the last one entered, and the 40 of Luis must not show in her
    // tree.
    enter(other, c);
    setMark(other, c, 3, 40);
    enter(ana, c);
    setMark(ana, c, 1, 95);
    // A progress row whose exercise is gone reads empty texts, after the others.
    dbf::Table& acumulad = p().tables.acumulad();
    acumulad.append();
    acumulad.set("nUsuario", ana);
    acumulad.set("nCurso", c);
    acumulad.set("nEjercicio", 9);
    acumulad.unlock();

    course::CourseWindow window(p(), { QSize(800, 600), {}, course::Clock::system() });
    course::WindowState& st = window.state();
    EXPECT_EQ(st.nEjArr, 1);
    QTreeWidget* tree = st.oTree;
    ASSERT_TRUE(tree);
    // Comprensión, the untitled subject of the row for exercise 9, and the end node. The exercise
    // added to the other course does not appear.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    QTreeWidgetItem* first = tree->topLevelItem(0)->child(0)->child(0);
    EXPECT_EQ(first->text(0), "Primera *** Incompleto ***");
    EXPECT_EQ(first->child(0)->text(0), "--- ESTÁS AQUÍ ---> Texto 1 -Calificación: 95.00-");
    EXPECT_EQ(tree->currentItem(), first);
    EXPECT_TRUE(first->isExpanded());
    EXPECT_FALSE(tree->topLevelItem(0)->child(0)->child(1)->isExpanded());
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->child(1)->text(0), "Segunda -Pendiente-");
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->child(0)->child(0)->text(0), " -Pendiente-");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "*** FIN DE CURSO ***");

    // Arbol leaves the tables where they stood, and builds a new tree each time.
    p().tables.ejercici().goTo(2);
    acumulad.goTo(3);
    // Arbol() takes the current exercise from this field, so 3 moves the mark from the first
    // lesson to the second.
    st.nEjArr = 3;
    // A QPointer turns null when its widget is deleted, which shows below that Arbol() destroyed
    // the old tree before returning.
    const QPointer<QTreeWidget> old = tree;
    course::Arbol(p(), st);
    EXPECT_EQ(p().tables.ejercici().recNo(), 2);
    EXPECT_EQ(acumulad.recNo(), 3);
    EXPECT_TRUE(old.isNull());
    QTreeWidgetItem* second = st.oTree->topLevelItem(0)->child(0)->child(1);
    EXPECT_EQ(st.oTree->currentItem(), second);
    EXPECT_EQ(second->child(0)->text(0), "--- ESTÁS AQUÍ ---> Texto 3 -Pendiente-");

    // In place before the double click, because the click raises a box whose text is then read
    // from here.
    coursetest::MessageBoxes boxes;
    QTreeWidgetItem* lesson = st.oTree->topLevelItem(0)->child(0)->child(0);
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // tree itself.
    const QRect at = st.oTree->visualItemRect(lesson);
    QTest::mouseDClick(st.oTree->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(boxes.texts(), (QStringList { course::kConsultaNotice }));
    // Qt expands a closed item on a double click by default; here the lesson has to stay closed.
    EXPECT_FALSE(lesson->isExpanded());
    EXPECT_EQ(st.nEjArr, 3);
    // Changing nEjArr by hand moved only the tree's mark; the session's exercise is still the 1
    // set at opening.
    EXPECT_EQ(p().session.aVariables[9].toInt(), 1);
}

} // namespace
