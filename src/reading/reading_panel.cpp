/*
 * Runs the reading window and its paging. PanelEj lays the text out into st.aTotalPalabras, and
 * the paint handler then draws whichever page nPagina names. Page links and page keys both go
 * through TecladoPanel, which changes nPagina and asks for a repaint. The continue and exit
 * handlers return nothing: they set st.lFinPanelEj or the local lCanc, and endIfDone closes the
 * event loop when it finds either set. HISTORIA enters the same panel with lHistoria set and the
 * old layout dropped.
 */
#include "reading/reading_panel.h"

#include "app/program.h"
#include "common/page_drawing.h"
#include "common/text_clean.h"
#include "common/text_measure.h"
#include "course/course_window.h"
#include "course/menu.h"
#include "course/summary_files.h"
#include "course/summary_window.h"
#include "course/window_state.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "reading/key_lists.h"

#include <QKeyEvent>

#include <vector>

namespace reading {

namespace {

using ui::Colour;
using ui::Control;

// The platform's code of a key that the window system reports.
int platformKey(int qtKey)
{
    // TecladoPanel compares with the platform's codes, so the two page keys must be translated
    // before they reach it; any other key keeps Qt's code.
    switch (qtKey) {
    case Qt::Key_PageUp:
        return kPageUpKey;
    case Qt::Key_PageDown:
        return kPageDownKey;
    default:
        return qtKey;
    }
}

// Sends the window's key presses to TecladoPanel. The window is its parent, yet PanelEj creates it
// on the stack: it must be declared after the window, so that it is destroyed first and leaves the
// parent's child list before the window deletes its children.
class PageKeys : public QObject {
public:
    PageKeys(QWidget* window, course::WindowState& st)
        : QObject(window)
        , st_(st)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        TecladoPanel(st_, platformKey(static_cast<QKeyEvent*>(event)->key()));
        // The press counts as handled whatever the key, so the window's own key handling does not
        // see it.
        return true;
    }

private:
    course::WindowState& st_;
};

// Called from the paint handler, so it writes only a caption that differs: setting a label's text
// can ask for another paint.
void setCaption(QWidget* label, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(label); l && l->text() != text)
        l->setText(text);
}

void redraw(course::WindowState& st)
{
    // update() only queues a paint, so several page turns in a row may be drawn once, at the last
    // page.
    if (st.oDrawPanelEj)
        st.oDrawPanelEj->update();
}

Control link(const ui::Box& box, const QString& caption, Colour colour)
{
    return Control::text(box, caption)
        .withFont(QStringLiteral("8.Arial Bold"))
        .withColours(colour, Colour::Background)
        .aligned(Qt::AlignCenter);
}

// The indispensable list is built by the same call as in taskOf, from the record and the session's
// key-words file, so that the words coloured here match those scored later. Change both together.
void prepareKeyWords(app::Program& p, course::WindowState& st)
{
    const dbf::Table& e = p.tables.ejercici();
    const HighlightLists l = highlightLists(
        indispensableList(e.text(QStringLiteral("cLPalIndi")), course::readKeyWordsFile(p.session)),
        e.text(QStringLiteral("cLPalImpo")), e.text(QStringLiteral("cLPalDese")));
    st.keyWords = l.keys;
    st.aIndi = l.aIndi;
    st.aImpo = l.aImpo;
    st.aDese = l.aDese;
}

} // namespace

int pageAfterKey(int page, int lastPage, int key)
{
    if (key == kPageUpKey)
        return std::max(1, page - 1);
    // On page 3 of 3 this is min(4, 3) = 3, so the page stays.
    if (key == kPageDownKey)
        return std::min(page + 1, lastPage);
    return page;
}

bool TecladoPanel(course::WindowState& st, int key)
{
    // Other keys leave before redraw, so they cause no repaint.
    if (key != kPageUpKey && key != kPageDownKey)
        return true;
    common::PageLayout& l = st.aTotalPalabras;
    l.nPagina = pageAfterKey(l.nPagina, l.nUltPag, key);
    redraw(st);
    return true;
}

