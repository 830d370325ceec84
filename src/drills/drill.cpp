/*
 * Runs one drill from its start button to its written score. Comenzar prepares a series of drawn
 * items or a text cut into phrases, and CONTROLAEJERCICIOS then runs the loop for the kind, which
 * hands items to the flash hook and counts the codes that come back. The loops hold no private
 * progress: counters, clocks and position live in st_, so a pause simply leaves the loop and
 * resume enters it again. lTerminar marks a run under way and lDetener a paused one, and Detener99
 * chooses by them what the stop button does. A drill that ends unpaused goes through endOfDrill,
 * except that a reading speed is measured and written by finishReading.
 */
#include "drills/drill.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "common/words.h"
#include "course/result_file.h"
#include "drills/drill_call.h"
#include "drills/items.h"
#include "drills/last_score.h"
#include "drills/scoring.h"
#include "drills/speed_test.h"
#include "drills/tick.h"
#include "drills/word_count.h"
#include "platform/os/text_files.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls.h"
#include "platform/value/format.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace drills {

namespace {

void show(QLineEdit* field, const QString& text)
{
    if (field)
        ui::setFittingText(field, text);
}

void button(QPushButton* b, const QString& caption, bool enabled)
{
    if (!b)
        return;
    ui::setCaption(b, caption, kButtonFont);
    b->setEnabled(enabled);
}

void enable(QPushButton* b, bool enabled)
{
    if (b)
        b->setEnabled(enabled);
}

// The part of a path after its last separator, at most 100 characters.
QString fileName(const QString& path)
{
    // Both separators count, so mixed paths work. Without one the cut is -1, and the whole name is
    // kept from position 0.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1).left(100);
}

} // namespace

QString readingSpeedText(double speed)
{
    return QStringLiteral("Velocidad de lectura: ") + speedFigure(speed) + QStringLiteral(" P.P.M.");
}

// One fixed name in the temporary folder, so each practice text taken from the clipboard goes to
// the same file.
QString clipboardFilePath(const app::Session& s)
{
    return QDir(s.cDirectorioTemporal).filePath(QStringLiteral("cliptemp.txt"));
}

// The program and the state are kept by reference and must outlive the drill. Of the hooks, flash
// is called without a test and must be set; chooseTextFile, wipe and showHelp may be empty.
Drill::Drill(app::Program& p, EngineState& st, QSize size, DrillHooks hooks)
    : p_(p)
    , st_(st)
    , size_(size)
    , hooks_(std::move(hooks))
{ }

double Drill::now() const { return p_.clock.seconds(); }

int Drill::azar(int n) { return int(p_.random.AZAR(n)); }

void Drill::setMenusEnabled(bool on)
{
    // A menu that was destroyed reads as null and is passed over.
    for (const QPointer<QMenu>& m : st_.screen.aMenusEje)
        if (m)
            m->setEnabled(on);
}

void Drill::startTickOnce()
{
    // The elapsed time counts from the first start on, through pauses,
    // cancelled choices and repeats.
    if (!tickStarted_) {
        tickStarted_ = true;
        startTick(p_, st_.timing.elapsed, st_.screen.aCamposE);
    }
}

// Notes a key as an answer flag and tells whether the code was one of those it handles. 65549 and
// 65563 are 13 and 27 with 65536 added.
bool Drill::tecladoC(int code)
{
    if (code == 13 || code == 65549) {
        st_.answers.lK = true;
        return true;
    }
    if (code == 27 || code == 65563) {
        st_.answers.lE = true;
        return true;
    }
    return false;
}

