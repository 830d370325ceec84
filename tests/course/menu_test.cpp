/*
 * Opens course windows for a student or a supervisor and compares their menus, flattened to lines
 * of text, with the expected ones. The window reads the session when it is made, so each test adds
 * its course and exercises, enters, and only then opens. Items are found by caption and triggered
 * to see which hook, registered function or action they reach.
 */
#include "course/course_window.h"
#include "course/menu.h"
#include "course_fixture.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

namespace {

using coursetest::Course;
using coursetest::Exercise;

// The menus as the student reads them: "~" before the mnemonic, two blanks
// per level, "(-)" after an item that cannot be chosen.
QStringList lines(const QList<QAction*>& actions, int depth = 0)
{
    QStringList out;
    for (QAction* a : actions) {
        QString caption = a->text();
        // A doubled "&" is a literal one, so it is parked as \x01 while the single ones become
        // "~": "A && &B" reads "A & ~B".
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .replace(QLatin1Char('&'), QLatin1Char('~'))
            .replace(QStringLiteral("\x01"), QStringLiteral("&"));
        out << QString(2 * depth, QLatin1Char(' ')) + caption
                + (a->isEnabled() ? QString() : QStringLiteral(" (-)"));
        // A submenu's lines come right after its own item, one level deeper.
        if (a->menu())
            out << lines(a->menu()->actions(), depth + 1);
    }
    return out;
}

// Searches depth first and gives the first match, or null if there is none. It compares the raw
// text, so a caption with a mnemonic must be passed with its "&".
QAction* find(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* a : actions) {
        if (a->text() == caption)
            return a;
        if (a->menu())
            if (QAction* inner = find(a->menu()->actions(), caption))
                return inner;
    }
    return nullptr;
}

class Menus : public coursetest::CourseFixture {
protected:
    // Call it after enter(). Without actions, the items of "Ir a" are disabled.
    std::unique_ptr<course::CourseWindow> open(course::Actions actions = {})
    {
        return std::make_unique<course::CourseWindow>(
            p(), course::WindowOptions { QSize(1024, 768), std::move(actions), course::Clock::system() });
    }
    QStringList menuBar(course::CourseWindow& w) { return lines(w.state().oMenuB->actions()); }
};

TEST_F(Menus, AStudentsMenusAndTheSupervisorsGroups)
{
    // The last three values name the group levels. The blank after "Escuela" is deliberate: the
    // menu caption below comes without it.
    const int c = addCourse({ "Curso", "00:00", {}, "Escuela ", "Grado", "Grupo" });
    // One level without a name is enough for the supervisor to get no groups.
    const int bare = addCourse({ "Sin grupos", "00:00", {}, "Escuela", "", "Grupo" });
    // The final false keeps the exercise out of "Ir a", which is why that menu has no lines under
    // it in the list below.
    addExercise(c, { 1, "Materia", "Tema", "Lección", "Uno", "", "", 0, false });
    addExercise(bare, { 1, "Materia", "Tema", "Lección", "Uno", "", "", 0, false });
    const int ana = addStudent("ana", "Ana", "Ruiz");
    const QStringList student { "~Archivos", "  ~Editar usuarios (-)", "  ~Salida", "~Ir a", "~Resultados",
        "  ~Bitácora (-)", "  ~Concentrado por ejercicio (-)", "  ~Evaluaciones de asimilación (-)", "~Ayuda",
        "  ~Manual del usuario (-)" };

    enter(ana, c);
    {
        auto w = open();
        EXPECT_EQ(menuBar(*w), student);
        course::WindowState& st = w->state();
        EXPECT_EQ(st.aMenus[1]->title(), "&Archivos");
        EXPECT_EQ(st.aMenus[2]->title(), "&Ir a");
        // A student's window leaves slot 3 empty, and the menus after it keep their numbers 4 and
        // 5.
        EXPECT_TRUE(st.aMenus[3].isNull());
        EXPECT_EQ(st.aMenus[4]->title(), "&Resultados");
        EXPECT_EQ(st.aMenus[5]->title(), "&Ayuda");
    }

    // The supervisor gets the groups of a course that names its three levels;
    // items whose windows the program has are enabled.
    int divisions = 0;
    // Having this function enables "Registrar Escuela"; the other two levels have none here and
    // stay disabled.
    p().registry.addFunction("Division", {}, [&](const eval::Args&) {
        ++divisions;
        return value::Value(true);
    });
    // With this hook set, "Editar usuarios" can be chosen.
    p().hooks.V5 = [](app::Program&, int) { return false; };
    enter(ana, c, true);
    {
        auto w = open();
        EXPECT_EQ(menuBar(*w).mid(0, 7),
            (QStringList { "~Archivos", "  ~Editar usuarios", "  ~Grupos", "    Registrar Escuela",
                "    Registrar Grado (-)", "    Registrar Grupo (-)", "  ~Salida" }));
        find(w->state().oMenuB->actions(), "Registrar Escuela")->trigger();
        EXPECT_EQ(divisions, 1);
    }
    enter(ana, bare, true);
    {
        auto w = open();
        // The hook is still set, so editing stays enabled while the whole "Grupos" branch is gone.
        EXPECT_EQ(menuBar(*w).mid(0, 3), (QStringList { "~Archivos", "  ~Editar usuarios", "  ~Salida" }));
    }
}

