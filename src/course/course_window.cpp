/*
 * Opens a student's course window, serves it until it is left, and makes its state readable by
 * name. The CourseWindow constructor puts the actions and the clock into the WindowState, then
 * Impl::open() makes the frame, the drawing area, the panels, the restored position, the menu, the
 * tree and the button bar in that order, later parts using what earlier ones left in the state.
 * Button clicks and the close box both go through runAction. Other code reaches the open window
 * through p.oDlgV1, which run() and the destructor clear again.
 */
#include "course/course_window.h"

#include "app/program.h"
#include "course/actions.h"
#include "course/banners.h"
#include "course/course_tree.h"
#include "course/help_hooks.h"
#include "course/layout.h"
#include "course/menu.h"
#include "course/panels.h"
#include "course/position.h"
#include "course/position_flags.h"
#include "course/progress_columns.h"
#include "course/session_end.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace course {

namespace {

using ui::Colour;
using ui::Control;

// The course window itself, which knows the state it shows.
class Frame : public ui::Window {
public:
    Frame(const ui::Box& outer, const QString& title, const ui::WindowStyle& style, WindowState& st)
        : ui::Window(nullptr, outer, title, style)
        , state(st)
    { }
    // Not owned. CourseWindow declares st_ before d_, so the frame is destroyed before the state
    // it refers to. openWindowState() reads the state from here.
    WindowState& state;
};

// No maximise box: the controls are placed once, at opening, for the desktop size taken then.
ui::WindowStyle frameStyle()
{
    ui::WindowStyle style;
    style.minimiseBox = true;
    style.maximiseBox = false;
    return style;
}

// A text box that starts empty; makeControls() keeps its label in aCamposV1, through which the
// text can be set later.
Control panel(const ui::Box& box, const char* font)
{
    return Control::text(box, QString())
        .withFont(QString::fromLatin1(font))
        .withColours(Colour::Blue, Colour::Background)
        .aligned(Qt::AlignLeft | Qt::AlignTop)
        .withOptions(ui::Wrap);
}

} // namespace

// The big button's actions, the close handler and the button clicks all capture this object's
// address. It therefore lives on the heap behind d_ and must not move while the window exists.
class CourseWindow::Impl {
public:
    Impl(app::Program& p, WindowState& st)
        : p(p)
        , st(st)
    { }

    // The attempt cycle of the big button in its enter state.
    void enter()
    {
        const Actions& a = st.actions;
        if (a.LlamaEje)
            a.LlamaEje(p, st, p.session.aVariables[9].toInt());
        // Moving on depends on ActualizaBd returning true. It is called before MuestraSgtEje is
        // tested, so the update still runs when no MuestraSgtEje was given.
        if (a.ActualizaBd && a.ActualizaBd(p, st) && a.MuestraSgtEje)
            a.MuestraSgtEje(p, st);
        // Rebuilt whatever the steps above returned, so the tree follows the records even when the
        // exercise did not change.
        Arbol(p, st);
    }

    // The big button in its next state: shows the exercise now current.
    void next()
    {
        clearGrade(st);
        showExercise(p, st, Fields::Trimmed);
        // Puts the button back on enter(), so that the next click starts an attempt at the
        // exercise just shown.
        if (!p.session.lSupervisor)
            setBigButton(st, kEnterPicture, st.bAbrir);
        // Taken from the record on which ejercici stands, and before Arbol, which marks the
        // exercise numbered nEjArr.
        st.nEjArr = p.tables.ejercici().integer(QStringLiteral("nEjercicio"));
        Arbol(p, st);
    }

    void open(const QSize& desktop);
    void makeControls(const CourseLayout& l);
    void makeButtonBar(const CourseLayout& l);

    app::Program& p;
    WindowState& st;
    std::unique_ptr<Frame> frame;
};