// Returns true on every path, also when nothing could start. With a drill started it returns after
// the loop has ended or was paused, not right after the start.
bool Drill::Comenzar()
{
    const EngineState::Call& c = st_.call;
    EngineState::Timing& t = st_.timing;
    p_.sound.StopSound();
    if (c.cParametro.contains(QLatin1String("EV")))
        startTickOnce();
    setMenusEnabled(false);
    // nTiempoE is taken at the first start alone; finishReading measures the reading from it.
    if (t.lInicio) {
        t.lInicio = false;
        t.nTiempoE = now();
    }
    if (st_.flow.lTerminar) {
        // "Terminar" during a pause: the window ends without a result.
        p_.timer.stop();
        st_.flow.lFinTC = true;
        return true;
    }
    st_.placement.aUltPos[1] = size_.width() + st_.screen.nMargenIzq;
    st_.placement.aUltPos[2] = size_.height() - st_.screen.nMargenSup;
    st_.placement.nTotAnchoB = 0;
    t.nTiempo1 = now();
    // Seconds left to run: 5 minutes give 300. pause() takes off what was used.
    t.nLimite = c.nCuanto * 60;
    // What was pressed between drills is no answer to this one.
    EngineState::Answers& a = st_.answers;
    a.lL = a.lR = a.lK = a.lE = false;

    // A series cannot fail to start. startText can, and has then already told the reason where
    // there is one and set the buttons for another try.
    if (isSeriesKind(c.cTipo))
        startSeries();
    else if (!startText())
        return true;

    // From here on Detener99 reads a press as a pause, so this must be set before the loop starts
    // flashing.
    st_.flow.lTerminar = true;
    CamposE& bar = st_.screen.aCamposE;
    button(bar.second, isReadingSpeed(c.cParametro) ? QStringLiteral("Continuar") : QStringLiteral("Detener"), true);
    button(bar.first, QStringLiteral("Terminar"), false);
    return CONTROLAEJERCICIOS();
}

// Zeroes the counters, draws the first item and opens the first of the periods into which
// seriesLoop divides the time.
void Drill::startSeries()
{
    const EngineState::Call& c = st_.call;
    EngineState::Items& items = st_.items;
    EngineState::Timing& t = st_.timing;
    EngineState::Counters& n = st_.counters;
    items.cCaracteres = kCaracteres;
    n.nAcuTot = n.nApariciones = n.nErrores = n.nErroresG = n.nOmisiones = 0;
    n.nOmIzq = n.nOmCen = n.nOmDer = 0;
    // Needed before the first draw, which takes it as an argument.
    items.nEsp1 = 5;
    nextSeriesItem();
    items.cQue1 = items.aQue1[1].toString();
    t.nTiempo11 = now();
    // A fifth of the drill's time in seconds: 5 minutes give periods of 60.
    t.nPeriodo1 = c.nCuanto * 60 / 5;
    t.nFrec1 = c.nFrecuencia;
    t.nLap1 = c.nLapso;
    // A start value meant to lie above a period's errors, so that the first period compared
    // becomes the best so far.
    n.nArepE = 99999;
    n.nArepB = items.cQue1.size();
    n.nArepF = t.nFrec1;
    n.nArepL = t.nLap1;
    show(st_.screen.aCamposE.message, frequencyMessage(t.nFrec1, int(items.cQue1.size())));
    show(st_.screen.aCamposE.time, countersLine(0, 0, 0));
}

// Stores the item together with the answers it expects. It is drawn one ahead of its flash, so an
// item drawn just before a pause is the first one shown after the resume.
void Drill::nextSeriesItem()
{
    EngineState::Items& items = st_.items;
    const drills::Azar draw = [this](int n) { return azar(n); };
    const SeriesItem item = st_.call.cTipo == QLatin1String("SERIES")
        ? ARMACQUE(draw, items.cCaracteres, st_.call.cParametro, items.nEsp1)
        : ARMACQUE1(draw, items.cCaracteres, items.cCadenaAzar, st_.call.cParametro, items.nEsp1);
    items.aQue1[1] = item.text;
    items.aQue1[2] = item.side;
    st_.answers.lEnter1 = item.expected.lEnter1;
    st_.answers.lLbClick1 = item.expected.lLbClick1;
    st_.answers.lRbClick1 = item.expected.lRbClick1;
}

