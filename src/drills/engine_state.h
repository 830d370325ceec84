#pragma once

#include "common/words.h"
#include "course/window_state.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <stdexcept>
#include <vector>

class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace drills {

using course::Slots;

// A list numbered from 1, as the documented lists are (aF[1] is the first
// phrase); an index outside it throws std::out_of_range.
template <class T> class List {
public:
    T& operator[](int n) { return items_.at(index(n)); }
    const T& operator[](int n) const { return items_.at(index(n)); }
    int size() const { return int(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    void append(T v) { items_.push_back(std::move(v)); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const List&) const = default;

private:
    static size_t index(int n)
    {
        if (n < 1)
            throw std::out_of_range("list index below 1");
        return size_t(n - 1);
    }
    std::vector<T> items_;
};

// aCamposE, the bar of the open exercise window, by its slot numbers: [1]
// and [2] its two buttons, [3] its message field (the speed test's word
// count), [4] its time field, which the tick writes.
struct CamposE {
    QPointer<QPushButton> first;  // [1]
    QPointer<QPushButton> second; // [2]
    QPointer<QLineEdit> message;  // [3]
    QPointer<QLineEdit> time;     // [4]
    bool operator==(const CamposE&) const = default;
};

// nDuraTotE, the elapsed whole seconds of the running exercise, with the
// reading of the program's clock (p.clock) from which it counts: the tick
// takes it from the clock, so a late or skipped tick loses no second.
struct Elapsed {
    double nDuraTotE = 0;
    double origin = 0;
    bool operator==(const Elapsed&) const = default;
};

// The drills' six screen colours, numbered 1 to 6 in palette order, by the
// names that course data gives them.
inline const QStringList kColourNames { QStringLiteral("NEGRO"), QStringLiteral("AZUL"),
    QStringLiteral("ROJO"), QStringLiteral("AMARILLO"), QStringLiteral("BLANCO"), QStringLiteral("GRIS") };
// The colour of palette number n (1 to 6); black for any other number.
QColor paletteColour(int n);

// The exercise engine state of the drill window: every value through which
// the window, its start and stop actions, the controller, the flashing step,
// the tick and the settings dialogs talk, grouped as they are documented.
// The window declares it afresh when it opens (a new object, or reset());
// members without a start value there ("—") hold what a step set last and
// are set before they are read. The speed test, the marking exercise and the
// evaluation windows declare blocks of their own. aSize lives in the session
// (app::Session::aSize), since the notice panels read it after the window
// that set it has gone.
struct EngineState {
    // The call's arguments, with their defaults.
    struct Call {
        double nCuanto = 5; // minutes
        QString cTipo = QStringLiteral("SERIES");
        QString cModalidad = QStringLiteral("PAGINA");
        QString cParametro = QStringLiteral("PRACTICAS");
        QString cArchivo;
        double nFrecuencia = 1; // seconds from one item to the next
        double nLapso = 0.4; // seconds of exposure
        int nBloque = 30;
        QString cFuente = QStringLiteral("MEDIANA");
        bool lConFondo = false;
        bool lEnter = false, lLbClick = false, lRbClick = false;

        bool operator==(const Call&) const = default;
    } call;

    // The drill window's windows and surfaces, its font and its colours.
    struct Screen {
        QPointer<ui::Window> oDlgEv0; // the outer window
        QPointer<QWidget> oDraw; // its drawing area
        QPointer<QWidget> oDraw1; // the drill panel's drawing area
        QPointer<ui::PresentationSpace> oPSV2; // the outer window's surface (banner strip)
        QPointer<QWidget> oDlgE1; // the drill panel
        QPointer<ui::PresentationSpace> oPS; // the panel's surface, with the drill font
        QFont oFont1;
        QString cFNMemo = QStringLiteral("Courier New");
        int nNPSMemo = 12;
        bool lBMemo = true, lIMemo = false, lSMemo = false, lUMemo = false;
        QFont oFuente; // — the font dialog's last choice
        CamposE aCamposE;
        List<QPointer<QMenu>> aMenusEje;
        List<QPointer<QWidget>> aCamposC; // — the colour dialog's controls
        Slots<QColor, 6> aColoresC = palette();
        int nColorFC = 1, nColorLC = 5, nColorRC = 4; // background, letters, highlight
        int nOrigColorFC = 1, nOrigColorLC = 5, nOrigColorRC = 4; // as loaded at opening
        QColor nColorF = paletteColour(1), nColorL = paletteColour(5), nColorR = paletteColour(4);
        // The item area's margins in pixels.
        double nMargenIzq = 10, nMargenDer = 20, nMargenSup = 120, nMargenInf = 30;

        static Slots<QColor, 6> palette();
        bool operator==(const Screen&) const = default;
    } screen;

    // Where the flashed items stand (the flashing step).
    struct Placement {
        Slots<double, 2> aUltPos {}; // {x, y} after the last item; set at every start
        Slots<double, 2> aPosAnt {}; // — aUltPos before the current item
        double nTotAnchoB = 0; // width used on the current line
        double nTotAnchoBant = 0; // — nTotAnchoB before the current item
        QString cUltCarQue = QStringLiteral(" ");
        bool lIniPag = true; // the next item begins a page
        bool lSw99 = false; // an evaluation mode's page is full

        bool operator==(const Placement&) const = default;
    } placement;

    // Items and texts.
    struct Items {
        QString cCaracteres = QStringLiteral(" ");
        QString cCadenaAzar; // the window makes it at opening (CadenaAzar)
        // — [1] the series item's text or the text file, [2] the side of its
        // target ("i", "c", "d", " ") or the number of the phrase being flashed
        Slots<QVariant, 2> aQue1 {};
        QString cQue1; // —
        double nEsp1 = 0; // —
        common::WordSplitState words; // aPalabras, aFrases, cTex
        List<QString> aF; // — the phrases of the text
        List<QString> aP; // — the target words
        QString cP; // —

        bool operator==(const Items&) const = default;
    } items;

    // Timing, in seconds of the program's clock.
    struct Timing {
        double nFrec1 = 0, nLap1 = 0, nPeriodo1 = 0; // —
        double nTiempo1 = 0, nTiempo11 = 0, nLimite = 0; // —
        bool lInicio = true;
        double nTiempoE = 0;
        double nTiempo2 = 0;
        Elapsed elapsed; // nDuraTotE

        bool operator==(const Timing&) const = default;
    } timing;

    // The answer of the current item.
    struct Answers {
        bool lEnter1 = false, lLbClick1 = false, lRbClick1 = false; // —
        bool lL = false, lR = false, lK = false, lE = false;
        bool lBot = false;

        bool operator==(const Answers&) const = default;
    } answers;

    // The controller's counts.
    struct Counters {
        int nApariciones = 0, nAcuTot = 0, nErrores = 0, nOmisiones = 0;
        int nOmIzq = 0, nOmCen = 0, nOmDer = 0, nErroresG = 0;
        double nArepE = 0, nArepB = 0, nArepF = 0, nArepL = 0; // —

        bool operator==(const Counters&) const = default;
    } counters;

    // The flags between the actions, the controller and the window's loop.
    struct Flow {
        bool lTerminar = false, lDetener = false;
        bool lFinTC = false, lFinTC1 = false, lFin = false;
        bool lCancelarTC = false;

        bool operator==(const Flow&) const = default;
    } flow;

    // The three fields of the result line.
    struct Results {
        double nResultadoGlobal = 0; // —
        double nResultadoReal = 0; // —
        QString cUnidadReal; // —

        bool operator==(const Results&) const = default;
    } results;

    // Back to the values of the drill window's opening.
    void reset() { *this = EngineState(); }
    bool operator==(const EngineState&) const = default;
};

} // namespace drills
