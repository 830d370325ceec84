// The drill window over a course window (drill_windows.h).
#include "drill_windows.h"

#include "drills/last_score.h"

#include <QFileDialog>

namespace {

using drills::EngineState;
using drilltest::DrillWindows;
using drilltest::words;

// The two sizes fix both the offsets that stay and the parts that scale. The panel keeps 8 on
// either side (800 - 16 = 784, 1024 - 16 = 1008), while a button's width grows with the desktop,
// 100 × 1024 / 800 = 128. The fractions are whole 32nds, which binary floating point holds
// exactly, so the boxes can be compared for equality.
TEST(DrillLayout, TheWindowsPartsAt800And1024)
{
    const drills::DrillLayout s = drills::drillLayout(800, 600);
    EXPECT_EQ(s.lowerBand, (ui::Box { 0, 94, 800, 30 }));
    EXPECT_EQ(s.upperBand, (ui::Box { 0, 472, 800, 30 }));
    EXPECT_EQ(s.plate, (ui::Box { 182, 511, 436, 47 }));
    EXPECT_EQ(s.panel, (ui::Box { 8, 124, 784, 369 }));
    EXPECT_EQ(s.bar, (ui::Box { 0, 304, 775, 38 }));
    EXPECT_EQ(s.start, (ui::Box { 7, 7, 100, 24 }));
    EXPECT_EQ(s.stop, (ui::Box { 107, 7, 100, 24 }));
    EXPECT_EQ(s.message, (ui::Box { 218.59375, 7, 335.34375, 24 }));
    EXPECT_EQ(s.time, (ui::Box { 564.9375, 7, 200.59375, 24 }));
    const drills::DrillLayout l = drills::drillLayout(1024, 768);
    EXPECT_EQ(l.panel, (ui::Box { 8, 124, 1008, 537 }));
    EXPECT_EQ(l.bar, (ui::Box { 0, 472, 999, 38 }));
    EXPECT_EQ(l.start, (ui::Box { 11, 7, 128, 24 }));
    EXPECT_EQ(l.stop, (ui::Box { 139, 7, 128, 24 }));
    EXPECT_EQ(l.message, (ui::Box { 283.90625, 7, 431.15625, 24 }));
    EXPECT_EQ(l.time, (ui::Box { 730.0625, 7, 257.90625, 24 }));
}

TEST_F(DrillWindows, ADefaultCallOpensReadyAndTheCloseBoxLeavesWithoutAResult)
{
    // The body given to run() works on the open window and has to close it, here with leave(). The
    // checks on the call's value and on what is left behind come after run() returns.
    const eval::Result r = run("AbreEjercicios()", [&] {
        EXPECT_EQ(outer()->windowTitle(), "Percepción: Series: Primera");
        EXPECT_EQ(outer()->parentWidget(), courseWindow->window());
        EXPECT_EQ(panel()->windowTitle(), "Serie");
        EXPECT_EQ(p().session.aSize, QSize(1008, 537));
        EXPECT_EQ(st->call.cTipo, "SERIES");
        EXPECT_EQ(start()->text(), "Seleccionar texto") << "a practice parameter and no text on the clipboard";
        EXPECT_TRUE(start()->isEnabled());
        EXPECT_EQ(stop()->text(), "Detener");
        EXPECT_FALSE(stop()->isEnabled());
        EXPECT_EQ(message(), "");
        EXPECT_EQ(timeField(), "");
        EXPECT_EQ(st->screen.nColorF, QColor(Qt::black));
        EXPECT_EQ(st->screen.nColorL, QColor(Qt::white));
        EXPECT_EQ(st->screen.nColorR, QColor(Qt::yellow));
        const QFont f = st->screen.oPS->font();
        EXPECT_EQ(f.family(), "Courier New");
        EXPECT_TRUE(f.bold());
        // The factor is 4/3 pixels a point: 12 × 4 / 3 = 16.
        EXPECT_EQ(f.pixelSize(), 16); // 12 points
        EXPECT_EQ(st->screen.aMenusEje.size(), 1);
        EXPECT_EQ(ui::placedBox(panel()), (ui::Box { 8, 124, 1008, 537 }));
        // A Qt dialog closes on Escape by default. Here the key must reach the drill as an answer,
        // recorded in lE, and leave the window open.
        press(Qt::Key_Escape);
        EXPECT_TRUE(outer()->isVisible()) << "Esc closes nothing";
        EXPECT_TRUE(st->answers.lE);
        shot("drill-ready-1024x768");
        leave();
    });
    ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
    EXPECT_TRUE(r.value().toBool());
    EXPECT_TRUE(result().isEmpty());
    EXPECT_FALSE(p().oHelp2);
    // The engine state can be reached only while the window is open, so checks on it belong inside
    // the body.
    EXPECT_FALSE(drills::openEngineState());
}

TEST_F(DrillWindows, TheStudentsColourAndFontFilesWinAndTheEvaluationShowsItsTime)
{
    // One digit for each colour, in the order background, letters, highlight: 3, 2 and 6. They win
    // over the AZUL, ROJO and GRIS named in the call.
    testsupport::writeFile(drills::colourFilePath(p().session), "326");
    // Of the flags after the size, the first is bold and the second italic, as the checks on the
    // font show.
    testsupport::writeFile(drills::fontFilePath(p().session), "Arial, 8,.F.,.T.,.F.,.F.");
    writeInstallFile("Textos/Lecturas/lectura.txt", words(300).toUtf8());
    const eval::Result r = run("AbreEjercicios(1, 'TEXTOS', 'PAGINA', 'EVALECCIONES', "
                               "'Textos\\Lecturas\\lectura.txt', , , , 'MEGA', , , 'AZUL', 'ROJO', 'GRIS')",
        [&] {
            EXPECT_EQ(st->screen.nColorFC, 3);
            EXPECT_EQ(st->screen.nColorLC, 2);
            EXPECT_EQ(st->screen.nColorRC, 6);
            EXPECT_EQ(st->screen.nColorF, QColor(Qt::red));
            const QFont f = st->screen.oPS->font();
            EXPECT_EQ(f.family(), "Arial");
            EXPECT_TRUE(f.italic());
            EXPECT_FALSE(f.bold());
            // By the same 4/3 pixels a point, 8 points are 10.67 pixels, rounded to 11.
            EXPECT_EQ(f.pixelSize(), 11); // 8 points, not the class's 24
            EXPECT_EQ(start()->text(), "Comenzar");
            EXPECT_EQ(stop()->text(), "Continuar");
            EXPECT_EQ(message(), "El texto contiene 300 palabras.");
            EXPECT_EQ(timeField(), "Tiempo transcurrido (mm:ss): 0:00");
            leave();
        });
    EXPECT_TRUE(r.ok());

    // An unknown kind is refused with an error that names it. The call goes straight to the
    // evaluator, as there is no window to work in.
    const eval::Result refused = p().evaluator.evaluate("AbreEjercicios(1, 'FRASES')");
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().message().contains("FRASES")) << refused.error().message().toStdString();
}