// After a drill's end and after a start that did not begin: the start
// button repeats, the stop button ends the window.
void Drill::readyToRepeat()
{
    st_.placement.lIniPag = true;
    // With this off, Detener99 ends the window or measures the reading instead of pausing.
    st_.flow.lTerminar = false;
    button(st_.screen.aCamposE.first, QStringLiteral("Repetir"), true);
    button(st_.screen.aCamposE.second, QStringLiteral("Terminar"), true);
}

// Reads the text, cuts it into phrases and takes its words; a text that is
// missing, cannot be read or holds nothing is told, naming it.
bool Drill::takeText(const QString& path, const QString& name)
{
    QString fault;
    const std::optional<QString> text = readingText(path, name, &fault);
    if (!text) {
        common::PanelDiagnostico(QStringLiteral("El ejercicio no puede empezar:"), fault);
        return false;
    }
    EngineState::Items& items = st_.items;
    // In text drills these two places hold the path and the number of the phrase reached; in
    // series they hold the item's text and side. Starting at 1 makes a repeat begin the text anew.
    items.aQue1[1] = path;
    items.aQue1[2] = 1;
    items.aF.clear();
    // A block size below 1 is raised to 1.
    for (const QString& phrase : common::FRASES(items.words, *text, std::max(1, st_.call.nBloque)))
        items.aF.append(phrase);
    const QString& p = st_.call.cParametro;
    // In a word-count drill cParametro carries the number of target words; the others ask for 0.
    const int targets = isWordCount(p) ? int(value::val(p)) : 0;
    // COLORES picks its targets by a draw at each flash, so it needs no words, and aP and cP stay
    // as they were.
    if (p != QLatin1String("COLORES")) {
        const QStringList picked = common::Palabras(items.words, p_.random, *text, targets);
        items.aP.clear();
        for (const QString& w : picked)
            items.aP.append(w);
        items.cP = picked.join(QStringLiteral(", "));
    }
    return true;
}

// Finds the text's path, loads it through takeText and sets the first messages. On false the
// buttons are already set to repeat, and the caller must not run the loop.
bool Drill::startText()
{
    const EngineState::Call& c = st_.call;
    EngineState::Items& items = st_.items;
    CamposE& bar = st_.screen.aCamposE;
    // Emptied before the new text is read: finishReading counts aPalabras, and words of an earlier
    // text would raise the speed.
    items.words.aPalabras.clear();
    items.words.aFrases.clear();
    const QString& source = c.cParametro;
    QString path, name;
    bool fromClipboard = false;
    if (source.contains(QLatin1String("PRACTICAS"))) {
        const QString clip = ui::clipboardText();
        // A clipboard text longer than kClipboardMost is used by way of a file; a shorter or empty
        // one leads to the file choice instead.
        if (clip.size() > kClipboardMost) {
            path = clipboardFilePath(p_.session);
            QString error;
            if (!os::writeTextFile(path, clip, &error)) {
                common::PanelDiagnostico(error);
                readyToRepeat();
                return false;
            }
            fromClipboard = true;
        } else {
            // Without the hook this counts as a cancelled choice, which ends the start without a
            // message.
            const std::optional<QString> chosen = hooks_.chooseTextFile ? hooks_.chooseTextFile() : std::nullopt;
            if (!chosen) {
                readyToRepeat();
                return false;
            }
            path = *chosen;
        }
        name = fileName(path);
    } else {
        const os::PathResolver::Result r = p_.paths.resolve(c.cArchivo);
        if (!r.ok()) {
            common::PanelDiagnostico(QStringLiteral("El ejercicio no puede empezar:"), r.error);
            readyToRepeat();
            return false;
        }
        path = r.path;
        name = c.cArchivo;
    }
    if (!takeText(path, name)) {
        readyToRepeat();
        return false;
    }
    // The text was taken: only then is the clipboard emptied.
    if (fromClipboard)
        ui::clearClipboard();

    EngineState::Counters& n = st_.counters;
    n.nAcuTot = n.nApariciones = n.nErrores = n.nOmisiones = 0;
    const QString frequency = frequencyMessage(c.nFrecuencia, c.nBloque);
    // Word-count drills show their targets, and EVALECCIONES leaves both fields as they are.
    if (isWordCount(source)) {
        show(bar.message, targetWordsMessage(QStringList(items.aP.begin(), items.aP.end())));
        show(bar.time, countersLine(0, 0, 0));
    } else if (source == QLatin1String("COLORES")) {
        show(bar.message, frequency);
        show(bar.time, countersLine(0, 0, 0));
    } else if (source != QLatin1String("EVALECCIONES")) {
        show(bar.message, frequency);
        show(bar.time, QStringLiteral("Archivo: ") + fileName(name));
    }
    if (c.cTipo == QLatin1String("TEXTOS")) {
        QString error;
        // Keeps the path of the text used last. A failed write is told, but the drill still
        // starts.
        if (!os::writeTextFile(course::previousTextPointerPath(p_.session), path.trimmed(), &error))
            common::PanelDiagnostico(error);
    }
    st_.timing.nFrec1 = c.nFrecuencia;
    st_.timing.nLap1 = c.nLapso;
    return true;
}