TEST_F(Menus, IrALeadsEachItemToItsOwnExercise)
{
    const int c = addCourse();
    // Neighbours with equal subject and topic share a submenu, and a change of either starts a new
    // one. The rows try what could mix them up: a skipped exercise, a topic title that begins like
    // another, one repeated under another subject, and a subject that returns later.
    const std::vector<Exercise> exercises {
        { 1, "Comprensión", "Ideas", "Lección 1", "Uno" },
        { 2, "Comprensión", "Ideas", "Lección 1", "Dos", "", "", 0, false }, // not offered: no split
        { 3, "Comprensión", "Ideas", "Lección 2", "Tres" },
        { 4, "Comprensión", "Ideas principales", "Lección 3", "Cuatro" }, // begins like the one before
        { 5, "Vocabulario", "Ideas", "Lección 4", "Cinco" }, // the same topic title, another subject
        { 6, "Vocabulario", "Ideas", "Lección 4", "Seis" },
        { 7, "Comprensión", "Ideas", "Lección 5", "Siete" }, // comes back: a submenu of its own
    };
    for (const Exercise& e : exercises)
        addExercise(c, e);
    const int ana = addStudent("ana", "Ana", "Ruiz");
    enter(ana, c);

    using course::IraItem;
    // Each item holds its topic, its place within that topic and its exercise number. "Tres" is {
    // "Ideas", 2, 3 }: exercise 2 is not offered, so exercise 3 takes second place. The place
    // starts again at 1 in each topic.
    const std::vector<course::IraSubject> expected {
        { "Comprensión",
            { { "Ideas",
                  { { "Lección 1: Uno", { "Ideas", 1, 1 } }, { "Lección 2: Tres", { "Ideas", 2, 3 } } } },
                { "Ideas principales", { { "Lección 3: Cuatro", { "Ideas principales", 1, 4 } } } } } },
        { "Vocabulario",
            { { "Ideas",
                { { "Lección 4: Cinco", { "Ideas", 1, 5 } }, { "Lección 4: Seis", { "Ideas", 2, 6 } } } } } },
        { "Comprensión", { { "Ideas", { { "Lección 5: Siete", { "Ideas", 1, 7 } } } } } },
    };
    EXPECT_EQ(course::iraTree(p()), expected);

    std::vector<IraItem> jumps;
    course::Actions actions;
    // Only records the item, so the test sees exactly what the menu hands over.
    actions.Ira = [&](app::Program&, course::WindowState&, const IraItem& item) {
        jumps.push_back(item);
        return true;
    };
    auto w = open(actions);
    // The offered exercises in menu order, without number 2.
    EXPECT_EQ(w->state().aEjeTra, (std::vector<int> { 1, 3, 4, 5, 6, 7 }));
    const QStringList ira = lines(w->state().aMenus[2]->actions());
    EXPECT_EQ(ira,
        (QStringList { "Comprensión", "  Ideas", "    Lección 1: Uno", "    Lección 2: Tres",
            "  Ideas principales", "    Lección 3: Cuatro", "Vocabulario", "  Ideas", "    Lección 4: Cinco",
            "    Lección 4: Seis", "Comprensión", "  Ideas", "    Lección 5: Siete" }));
    // The first item of the second "Ideas" leads to exercise 5, not to the
    // first exercise of the first topic of that title.
    find(w->state().aMenus[2]->actions(), "Lección 4: Cinco")->trigger();
    find(w->state().aMenus[2]->actions(), "Lección 3: Cuatro")->trigger();
    // Both items have place 1 in their topic; the exercise number tells them apart.
    EXPECT_EQ(jumps, (std::vector<IraItem> { { "Ideas", 1, 5 }, { "Ideas principales", 1, 4 } }));

    // Without a jump the items cannot be chosen.
    auto plain = open();
    EXPECT_FALSE(find(plain->state().aMenus[2]->actions(), "Lección 1: Uno")->isEnabled());
}

TEST_F(Menus, EditingTheStudentSetsTheTitleAgainWhateverTheFormDid)
{
    const int c = addCourse({ "Lectura" });
    addExercise(c, { 1, "M", "T", "L", "Uno" });
    const int ana = addStudent("ana", "Ana", "Ruiz");
    setBookmark(ana, c, 1, 2); // the bookmark's language: 2
    enter(ana, c);
    int edited = 0;
    // Stands in for the form: it changes the name in the session and returns false, as a cancelled
    // form does. The title must follow the session all the same.
    p().hooks.V5 = [&](app::Program& prog, int student) {
        edited = student;
        prog.session.aVariables[5] = QStringLiteral("Ana María Ruiz");
        return false; // left with the cancel button
    };
    auto w = open();
    // Still in Spanish, although the bookmark asks for language 2.
    EXPECT_EQ(w->window()->windowTitle(), "Curso: Lectura   Alumno: Ana Ruiz"); // made before the restore
    find(w->state().oMenuB->actions(), "&Editar usuarios")->trigger();
    EXPECT_EQ(edited, ana);
    // Setting the title again picks up both changes: the new name, and the English words of the
    // bookmark's language.
    EXPECT_EQ(w->window()->windowTitle(), "Course: Lectura   Student: Ana María Ruiz");
}

} // namespace