// The hook answers every target with one Enter and presses once at a non-target, so the counters
// must show as many hits as targets, no omissions and exactly one error.
TEST_F(DrillWindows, AKeyedSeriesCountsTheEnterPressedAtItsTargets)
{
    QString answered;
    bool wrongOnce = false, midFlash = false;
    each = [&](EngineState& s) {
        // Acts only while the drill is running: lTerminar is false before the start and after the
        // end, and lDetener is true during a pause.
        if (!s.flow.lTerminar || s.flow.lDetener)
            return;
        // The count of targets shown is part of the key, so a target whose text has come up before
        // is still answered. Remembering the key limits the presses to one for each target, as a
        // second Enter could count as an error.
        const QString item = s.items.aQue1[1].toString() + QString::number(s.counters.nApariciones);
        if (s.answers.lEnter1 && answered != item) {
            answered = item;
            soon([&] { press(Qt::Key_Return); });
        } else if (!s.answers.lEnter1 && !wrongOnce && s.counters.nApariciones > 0) {
            // Set before the press is arranged, so that later calls of the hook do not arrange
            // another.
            wrongOnce = true;
            soon([&] { press(Qt::Key_Enter); }); // the keypad's, at a non-target: an error
        }
        // The picture needs an item on the screen, and the item is not visible during the whole of
        // its period, hence the check with itemShown().
        if (!midFlash && s.counters.nApariciones > 0 && itemShown()) {
            midFlash = true;
            shot("drill-series-mid-flash-1024x768");
        }
    };
    const eval::Result r = run("AbreEjercicios(0.2, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        EXPECT_EQ(start()->text(), "Comenzar");
        testsupport::clickAsUser(start()); // runs the drill to its end
        const EngineState::Counters& c = st->counters;
        EXPECT_GT(c.nApariciones, 0);
        EXPECT_EQ(c.nAcuTot, c.nApariciones);
        EXPECT_EQ(c.nOmisiones, 0);
        EXPECT_EQ(c.nErrores, 1);
        EXPECT_EQ(timeField(), drills::countersLine(c.nAcuTot, 0, 1));
        EXPECT_EQ(message(), "*** FIN DE EJERCICIO ***");
        EXPECT_EQ(start()->text(), "Repetir");
        EXPECT_EQ(stop()->text(), "Terminar");
        // The range 67 to 72 covers the topics a series can end with, depending on its score and
        // omissions.
        EXPECT_TRUE(p().oHelp2 && p().oHelp2->topic() >= 67 && p().oHelp2->topic() <= 72);
        shot("drill-series-ended-1024x768");
        EXPECT_EQ(result().section(';', 1), QString::number(c.nAcuTot) + ".00;aciertos");
        testsupport::clickAsUser(stop()); // "Terminar"
    });
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(midFlash);
    EXPECT_FALSE(result().isEmpty());
}