// Reads colours and timing afresh for each item, so a colour chosen in the dialog or a new speed
// shows from the next flash on.
FlashItem Drill::itemFor(const QString& text, const Expected& expected) const
{
    const EngineState::Screen& s = st_.screen;
    FlashItem item;
    item.cModalidad = st_.call.cModalidad;
    item.cParametro = st_.call.cParametro;
    item.text = text;
    item.lConFondo = st_.call.lConFondo;
    item.background = s.nColorF;
    item.letters = s.nColorL;
    item.highlight = s.nColorR;
    item.period = st_.timing.nFrec1;
    item.exposure = st_.timing.nLap1;
    item.nBloque = st_.call.nBloque;
    item.expected = expected;
    return item;
}

// Entered from Comenzar and again from resume, so it must not reset counters or clocks.
bool Drill::CONTROLAEJERCICIOS()
{
    // Tells Detener99 that a loop is still on the stack.
    running_ = true;
    if (hooks_.wipe)
        hooks_.wipe(st_.screen.nColorF);
    // An Escape left from an earlier run would otherwise keep seriesLoop from flashing.
    lastCode_ = 99999;
    const QString& kind = st_.call.cTipo;
    if (isSeriesKind(kind))
        seriesLoop();
    else if (kind == QLatin1String("AZAR"))
        azarLoop();
    else if (kind == QLatin1String("TEXTOS"))
        textosLoop();
    running_ = false;
    // A paused drill has no result yet: nothing is written, and the buttons stay as pause() set
    // them.
    if (!st_.flow.lDetener)
        endOfDrill();
    return true;
}

