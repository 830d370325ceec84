// The drill window's font and colour settings, its close question and its
// panel's close (drill_windows.h: the drill over a course window, the clock
// in the test's hands).
#include "drill_windows.h"

#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

using drills::EngineState;
using drilltest::DrillWindows;

class DrillWindowSettings : public DrillWindows {
protected:
    // A menu item of "~Configuración" by its caption, chosen as the student
    // chooses it (the item acts even while the menu is disabled, which is
    // how a test reaches a dialog over a running drill).
    void choose(const QString& caption)
    {
        QMenu* menu = st->screen.aMenusEje[1];
        for (QAction* a : menu->actions())
            if (a->text().remove('&') == caption) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
    // The colour dialog is known by its object name, the font dialog by its type, as it is Qt's
    // own. Both are static, so they can be handed to whenShown and findWindow as plain functions.
    static bool isColourDialog(QWidget* w) { return w->objectName() == "oDlgC"; }
    static bool isFontDialog(QWidget* w) { return qobject_cast<QFontDialog*>(w); }
    QWidget* colourDialog() { return testsupport::findWindow(isColourDialog); }
    QPushButton* swatch(int i) { return static_cast<QPushButton*>(st->screen.aCamposC[i].data()); }
    // The colour of the item area at a point of the panel's drawing area.
    QColor itemArea(int x, int y)
    {
        // The drawing area counts y from the bottom and the image counts rows from the top, so y =
        // 20 is the 21st row from the bottom.
        const QImage img = st->screen.oPS->image();
        return img.pixelColor(x, img.height() - 1 - y);
    }
    QString settingsFile(const QString& prefix)
    {
        // "COLOR" gives the colour file and any other prefix the font file. Both paths come from
        // the running session.
        const QString path
            = prefix == "COLOR" ? drills::colourFilePath(p().session) : drills::fontFilePath(p().session);
        return QFile::exists(path) ? QString::fromUtf8(testsupport::readFile(path)) : QString("(none)");
    }
};

TEST_F(DrillWindowSettings, TheColourDialogStandsOverTheDrillWindowAndTheNextPressDrawsInItsColours)
{
    const eval::Result r = run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        testsupport::whenShown(isColourDialog, [&](QWidget* d) {
            EXPECT_EQ(ui::placedBox(d), (ui::Box { 24, 537 - 240, 300, 240 }));
            EXPECT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow(); }));
            // From the opening 1, 5, 4 the background steps to 2 and the letters to 6, which is
            // why the file holds "264" at the end.
            testsupport::clickAsUser(swatch(3)); // background 2, blue
            testsupport::clickAsUser(swatch(1)); // letters 6, grey
            shot("drill-colours-1024x768");
            EXPECT_EQ(st->screen.nColorF, QColor(Qt::black)) << "the drill changes only at the end";
            // The press on "Comenzar" ends the dialog first: the drill runs in
            // the new colours, here to its end.
            testsupport::clickAsUser(start());
        });
        // This one call covers the dialog, the press on "Comenzar" and the whole drill of 0.1
        // minutes, so the lines after it look at a finished run.
        choose("Colores");
        EXPECT_FALSE(colourDialog());
        EXPECT_EQ(st->screen.nColorF, QColor(Qt::blue));
        EXPECT_EQ(st->screen.nColorL, QColor(192, 192, 192));
        EXPECT_EQ(itemArea(20, 20), QColor(Qt::blue))
            << "the run cleared the item area in the new background";
        EXPECT_EQ(message(), "*** FIN DE EJERCICIO ***");
        EXPECT_EQ(settingsFile("COLOR"), "264");
        testsupport::clickAsUser(stop()); // "Terminar"
    });
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(result().isEmpty());
}