// In the mouse mode a click is the answer, so the click that presses "Detener" must not be taken
// for one as well. The test clicks once on the panel and once on the button, and just one answer
// may be counted.
TEST_F(DrillWindows, AClickOnTheStopButtonIsNoAnswer)
{
    int flashesSeen = 0;
    QString item;
    // The hook runs more often than items change, so an item is counted when its text differs from
    // the last one seen.
    each = [&](EngineState& s) {
        // A new item is built as each flash ends.
        if (!s.flow.lTerminar || s.flow.lDetener || s.items.aQue1[1].toString() == item)
            return;
        item = s.items.aQue1[1].toString();
        ++flashesSeen;
        if (flashesSeen == 3)
            soon([&] { testsupport::clickAsUser(st->screen.oDraw1, QPoint(300, 300)); });
        if (flashesSeen == 6)
            soon([&] { testsupport::clickAsUser(stop()); });
    };
    const eval::Result r = run("AbreEjercicios(1, 'SERIES', 'CENTRO', 'RATON')", [&] {
        testsupport::clickAsUser(start());
        // Paused by the click on "Detener", which counted as nothing; the
        // click on the panel was a hit or an error.
        EXPECT_TRUE(st->flow.lDetener);
        EXPECT_EQ(stop()->text(), "Continuar");
        // Which of the two counters moved depends on whether the item at that click was a target,
        // so the sum is checked.
        EXPECT_EQ(st->counters.nAcuTot + st->counters.nErrores, 1);
        leave();
    });
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(result().isEmpty()) << "closed: no result";
}