bool PanelEj(app::Program& p, course::WindowState& st, const QString& text)
{
    st.lDlgPanel = true;
    // A value left set by an earlier reading would make endIfDone close the panel at the first
    // continue, even after a consult.
    st.lFinPanelEj = false;
    // Needed even when an existing layout is reused below, as nPagina may still name the page last
    // read.
    st.aTotalPalabras.nPagina = 1;
    bool lAudio = false, lCanc = false;
    const QString cTextoAJus = common::collapseBlanks(text);
    prepareKeyWords(p, st);

    const dbf::Table& e = p.tables.ejercici();
    const QString audio = e.text(QStringLiteral("AudioEje")).trimmed();
    const QSize desk = ui::desktopSize();
    const double w = desk.width(), h = desk.height();
    const common::PictureFiles pictures = common::installationPictures(p.paths);
    ui::Window window(st.oDlgV1, { 0, 0, w, h }, course::exerciseWindowTitle(p));
    window.setObjectName(QStringLiteral("oDlgPanel"));
    window.setBackground(Colour::DarkBlue);
    ui::PresentationSpace& ps = window.ps();
    ps.setFont(QStringLiteral("12.Arial Bold"));

    const auto endIfDone = [&] {
        if (st.lFinPanelEj || lCanc)
            window.finish();
    };
    const auto turn = [&st](int key) { return [&st, key] { TecladoPanel(st, key); }; };
    // Filled in only after ui::build. The handlers capture these pointers by reference, so a press
    // finds the built widgets.
    QWidget* sound = nullptr;
    QWidget* next = nullptr;
    QWidget* exit = nullptr;
    const auto onSound = [&] {
        sound->setEnabled(false);
        p.sound.toggle(lAudio, audio);
        sound->setEnabled(true);
    };
    const auto onContinue = [&] {
        next->setEnabled(false);
        // Cleared before the summary window opens, so that a true value afterwards means that this
        // visit ended in a consult.
        st.lConsultaTexto = false;
        if (p.tables.ejercici().logical(QStringLiteral("lResumen")))
            course::V2(p, st);
        else
            st.lFinPanelEj = true;
        next->setEnabled(true);
        // Under HISTORIA a return without a consult ends the reading even if no result was
        // reached. Otherwise only lFinPanelEj, set while the summary was scored, ends it.
        if (st.lHistoria && !st.lConsultaTexto)
            st.lFinPanelEj = true;
        endIfDone();
    };
    const auto onExit = [&] {
        exit->setEnabled(false);
        lCanc = true;
        st.lFinPanelEj = true;
        endIfDone();
    };
    const double links = (w - 100) / 2;
    // The order matters: the widgets are picked out below by index, 3 to 8. The sound button comes
    // last because it is optional, so its absence shifts no other index.
    std::vector<Control> layout {
        Control::image({ 0, h - 128, w, 30 }, 1001),
        Control::image({ 0, 94, w, 30 }, 1002),
        Control::image({ (w - 436) / 2, h - 89, 436, 47 }, 14),
        Control::image({ desk.width() == 800 ? 11 : (w - 500) / 2, 35, 500, 65 }, 3004),
        link({ links - 50, 119, 50, 20 }, QStringLiteral("RePág <"), Colour::Red).onClick(turn(kPageUpKey)),
        link({ links, 119, 100, 20 }, QStringLiteral("Página 1 de 1"), Colour::Blue),
        link({ links + 100, 119, 50, 20 }, QStringLiteral("> AvPág"), Colour::Red).onClick(turn(kPageDownKey)),
        Control::image({ w - 170, 32, 70, 70 }, 1372).onClick(onContinue),
        Control::image({ w - 90, 32, 70, 70 }, 1373).onClick(onExit),
    };
    if (!audio.isEmpty())
        layout.push_back(Control::image({ w - 250, 32, 70, 70 }, 1371).onClick(onSound));
    const std::vector<QWidget*> made = ui::build(&window, layout);
    st.oDos = made[3];
    st.oStatRe = made[4];
    st.oStatPagina = made[5];
    st.oStatAv = made[6];
    next = made[7];
    next->setObjectName(QStringLiteral("continuar"));
    exit = made[8];
    exit->setObjectName(QStringLiteral("salir"));
    if (!audio.isEmpty()) {
        sound = made[9];
        sound->setObjectName(QStringLiteral("sonido"));
    }
    st.oDlgPanel = &window;
    st.oDrawPanelEj = &window;
    st.oPSPanel = &ps;
    PageKeys keys(&window, st);

    // The words are measured in the window's presentation space, so its font must be set before
    // this. On a desktop of 1024 x 768 the four figures passed are 1004, 488, 10 and 635.
    if (st.aTotalPalabras.aTotalPalabras.empty())
        common::JUSTIFICAGRA(st.aTotalPalabras, common::SpaceMeasure(ps), st.keyWords, int(w) - 20,
            int(h) - 280, 10, int(h) - 133, cTextoAJus);
    // Drawing a page also yields its captions, so the links and the page number follow the page on
    // show.
    ps.setPaintHandler([&] {
        const common::PageCaptions c
            = common::DespliegaPagina(ps, st.aTotalPalabras.nPagina, st.aTotalPalabras, pictures, desk);
        setCaption(st.oStatRe, c.re);
        setCaption(st.oStatPagina, c.pagina);
        setCaption(st.oStatAv, c.av);
    });
    // The close box ends the loop as the buttons do, but counts as neither.
    window.setFocusPolicy(Qt::StrongFocus);
    window.setFocus();
    window.exec();

    course::eraseUnfinishedSummary(p.session);
    st.lDlgPanel = false;
    // The presentation space belongs to the local window and goes with it at the return.
    st.oPSPanel = nullptr;
    // The window object lives until the return, so it is hidden before the course window comes
    // back.
    window.hide();
    course::returnToCourseWindow(p);
    // The close box leaves lCanc false and so gives true, like continue.
    return !lCanc;
}

bool HISTORIA(app::Program& p, course::WindowState& st)
{
    st.lHistoria = true;
    // PanelEj keeps a layout that is not empty, so without this the previous text would be shown.
    st.aTotalPalabras.aTotalPalabras.clear();
    PanelEj(p, st, st.cArgumentoHistoria);
    return true;
}

} // namespace reading