// The outer loop watches the whole time, the inner one a single period. The time limit is looked
// at between periods, not within one.
void Drill::seriesLoop()
{
    EngineState::Timing& t = st_.timing;
    EngineState::Counters& n = st_.counters;
    EngineState::Answers& a = st_.answers;
    const QString& mode = st_.call.cParametro;
    while (now() - t.nTiempo1 < t.nLimite) {
        while (now() - t.nTiempo11 < t.nPeriodo1 && lastCode_ != kEscape && !st_.flow.lDetener) {
            // Expected answers and side are taken before the flash, so that the counting below
            // judges the item that was shown.
            const Expected expected { a.lEnter1, a.lLbClick1, a.lRbClick1 };
            const QString side = st_.items.aQue1[2].toString();
            lastCode_ = hooks_.flash(itemFor(st_.items.aQue1[1].toString(), expected));
            // Items that expect no answer are flashed but not counted as appearances.
            if (expected.any())
                ++n.nApariciones;
            if ((expected.lEnter1 && lastCode_ == kEnterHit) || (expected.lLbClick1 && lastCode_ == kLeftHit)
                || (expected.lRbClick1 && lastCode_ == kRightHit))
                ++n.nAcuTot;
            if (lastCode_ == kOmission && mode == QLatin1String("TECLADO")) {
                if (side == QLatin1String("i"))
                    ++n.nOmIzq;
                else if (side == QLatin1String("c"))
                    ++n.nOmCen;
                else if (side == QLatin1String("d"))
                    ++n.nOmDer;
                ++n.nErroresG;
                // The total is rebuilt from the three sides, so an omission with another side mark
                // raises nErroresG but not nOmisiones.
                n.nOmisiones = n.nOmIzq + n.nOmCen + n.nOmDer;
            }
            if (lastCode_ == kOmission && mode == QLatin1String("RATON")) {
                ++n.nOmisiones;
                ++n.nErroresG;
            }
            if (lastCode_ == kWrong) {
                ++n.nErrores;
                ++n.nErroresG;
            }
            show(st_.screen.aCamposE.time, countersLine(n.nAcuTot, n.nOmisiones, n.nErrores));
            nextSeriesItem();
        }
        // A pause leaves the period open: it goes on after the resume, its
        // clock moved on by the pause, and only a whole period can be the best.
        if (st_.flow.lDetener && lastCode_ != kEscape)
            break;
        // Keeps the frequency of the period with the fewest errors. A tie goes to the later one:
        // after periods with 3, 2 and 2 errors nArepF is that of the third.
        if (n.nErroresG <= n.nArepE) {
            n.nArepE = n.nErroresG;
            n.nArepF = t.nFrec1;
        }
        // nErroresG counts one period, whereas the other counters run through the whole drill.
        n.nErroresG = 0;
        if (lastCode_ == kEscape || st_.flow.lDetener)
            break;
        t.nTiempo11 = now();
        speedUp(st_.items, t, st_.call.nBloque);
        show(st_.screen.aCamposE.message,
            frequencyMessage(t.nFrec1, int(st_.items.aQue1[1].toString().size())));
    }
    EngineState::Results& r = st_.results;
    r.nResultadoGlobal = seriesScore(n, t.nFrec1);
    r.nResultadoReal = n.nAcuTot;
    r.cUnidadReal = QStringLiteral("aciertos");
}

// Word-count drills look for the target words in the phrase. COLORES draws anew each time, so the
// same phrase may be a target once and not the next time. Other parameters have no targets.
bool Drill::phraseIsTarget(const QString& phrase)
{
    const QString& p = st_.call.cParametro;
    if (isWordCount(p))
        return PALABRASENFRASES(QStringList(st_.items.aP.begin(), st_.items.aP.end()), phrase);
    if (p == QLatin1String("COLORES"))
        return azar(5) == 3;
    return false;
}

// Flashes phrase n of the text, its target decided by the parameter.
void Drill::flashPhrase(int position)
{
    EngineState::Screen& s = st_.screen;
    const QString phrase = st_.items.aF[position];
    // Remembers the place for textosLoop: after a pause during phrase 7 the text goes on with
    // phrase 7 again.
    st_.items.aQue1[2] = position;
    st_.answers.lEnter1 = phraseIsTarget(phrase);
    const Expected expected { st_.answers.lEnter1, st_.call.lLbClick, st_.call.lRbClick };
    FlashItem item = itemFor(phrase, expected);
    // Here the letters' colour alone marks the target, so it is taken from the palette instead of
    // the state's current letter colour.
    if (st_.call.cParametro == QLatin1String("COLORES"))
        item.letters = s.aColoresC[st_.answers.lEnter1 ? s.nColorRC : s.nColorLC];
    lastCode_ = hooks_.flash(item);
}