TEST_F(DrillWindowSettings, EachDialogEndedOverARunningDrillPausesItWithTheTimeLeftReduced)
{
    struct Case {
        const char* item;
        std::function<void(QWidget*)> end;
    };
    const Case cases[] = {
        { "Colores", [](QWidget* d) { testsupport::clickAsUser(testsupport::buttonNamed(d, "Aceptar")); } },
        { "Tipos de letra", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); } },
    };
    for (const Case& c : cases) {
        bool opened = false;
        double limit = 0, started = 0;
        // Waits until the run is a second old, then opens the dialog once. `opened` is set before
        // the dialog is asked for, so that later calls of `each` do not open another. The start
        // time is copied here because the check of the time left needs it after the pause.
        each = [&](EngineState& s) {
            if (opened || !s.flow.lTerminar || t - s.timing.nTiempo1 < 1)
                return;
            opened = true;
            started = s.timing.nTiempo1;
            soon([&] {
                testsupport::whenShown(
                    [&](QWidget* w) {
                        // The std::string makes this a comparison of the text; two plain character
                        // pointers would be compared by address.
                        return c.item == std::string("Colores") ? isColourDialog(w) : isFontDialog(w);
                    },
                    [&](QWidget* d) {
                        // Read while the dialog is up and before it is ended: one minute is still
                        // 60 seconds, so opening the dialog has not paused the run yet.
                        limit = st->timing.nLimite;
                        c.end(d);
                    });
                choose(c.item);
            });
        };
        const eval::Result r = run("AbreEjercicios(1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
            testsupport::clickAsUser(start()); // runs until the dialog pauses it
            EXPECT_TRUE(opened);
            EXPECT_TRUE(st->flow.lTerminar);
            EXPECT_TRUE(st->flow.lDetener) << c.item;
            EXPECT_EQ(stop()->text(), "Continuar");
            EXPECT_TRUE(start()->isEnabled());
            EXPECT_TRUE(st->screen.aMenusEje[1]->isEnabled());
            EXPECT_EQ(limit, 60) << "untouched while the run went on";
            EXPECT_GT(st->timing.nTiempo2, started) << "the pause's start noted";
            // The time left shrinks by what was used up to the pause: a dialog ended 1.5 seconds
            // into the run leaves 58.5 of the 60. The margin of 0.05 allows for the clock moving
            // between the readings.
            EXPECT_NEAR(st->timing.nLimite, 60 - (st->timing.nTiempo2 - started), 0.05);
            leave();
        });
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(result().isEmpty());
    }
}

