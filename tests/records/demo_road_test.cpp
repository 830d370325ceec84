// The demo course's lesson of registration and enrolment: the call texts of
// its steps open the windows they name, for the demo student.
#include "app/app_fixture.h"
#include "app/functions.h"
#include "platform/ui/window.h"
#include "records/functions.h"
#include "records/registration_form.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST(DemoRoad, TheRegistrationLessonsStepsOpenTheirWindows)
{
    apptest::Installation inst;
    std::unique_ptr<app::Program> p = inst.program(); // the demo installation, started and imported
    app::registerCommonFunctions(*p); // aVariables, as call texts read it
    records::registerFunctions(*p);
    p->hooks.V5 = records::V5;
    app::Session& s = p->session;
    s.aVariables[3] = 1; // the demo student in course 1
    s.aVariables[4] = QStringLiteral("demo");
    s.aVariables[6] = 1;
    dbf::Table& cursos = p->tables.cursos();
    ASSERT_TRUE(cursos.locate([&] { return cursos.integer("nCurso") == 1; }));

    struct Step {
        int exercise;
        QString title; // of the window the step opens
        const char* field; // a field of that window and what it holds
        QString holds;
    };
    const Step steps[] = {
        { 50, s.texto(21), "aCamposV5_1", "" },
        { 51, s.texto(9) + QStringLiteral(" ") + cursos.text("cTitulo"), "aCamposV4_1", "" },
        { 52, s.texto(21), "aCamposV5_1", "demo" },
    };
    dbf::Table& ejercici = p->tables.ejercici();
    for (const Step& step : steps) {
        ASSERT_TRUE(ejercici.locate(
            [&] { return ejercici.integer("nCurso") == 1 && ejercici.integer("nEjercicio") == step.exercise; }))
            << step.exercise;
        EXPECT_TRUE(ejercici.logical("lIra")) << "reached by ~Ir a";
        const QString call = ejercici.text("cEje1");
        bool shown = false;
        testsupport::whenShown(step.title, [&](QWidget* w) {
            shown = true;
            const auto* field = w->findChild<QLineEdit*>(QLatin1String(step.field));
            EXPECT_TRUE(field && field->text() == step.holds) << call;
            testsupport::clickAsUser(testsupport::buttonNamed(w, s.texto(8)));
        });
        const eval::Result r = p->evaluator.evaluate(call);
        EXPECT_TRUE(r.ok()) << call << ": " << (r.ok() ? QString() : r.error().message());
        EXPECT_TRUE(shown) << call;
    }
}

} // namespace
