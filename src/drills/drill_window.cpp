/*
 * Builds and runs the drill's windows: an outer window over the whole desktop, and in front of it
 * a panel with the menu, the item area and the bar. The engine state is shared by the windows, the
 * dialogs and the Drill, and is filled from the call and the settings files before any window is
 * made. Clicks and closings go through one wrapper, which ends the outer window's loop once an end
 * flag is set. AbreEjercicios blocks until then and afterwards hands back to the course window.
 */
#include "drills/drill_window.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/banners.h"
#include "course/course_window.h"
#include "course/help_hooks.h"
#include "course/menu.h"
#include "drills/colour_dialog.h"
#include "drills/flash_panel.h"
#include "drills/font_choice.h"
#include "drills/items.h"
#include "drills/speed_test.h"
#include "drills/tick.h"
#include "drills/word_count.h"
#include "platform/os/text_files.h"
#include "platform/ui/builder.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/menus.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>


namespace drills {

namespace {

using ui::Box;
using ui::Control;

// Hands the activation of the outer window on to the panel in front of it,
// which holds everything that takes the keys.
class PassActivation final : public QObject {
public:
    // The outer window is the parent, so the filter needs no other owner and goes with it.
    PassActivation(QWidget* outer, std::function<void()> pass)
        : QObject(outer)
        , pass_(std::move(pass))
    {
        outer->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Passed on only while the outer window still has it: a window
        // opened in the meantime (a settings dialog) keeps it.
        if (event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activeWindow() == parent())
                    pass_();
            });
        // The event is only observed; the outer window still gets it.
        return false;
    }

private:
    std::function<void()> pass_;
};

QString readFile(const QString& path)
{
    // A file that can't be read counts as empty text, which the parsers turn into their defaults.
    return os::readTextFile(path).value_or(QString());
}

// The outer window, which knows the state of its drill.
class DrillFrame final : public ui::Window {
public:
    DrillFrame(QWidget* owner, const Box& box, const QString& title, EngineState& st)
        : ui::Window(owner, box, title)
        , state(st)
    { }
    // Refers to the state held by DrillWindow, which is declared before the frame there and so
    // outlives it.
    EngineState& state;
};

// The order of the members matters, because they are destroyed from the last to the first: the key
// watchers before the drill they call, the drill before the surface its hooks use, the surface
// before the windows it draws on, and the state last.
class DrillWindow {
public:
    DrillWindow(app::Program& p, const DrillCall& call);
    void run();

private:
    void applyCall(const DrillCall& call);
    void openWindows();
    void buildBar(const DrillLayout& l);
    void loadFont();
    void warm();
    // Runs a handler: the clicks that it takes (a button, a question's
    // answer) are no answer to a flash, and the loop ends on the end flags.
    void act(const std::function<void()>& action);
    void setBackground(const QColor& colour);
    void chooseFont(const QString& cTipo);
    void chooseColours();
    void askToLeave();
    void closePanel();
    void activatePanel();
    std::optional<QString> chooseTextFile();

    app::Program& p_;
    EngineState st_;
    QSize desk_;
    QSize size_;
    std::unique_ptr<DrillFrame> outer_;
    // Made with the outer window as its owner, so it isn't deleted here.
    ui::Window* panel_ = nullptr;
    std::unique_ptr<PanelSurface> surface_;
    std::unique_ptr<WindowEvents> events_;
    std::unique_ptr<Drill> drill_;
    std::vector<std::unique_ptr<ui::KeyWatcher>> keys_;
};

DrillWindow::DrillWindow(app::Program& p, const DrillCall& call)
    : p_(p)
    , desk_(ui::desktopSize())
{
    // The reset comes first, because everything after it fills the state.
    st_.reset();
    st_.flow.lCancelarTC = false;
    st_.items.cCadenaAzar = CADENAAZAR([&p](int n) { return int(p.random.AZAR(n)); });
    // The same subtraction as the panel's box in drillLayout; the two must change together. A
    // desktop of 1024 by 768 gives 1008 by 537.
    size_ = QSize(desk_.width() - 16, desk_.height() - 231);
    p_.session.aSize = size_;
    applyCall(call);
    // Needs the margins, so applyCall has to run before.
    st_.placement.aUltPos[1] = size_.width() + st_.screen.nMargenIzq;
    st_.placement.aUltPos[2] = size_.height() - st_.screen.nMargenSup;
    openWindows();
}