// The clock is moved by hand between pages, so the speed expected at the end follows from the
// number of presses of "Continuar".
TEST_F(DrillWindows, AnEvaluationTextOverTwoPagesEndsWithTheReadingSpeed)
{
    writeInstallFile("Textos/Lecturas/larga.txt", words(600).toUtf8());
    int pages = 0;
    const eval::Result r = run("AbreEjercicios(5, 'TEXTOS', 'PAGINA', 'EVALECCIONES', 'Textos\\Lecturas\\larga.txt')",
        [&] {
            // The click returns when the first page is full, with the drill stopped and waiting
            // for "Continuar".
            testsupport::clickAsUser(start());
            ++pages;
            EXPECT_TRUE(st->flow.lDetener) << "stopped at the end of the first page";
            EXPECT_EQ(stop()->text(), "Continuar");
            EXPECT_FALSE(start()->isEnabled());
            shot("drill-reading-page-1024x768");
            // The limit of 10 keeps the test from looping for ever if the drill failed to end.
            while (st->flow.lTerminar && pages < 10) {
                t += 60; // a page read
                testsupport::clickAsUser(stop());
                ++pages;
            }
            EXPECT_GE(pages, 2);
            EXPECT_EQ(message(), "*** FIN DE EJERCICIO ***");
            // The end of the text is not yet the end of reading: the result waits until "Terminar"
            // tells that the last page has been read.
            EXPECT_TRUE(result().isEmpty());
            t += 30;
            testsupport::clickAsUser(stop()); // "Terminar"
            EXPECT_TRUE(timeField().startsWith("Velocidad de lectura: ")) << timeField().toStdString();
            EXPECT_TRUE(timeField().endsWith(" P.P.M."));
            EXPECT_EQ(stop()->text(), "Salir");
            shot("drill-reading-speed-1024x768");
            const QString line = result();
            EXPECT_TRUE(line.endsWith(";P.P.M.")) << line.toStdString();
            const double speed = line.section(';', 1, 1).toDouble();
            // The field shows the speed in whole words a minute, while the result line keeps two
            // decimals.
            EXPECT_EQ(timeField(), "Velocidad de lectura: " + QString::number(std::lround(speed)) + " P.P.M.");
            // 600 words in a bit more than the minutes of reading.
            const double minutes = (60.0 * (pages - 1) + 30) / 60;
            EXPECT_NEAR(speed, 600 / minutes, 600 / minutes * 0.05);
            testsupport::clickAsUser(stop()); // "Salir"
        });
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(result().isEmpty());
}

TEST_F(DrillWindows, APracticeTextComesFromTheClipboardAndThenFromTheFileDialog)
{
    writeInstallFile("Textos/Lecturas/otra.txt", words(40).toUtf8());
    // The clipboard is filled before the window opens, because the start button's caption and the
    // opening message already depend on it.
    ui::setClipboardText(words(60));
    const QString pointer = course::previousTextPointerPath(p().session);
    const eval::Result r = run("AbreEjercicios(1, 'TEXTOS', 'CENTRO', 'PRACTICAS', , 0.5, 0.3)", [&] {
        EXPECT_EQ(start()->text(), "Comenzar");
        EXPECT_EQ(message(), "Se trabajará con el texto guardado en el portapapeles.");
        testsupport::clickAsUser(start());
        EXPECT_FALSE(st->flow.lTerminar);
        EXPECT_EQ(ui::clipboardText(), "");
        // The pointer names the file into which the clipboard's text was saved, so the text can be
        // found again after the clipboard has been emptied.
        EXPECT_EQ(QString::fromUtf8(testsupport::readFile(pointer)), drills::clipboardFilePath(p().session));
        EXPECT_TRUE(timeField().startsWith("Velocidad de lectura: "));

        // "Repetir": the clipboard is empty now, so the file dialog opens.
        QString folder;
        // Arranged before the click, because the click does not return until the file dialog has
        // been closed.
        testsupport::whenShown([](QWidget* w) { return qobject_cast<QFileDialog*>(w); },
            [&](QWidget* w) {
                auto* dialog = static_cast<QFileDialog*>(w);
                folder = dialog->directory().absolutePath();
                EXPECT_EQ(dialog->nameFilters(), QStringList { "*.txt" });
                dialog->selectFile(dialog->directory().filePath("otra.txt"));
                // accept() is protected in QFileDialog and public in QDialog, so the call goes
                // through the base class. It is virtual, so the file dialog's own version still
                // runs.
                static_cast<QDialog*>(dialog)->accept();
            });
        testsupport::clickAsUser(start());
        EXPECT_TRUE(folder.endsWith("/Textos/Lecturas")) << folder.toStdString();
        EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(pointer)).endsWith("/otra.txt"));
        // The phrases carry trailing spaces, which simplified() folds together before the
        // comparison with the file's words.
        EXPECT_EQ(QStringList(st->items.aF.begin(), st->items.aF.end()).join(' ').simplified(), words(40))
            << "its phrases";
        testsupport::clickAsUser(stop());
    });
    EXPECT_TRUE(r.ok());
}

} // namespace