TEST_F(DrillWindowSettings, DialogsEndedOverAnIdleOrPausedDrillPauseNothing)
{
    bool paused = false;
    // `paused` lets this press the stop button once. Without it the button, which reads
    // "Continuar" after the first press, could be pressed again and resume the run.
    each = [&](EngineState& s) {
        if (!paused && s.flow.lTerminar && t - s.timing.nTiempo1 > 1) {
            paused = true;
            soon([&] { testsupport::clickAsUser(stop()); }); // "Detener"
        }
    };
    const eval::Result r = run("AbreEjercicios(1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        testsupport::whenShown(isColourDialog, [](QWidget* d) { d->close(); });
        choose("Colores");
        // The dialog ended with no run under way, so neither flag may be set, and the buttons must
        // still be those of a drill waiting to start.
        EXPECT_FALSE(st->flow.lTerminar || st->flow.lDetener);
        EXPECT_EQ(start()->text(), "Comenzar");
        EXPECT_FALSE(stop()->isEnabled());

        testsupport::clickAsUser(start());
        // Returns once the stop button has paused the run. A failure here leaves just this lambda,
        // not the whole test.
        ASSERT_TRUE(st->flow.lDetener);
        // The whole timing is copied, so a second pause by either dialog would show up as a
        // changed limit or pause time.
        const EngineState::Timing before = st->timing;
        testsupport::whenShown(isFontDialog, [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
        choose("Tipos de letra");
        testsupport::whenShown(isColourDialog, [](QWidget* d) { d->close(); });
        choose("Colores");
        EXPECT_EQ(st->timing, before);
        EXPECT_TRUE(st->flow.lDetener);
        EXPECT_EQ(stop()->text(), "Continuar");
        testsupport::clickAsUser(start()); // "Terminar" during the pause
    });
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(result().isEmpty());
}

TEST_F(DrillWindowSettings, TheFontChosenDrawsTheItemsAndOneTooWideIsRefused)
{
    const eval::Result r = run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        const QFont opening = st->screen.oPS->font();
        int dialogs = 0;
        bool refused = false;
        // The function arranges its own second call, for which it needs a name it can refer to; a
        // lambda held in auto could not do that in its own body.
        std::function<void(QWidget*)> answer = [&](QWidget* w) {
            auto* d = static_cast<QFontDialog*>(w);
            ++dialogs;
            if (dialogs == 1) {
                EXPECT_EQ(d->parentWidget(), panel());
                EXPECT_EQ(d->currentFont().pointSize(), 12);
                shot("drill-font-dialog-1024x768");
                d->setCurrentFont(QFont("Liberation Mono", 72));
                // The message box and the font dialog that follows it both come out of the Return
                // key sent at the end, so both answers have to be waiting before that key goes
                // out.
                testsupport::whenShown([](QWidget* m) { return qobject_cast<QMessageBox*>(m); },
                    [&](QWidget* m) {
                        refused
                            = static_cast<QMessageBox*>(m)->text() == "Escoja un tamaño de letra más pequeño";
                        shot("drill-font-refused-1024x768");
                        QTest::keyClick(m, Qt::Key_Return);
                    });
            } else {
                EXPECT_EQ(d->currentFont().pointSize(), 72) << "preset with the refused font";
                // 20 points, which the panel shows as 26.67 rounded to 27 pixels.
                d->setCurrentFont(QFont("Liberation Serif", 20));
            }
            if (dialogs == 1)
                testsupport::whenShown(isFontDialog, answer);
            QTest::keyClick(d, Qt::Key_Return);
        };
        testsupport::whenShown(isFontDialog, answer);
        choose("Tipos de letra");
        EXPECT_EQ(dialogs, 2);
        EXPECT_TRUE(refused);
        EXPECT_EQ(settingsFile("FONT"), "Liberation Serif,20,.F.,.F.,.F.,.F.");
        const QFont f = st->screen.oPS->font();
        EXPECT_EQ(f.family(), "Liberation Serif");
        EXPECT_EQ(f.pixelSize(), 27);
        EXPECT_NE(f, opening);

        // Cancelled in a second choice: the panel stays on the font chosen.
        testsupport::whenShown(isFontDialog, [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
        choose("Tipos de letra");
        EXPECT_EQ(st->screen.oPS->font(), f);
        leave();
    });
    EXPECT_TRUE(r.ok());
    // The next drill window opens with it.
    const eval::Result again
        = run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO', , , , , 'GRANDE')", [&] {
              // The size class GRANDE is asked for here too, but the font saved in the file wins:
              // the panel has its 27 pixels, while GRANDE without a saved font gives 21.
              EXPECT_EQ(st->screen.oPS->font().family(), "Liberation Serif");
              EXPECT_EQ(st->screen.oPS->font().pixelSize(), 27);
              leave();
          });
    EXPECT_TRUE(again.ok());
}