void DrillWindow::applyCall(const DrillCall& call)
{
    // Copies only the engine's part of the call; the colours and the margins are applied
    // separately below.
    st_.call = static_cast<const EngineState::Call&>(call);

    // The student's colours for the course, when he chose them, win over
    // the call's.
    EngineState::Screen& s = st_.screen;
    const QString colourFile = colourFilePath(p_.session);
    const bool saved = QFile::exists(colourFile);
    // The file's existence decides, not its contents: a damaged file gives 1, 5, 4 and still keeps
    // the call's colours out.
    ColourNumbers n = saved ? parseColourFile(readFile(colourFile)) : ColourNumbers {};
    // Taken before the call's colours are applied. Without a file, a call that gives "ROJO" as
    // background leaves 1 here while nColorFC becomes 3.
    s.nOrigColorFC = n.f;
    s.nOrigColorLC = n.l;
    s.nOrigColorRC = n.r;
    if (!saved) {
        n.f = call.colourF.value_or(n.f);
        n.l = call.colourL.value_or(n.l);
        n.r = call.colourR.value_or(n.r);
    }
    s.nColorFC = n.f;
    s.nColorLC = n.l;
    s.nColorRC = n.r;
    // The palette numbers index the colour table directly, without subtracting one.
    s.nColorF = s.aColoresC[n.f];
    s.nColorL = s.aColoresC[n.l];
    s.nColorR = s.aColoresC[n.r];
    s.nMargenSup = call.margins.top;
    s.nMargenInf = call.margins.bottom;
    s.nMargenIzq = call.margins.left;
    s.nMargenDer = call.margins.right;
}

// Needs the presentation space to exist already, as the last step sets the font on it.
void DrillWindow::loadFont()
{
    EngineState::Screen& s = st_.screen;
    const QString fontFile = fontFilePath(p_.session);
    DrillFont f;
    if (QFile::exists(fontFile))
        f = parseFontFile(readFile(fontFile), st_.call.cFuente);
    else
        f.points = sizeClass(st_.call.cFuente);
    // The parts are stored first because drillFont builds the font from them.
    s.cFNMemo = f.family;
    s.nNPSMemo = f.points;
    s.lBMemo = f.bold;
    s.lIMemo = f.italic;
    s.lSMemo = f.strikeOut;
    s.lUMemo = f.underline;
    s.oFont1 = drillFont(s);
    s.oPS->setFont(s.oFont1);
}

