#pragma once

#include "common/page_layout.h"
#include "platform/ui/geometry.h"
#include "platform/value/value.h"

#include <QDate>
#include <QFont>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QWidget;

namespace app {
class Program;
}
namespace ui {
class PictureButton;
class PictureView;
class PresentationSpace;
class Window;
} // namespace ui

namespace course {

struct WindowState;

// Slots numbered from 1 to N, as the system documents them (aCamposV1[7]);
// a slot outside them throws std::out_of_range.
template <class T, int N> class Slots {
public:
    T& operator[](int slot)
    {
        check(slot);
        return items_[size_t(slot - 1)];
    }
    const T& operator[](int slot) const
    {
        check(slot);
        return items_[size_t(slot - 1)];
    }
    static constexpr int size() { return N; }
    bool operator==(const Slots&) const = default;

private:
    static void check(int slot)
    {
        if (slot < 1 || slot > N)
            throw std::out_of_range("slot out of range");
    }
    std::array<T, size_t(N)> items_ {};
};

// One exercise item of the "~Ir a" menu: the caption of its topic submenu,
// its number in that submenu (from 1) and the exercise it leads to.
struct IraItem {
    QString topic;
    int item = 0;
    int exercise = 0;
    bool operator==(const IraItem&) const = default;
};

// The time of day in seconds since midnight (with hundredths) and today's
// date: the desktop's clock, or a test's.
struct Clock {
    std::function<double()> seconds;
    std::function<QDate()> today;
    static Clock system();
};

// The steps of the reading subsystem that the course's own code runs: the
// reading panel of an exercise without steps (PanelEj, given the text) and
// the summary window's finish picture (SalResumen, given the picture; true
// when the window may close). main.cpp fills them in.
struct ReadingHooks {
    std::function<bool(app::Program&, WindowState&, const QString& text)> PanelEj;
    std::function<bool(app::Program&, WindowState&, QWidget* finishPicture)> SalResumen;
};

// What the course window's controls run that lives apart from the window:
// the step run, its result and the choice of the next exercise (the big
// button), the review jump ("~Ir a" items) and the course change (the course
// buttons). The window runs only those that are set; an "~Ir a" item without
// a jump is disabled. The reading hooks come from the reading subsystem.
struct Actions {
    std::function<void(app::Program&, WindowState&, int exercise)> LlamaEje;
    std::function<bool(app::Program&, WindowState&)> ActualizaBd;
    std::function<bool(app::Program&, WindowState&)> MuestraSgtEje;
    std::function<bool(app::Program&, WindowState&, const IraItem&)> Ira;
    std::function<bool(app::Program&, WindowState&, int course)> CambiaCurso;
    ReadingHooks reading;
};

// The block of state that the course window declares afresh every time it
// opens, and that the window, the step run, the summary window, the rule
// evaluation and the course change share while it is open. It outlives the
// window until the next opening.
struct WindowState {
    // Position in the course, saved in the bookmark.
    int nMateriaPrev = 0, nTemaPrev = 0, nLeccionPrev = 0, nEjerciPrev = 0;
    int nEvMateria = 0, nEvTema = 0, nEvLeccion = 0;
    bool lPendiente = false, lTerminado = false;
    int nPriMate = 0; // the course's first subject start (rule target 33333)
    bool lRepaso = false; // review: the current exercise was opened from "~Ir a"
    int nEjArr = 0; // the exercise that the tree marks as the current one
    int nMapId = 0; // help topic of the current exercise

    // The window and its controls.
    QPointer<ui::Window> oDlgV1;
    QPointer<QWidget> oDraw; // the drawing area, parent of the controls
    ui::PresentationSpace* oPSV1 = nullptr;
    QFont oFont1;
    QSize aSizeDesktop; // W by H when the window opened
    int nMar = 120;
    Slots<QPointer<QLabel>, 7> aCamposV1; // 5 position panel, 6 objective panel, 7 grade box
    QPointer<QTreeWidget> oTree;
    ui::Box treeBox; // where Arbol makes the tree
    bool lOtree = false;
    QPointer<QMenuBar> oMenuB;
    Slots<QPointer<QMenu>, 5> aMenus; // 1 "~Archivos", 2 "~Ir a", 3 none, 4 "~Resultados", 5 "~Ayuda"
    std::vector<int> aEjeTra; // the exercises of the "~Ir a" items, in the order they were added
    QPointer<ui::PictureButton> oBotA, oBotDL, oBotP;
    QPointer<ui::PictureView> oStatBit; // the notice plate shown while a document or program runs
    std::function<void()> bAbrir, bContinuar;
    std::function<void()> bigAction; // what the big button runs now; none for the supervisor

    // Reading and summary state of an attempt.
    QString cResumen = QStringLiteral(" ");
    bool lFaltanPala = false, lFaltanIndi = false, lFaltanImpo = false, lFaltanDese = false;
    bool lListo = false, lFinPanelEj = false, lConsultaTexto = false, lHistoria = false, lRetencion = false;
    bool lInicio = true;
    bool lSonido = false;
    bool lDlgPanel = false;
    QString cArgumentoHistoria;
    common::PageLayout aTotalPalabras; // with nPagina and nUltPag
    common::KeyWords keyWords; // cIndi, cImpo, cDese and their stems
    QList<QStringList> aIndi, aImpo, aDese; // the lists' items, each its words
    // Windows of the steps and of the summary, while they are open.
    QPointer<QWidget> oDlgPanel, oDrawPanelEj, oStatPagina, oStatRe, oStatAv, oDlgV2, oMleResumen,
        oStatConsulta, oDos, oTres, oCinco, oDlgMensa, oDlgAviso2;
    ui::PresentationSpace* oPSPanel = nullptr;

    // The sponsors of the banner project with their banners and rotation
    // (course/banners.h), and the faults of the banner data already told.
    value::XArray aBanPat;
    QStringList bannerFaults;

    // Records where Arbol found ejercici and acumulad, and put them back.
    int nPointEje = 0, nPointAcu = 0;

    Actions actions;
    Clock clock;
    // One of the window's actions runs: until it ends the others do nothing
    // and the close box is refused (runAction).
    bool busy = false;
};

// The big button's pictures: ENTRAR AL EJERCICIO and SIGUIENTE EJERCICIO.
inline constexpr int kEnterPicture = 85;
inline constexpr int kNextPicture = 86;
// Gives the big button a picture and what pressing it runs (none: nothing).
void setBigButton(WindowState& st, int picture, std::function<void()> action);
// The big button at ENTRAR AL EJERCICIO, running bAbrir; nothing for the
// supervisor, who sees the course but runs no exercise.
void setEnterButton(WindowState& st, bool supervisor);

// Runs an action of the course window (a button, a menu item, the tree),
// unless another one is still running: nothing of the window runs under a
// running step, form or notice. A fault of the tables or of the data that
// escapes the action is shown as a notice, and the window goes on.
void runAction(WindowState& st, const std::function<void()>& action);

} // namespace course