// The close question over each state of the drill: "Sí" leaves (a result
// written before stays), "No" leaves everything as it stood.
TEST_F(DrillWindowSettings, TheCloseQuestionOverIdleRunningPausedAndFinishedDrills)
{
    // Idle: "No", then "Sí".
    run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        // The answer is arranged first, because close() brings the question up and waits for it.
        // After "No" no flag may be left set, or the next drill in this window would begin half
        // ended.
        answerTheQuestion("No");
        outer()->close();
        EXPECT_TRUE(outer()->isVisible());
        EXPECT_FALSE(st->flow.lDetener || st->flow.lFinTC || st->flow.lCancelarTC);
        leave();
    });
    EXPECT_TRUE(result().isEmpty());

    // Running: "No" lets the run go on to its end and its result; then
    // "Sí" closes and keeps that result.
    int questions = 0;
    // Asks the question once, a second into the run. The count is checked afterwards, so the test
    // cannot pass on a run during which the window was not closed at all.
    each = [&](EngineState& s) {
        if (questions == 0 && s.flow.lTerminar && t - s.timing.nTiempo1 > 1) {
            questions = 1;
            soon([&] {
                answerTheQuestion("No", "drill-close-question-1024x768");
                outer()->close();
            });
        }
    };
    run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        // This press returns at the end of the run, question included. The drill lasts 0.1
        // minutes, so after "No" it soon reaches its own end and writes its result.
        testsupport::clickAsUser(start());
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(st->counters.nErrores, 0) << "the click on No is no answer";
        EXPECT_FALSE(st->flow.lTerminar);
        EXPECT_EQ(message(), "*** FIN DE EJERCICIO ***");
        EXPECT_FALSE(result().isEmpty());
        leave();
    });
    EXPECT_FALSE(result().isEmpty()) << "the result written at the end stays";
    // Removed so that the checks for an empty result further down speak of their own runs and not
    // of this one.
    QFile::remove(course::resultFilePath(p().session));

    // Running: "Sí" stops the run at once, without a result.
    double closedAt = 0;
    // Back to 0, or the guard in the new `each` would hold the question back.
    questions = 0;
    each = [&](EngineState& s) {
        if (questions == 0 && s.flow.lTerminar && t - s.timing.nTiempo1 > 1) {
            questions = 1;
            closedAt = t;
            soon([&] {
                answerTheQuestion("Sí");
                outer()->close();
            });
        }
    };
    // The body ends with the press: "Sí" has closed the window by then, so there is nothing left
    // to leave. On the test's clock less than 5 seconds may pass after the close, against the 60
    // of the drill.
    run("AbreEjercicios(1, 'SERIES', 'CENTRO', 'TECLADO')", [&] { testsupport::clickAsUser(start()); });
    EXPECT_LT(t - closedAt, 5) << "not run on to its minute";
    EXPECT_TRUE(result().isEmpty());

    // Paused: "No" keeps the pause, and one "Continuar" resumes it; "Sí"
    // leaves without a result.
    for (const bool leave : { false, true }) {
        bool paused = false;
        each = [&](EngineState& s) {
            if (!paused && s.flow.lTerminar && t - s.timing.nTiempo1 > 1) {
                paused = true;
                soon([&] { testsupport::clickAsUser(stop()); });
            }
        };
        run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
            testsupport::clickAsUser(start());
            ASSERT_TRUE(st->flow.lDetener);
            if (leave) {
                answerTheQuestion("Sí");
                outer()->close();
                return;
            }
            // The question must not touch the clock values of the pause: a changed limit or start
            // time would give the student more or less time after "Continuar".
            const EngineState::Timing before = st->timing;
            answerTheQuestion("No");
            outer()->close();
            EXPECT_TRUE(st->flow.lDetener && st->flow.lTerminar);
            EXPECT_EQ(st->timing, before);
            EXPECT_EQ(stop()->text(), "Continuar");
            testsupport::clickAsUser(stop()); // resumes, here to the end
            EXPECT_FALSE(st->flow.lTerminar);
            EXPECT_FALSE(result().isEmpty());
            // The resumed run has written a result. It is removed here so that the check after the
            // run holds for both passes, and the last press on "Terminar" must not write another.
            QFile::remove(course::resultFilePath(p().session));
            testsupport::clickAsUser(stop()); // "Terminar"
        });
        EXPECT_TRUE(result().isEmpty());
    }
}

