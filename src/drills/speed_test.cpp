/*
 * Runs a timed reading test and turns words and seconds into a speed and a score. V6 checks the
 * text file, lets SpeedTestWindow run until it is left, and writes results only after a completed
 * reading. In the window the first button shows the text and starts the tick, and the second stops
 * it and fixes the elapsed time. Both buttons and the exit picture work on the shared block t_,
 * whose flags decide what run returns. The free functions compute the layout and the figures
 * without touching the window.
 */
#include "drills/speed_test.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/course_window.h"
#include "course/help_hooks.h"
#include "course/menu.h"
#include "course/summary_files.h"
#include "drills/engine_state.h"
#include "drills/last_score.h"
#include "drills/tick.h"
#include "drills/word_count.h"
#include "platform/os/text_files.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <optional>

namespace drills {

namespace {

using ui::Box;
using ui::Control;

constexpr double kMostSpeed = 99999; // five places

// The speed test's own block, declared afresh when its window opens.
struct SpeedTest {
    Elapsed elapsed; // nDuraTotE
    bool lFinE = false; // "Terminé de leer" was pressed
    CamposE aCamposE;
    bool cancel = false; // the exit picture before the reading was done, and "Sí"
};

// The text file of the test, through the path resolver; none, after a
// notice that names it, when it is missing, unreadable or holds no text.
std::optional<QString> textFile(app::Program& p, const QString& cArchivo)
{
    const os::PathResolver::Result r = p.paths.resolve(cArchivo);
    QString fault = r.error;
    // readingText is called only for a path that was resolved, and it gets the same fault string,
    // so the notice below can give the reason of whichever step failed.
    if (r.ok() && readingText(r.path, cArchivo, &fault))
        return r.path;
    common::PanelDiagnostico(QStringLiteral("La prueba de velocidad no puede empezar:"), fault);
    return std::nullopt;
}

// Serves a single run, since the flags in t_ are not reset. The block belongs to this object and
// not to the window, so V6 can still ask for the elapsed time after run has destroyed the window.
class SpeedTestWindow {
public:
    SpeedTestWindow(app::Program& p, const QString& path)
        : p_(p)
        , path_(path)
    { }

    // Runs the window until it is left; whether the reading was done.
    bool run(int nMapId);
    double nDuraTotE() const { return t_.elapsed.nDuraTotE; }

private:
    void build(const SpeedTestLayout& l);
    void Comenzar2();
    void Detener();
    void exitAction();