// The order of the steps follows their needs: the item area before its background and presentation
// space, the space before the font and the surface, and the surface and events before a drill can
// use the hooks.
void DrillWindow::openWindows()
{
    EngineState::Screen& s = st_.screen;
    const DrillLayout l = drillLayout(desk_.width(), desk_.height());
    outer_ = std::make_unique<DrillFrame>(p_.oDlgV1, Box { 0, 0, double(desk_.width()), double(desk_.height()) },
        course::exerciseWindowTitle(p_), st_);
    outer_->setObjectName(QStringLiteral("oDlgEv0"));
    outer_->setBackground(ui::Colour::DarkBlue);
    outer_->onClose([this] {
        act([this] { askToLeave(); });
        return false; // the loop ends on the flags
    });
    ui::build(outer_.get(),
        std::vector<Control> { Control::image(l.lowerBand, 1000), Control::image(l.upperBand, 1000),
            Control::image(l.plate, 21) });
    s.oDlgEv0 = outer_.get();
    s.oDraw = outer_.get();
    s.oPSV2 = &outer_->ps();
    outer_->ps().setPaintHandler([this] { course::MuIm(p_, outer_->ps(), 30); });

    ui::WindowStyle panelStyle;
    panelStyle.titleBar = false;
    panelStyle.taskBar = false;
    panelStyle.icon = false;
    panel_ = new ui::Window(outer_.get(), l.panel, p_.session.aVariables[13].toText().trimmed(), panelStyle);
    panel_->setObjectName(QStringLiteral("oDlgE1"));
    panel_->onClose([this] {
        // Closing is refused here too; the flag set by closePanel makes act end the outer window's
        // loop.
        act([this] { closePanel(); });
        return false;
    });
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* menuBar = new QMenuBar(panel_);
    column->setMenuBar(menuBar);
    ui::useSystemColours(menuBar);
    auto* draw = new QWidget(panel_);
    draw->setObjectName(QStringLiteral("oDraw1"));
    column->addWidget(draw);
    // Lays the panel out at once instead of when it is shown, so that the item area has its
    // geometry before things are built on it.
    column->activate();
    s.oDlgE1 = panel_;
    s.oDraw1 = draw;
    setBackground(s.nColorF);
    s.oPS = new ui::PresentationSpace(draw);
    loadFont();
    CreateMenuEjercicios(menuBar, st_.call.cTipo, st_,
        { [this](const QString& cTipo) { act([&] { chooseFont(cTipo); }); },
            [this] { act([this] { chooseColours(); }); } });
    buildBar(l);

    surface_ = std::make_unique<PanelSurface>(p_.clock, *s.oPS, size_);
    events_ = std::make_unique<WindowEvents>(p_.clock);
    DrillHooks hooks;
    // The hooks look up the surface and the events when they are called, through this, so the
    // DrillWindow must stay in place while its drill exists.
    hooks.flash = [this](const FlashItem& item) { return EJECUTAEJERCICIOS(*surface_, *events_, st_, item); };
    hooks.wipe = [this](const QColor& bg) { surface_->wipeAll(bg); };
    hooks.chooseTextFile = [this] { return chooseTextFile(); };
    hooks.showHelp = [this](int topic) {
        // There may be no help window, and then the topic is dropped.
        if (p_.oHelp2)
            p_.oHelp2->showTopic(topic);
    };
    drill_ = std::make_unique<Drill>(p_, st_, size_, std::move(hooks));
    new PassActivation(outer_.get(), [this] { activatePanel(); });
    // Both windows are watched, so Enter and Esc reach the drill whichever of the two gets them.
    for (QWidget* w : { static_cast<QWidget*>(panel_), static_cast<QWidget*>(outer_.get()) })
        keys_.push_back(std::make_unique<ui::KeyWatcher>(w, [this](int code) { return drill_->tecladoC(code); }));
}

void DrillWindow::buildBar(const DrillLayout& l)
{
    EngineState::Screen& s = st_.screen;
    const EngineState::Call& c = st_.call;
    QWidget* bar = ui::build(s.oDraw1, Control::panel(l.bar));
    ui::useSystemColours(bar);
    const QString& button = kButtonFont;
    const QString field = QStringLiteral("11.Arial");
    const std::vector<QWidget*> made = ui::build(bar,
        std::vector<Control> {
            Control::button(l.start, QStringLiteral("Comenzar")).withFont(button).onClick([this] {
                act([this] { drill_->Comenzar(); });
            }),
            Control::button(l.stop, c.cParametro == QLatin1String("EVALECCIONES") ? QStringLiteral("Continuar")
                                                                               : QStringLiteral("Detener"))
                .withFont(button)
                .withOptions(ui::Disabled)
                .onClick([this] { act([this] { drill_->Detener99(); }); }),
            Control::edit(l.message).withFont(field),
            Control::edit(l.time).withFont(field),
        });
    // The casts are unchecked and rely on the order of the list above: start, stop, message, time.
    s.aCamposE.first = static_cast<QPushButton*>(made[0]);
    s.aCamposE.second = static_cast<QPushButton*>(made[1]);
    s.aCamposE.message = static_cast<QLineEdit*>(made[2]);
    s.aCamposE.time = static_cast<QLineEdit*>(made[3]);
    // A right click on a field is an answer, not a menu.
    s.aCamposE.message->setContextMenuPolicy(Qt::NoContextMenu);
    s.aCamposE.time->setContextMenuPolicy(Qt::NoContextMenu);

    QString message;
    // Matches EVAPRACTICAS as well as PRACTICAS.
    if (c.cParametro.contains(QLatin1String("PRACTICAS"))) {
        // Exactly 256 characters are still too few: the button then asks for a text file, and the
        // message stays empty.
        if (ui::clipboardText().size() > kClipboardMost)
            message = QStringLiteral("Se trabajará con el texto guardado en el portapapeles.");
        else
            ui::setCaption(s.aCamposE.first, QStringLiteral("Seleccionar texto"), kButtonFont);
    }
    // Matches EVALECCIONES as well as LECCIONES. An AZAR drill shows no word count.
    if (message.isEmpty() && c.cTipo.contains(QLatin1String("TEXTOS"))
        && c.cParametro.contains(QLatin1String("LECCIONES"))) {
        const os::PathResolver::Result r = p_.paths.resolve(c.cArchivo);
        // A file that doesn't resolve is counted through an empty path, so the bar is still built.
        const int words = CUENTAPAL(r.ok() ? r.path : QString());
        message = QStringLiteral("El texto contiene ") + value::ltrim(value::str(words, 4))
            + QStringLiteral(" palabras.");
    }
    ui::setFittingText(s.aCamposE.message, message);
    // True for EVALECCIONES and EVAPRACTICAS; in other drills the time field is left as built.
    if (c.cParametro.contains(QLatin1String("EV")))
        ui::setFittingText(s.aCamposE.time, kTimeFieldAtStart);
}