TEST_F(DrillWindowSettings, ThePanelsCloseEndsTheWindowAndStopsARunWithoutAResult)
{
    run("AbreEjercicios(0.1, 'SERIES', 'CENTRO', 'TECLADO')", [&] {
        panel()->close();
        // Closing the panel sets lFin without lCancelarTC and without a question, unlike the close
        // of the outer window.
        EXPECT_TRUE(st->flow.lFin);
        EXPECT_FALSE(st->flow.lCancelarTC);
    });
    // Once the window has ended there is no open engine state, so openEngineState gives null.
    EXPECT_FALSE(drills::openEngineState());

    // 0 doubles as the mark for "not closed yet"; the check that it has grown proves that the
    // close did happen during the run.
    double closedAt = 0;
    each = [&](EngineState& s) {
        if (closedAt == 0 && s.flow.lTerminar && t - s.timing.nTiempo1 > 1) {
            closedAt = t;
            soon([&] { panel()->close(); });
        }
    };
    run("AbreEjercicios(1, 'SERIES', 'CENTRO', 'TECLADO')", [&] { testsupport::clickAsUser(start()); });
    EXPECT_GT(closedAt, 0);
    EXPECT_LT(t - closedAt, 5) << "stopped, not run on unseen";
    EXPECT_TRUE(result().isEmpty());
}

TEST_F(DrillWindowSettings, TheDrillWindowStaysLiveUnderTheColourDialogTickAndKeysIncluded)
{
    // The text is long enough for the first page to end before the words do, which leaves the
    // drill open and waiting while the dialog is tried.
    writeInstallFile("Textos/Lecturas/lectura.txt", drilltest::words(600).toUtf8());
    run("AbreEjercicios(5, 'TEXTOS', 'PAGINA', 'EVALECCIONES', 'Textos\\Lecturas\\lectura.txt')", [&] {
        testsupport::clickAsUser(start()); // to the first page's end
        ASSERT_TRUE(p().timer.isActive());
        testsupport::whenShown(isColourDialog, [&](QWidget* d) {
            const QString before = timeField();
            // The clock is moved by hand and one tick is fired, so the field changes without real
            // waiting. 75 seconds are 1:15; looking for "1:1" leaves room for a few seconds
            // already used.
            t += 75;
            p().timer.trigger();
            EXPECT_NE(timeField(), before) << timeField().toStdString();
            EXPECT_TRUE(timeField().contains("1:1")) << timeField().toStdString();
            // The key goes to the drill's panel while the dialog is up. It must be taken there and
            // must not end the dialog, which closes on the next line.
            press(Qt::Key_Return);
            EXPECT_TRUE(st->answers.lK) << "the panel's keys";
            EXPECT_TRUE(d->isVisible());
            d->close();
        });
        choose("Colores");
        EXPECT_EQ(settingsFile("COLOR"), "154");
        leave();
    });
}

// The demo course's two exercises of drill settings, the student's position
// placed on each: the drill that opens with the course's colour names and
// the size class GRANDE, and the advice that comes before its drill.
class SettingsRoad : public coursetest::Attempts {
protected:
    // Opens the course with the bookmark already on the exercise, so the order counts: the student
    // is entered before the bookmark is set, and the functions are registered before the window
    // opens. The caller must keep the returned window for as long as it uses its state.
    std::unique_ptr<course::CourseWindow> openAt(int exercise)
    {
        openDemo();
        enter(kStudent, 1);
        setBookmark(kStudent, 1, exercise);
        course::registerFunctions(p());
        drills::registerFunctions(p());
        // Time moves by a hundredth of a second for each reading, so 100 readings make a second
        // however fast the machine is. The empty queued call puts an event in the queue each time,
        // so an event loop that waits for events wakes up and reads the clock again.
        p().clock.setSource([this] {
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
            return seconds += 0.01;
        });
        QApplication::setCursorFlashTime(0);
        return open(ui::desktopSize());
    }
    // One attempt from the big button, `use` acting on the window that shows.
    void attemptWith(course::WindowState& cw, const std::function<bool(QWidget*)>& match,
        const std::function<void(QWidget*)>& use)
    {
        // After an attempt the button shows the picture for the next exercise and has to be
        // pressed once before it enters an exercise again. On the first attempt this step is
        // skipped.
        if (cw.oBotA->pictureNumber() == course::kNextPicture)
            testsupport::clickAsUser(cw.oBotA); // SIGUIENTE EJERCICIO: the same one again
        bool shown = false;
        testsupport::whenShown(match, [&](QWidget* w) {
            shown = true;
            // Lets the events already waiting be handled, so that `use` meets a window that has
            // finished coming up.
            QCoreApplication::processEvents();
            use(w);
        });
        testsupport::clickAsUser(cw.oBotA); // ENTRAR AL EJERCICIO
        // The return of the next picture is the sign that the attempt has been closed. The wait is
        // bounded at 20 seconds, and `shown` then tells whether the expected window came up at
        // all.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return cw.oBotA->pictureNumber() == course::kNextPicture; }, 20000));
        EXPECT_TRUE(shown);
    }
    static bool isDrillWindow(QWidget* w) { return w->objectName() == "oDlgEv0"; }
    static void leaveTheDrill(EngineState& st)
    {
        // The close brings up the confirmation, so its answer is arranged before the close.
        testsupport::whenShown(
            "Confirmación", [](QWidget* q) { testsupport::clickAsUser(testsupport::buttonNamed(q, "Sí")); });
        st.screen.oDlgEv0->close();
    }