namespace {

// Takes the drill's whole way through the course: the exercise opened from the course window, read
// to its end, graded and recorded.
class DrillRoad : public coursetest::Attempts { };

// The demo student reads the demo course's page-by-page text from the course
// window, her position placed on it: the grade shows and the progress record
// holds the score and the speed.
TEST_F(DrillRoad, TheDemoStudentReadsByPagesAndHerGradeIsKept)
{
    constexpr int kStudent = 1, kReading = 21;
    openDemo();
    enter(kStudent, 1);
    // The position is set before the course window opens, so that it comes up on the reading
    // exercise, as the check on its text confirms.
    setBookmark(kStudent, 1, kReading);
    course::registerFunctions(p());
    drills::registerFunctions(p());
    double seconds = 500;
    // Each reading of the clock posts an empty call to the application. That wakes a loop waiting
    // for events, although seconds stands still until the test moves it.
    p().clock.setSource([&] {
        QMetaObject::invokeMethod(qApp, [] { }, Qt::QueuedConnection);
        return seconds;
    });
    // A flash time of 0 stops text cursors from blinking, so the saved picture does not depend on
    // the moment it is taken.
    QApplication::setCursorFlashTime(0);
    auto w = open(ui::desktopSize());
    course::WindowState& cw = w->state();
    ASSERT_TRUE(cw.aCamposV1[5]->text().contains("EJERCICIO: Lectura por páginas"));

    QString speed;
    // Arranged before the click on the exercise button, since the drill is read through to "Salir"
    // in this handler once its window shows.
    testsupport::whenShown([](QWidget* v) { return v->objectName() == "oDlgEv0"; },
        [&](QWidget*) {
            // Lets the events pending from the opening be handled before the state is looked at.
            QCoreApplication::processEvents();
            EngineState* st = drills::openEngineState();
            ASSERT_TRUE(st);
            EXPECT_EQ(st->screen.aCamposE.message->text(), "El texto contiene 421 palabras.");
            testsupport::clickAsUser(st->screen.aCamposE.first);
            int pages = 1;
            while (st->flow.lTerminar && pages < 10) {
                seconds += 30;
                testsupport::clickAsUser(st->screen.aCamposE.second); // "Continuar"
                ++pages;
            }
            EXPECT_GE(pages, 2);
            seconds += 12;
            testsupport::clickAsUser(st->screen.aCamposE.second); // "Terminar"
            // Read before "Salir", which closes the window and with it the way to the state.
            speed = st->screen.aCamposE.time->text();
            testsupport::clickAsUser(st->screen.aCamposE.second); // "Salir"
        });
    testsupport::clickAsUser(cw.oBotA); // ENTRAR AL EJERCICIO
    // The grade arrives after the drill window has closed, and the button's change to the "next"
    // picture is the sign that it is in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cw.oBotA->pictureNumber() == course::kNextPicture; }, 20000));

    ASSERT_TRUE(speed.startsWith("Velocidad de lectura: ")) << speed.toStdString();
    const double ppm = speed.section(' ', 3, 3).toDouble();
    // Against the exercise's 250 words per minute.
    dbf::Table& a = progress(kReading);
    EXPECT_EQ(a.integer("nAcuVeces"), 1);
    // The speed was read from the field, rounded to a whole number, so the recorded one may differ
    // by up to half a word.
    EXPECT_NEAR(a.number("nUltPtReal"), ppm, 0.5);
    // The grade is the speed's percentage of 250, capped at 100. Over two pages, 421 words in 30 +
    // 12 = 42 s make about 601 words a minute, which the cap turns into 100.
    EXPECT_NEAR(a.number("nUltPtje"), std::min(100.0, ppm / 250 * 100), 0.01);
    EXPECT_EQ(a.text("cUnidad"), "P.P.M.");
    EXPECT_TRUE(cw.aCamposV1[7]->text().contains("/100"));
    testsupport::saveScreenshot(w->window(), "drill-road-graded-1024x768");
}

} // namespace