void CourseWindow::Impl::open(const QSize& desktop)
{
    app::Session& s = p.session;
    // The state block is new: the constructor made it.
    st.aSizeDesktop = desktop;
    s.desktopWidth = desktop.width();
    s.desktopHeight = desktop.height();
    buildBannerLists(p, st);

    // The big button's two actions.
    st.bAbrir = [this] { enter(); };
    st.bContinuar = [this] { next(); };

    // The session's clock and the layout. Both times of the work log
    // count from this opening, so that a student's log never holds the time
    // of a student before him in the same run.
    s.nIniciaSesion = st.clock.seconds();
    s.aVariables[10] = 0;
    s.aVariables[11] = 0;
    const CourseLayout l = courseLayout(desktop);
    st.nMar = l.nMar;

    // The window covers the desktop but a strip at the bottom.
    const ui::Box outer { 0, 30, double(desktop.width()), double(desktop.height() - 30) };
    frame = std::make_unique<Frame>(outer, courseWindowTitle(p), frameStyle(), st);
    st.oDlgV1 = frame.get();
    // The program's pointer is what openWindowState() inspects, so from here on the by-name
    // variables read this window's state.
    p.oDlgV1 = frame.get();
    frame->onClose([this] {
        if (st.busy)
            return false; // an action is still running
        // Fin runs before finish(), as it does for the salida button. Returning false above
        // refuses the close, so a session is not ended in the middle of an action.
        runAction(st, [this] { Fin(p, st); });
        frame->finish();
        return true;
    });
    auto* column = new QVBoxLayout(frame.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Still empty here; CreateMenuSystem fills it once the position has been restored.
    auto* bar = new QMenuBar(frame.get());
    column->setMenuBar(bar);
    auto* draw = new QWidget(frame.get());
    column->addWidget(draw);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // dark blue set below would not show.
    draw->setAutoFillBackground(true);
    QPalette pal = draw->palette();
    pal.setColor(QPalette::Window, ui::colour(Colour::DarkBlue));
    draw->setPalette(pal);
    st.oDraw = draw;
    frame->show();
    column->activate(); // the drawing area has its size before anything is placed on it
    st.oFont1 = ui::font(QStringLiteral("12.Arial Bold"));
    st.oPSV1 = new ui::PresentationSpace(draw);
    st.oPSV1->setFont(st.oFont1);
    st.oPSV1->setPaintHandler([this] { MuIm(p, st, *st.oPSV1, 0); });

    // Pictures and panels, then the student's position, which the panels,
    // the menu and the tree then show; the button bar last.
    makeControls(l);
    const QString intro = restorePosition(p, st);
    st.nPriMate = firstSubjectStart(p);
    CreateMenuSystem(p, st, bar);
    // Stored before the call to Arbol, which creates the tree control in this box.
    st.treeBox = l.tree;
    st.lOtree = false;
    Arbol(p, st);
    makeButtonBar(l);
    // A first visit opens the course's introduction; the window is complete
    // behind whatever its opening shows (a notice that no program reads it).
    openIntroduction(p, st, intro);
    MuIm(p, st, *st.oPSV1, 0);
}

// Builds the pictures and panels in one call and then finds the widgets by their index in the
// list. Adding, removing or reordering a control means adjusting the indices at the end.
void CourseWindow::Impl::makeControls(const CourseLayout& l)
{
    std::vector<Control> controls;
    if (l.header)
        controls.push_back(Control::image(*l.header, 11));
    controls.push_back(Control::image(l.positionFrame, 12));
    controls.push_back(Control::image(l.objectiveFrame, 13));
    controls.push_back(Control::image(l.band, 1000));
    controls.push_back(panel(l.positionPanel, "10.Arial Bold"));
    controls.push_back(panel(l.objectivePanel, "10.Arial Bold"));
    controls.push_back(panel(l.gradeBox, "12.Arial Bold"));
    controls.push_back(Control::image(l.noticePlate, 70).withOptions(ui::Hidden));
    const std::vector<QWidget*> made = ui::build(st.oDraw, controls);
    // With a header the pictures take indices 0 to 3, so the panels are 4, 5 and 6 and the notice
    // plate is 7. On a desktop 600 high there is no header, and the same widgets are 3, 4, 5 and
    // 6.
    const size_t panels = l.header ? 4 : 3; // after the pictures
    st.aCamposV1[5] = static_cast<QLabel*>(made[panels]);
    st.aCamposV1[6] = static_cast<QLabel*>(made[panels + 1]);
    st.aCamposV1[7] = static_cast<QLabel*>(made[panels + 2]);
    st.oStatBit = static_cast<ui::PictureView*>(made[panels + 3]);
}

void CourseWindow::Impl::makeButtonBar(const CourseLayout& l)
{
    // The buttons are children of this widget, not of the drawing area, so their boxes count from
    // the bar's own corner.
    auto* barWindow = new QWidget(st.oDraw);
    ui::setColours(barWindow, Colour::Default, Colour::Red);
    ui::place(barWindow, l.buttonBar);

    // Wraps a click's work in runAction, as the close handler does with Fin. The work is moved
    // into the returned closure, which outlives this method.
    const auto act
        = [this](std::function<void()> f) { return [this, f = std::move(f)] { runAction(st, f); }; };
    const QString font = QStringLiteral("10.Arial");
    // Chooses the picture of the lecciones button: course 2 gives 82, course 3 gives 92.
    const int course = p.session.aVariables[6].toInt();
    const std::vector<Control> buttons {
        Control::pictureButton(l.lecciones, course > 2 ? 92 : 82).withFont(font).onClick(act([this] {
            // nCursoInicial may be unset, so it is tested before it is dereferenced; without it
            // the click does nothing.
            if (st.actions.CambiaCurso && p.session.nCursoInicial)
                st.actions.CambiaCurso(p, st, *p.session.nCursoInicial);
        })),
        Control::pictureButton(l.practicas, 83).withFont(font).onClick(act([this] {
            if (st.actions.CambiaCurso)
                st.actions.CambiaCurso(p, st, 2);
        })),
        Control::pictureButton(l.bigButton, kEnterPicture).withFont(font).onClick(act([this] {
            // Read at the time of the click, not when the button is made, so one control can serve
            // whichever action is stored by then.
            if (st.bigAction)
                st.bigAction();
        })),
        Control::pictureButton(l.ayuda, 87).withFont(font).onClick(act([this] {
            if (p.oHelp1)
                p.oHelp1->showContents();
        })),
        Control::pictureButton(l.salida, 88).withFont(font).onClick(act([this] {
            Fin(p, st);
            frame->finish();
        })),
    };
    const std::vector<QWidget*> made = ui::build(barWindow, buttons);
    // The indices follow the order of the list above. Only the first three buttons are kept in the
    // state.
    st.oBotDL = static_cast<ui::PictureButton*>(made[0]);
    st.oBotP = static_cast<ui::PictureButton*>(made[1]);
    st.oBotA = static_cast<ui::PictureButton*>(made[2]);
    // Qt does not show a child added to a parent that is already visible until it is told to.
    barWindow->show();
    setEnterButton(st, p.session.lSupervisor);
}

CourseWindow::CourseWindow(app::Program& p, WindowOptions options)
    : st_(std::make_unique<WindowState>())
    , d_(std::make_unique<Impl>(p, *st_))
{
    // The actions and the clock must be in place before open(), which reads the clock for the
    // session's start.
    st_->actions = std::move(options.actions);
    st_->clock = std::move(options.clock);
    // QSize::isEmpty() holds when either side is zero or less, so the default size, and one with
    // only one side given, both fall back to the real desktop.
    d_->open(options.desktop.isEmpty() ? ui::desktopSize() : options.desktop);
}

// Covers a window that was opened but whose run() did not finish. The comparison leaves the
// pointer alone when it already names another window.
CourseWindow::~CourseWindow()
{
    if (d_->p.oDlgV1 == d_->frame.get())
        d_->p.oDlgV1 = nullptr;
}

bool CourseWindow::run()
{
    d_->frame->exec();
    d_->frame->hide();
    // From here openWindowState() returns null, although the state itself lives until the
    // CourseWindow is destroyed.
    if (d_->p.oDlgV1 == d_->frame.get())
        d_->p.oDlgV1 = nullptr;
    return true;
}

// The frame belongs to this object; the pointer is good only as long as the CourseWindow is.
ui::Window* CourseWindow::window() const
{
    return d_->frame.get();
}

bool V1(app::Program& p, const ReadingHooks& reading)
{
    // The empty size makes the constructor take the desktop's own, and the clock keeps its
    // default, the system one.
    CourseWindow window(p, { {}, programActions(reading) });
    return window.run();
}

WindowState* openWindowState(app::Program& p)
{
    // The cast gives null both when no window is set and when the one set is not a Frame, so
    // callers need only one test.
    auto* frame = dynamic_cast<Frame*>(p.oDlgV1.data());
    return frame ? &frame->state : nullptr;
}

void returnToCourseWindow(app::Program& p)
{
    WindowState* st = openWindowState(p);
    if (!st)
        return;
    if (st->oPSV1)
        MuIm(p, *st, *st->oPSV1, 0);
    if (st->oDlgV1) {
        st->oDlgV1->raise();
        st->oDlgV1->activateWindow();
    }
}

void registerFunctions(app::Program& p)
{
    // The getter keeps a member pointer, not the address of a window, and looks the open window up
    // at each read. One registration thus serves every later window; p must outlive the registry's
    // use of it.
    const auto number = [&p](QString name, int WindowState::*member) {
        p.registry.addVariable(name, [&p, member]() -> value::Value {
            const WindowState* st = openWindowState(p);
            return st ? st->*member : 0;
        });
    };
    // Separate from number so that the value stays a logical one: without a window it reads false,
    // not 0.
    const auto logical = [&p](QString name, bool WindowState::*member) {
        p.registry.addVariable(name, [&p, member]() -> value::Value {
            const WindowState* st = openWindowState(p);
            return st ? st->*member : false;
        });
    };
    // These strings are the names that texts look up, so renaming a member must leave its string
    // unchanged.
    number(QStringLiteral("nMateriaPrev"), &WindowState::nMateriaPrev);
    number(QStringLiteral("nTemaPrev"), &WindowState::nTemaPrev);
    number(QStringLiteral("nLeccionPrev"), &WindowState::nLeccionPrev);
    number(QStringLiteral("nEjerciPrev"), &WindowState::nEjerciPrev);
    number(QStringLiteral("nEvMateria"), &WindowState::nEvMateria);
    number(QStringLiteral("nEvTema"), &WindowState::nEvTema);
    number(QStringLiteral("nEvLeccion"), &WindowState::nEvLeccion);
    number(QStringLiteral("nPriMate"), &WindowState::nPriMate);
    number(QStringLiteral("nEjArr"), &WindowState::nEjArr);
    number(QStringLiteral("nMapId"), &WindowState::nMapId);
    logical(QStringLiteral("lPendiente"), &WindowState::lPendiente);
    logical(QStringLiteral("lTerminado"), &WindowState::lTerminado);
    logical(QStringLiteral("lRepaso"), &WindowState::lRepaso);
    logical(QStringLiteral("lFaltanPala"), &WindowState::lFaltanPala);
    logical(QStringLiteral("lFaltanIndi"), &WindowState::lFaltanIndi);
    logical(QStringLiteral("lFaltanImpo"), &WindowState::lFaltanImpo);
    logical(QStringLiteral("lFaltanDese"), &WindowState::lFaltanDese);
    registerProgressColumns(p);
    registerBannerFunctions(p);
    registerHelpHooks(p);
}

} // namespace course
