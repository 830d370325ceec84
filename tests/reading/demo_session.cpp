/*
 * Builds the demo program and takes its student through the login, for tests that need a whole
 * session. A test makes the program first, adds a bookmark if it wants one, and logs in last.
 */
#include "demo_session.h"

#include "app/functions.h"
#include "app/login_dialog.h"
#include "course/course_window.h"
#include "platform/ui/window.h"
#include "reading/steps.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace readingtest {

std::unique_ptr<app::Program> demoProgram(const apptest::Installation& inst)
{
    std::unique_ptr<app::Program> program = inst.program();
    app::Program& p = *program;
    app::registerCommonFunctions(p);
    course::registerFunctions(p);
    reading::registerFunctions(p);
    p.hooks.V1 = [](app::Program& p) { return course::V1(p, reading::readingHooks()); };
    // Zero stops the text caret from blinking, so a screenshot doesn't depend on its moment.
    QApplication::setCursorFlashTime(0);
    return program;
}

void setDemoBookmark(app::Program& p, int exercise, const std::vector<std::pair<const char*, int>>& more)
{
    dbf::Table& activida = p.tables.activida();
    activida.append();
    activida.set("nCurso", 1);
    activida.set("nUsuario", kDemoStudent);
    activida.set("nIdioma", 1);
    activida.set("nEjercicio", exercise);
    activida.set("cAntFecha", "01/03/2027");
    for (const auto& [field, value] : more)
        activida.set(field, value);
    activida.unlock();
}

// A failed ASSERT leaves only this function; the calling test goes on.
void logInAsDemo(app::Program& p)
{
    app::LoginDialog d(p, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.window()));
    const app::LoginDialog::Controls& c = d.aCamposV3();
    const int course = c.course->findText(kDemoCourse);
    ASSERT_GE(course, 0);
    c.course->setCurrentIndex(course);
    // Qt sends activated only for a choice by the user, not for setCurrentIndex, so it is sent by
    // hand. The course is chosen before the user is looked up.
    emit c.course->activated(course);
    const int user = c.users->findText("demo");
    ASSERT_GE(user, 0);
    c.users->setCurrentIndex(user);
    emit c.users->activated(user);
    c.password->setFocus();
    testsupport::typeText(c.password, "Faro-2027");
    testsupport::clickAsUser(c.enter);
}

} // namespace readingtest