void Drill::azarLoop()
{
    EngineState::Timing& t = st_.timing;
    EngineState::Counters& n = st_.counters;
    const int phrases = st_.items.aF.size();
    // Without a phrase that holds text the loop below would draw blanks until the time ran out, or
    // index an empty list.
    const bool anyText = std::any_of(st_.items.aF.begin(), st_.items.aF.end(),
        [](const QString& f) { return !f.trimmed().isEmpty(); });
    while (anyText && now() - t.nTiempo1 < t.nLimite) {
        // Phrases count from 1, so a draw of 0 is raised to the first.
        const int position = std::max(1, azar(phrases));
        if (st_.items.aF[position].trimmed().isEmpty())
            continue;
        flashPhrase(position);
        if (st_.answers.lEnter1) {
            ++n.nApariciones;
            // A hit counts for target phrases alone; omissions and wrong answers follow the code
            // that the flash returned.
            if (lastCode_ == kEnterHit)
                ++n.nAcuTot;
        }
        if (lastCode_ == kOmission)
            ++n.nOmisiones;
        if (lastCode_ == kWrong)
            ++n.nErrores;
        show(st_.screen.aCamposE.time, countersLine(n.nAcuTot, n.nOmisiones, n.nErrores));
        if (lastCode_ == kEscape || st_.flow.lDetener)
            break;
    }
    EngineState::Results& r = st_.results;
    r.nResultadoGlobal = azarScore(n);
    r.nResultadoReal = n.nAcuTot;
    r.cUnidadReal = QStringLiteral("aciertos");
}

// Flashes the phrases in order from the stored position. nLimite does not cut the text short; it
// serves to work out the time run.
void Drill::textosLoop()
{
    EngineState::Timing& t = st_.timing;
    int position = std::max(1, st_.items.aQue1[2].toInt());
    // Stays one below the start if there is no phrase to flash, so that none is counted.
    int last = position - 1; // the last phrase flashed
    for (; position <= st_.items.aF.size(); ++position) {
        flashPhrase(position);
        last = position;
        if (lastCode_ == kEscape || st_.flow.lDetener)
            break;
    }
    if (isReadingSpeed(st_.call.cParametro))
        return; // the stop button measures the reading
    // The words flashed over the time run, pauses left out.
    int words = 0;
    // Counts from the first phrase, not from where a resume began, to match a time that also
    // covers the stretches before the pauses.
    for (int i = 1; i <= last && i <= st_.items.aF.size(); ++i)
        words += common::CUENTAPALABRAS(common::PalabrasB(st_.items.aF[i]));
    // The first part is what pauses have taken off the limit, the second the stretch since the
    // last start. For 5 minutes with a pause after 100 seconds and 50 more since the resume: 300 -
    // 200 + 50 = 150.
    const double run = st_.call.nCuanto * 60 - t.nLimite + (now() - t.nTiempo1);
    EngineState::Results& r = st_.results;
    r.nResultadoReal = readingSpeed(words, run);
    r.cUnidadReal = QStringLiteral("P.P.M.");
    r.nResultadoGlobal = readingScore(r.nResultadoReal, p_.session.aVariables[21].toNumber());
}

void Drill::writeResult()
{
    writeScores(p_.session, drillResultLine(st_.results), resultNumber(st_.results.nResultadoGlobal));
}

// Sets the buttons first, so that a drill which leaves below without a result can still be
// repeated or closed.
void Drill::endOfDrill()
{
    readyToRepeat();
    CamposE& bar = st_.screen.aCamposE;
    show(bar.message, QStringLiteral("*** FIN DE EJERCICIO ***"));
    const QString& kind = st_.call.cTipo;
    if (isSeriesKind(kind) && hooks_.showHelp)
        hooks_.showHelp(seriesHelpTopic(st_.results.nResultadoGlobal, omissionShares(st_.counters)));
    // A reading speed is not known yet: the next press of the stop button brings it through
    // finishReading. A cancelled one writes nothing.
    if (isReadingSpeed(st_.call.cParametro) || st_.flow.lCancelarTC)
        return;
    writeResult();
    if (kind == QLatin1String("TEXTOS"))
        show(bar.time, readingSpeedText(st_.results.nResultadoReal));
}