// Shows the drill font and the panel once before any run: the first flash
// then pays no first paint.
void DrillWindow::warm()
{
    const QColor bg = st_.screen.nColorF;
    const QString sample = kCaracteres + QStringLiteral(" aw");
    // Both colours are the background's, so the sample is drawn without being seen.
    surface_->drawItem(QPointF(st_.screen.nMargenIzq, size_.height() - st_.screen.nMargenSup), sample, bg, bg);
    surface_->show();
    surface_->wipeAll(bg);
}

void DrillWindow::act(const std::function<void()>& action)
{
    // Set before the action, because Comenzar can run the whole drill inside it.
    st_.answers.lBot = true;
    action();
    // Calls can nest: while Comenzar's loop runs inside one act, a press of the stop button or a
    // close arrives in another. Each checks the flags when its action returns, so the end is
    // noticed whichever of them set it.
    if (st_.flow.lFin || st_.flow.lFinTC)
        outer_->finish();
}

void DrillWindow::activatePanel()
{
    // The outer window can become active before the panel is first shown.
    if (!panel_->isVisible())
        return;
    panel_->raise();
    panel_->activateWindow();
    // A control that already has the focus and can use it keeps it. Otherwise the first enabled
    // button takes it, start before stop, so that the keys don't land on a disabled control.
    if (panel_->focusWidget() && panel_->focusWidget()->isEnabled())
        return;
    for (QPushButton* b : { st_.screen.aCamposE.first.data(), st_.screen.aCamposE.second.data() })
        if (b && b->isEnabled()) {
            b->setFocus();
            return;
        }
}

void DrillWindow::setBackground(const QColor& colour)
{
    panel_->setBackground(colour);
    QWidget* draw = st_.screen.oDraw1;
    QPalette pal = draw->palette();
    pal.setColor(QPalette::Window, colour);
    draw->setPalette(pal);
    // Without this the item area would not paint the palette's colour itself.
    draw->setAutoFillBackground(true);
}

void DrillWindow::chooseFont(const QString& cTipo)
{
    FontChoiceHooks hooks = fontChoiceOn(panel_);
    // The dialog gets the pause as a hook and decides when to take it; pauseRun does nothing when
    // no run is under way.
    hooks.pause = [this] { drill_->pauseRun(); };
    Abrefuente99(st_, cTipo, size_, fontFilePath(p_.session), hooks);
}

void DrillWindow::chooseColours()
{
    ColourDialogHooks hooks;
    // A new colour has to reach two places: the widgets' own background and the item area that the
    // surface draws.
    hooks.background = [this](const QColor& colour) {
        setBackground(colour);
        surface_->wipeAll(colour);
    };
    hooks.pause = [this] { drill_->pauseRun(); };
    Colores(st_, size_, colourFilePath(p_.session), hooks);
}

// Only sets flags; the act around it ends the window. lDetener stops the drill's loop, lFinTC asks
// for the end and lCancelarTC marks the drill as cancelled.
void DrillWindow::askToLeave()
{
    const int nSiSale = common::SalirOk(outer_.get(), QStringLiteral("Si sales ahora el ejercicio será cancelado."),
        QStringLiteral("¿Estás de acuerdo?"));
    // "No" leaves the drill as it stood, running or paused.
    if (nSiSale == 1)
        st_.flow.lDetener = st_.flow.lFinTC = st_.flow.lCancelarTC = true;
}