    app::Program& p_;
    QString path_;
    SpeedTest t_;
    std::unique_ptr<ui::Window> window_;
    QPointer<QPlainTextEdit> text_;
    QPointer<ui::PictureView> exit_;
};

bool SpeedTestWindow::run(int nMapId)
{
    const QSize desk = ui::desktopSize();
    // Paneldiagnostico99 places its notice by this size from now on.
    p_.session.aSize = desk;
    window_ = std::make_unique<ui::Window>(p_.oDlgV1,
        Box { 0, 0, double(desk.width()), double(desk.height()) }, course::exerciseWindowTitle(p_));
    window_->setObjectName(QStringLiteral("oDlgVelocidad"));
    window_->setBackground(ui::Colour::DarkBlue);
    build(speedTestLayout(desk.width(), desk.height()));
    ui::setFittingText(t_.aCamposE.message, wordCountText(CUENTAPAL(path_)));
    // The close box leaves without a result and without ending the session.
    window_->onClose([this]() -> bool { p_.AppQuit(); });

    // The tick writes into this block: it never outlives the window.
    const auto stopTick = qScopeGuard([this] { p_.timer.stop(); });
    text_->setFocus();
    course::openExerciseHelp(p_, nMapId, window_.get());
    window_->exec();
    window_.reset();
    p_.oHelp2.reset(); // its window went with the test's
    // As long as "Terminé de leer" was not pressed this is false, whichever way the window was
    // left.
    return t_.lFinE && !t_.cancel;
}

void SpeedTestWindow::build(const SpeedTestLayout& l)
{
    const QString font = QStringLiteral("12.Arial");
    const QString bold = QStringLiteral("11.Arial Bold");
    const std::vector<Control> controls {
        Control::image(l.topBand, 1001),
        Control::image(l.bottomBand, 1002),
        Control::image(l.instruction, 3005),
        Control::image(l.title, 15),
        Control::memo(l.text).withFont(font).withOptions(ui::Wrap),
        Control::image(l.exit, 1373).onClick([this] { exitAction(); }),
        Control::panel(l.bar),
    };
    // The widgets are picked out by their place in the list above: 4 the text, 5 the exit picture,
    // 6 the bar. A control inserted before them shifts these numbers, and the static casts would
    // then take the wrong widget.
    const std::vector<QWidget*> made = ui::build(window_.get(), controls);
    text_ = static_cast<QPlainTextEdit*>(made[4]);
    text_->setTabChangesFocus(true); // the keys reach the buttons
    exit_ = static_cast<ui::PictureView*>(made[5]);
    const std::vector<Control> bar {
        Control::button(l.showText, QStringLiteral("Despliega texto")).withFont(font).onClick([this] {
            Comenzar2();
        }),
        Control::button(l.doneReading, QStringLiteral("Terminé de leer"))
            .withFont(font)
            .withOptions(ui::Disabled)
            .onClick([this] { Detener(); }),
        Control::edit(l.words).withFont(bold),
        Control::edit(l.time, kTimeFieldAtStart).withFont(bold),
    };
    // The panel made[6] is the parent here, so it has to be built first; the indices below follow
    // the order of the list bar.
    const std::vector<QWidget*> inBar = ui::build(made[6], bar);
    t_.aCamposE.first = static_cast<QPushButton*>(inBar[0]);
    t_.aCamposE.second = static_cast<QPushButton*>(inBar[1]);
    t_.aCamposE.message = static_cast<QLineEdit*>(inBar[2]);
    t_.aCamposE.time = static_cast<QLineEdit*>(inBar[3]);
    // On a small desktop the bar's texts are wider than their controls.
    ui::setCaption(t_.aCamposE.first, t_.aCamposE.first->text(), font);
    ui::setCaption(t_.aCamposE.second, t_.aCamposE.second->text(), font);
    ui::setFittingText(t_.aCamposE.time, kTimeFieldAtStart);
}

void SpeedTestWindow::Comenzar2()
{
    QPushButton* show = t_.aCamposE.first;
    if (!show->isEnabled())
        return; // it works once
    // The file's text is put in only now, so the student cannot read ahead before the time counts.
    text_->setPlainText(os::readTextFile(path_).value_or(QString()));
    text_->setFocus(); // not on to the field after the button
    show->setEnabled(false);
    t_.aCamposE.second->setEnabled(true);
    startTick(p_, t_.elapsed, t_.aCamposE);
}

void SpeedTestWindow::Detener()
{
    QPushButton* done = t_.aCamposE.second;
    if (!done->isEnabled())
        return;
    t_.lFinE = true;
    // The tick stops before the clock is read for the last time, so it cannot write over the final
    // seconds or the speed shown below.
    p_.timer.stop();
    // The seconds up to now, though the last tick came late.
    t_.elapsed.nDuraTotE = p_.clock.wholeSecondsSince(t_.elapsed.origin);
    text_->setFocus();
    done->setEnabled(false);
    text_->clear();
    // The time field now carries the speed: 300 words in 65 seconds give 276.92, shown as 277.
    ui::setFittingText(t_.aCamposE.time, speedText(readingSpeed(CUENTAPAL(path_), t_.elapsed.nDuraTotE)));
}

void SpeedTestWindow::exitAction()
{
    // After the reading is done nothing would be lost by leaving, so no question is asked.
    if (t_.lFinE) {
        window_->finish(); // the result is written as the window goes
        return;
    }
    if (common::SalirOk(window_.get(), QStringLiteral("Si sales ahora perderás el resumen"),
            QStringLiteral("¿Estás de acuerdo?"))
        != 1)
        return; // the tick, if started, goes on counting
    exit_->setEnabled(false);
    t_.cancel = true;
    window_->finish();
}

} // namespace

BarColumns barColumns(double W)
{
    BarColumns c;
    c.L1 = c.L4 = W * 0.255859375;
    c.L2 = c.L3 = W * 0.2138671875;
    // The bar is 8 pixels narrower than W, so each left edge below is moved 4 to the left, which
    // keeps the outer margins nearly equal. At W = 800 the left one is 8 and the right one 792 -
    // 578.875 - 204.6875 = 8.4375, the fraction being what trunc cut off the gaps.
    c.E = std::trunc((W - c.L1 - c.L2 - c.L3 - c.L4) / 4);
    c.P1 = c.E - 4;
    c.P2 = 2 * c.E + c.L1 - 4;
    c.P4 = 3 * c.E + c.L1 + c.L2 + c.L3 - 4;
    c.B = std::trunc(c.L1 / 2);
    return c;
}

SpeedTestLayout speedTestLayout(int W, int H)
{
    SpeedTestLayout l;
    // Fills the inherited columns only. The four boxes on the bar are computed from them at the
    // end, so this has to come first.
    static_cast<BarColumns&>(l) = barColumns(W);
    l.topBand = { 0, H - 128.0, double(W), 30 };
    l.bottomBand = { 0, 94, double(W), 30 };
    l.instruction = { W == 800 ? 11 : (W - 500) / 2.0, 35, 500, 65 };
    l.title = { (W - 436) / 2.0, H - 89.0, 436, 47 };
    // The text's top edge meets the bar's lower edge: 116 + (H - 269) = H - 153, which is 447 at H
    // = 600. Whoever changes one of these figures has to change the other.
    l.text = { 0, 116, W - 8.0, H - 269.0 };
    l.exit = { W - 90.0, 32, 70, 70 };
    l.bar = { 0, H - 153.0, W - 8.0, 38 };
    l.showText = l.firstButton();
    l.doneReading = l.secondButton();
    l.words = l.messageField();
    l.time = l.timeField();
    return l;
}

double readingSpeed(int words, double seconds)
{
    return seconds > 0 ? words * 60.0 / seconds : 0;
}

// The reference must be above 0: registerFunctions refuses any other for V6, and readingScore
// answers it with 100 without coming here.
double speedScore(double speed, double reference)
{
    return std::min(speed / reference * 100, 100.0);
}

QString speedFigure(double speed)
{
    // The cap keeps the figure within the five places given to str.
    return value::ltrim(value::str(std::min(value::roundHalfAway(speed, 0), kMostSpeed), 5, 0));
}

QString scoreFigure(double score)
{
    // Six places are just enough for "100.00", the highest score speedScore gives; shorter ones
    // lose their leading blanks.
    return value::ltrim(value::str(score, 6, 2));
}

QString wordCountText(int words)
{
    return QStringLiteral("El archivo contiene ") + value::ltrim(value::str(words, 4, 0))
        + QStringLiteral(" palabras.");
}

QString speedText(double speed)
{
    return QStringLiteral("Tu velocidad de lectura es: ") + speedFigure(speed) + QStringLiteral(" P.P.M.");
}

QString speedResultLine(double score, double speed)
{
    return scoreFigure(score) + QLatin1Char(';') + speedFigure(speed) + QStringLiteral(";P.P.M.");
}

bool V6(app::Program& p, const QString& cArchivo, double nVelocidad)
{
    const std::optional<QString> path = textFile(p, cArchivo);
    if (!path)
        return false;
    // Without an open course window there is no state to take the map number from, and the test
    // runs with 0.
    const course::WindowState* course = course::openWindowState(p);
    SpeedTestWindow test(p, *path);
    const bool done = test.run(course ? course->nMapId : 0);
    // The course window comes back on both outcomes, before the summary is erased or the scores
    // are written.
    course::returnToCourseWindow(p);
    if (!done) {
        course::eraseUnfinishedSummary(p.session);
        return false;
    }
    const double speed = readingSpeed(CUENTAPAL(*path), test.nDuraTotE());
    // The score uses the unrounded speed: 276.923 against 400 gives 69.23, where the displayed 277
    // would give 69.25.
    const double score = speedScore(speed, nVelocidad);
    writeScores(p.session, speedResultLine(score, speed), scoreFigure(score));
    return true;
}

} // namespace drills
