// The demo course's questionnaire, end to end: from the course window's big
// button to the grade, the work log, the answer rows and the next exercise.
#include "app/functions.h"
#include "course/message_boxes.h"
#include "evaluations/questionnaires.h"
#include "questionnaire_window_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using evaltest::answerNext;
using evaltest::Windows;

class DemoQuestionnaire : public evaltest::CourseSteps {
protected:
    void SetUp() override
    {
        openDemo();
        app::registerCommonFunctions(p());
        course::registerFunctions(p());
        evaluations::registerFunctions(p());
        enter(1, 1);
        setBookmark(1, 1, 30);
    }

    // The right option of the question that the window shows.
    int rightOption(const QString& shown)
    {
        dbf::Table& t = p().tables.evalua2();
        const bool found = t.locate([&] { return t.text("cPregunta").simplified() == shown.simplified(); });
        EXPECT_TRUE(found) << shown.toStdString();
        return found ? t.integer("nBuena") : 1;
    }
};

TEST_F(DemoQuestionnaire, TheStudentAnswersGradesAndReturnsWithHerScore)
{
    coursetest::Notices notices;
    coursetest::MessageBoxes boxes; // the short-session notice as she leaves
    QString grade, instructions;
    ASSERT_TRUE(runStep(
        [&](const Windows& w) {
            for (int k = 1; k <= 5; ++k) {
                if (w.box(1)->isVisible())
                    testsupport::clickAsUser(w.box(rightOption(w.text(2))));
                else
                    testsupport::typeText(w.editor(), QStringLiteral("Lo que entendí del relato."));
                testsupport::clickAsUser(w.named<QPushButton>("next"));
            }
            EXPECT_EQ(w.counter(), "Pregunta 5 de 5");
            answerNext("Sí");
            testsupport::clickAsUser(w.at(32));
            // She grades her written answers, the one about why he still
            // climbs the tower as not known.
            auto* combo = w.named<QComboBox>("oComboGB2");
            for (int k = 5; k >= 1; --k) {
                if (w.editor()->isVisible()) {
                    const int item = w.text(2).contains("¿Por qué") ? 5 : 0;
                    combo->setCurrentIndex(item);
                    emit combo->activated(item);
                }
                testsupport::clickAsUser(w.named<QPushButton>("previous"));
            }
            EXPECT_EQ(w.counter(), "Pregunta 1 de 5");
            testsupport::clickAsUser(w.at(32));
        },
        [&] {
            grade = st->aCamposV1[7]->text();
            instructions = st->aCamposV1[6]->text();
        }));

    EXPECT_EQ(notices.texts(), (QStringList{"No se contestaron bien preguntas indispensables.\nHaga clic en Continuar."}));
    EXPECT_EQ(grade, "    Calificación\r\n\r\n      50.00/100") << "capped by the indispensable question";
    EXPECT_TRUE(instructions.contains("Tu puntaje fue menor que 60")) << instructions.toStdString();
    dbf::Table& log = p().tables.bitacora();
    ASSERT_EQ(log.recCount(), 1);
    log.goTop();
    EXPECT_EQ(log.integer("nEjercicio"), 30);
    EXPECT_EQ(log.number("nPtje"), 50);
    EXPECT_EQ(log.text("cUnidad"), "puntos");
    EXPECT_TRUE(log.logical("lFalIndi"));
    EXPECT_FALSE(log.logical("lFalImpo"));
    dbf::Table& rows = p().tables.evalua3();
    ASSERT_EQ(rows.recCount(), 5);
    for (rows.goTop(); !rows.eof(); rows.skip()) {
        EXPECT_EQ(rows.text("cSesion"), log.text("cSesion"));
        EXPECT_EQ(rows.text("cHoraIni"), log.text("cHoraIni"));
        EXPECT_EQ(rows.integer("nEvalua"), 1);
        EXPECT_EQ(rows.integer("nEjercicio"), 30);
    }
    // The key words of the choices, all right, in asked order.
    EXPECT_EQ(readWorkFile("PA3S0000100001.txt"), "pescadores guardián escalones");
    EXPECT_FALSE(QFile::exists(workFile("PA3I0000100001.txt")));
}

} // namespace