// Unlike the outer window's close, this one asks nothing.
void DrillWindow::closePanel()
{
    // A run under way stops as after a confirmed close, without a result.
    if (st_.flow.lTerminar)
        st_.flow.lDetener = st_.flow.lCancelarTC = true;
    // Set with or without a run, since act needs an end flag to finish the outer window.
    st_.flow.lFin = true;
}

std::optional<QString> DrillWindow::chooseTextFile()
{
    const os::PathResolver::Result folder = p_.paths.resolve(QStringLiteral("Textos\\Lecturas"));
    const QString path = QFileDialog::getOpenFileName(panel_, QString(),
        folder.ok() ? folder.path : p_.paths.installation(), QStringLiteral("*.txt"), nullptr,
        QFileDialog::DontUseNativeDialog);
    // The dialog gives an empty path when it is cancelled.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void DrillWindow::run()
{
    // The panel in front of the outer window and taking the keys: shown once
    // the outer window is, as its loop starts; the help, when it opens by
    // itself, in front of both.
    QTimer::singleShot(0, panel_, [this] {
        panel_->show();
        activatePanel();
        warm();
        const course::WindowState* course = course::openWindowState(p_);
        // Without an open course window the topic is 0.
        course::openExerciseHelp(p_, course ? course->nMapId : 0, outer_.get());
    });
    // Returns once act has called finish; the steps below then run for a normal end and a
    // cancelled one alike.
    outer_->exec();
    // The timer belongs to the program and would otherwise go on after the window.
    p_.timer.stop();
    outer_->hide();
    course::returnToCourseWindow(p_);
    p_.oHelp2.reset(); // its window went with the drill's
}

} // namespace

// Derives every box from the desktop's size. At 1024 by 768 the panel is 1008 by 537 at (8, 124),
// where the band that starts at 94 ends; the plate is centred at x 294, and the bar starts at 472
// within the panel.
DrillLayout drillLayout(int W, int H)
{
    DrillLayout l;
    l.lowerBand = { 0, 94, double(W), 30 };
    l.upperBand = { 0, H - 128.0, double(W), 30 };
    // Dividing by 2.0 keeps the half when the width is odd.
    l.plate = { (W - 436) / 2.0, H - 89.0, 436, 47 };
    const double w = W - 16, h = H - 231;
    l.panel = { 8, 124, w, h };
    // The columns come from the panel's full width, not from the bar's, which is 9 less.
    const BarColumns c = barColumns(w);
    l.bar = { 0, h - 65, w - 9, 38 };
    l.start = c.firstButton();
    l.stop = c.secondButton();
    l.message = c.messageField();
    l.time = c.timeField();
    return l;
}

void CreateMenuEjercicios(QMenuBar* bar, const QString& cTipo, EngineState& st, const DrillMenuActions& actions)
{
    // The lambdas copy the action and the kind, because the caller's actions may be a temporary
    // that is gone when the menu is used. An empty action makes its item do nothing.
    const auto tiposDeLetra = [f = actions.tiposDeLetra, cTipo] {
        if (f)
            f(cTipo);
    };
    const auto colores = [f = actions.colores] {
        if (f)
            f();
    };
    ui::MenuItem menu { QStringLiteral("~Configuración"), {}, {}, true };
    menu.items.push_back({ QStringLiteral("~Tipos de letra"), tiposDeLetra, {}, true });
    menu.items.push_back({ QStringLiteral("~Colores"), colores, {}, true });
    // Kept in the state so that the menu can be reached after this call.
    st.screen.aMenusEje.append(ui::addMenu(bar, menu));
}

// Finds the drill by its window's type among the visible top-level windows and gives null when
// there is none, which is also the case once run has hidden the frame. The pointer must not be
// kept past the window's life.
EngineState* openEngineState()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = dynamic_cast<DrillFrame*>(w); frame && frame->isVisible())
            return &frame->state;
    return nullptr;
}

bool AbreEjercicios(app::Program& p, const DrillCall& call)
{
    // The window and its engine state live on the stack, so they last exactly as long as this
    // call.
    DrillWindow window(p, call);
    window.run();
    // True after a cancelled drill as well; the result says nothing about how it ended.
    return true;
}

} // namespace drills
