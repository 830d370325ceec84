#pragma once

#include "drills/engine_state.h"
#include "drills/flash.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace app {
class Program;
struct Session;
} // namespace app

namespace drills {

// What the drill's actions do on the drill window beyond the engine state.
struct DrillHooks {
    // The flash step on the panel (EJECUTAEJERCICIOS); a script in tests.
    std::function<int(const FlashItem&)> flash;
    // Fills the item area with the colour, shown at once.
    std::function<void(const QColor&)> wipe;
    // The file dialog of the "PRACTICAS" texts: the path chosen, none when
    // the student cancels.
    std::function<std::optional<QString>()> chooseTextFile;
    // After the series drill's end: opens the help at the topic.
    std::function<void(int topic)> showHelp;
};

// The drill of the drill window: its start, stop and key actions and the
// controller that they run, over the window's engine state. The state holds
// the call, the bar's controls and the colours; `size` is the panel's
// (aSize).
class Drill {
public:
    Drill(app::Program& p, EngineState& st, QSize size, DrillHooks hooks);

    // The start button: starts a drill ("Comenzar", "Seleccionar texto",
    // "Repetir") and runs it until it ends or pauses; during a pause
    // ("Terminar") ends the window without a result. True.
    bool Comenzar();
    // The stop button: pauses a running drill ("Detener"), resumes a paused
    // or page-stopped one ("Continuar"), and after the end finishes the
    // exercise ("Terminar"; in the reading-speed modes the speed is measured
    // and written, and "Salir" then closes). A press while a pause has not
    // yet taken effect does nothing. True.
    bool Detener99();
    // The stop button's pause of a run under way and not paused, which the
    // settings dialogs take when they end over one; nothing otherwise.
    void pauseRun();
    // The drill's loop (CONTROLAEJERCICIOS): flashes items until the drill
    // ends (its time, the last phrase, Esc) or stops (a pause, a page end, a
    // cancelled window), counting and scoring; at the end it shows the end,
    // the help topic of a series drill, and writes the result. True.
    bool CONTROLAEJERCICIOS();
    // The panel's keys: Enter (13 or 65549) and Esc (27 or 65563) become
    // answers; whether the key was one of them.
    bool tecladoC(int code);

private:
    void startSeries();
    bool startText();
    void readyToRepeat();
    bool takeText(const QString& path, const QString& name);
    void nextSeriesItem();
    void seriesLoop();
    void azarLoop();
    void textosLoop();
    bool phraseIsTarget(const QString& phrase);
    void flashPhrase(int position);
    void endOfDrill();
    void finishReading();
    void pause();
    void resume();
    void setMenusEnabled(bool on);
    void startTickOnce();
    double now() const;
    int azar(int n);
    FlashItem itemFor(const QString& text, const Expected& expected) const;
    void writeResult();

    app::Program& p_;
    EngineState& st_;
    QSize size_;
    DrillHooks hooks_;
    bool running_ = false;
    bool tickStarted_ = false;
    int lastCode_ = 99999;
};

// A practice text comes from the clipboard when it holds more than this.
inline constexpr int kClipboardMost = 256;

// The font of the bar's buttons.
inline const QString kButtonFont = QStringLiteral("12.Arial");

// "Velocidad de lectura: 277 P.P.M.".
QString readingSpeedText(double speed);
// The clipboard's text file of the practice texts, "cliptemp.txt" in the
// work folder.
QString clipboardFilePath(const app::Session& s);

} // namespace drills
