#include "course/step_run.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/lookups.h"
#include "course/menu.h"
#include "course/notices.h"
#include "course/outside_program.h"
#include "course/result_file.h"
#include "course/session_end.h"
#include "course/summary_files.h"
#include "course/summary_window.h"
#include "course/window_state.h"
#include "platform/os/text_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>

#include <algorithm>

namespace course {

namespace {

using value::Value;

QString fiveDigits(const Value& v)
{
    return value::zeroPad(v.toInt(), 5);
}

QString workFile(const app::Session& s, const QString& name)
{
    return QDir(s.cDirectorioTemporal).filePath(name);
}

// A fault of a step is shown as the course window shows every error.
void showError(const QString& message)
{
    common::PanelDiagnostico(message);
}

void writeDefaultResult(const app::Session& s)
{
    QString error;
    if (!writeResultFile(s, kDefaultResult, &error))
        showError(error);
}

// One row of aEjercicios.
struct Step {
    QString kind, call, argument;
};

Step stepAt(const app::Session& s, int n)
{
    const value::XArray row = s.aEjercicios[n].toArray();
    return { row.at(1).toText(), row.at(2).toText(), row.at(3).toText() };
}

// The notice plate that tells the student to wait for the program's window.
void showPlate(WindowState& st, bool shown)
{
    if (!st.oStatBit)
        return;
    st.oStatBit->setVisible(shown);
    if (shown) {
        st.oStatBit->raise(); // over the tree, which it overlaps
        st.oStatBit->repaint();
    }
}

void addTimes(app::Program& p, const WindowState& st)
{
    app::Session& s = p.session;
    const double now = st.clock.seconds();
    s.aVariables[10] = elapsedSince(s.nIniciaSesion.value_or(now), now);
    s.aVariables[11] = s.aVariables[11].toNumber() + elapsedSince(s.nIniciaEje.value_or(now), now);
}

// The value of an "f" step's call text: false when the step was left
// unfinished, or could not run.
bool runCall(app::Program& p, const QString& call)
{
    const eval::Result r = p.evaluator.evaluate(call);
    if (!r.ok()) {
        showTextError(r.error());
        return false;
    }
    return !(r.value().isLogical() && !r.value().toBool());
}

bool runDocument(app::Program& p, WindowState& st, const QString& document)
{
    showPlate(st, true);
    const bool opened = p.programs.openAndWait(document);
    showPlate(st, false);
    return opened;
}

// A click on the cover while the program runs makes the window manager
// raise it over the program's window, which would then be lost behind it:
// once the program has taken the focus from it, the cover goes back under
// whenever it takes the focus again.
class CoverStaysBehind : public QObject {
public:
    explicit CoverStaysBehind(QWidget* cover)
        : QObject(cover)
    {
        cover->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ActivationChange) {
            auto* cover = static_cast<QWidget*>(watched);
            if (!cover->isActiveWindow())
                lost_ = true;
            else if (lost_)
                cover->lower();
        }
        return false;
    }

private:
    bool lost_ = false;
};

// The outside program of a "p" step, started with one argument (fifteen
// digits of student, course and exercise, then the step's argument) from an
// argument list, never through a shell, and waited for under a cover that
// hides the course window.
void runStepProgram(app::Program& p, WindowState& st, const Step& step)
{
    const value::XArray& v = p.session.aVariables;
    const QString argument = fiveDigits(v[3]) + fiveDigits(v[6]) + fiveDigits(v[9]) + step.argument;

    showPlate(st, true);
    QString error;
    {
        ui::WindowStyle style;
        style.minimiseBox = true;
        style.maximiseBox = false;
        const QSize desk = st.aSizeDesktop.isEmpty() ? ui::desktopSize() : st.aSizeDesktop;
        // Owned by the course window, so that it stands in front of it and
        // may take the focus; the program started after it opens in front.
        ui::Window cover(
            st.oDlgV1, { 0, 0, double(desk.width()), double(desk.height()) }, courseWindowTitle(p), style);
        cover.setObjectName(QStringLiteral("oDlgV6"));
        cover.setBackground(ui::Colour::DarkBlue);
        cover.show();
        cover.raise();
        cover.activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // on the screen first
        new CoverStaysBehind(&cover);
        error = runOutsideProgram(p, step.call, { argument });
    }
    showPlate(st, false);
    if (!error.isEmpty())
        showError(error);
}

// An exercise without steps: its reading text in the reading panel of the
// reading subsystem, and the summary when it asks for one. Without the panel
// nothing was read: the attempt stays incomplete.
void runReading(app::Program& p, WindowState& st, bool summary)
{
    app::Session& s = p.session;
    st.aTotalPalabras.aTotalPalabras.clear();
    const QString text = workFile(s, QStringLiteral("Temporal1.txt"));
    os::writeTextFile(previousTextPointerPath(s), text);
    os::writeTextFile(text, st.cArgumentoHistoria);

    if (!st.actions.reading.PanelEj) {
        showError(QStringLiteral("Este programa no tiene el panel de lectura: el texto no se puede mostrar."));
        addTimes(p, st);
        return;
    }
    st.actions.reading.PanelEj(p, st, st.cArgumentoHistoria);
    while (summary && !st.lListo && !st.lConsultaTexto && !st.lFinPanelEj)
        if (!V2(p, st))
            break;
    // A summary left to consult the text waits for the next attempt.
    if (!st.lConsultaTexto)
        eraseUnfinishedSummary(s);
    addTimes(p, st);
    if (!summary)
        writeDefaultResult(s);
}

} // namespace