// One button with several tasks. During a run it pauses and resumes; after the end it closes the
// window, except that in a reading speed drill the first press measures and the second closes.
bool Drill::Detener99()
{
    // A second press before the pause took effect: the controller is still
    // in its flash, and a resume would run inside it.
    if (running_ && st_.flow.lDetener)
        return true;
    p_.sound.StopSound();
    // Open during a pause; resume() disables them again.
    setMenusEnabled(true);
    if (!st_.flow.lTerminar) {
        if (isReadingSpeed(st_.call.cParametro) && !st_.flow.lCancelarTC) {
            if (st_.flow.lFinTC1) {
                st_.flow.lFinTC = true;
                return true;
            }
            finishReading();
        } else {
            st_.flow.lFinTC = true;
            enable(st_.screen.aCamposE.first, false);
            enable(st_.screen.aCamposE.second, false);
        }
        return true;
    }
    if (!st_.flow.lDetener)
        pause();
    else
        resume();
    return true;
}

// Detener99 would resume a paused run or end a finished one, so the test lets through nothing but
// a real pause.
void Drill::pauseRun()
{
    if (st_.flow.lTerminar && !st_.flow.lDetener)
        Detener99();
}

// Measures the whole text, not the phrases flashed, over the time since nTiempoE, which resume()
// moves on so that pauses do not count.
void Drill::finishReading()
{
    CamposE& bar = st_.screen.aCamposE;
    // Makes the next press of the button close the window instead of measuring again.
    st_.flow.lFinTC1 = true;
    enable(bar.first, false);
    button(bar.second, QStringLiteral("Salir"), true);
    EngineState::Results& r = st_.results;
    r.nResultadoReal = readingSpeed(common::CUENTAPALABRAS(st_.items.words.aPalabras), now() - st_.timing.nTiempoE);
    r.cUnidadReal = QStringLiteral("P.P.M.");
    r.nResultadoGlobal = readingScore(r.nResultadoReal, p_.session.aVariables[21].toNumber());
    writeResult();
    if (hooks_.wipe)
        hooks_.wipe(st_.screen.nColorF);
    p_.timer.stop();
    show(bar.time, readingSpeedText(r.nResultadoReal));
}

void Drill::pause()
{
    EngineState::Timing& t = st_.timing;
    // This only asks for the pause: the loop sees the flag once the flash under way has returned.
    st_.flow.lDetener = true;
    // Pressed now, the first button reaches Comenzar with lTerminar still set, which ends the
    // window without a result.
    enable(st_.screen.aCamposE.first, true);
    button(st_.screen.aCamposE.second, QStringLiteral("Continuar"), true);
    // Keeps the time that is left: a limit of 300 paused after 100 seconds becomes 200.
    t.nLimite -= now() - t.nTiempo1;
    t.nTiempo2 = now();
}

void Drill::resume()
{
    EngineState::Timing& t = st_.timing;
    // A new stretch starts here, as nLimite already lacks the time used before the pause.
    t.nTiempo1 = now();
    if (t.nTiempo2 > 0) {
        const double paused = now() - t.nTiempo2;
        t.nTiempoE += paused;
        // Moving the start by the pause keeps the share already used: a period opened at 500,
        // paused at 520 and resumed at 550 now counts from 530, still 20 seconds in.
        t.nTiempo11 += paused;
    }
    t.nTiempo2 = 0;
    // Must be off before the controller runs, or its loop would stop after one flash at most and
    // the drill would count as paused.
    st_.flow.lDetener = false;
    // Goes back to the saved placement, since a resume does not pass through the reset in
    // Comenzar.
    st_.placement.nTotAnchoB = st_.placement.nTotAnchoBant;
    st_.placement.aUltPos = st_.placement.aPosAnt;
    enable(st_.screen.aCamposE.first, false);
    button(st_.screen.aCamposE.second,
        isReadingSpeed(st_.call.cParametro) ? QStringLiteral("Continuar") : QStringLiteral("Detener"), true);
    setMenusEnabled(false);
    EngineState::Answers& a = st_.answers;
    a.lL = a.lR = a.lK = a.lE = false;
    // Runs the rest of the drill inside this button press and returns at the next pause or at the
    // end.
    CONTROLAEJERCICIOS();
}

} // namespace drills
