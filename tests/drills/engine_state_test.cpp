/*
 * Checks the opening values of the drill's state and that a reset brings them back. A helper fills
 * a state with values unlike the opening ones, in place of what a used window leaves behind; the
 * second test resets that state and compares it with an untouched one. The first test pins chosen
 * values literally, because the second would accept any defaults that the reset agrees with.
 */
#include "drills/engine_state.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using drills::EngineState;

// What an earlier window may leave in every member.
void changeEverything(EngineState& s, QWidget* widget, QMenu* menu, QPushButton* button, QLineEdit* edit)
{
    // Each value set here must differ from its opening value, or the reset test can't tell whether
    // that member was restored. A member added to EngineState needs a line here too.
    EngineState::Call& c = s.call;
    c.nCuanto = 2;
    c.cTipo = "TEXTOS";
    c.cModalidad = "CENTRO";
    c.cParametro = "EVALECCIONES";
    c.cArchivo = "Textos\\uno.txt";
    c.nFrecuencia = 0.5;
    c.nLapso = 0.2;
    c.nBloque = 20;
    c.cFuente = "MEGA";
    c.lConFondo = c.lEnter = c.lLbClick = c.lRbClick = true;

    EngineState::Screen& sc = s.screen;
    sc.oDraw = sc.oDraw1 = sc.oDlgE1 = widget;
    sc.oFont1 = QFont("Liberation Serif", 30);
    sc.cFNMemo = "Arial";
    sc.nNPSMemo = 20;
    // Opens as true, as lIniPag and lInicio do further down, so here the changed value is false.
    sc.lBMemo = false;
    sc.lIMemo = sc.lSMemo = sc.lUMemo = true;
    sc.oFuente = QFont("Liberation Mono", 9);
    sc.aCamposE = { button, button, edit, edit };
    sc.aMenusEje.append(menu);
    sc.aCamposC.append(widget);
    sc.aColoresC[2] = Qt::green;
    sc.nColorFC = sc.nColorLC = sc.nColorRC = 2;
    sc.nOrigColorFC = sc.nOrigColorLC = sc.nOrigColorRC = 3;
    sc.nColorF = sc.nColorL = sc.nColorR = Qt::green;
    sc.nMargenIzq = sc.nMargenDer = sc.nMargenSup = sc.nMargenInf = 1;

    EngineState::Placement& pl = s.placement;
    pl.aUltPos[1] = pl.aPosAnt[2] = 99;
    pl.nTotAnchoB = pl.nTotAnchoBant = 7;
    pl.cUltCarQue = "x";
    pl.lIniPag = false;
    pl.lSw99 = true;

    EngineState::Items& it = s.items;
    it.cCaracteres = "ABC";
    it.cCadenaAzar = "xyz";
    it.aQue1[1] = QString("uno.txt");
    it.aQue1[2] = 4;
    it.cQue1 = "A     B     C";
    it.nEsp1 = 7;
    it.words.aPalabras.push_back({ "sol", 2 });
    it.words.aFrases << "una frase";
    it.words.cTex = "resto";
    it.aF.append("frase");
    it.aP.append("sol");
    it.cP = "sol";

    EngineState::Timing& t = s.timing;
    t.nFrec1 = t.nLap1 = t.nPeriodo1 = t.nTiempo1 = t.nTiempo11 = t.nLimite = 3;
    t.lInicio = false;
    t.nTiempoE = t.nTiempo2 = 4;
    t.elapsed = { 65, 12.5 };

    EngineState::Answers& a = s.answers;
    a.lEnter1 = a.lLbClick1 = a.lRbClick1 = a.lL = a.lR = a.lK = a.lE = a.lBot = true;

    EngineState::Counters& n = s.counters;
    n.nApariciones = n.nAcuTot = n.nErrores = n.nOmisiones = 1;
    n.nOmIzq = n.nOmCen = n.nOmDer = n.nErroresG = 1;
    n.nArepE = n.nArepB = n.nArepF = n.nArepL = 1;

    EngineState::Flow& f = s.flow;
    f.lTerminar = f.lDetener = f.lFinTC = f.lFinTC1 = f.lFin = f.lCancelarTC = true;

    s.results = { 80, 277, "P.P.M." };
}

TEST(EngineState, StartsWithTheDrillWindowsOpeningValues)
{
    const EngineState s;
    EXPECT_EQ(s.call.nCuanto, 5);
    EXPECT_EQ(s.call.cTipo, "SERIES");
    EXPECT_EQ(s.call.cModalidad, "PAGINA");
    EXPECT_EQ(s.call.cParametro, "PRACTICAS");
    EXPECT_EQ(s.call.nLapso, 0.4);
    EXPECT_EQ(s.call.nBloque, 30);
    EXPECT_EQ(s.call.cFuente, "MEDIANA");
    EXPECT_EQ(s.screen.cFNMemo, "Courier New");
    EXPECT_TRUE(s.screen.lBMemo);
    EXPECT_EQ(s.screen.nColorF, QColor(Qt::black));
    EXPECT_EQ(s.screen.nColorL, QColor(Qt::white));
    EXPECT_EQ(s.screen.nColorR, QColor(Qt::yellow));
    EXPECT_EQ(s.screen.aColoresC[3], QColor(Qt::red));
    // indexOf counts from 0 and gives -1 for a missing name, so a missing colour would come out as
    // 0.
    EXPECT_EQ(drills::kColourNames.indexOf("AMARILLO") + 1, 4);
    EXPECT_EQ(s.placement.cUltCarQue, " ");
    EXPECT_TRUE(s.placement.lIniPag);
    EXPECT_TRUE(s.timing.lInicio);
    EXPECT_TRUE(s.items.words.aPalabras.empty());
    EXPECT_TRUE(s.screen.aMenusEje.isEmpty());
    // The list is still empty, so even its lowest number, 1, has to throw.
    EXPECT_THROW(s.items.aF[1], std::out_of_range) << "lists count from 1";
}

TEST(EngineState, TheResetRestoresEveryStartValue)
{
    // The state is given pointers to these, so they are declared before it: locals are destroyed
    // in reverse order, and the widgets outlive s.
    QWidget widget;
    QMenu menu;
    QPushButton button;
    QLineEdit edit;
    const EngineState start;
    EngineState s;
    changeEverything(s, &widget, &menu, &button, &edit);
    // Every group was changed...
    EXPECT_NE(s.call, start.call);
    // A group is unequal as soon as one member differs, so these checks show that the helper
    // reached the group, not each member of it.
    EXPECT_NE(s.screen, start.screen);
    EXPECT_NE(s.placement, start.placement);
    EXPECT_NE(s.items, start.items);
    EXPECT_NE(s.timing, start.timing);
    EXPECT_NE(s.answers, start.answers);
    EXPECT_NE(s.counters, start.counters);
    EXPECT_NE(s.flow, start.flow);
    EXPECT_NE(s.results, start.results);
    EXPECT_EQ(s.items.aF[1], "frase");
    // ... and the reset gives the opening values back.
    s.reset();
    EXPECT_EQ(s, start);
}

} // namespace