int helpTopic(const QString& cObjetivo)
{
    const qsizetype open = cObjetivo.indexOf(QLatin1Char('('));
    return open < 0 ? 0 : int(value::val(cObjetivo.mid(open + 1, 5)));
}

QString readingText(const QString& mTexto)
{
    return mTexto.left(mTexto.lastIndexOf(QLatin1Char('.')) + 1);
}

int LLENAEJE(app::Program& p)
{
    const dbf::Table& e = p.tables.ejercici();
    for (int n = 1; n <= 5; ++n) {
        const QString kind = e.text(QStringLiteral("cTipo%1").arg(n));
        if (kind.trimmed().isEmpty())
            return n - 1;
        const QString argument = e.text(QStringLiteral("cParaEje%1").arg(n));
        value::XArray row;
        row.append(kind);
        row.append(e.text(QStringLiteral("cEje%1").arg(n)));
        row.append(argument);
        p.session.aEjercicios[n] = row;
        // Only a document step written in lower case is checked.
        if (kind == QLatin1String("a") && !p.programs.CHECATER(argument))
            return 0;
    }
    return 5;
}

int nextStep(int steps, int previous, bool random, common::Random& r)
{
    if (!random || steps <= 1) {
        const int s = previous + 1;
        return s < 1 || s > steps ? 1 : s;
    }
    int s = 0;
    do
        s = std::max(int(r.AZAR(steps)), 1);
    while (s == previous);
    return s;
}

bool LlamaEje(app::Program& p, WindowState& st, int exercise)
{
    app::Session& s = p.session;
    st.lListo = st.lFinPanelEj = st.lHistoria = false;
    // A work-log record carries the verdict of its own attempt only.
    st.lFaltanPala = st.lFaltanIndi = st.lFaltanImpo = st.lFaltanDese = false;
    s.aVariables[9] = exercise;
    dbf::Table& ejercici = p.tables.ejercici();
    if (!findExercise(p, exercise)) {
        s.nIniciaEje.reset();
        showError(QStringLiteral("El curso %1 no tiene el ejercicio %2.")
                      .arg(s.aVariables[6].toInt())
                      .arg(exercise));
        return true;
    }
    s.nIniciaEje = st.clock.seconds();
    // The steps' windows read the attempts of the exercise's progress record.
    dbf::Table& acumulad = p.tables.acumulad();
    findRequiredProgress(p, exercise);
    st.nMapId = helpTopic(ejercici.text(QStringLiteral("cObjetivo")));
    const int steps = LLENAEJE(p);
    st.cArgumentoHistoria = readingText(ejercici.text(QStringLiteral("mTexto")));
    st.lRetencion = false;
    const bool summary = ejercici.logical(QStringLiteral("lResumen"));
    if (steps == 0) {
        runReading(p, st, summary);
        return true;
    }

    const int chosen = nextStep(steps, acumulad.integer(QStringLiteral("nUltSec")),
        ejercici.logical(QStringLiteral("lAzar")), p.random);
    p.lockRecordOrQuit(acumulad, QStringLiteral("Acumulad"), st.oDlgV1);
    acumulad.set(QStringLiteral("nUltSec"), chosen);
    acumulad.unlock();

    const Step step = stepAt(s, chosen);
    const QString kind = step.kind.toLower();
    bool outcome = true;
    bool opened = false;
    for (;;) {
        // Once the first summary was accepted only the summary reopens.
        if (!st.lRetencion) {
            if (kind == QLatin1String("f"))
                outcome = runCall(p, step.call);
            else if (kind == QLatin1String("a"))
                opened = runDocument(p, st, step.argument);
            else if (kind == QLatin1String("p"))
                runStepProgram(p, st, step);
        }
        if (!summary || st.lListo || !outcome || (st.lHistoria && !st.lConsultaTexto))
            break;
        if (!V2(p, st))
            break;
    }
    addTimes(p, st);
    st.lInicio = false;
    // A document that opened is read; one that did not scores nothing.
    if (!summary && kind == QLatin1String("a") && opened)
        writeDefaultResult(s);
    return true;
}

} // namespace course