    static constexpr int kStudent = 1;
    double seconds = 500;
};

TEST_F(SettingsRoad, TheColoursDrillOpensInTheCoursesColourNamesAndTheGrandeSize)
{
    auto w = openAt(28);
    course::WindowState& cw = w->state();
    // Checks that position 28 of the demo course is still this exercise; otherwise the colours
    // below would be looked for in another drill.
    ASSERT_TRUE(cw.aCamposV1[5]->text().contains("EJERCICIO: Series en tus colores"));
    attemptWith(cw, isDrillWindow, [&](QWidget*) {
        // The state exists while the drill window is open, so it is fetched and checked inside
        // this lambda.
        EngineState* st = drills::openEngineState();
        ASSERT_TRUE(st);
        EXPECT_EQ(st->screen.nColorF, QColor(Qt::blue));
        EXPECT_EQ(st->screen.nColorL, QColor(Qt::white));
        EXPECT_EQ(st->screen.nColorR, QColor(Qt::yellow));
        // 16 * 4 / 3 = 21.33, rounded to 21 pixels.
        EXPECT_EQ(st->screen.oPS->font().pixelSize(), 21); // 16 points
        leaveTheDrill(*st);
    });
}

TEST_F(SettingsRoad, TheAdviceComesFirstAndLeavesTheAttemptIncompleteThenItsDrillRuns)
{
    auto w = openAt(29);
    course::WindowState& cw = w->state();
    ASSERT_TRUE(cw.aCamposV1[5]->text().contains("EJERCICIO: Series con consejo"));
    QString advice;
    attemptWith(
        cw, [](QWidget* v) { return v->windowTitle() == "AVISO"; },
        [&](QWidget* panel) {
            EXPECT_EQ(ui::placedBox(panel).w, 300);
            advice = panel->findChild<QPlainTextEdit*>()->toPlainText();
            testsupport::saveScreenshot(panel, "drill-advice-panel");
            testsupport::clickAsUser(testsupport::buttonNamed(panel, "Aceptar"));
        });
    EXPECT_TRUE(advice.startsWith("Siéntate derecho")) << advice.toStdString();
    // The advice writes no result, so the log has the attempt as cancelled, yet the progress
    // counts it. That count of 1 is what makes the next attempt take the second step.
    EXPECT_TRUE(lastLog().logical("lCancela")) << "no result: incomplete";
    EXPECT_EQ(progress(29).integer("nAcuVeces"), 1);

    QString kind;
    // The same exercise is entered again, and this time the window waited for is the drill's. If
    // the advice came up a second time, `shown` would stay false and the attempt would fail.
    attemptWith(cw, isDrillWindow, [&](QWidget*) {
        EngineState* st = drills::openEngineState();
        ASSERT_TRUE(st);
        kind = st->call.cTipo;
        leaveTheDrill(*st);
    });
    EXPECT_EQ(kind, "SERIE1") << "the second step at the second attempt";
}

} // namespace
