// The demo student takes the demo course's reading-speed test from the
// course window, her position placed on it: the grade shows and the progress
// record holds the score and the speed.
#include "course/attempts.h"
#include "course/course_window.h"
#include "drills/functions.h"
#include "drills/last_score.h"
#include "platform/ui/help.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

constexpr int kDemoStudent = 1;
constexpr int kSpeedTest = 15;

class SpeedTestRoad : public coursetest::Attempts { };

TEST_F(SpeedTestRoad, TheDemoStudentTakesTheTestFromTheCourseWindow)
{
    openDemo();
    enter(kDemoStudent, 1);
    setBookmark(kDemoStudent, 1, kSpeedTest);
    course::registerFunctions(p());
    drills::registerFunctions(p());
    double seconds = 500;
    p().clock.setSource([&] { return seconds; });
    QApplication::setCursorFlashTime(0);
    auto w = open(ui::desktopSize());
    course::WindowState& st = w->state();
    ASSERT_TRUE(st.aCamposV1[5]->text().contains("EJERCICIO: Prueba de velocidad: la colmena"));

    QString shownSpeed, help;
    testsupport::whenShown([](QWidget* v) { return v->objectName() == "oDlgVelocidad"; },
        [&](QWidget* v) {
            QCoreApplication::processEvents();
            // Her first attempt: the exercise's help, from her own folder.
            if (p().oHelp2 && p().oHelp2->window() && p().oHelp2->window()->isVisible())
                help = p().oHelp2->browser()->toPlainText();
            QLineEdit* words = v->findChildren<QLineEdit*>().value(0);
            EXPECT_TRUE(words && words->text() == "El archivo contiene 300 palabras.");
            testsupport::clickAsUser(testsupport::buttonNamed(v, "Despliega texto"));
            seconds += 150; // 300 words in two and a half minutes
            p().timer.trigger();
            testsupport::clickAsUser(testsupport::buttonNamed(v, "Terminé de leer"));
            shownSpeed = v->findChildren<QLineEdit*>().value(1)->text();
            for (QWidget* c : v->findChildren<QWidget*>())
                if (auto* exit = dynamic_cast<ui::PictureView*>(c); exit && exit->pictureNumber() == 1373)
                    testsupport::clickAsUser(exit);
        });
    testsupport::clickAsUser(st.oBotA); // ENTRAR AL EJERCICIO
    EXPECT_TRUE(QTest::qWaitFor([&] { return st.oBotA->pictureNumber() == course::kNextPicture; }, 20000));

    EXPECT_TRUE(help.contains("Prueba de velocidad: la colmena")) << help.toStdString();
    EXPECT_EQ(shownSpeed, "Tu velocidad de lectura es: 120 P.P.M.");
    // 120 of the 250 words per minute that earn the full score.
    EXPECT_EQ(st.aCamposV1[7]->text(), "    Calificación\r\n\r\n      48.00/100");
    EXPECT_TRUE(st.aCamposV1[6]->text().contains("Lee un poco más rápido")) << "the rule repeats the test";
    dbf::Table& a = progress(kSpeedTest);
    EXPECT_EQ(a.integer("nAcuVeces"), 1);
    EXPECT_EQ(a.number("nUltPtje"), 48);
    EXPECT_EQ(a.number("nUltPtReal"), 120);
    EXPECT_EQ(a.text("cUnidad"), "P.P.M.");
    EXPECT_EQ(lastLog().number("nPtReal"), 120);
    EXPECT_EQ(readWorkFile(QFileInfo(drills::lastScorePath(p().session)).fileName()), "48.00");
    testsupport::saveScreenshot(w->window(), "speed-test-graded-1024x768");
}

} // namespace
