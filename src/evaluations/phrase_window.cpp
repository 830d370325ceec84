/*
 * Runs a phrase evaluation from its call text to the result file. Evaluacion1 settles the text
 * name and the first block, then lets PhraseWindow show the backdrop and dialog and run a nested
 * loop. Clicks and timer ticks go to the PhraseEvaluation, which decides; the window then updates
 * the fields, loads the next block or ends. The loop is left through the backdrop's finish(), and
 * the flag lCancela tells Evaluacion1 afterwards whether to write a result. The timer is the
 * program's shared one, so it is stopped before the windows go.
 */
#include "evaluations/phrase_window.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/course_window.h"
#include "course/result_file.h"
#include "evaluations/evaluation_window.h"
#include "evaluations/phrase_evaluation.h"
#include "evaluations/phrase_layout.h"
#include "platform/eval/registry.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <memory>
#include <utility>

namespace evaluations {

namespace {

using value::Type;
using value::Value;

const QString kCancelQuestion = QStringLiteral("¿Está seguro de querer cancelar la evaluación?");

ui::WindowStyle dialogStyle()
{
    ui::WindowStyle style;
    style.titleBar = false;
    style.closeBox = false;
    style.taskBar = false;
    return style;
}

// The backdrop and the dialog of one phrase evaluation, with the handlers
// that tie them to its state.
class PhraseWindow {
public:
    PhraseWindow(app::Program& p, PhraseEvaluation& e, const PhraseArguments& a, QString cTexto);
    ~PhraseWindow();
    PhraseWindow(const PhraseWindow&) = delete;
    PhraseWindow& operator=(const PhraseWindow&) = delete;

    // Runs the loop from the first block until the finish button or a cancel;
    // a notice when a block could not be made.
    void run(const PhraseBlock& first);
    QString notice() const { return notice_; }

private:
    void build();
    void show(const PhraseBlock& b);
    void ValidaBoton(int nBoton);
    void MuestraTiempo();
    void CancelaEv1();
    void startCountdown();
    void endBlocks();
    void finish();

    app::Program& p_;
    // Owned by Evaluacion1, which reads its flags and score after this window is gone.
    PhraseEvaluation& e_;
    const PhraseArguments a_;
    const QString cTexto_; // the exercise text finally used
    std::unique_ptr<Backdrop> backdrop_;
    // Owned by the backdrop's window, so it must be destroyed first.
    std::unique_ptr<ui::Window> dialog_;
    // Guarded pointers: endBlocks deletes these buttons while the dialog stays open, and the
    // pointers then become null.
    std::array<QPointer<QPushButton>, 5> phrases_; // aCamposEv1[1] to [5]
    QPointer<QLabel> time_, blocks_, score_; // aCamposEv1[6] to [8]
    QPointer<QPushButton> oXbpBoTe_;
    double origin_ = 0; // the clock's reading where the countdown (re)started
    QString notice_;
};

PhraseWindow::PhraseWindow(app::Program& p, PhraseEvaluation& e, const PhraseArguments& a, QString cTexto)
    : p_(p)
    , e_(e)
    , a_(a)
    , cTexto_(std::move(cTexto))
    , backdrop_(std::make_unique<Backdrop>(p, 16))
{
    build();
}

PhraseWindow::~PhraseWindow()
{
    // The tick's action uses this object, so it stops first. The help is then moved to the course
    // window before its owner goes, and the banners are drawn while the backdrop still has its
    // presentation space.
    p_.timer.stop();
    backdrop_->keepHelpOpen();
    dialog_.reset();
    backdrop_->drawBanners();
    backdrop_.reset();
}

void PhraseWindow::build()
{
    ui::Window& back = backdrop_->window();
    dialog_ = std::make_unique<ui::Window>(&back, phraseDialogBox(backdrop_->size()), back.windowTitle(),
                                           dialogStyle());
    dialog_->setObjectName(QStringLiteral("oDlgEv1"));
    dialog_->setBackground(ui::Colour::PaleGrey);
    backdrop_->setFront(dialog_.get());

    // Actions are attached to the descriptions before the widgets are built from them. Button k
    // lies at kFirstPhrase + k - 1, and the built widgets are looked up by the same positions.
    std::vector<ui::Control> controls = phraseDialogControls();
    for (int k = 1; k <= 5; ++k)
        controls[size_t(kFirstPhrase + k - 1)].onClick([this, k] { ValidaBoton(k); });
    controls[kFinishButton].onClick([this] { finish(); });
    const std::vector<QWidget*> made = ui::build(dialog_.get(), controls);
    for (int k = 1; k <= 5; ++k) {
        // The casts rely on the kind of control that phraseDialogControls puts at each position;
        // changing a kind there means changing it here.
        phrases_[size_t(k - 1)] = static_cast<QPushButton*>(made[size_t(kFirstPhrase + k - 1)]);
        phrases_[size_t(k - 1)]->setObjectName(QStringLiteral("aCamposEv1_%1").arg(k));
    }
    time_ = static_cast<QLabel*>(made[kTimeField]);
    blocks_ = static_cast<QLabel*>(made[kBlocksField]);
    score_ = static_cast<QLabel*>(made[kScoreField]);
    time_->setObjectName(QStringLiteral("aCamposEv1_6"));
    blocks_->setObjectName(QStringLiteral("aCamposEv1_7"));
    score_->setObjectName(QStringLiteral("aCamposEv1_8"));
    oXbpBoTe_ = static_cast<QPushButton*>(made[kFinishButton]);
    oXbpBoTe_->setObjectName(QStringLiteral("oXbpBoTe"));
    blocks_->setText(e_.blocksText());
    score_->setText(e_.scoreText());

    dialog_->onClose([this] {
        CancelaEv1();
        // The dialog does not close by itself, even after a "Sí"; CancelaEv1 ends the loop and the
        // destructor removes the window.
        return false;
    });
    backdrop_->onClose([this] {
        dialog_->activateWindow();
        CancelaEv1();
    });
    backdrop_->ps().setPaintHandler([this] { backdrop_->drawBanners(); });
}

void PhraseWindow::show(const PhraseBlock& b)
{
    // The right button's number goes into the state, where the next click is compared with it.
    e_.nAzar = b.nAzar;
    for (int k = 1; k <= 5; ++k)
        if (QPushButton* button = phrases_[size_t(k - 1)])
            button->setText(b.captions[size_t(k - 1)]);
}

void PhraseWindow::run(const PhraseBlock& first)
{
    show(first);
    // Once the backdrop stands: the dialog in front of it with the focus on
    // the first phrase, and the countdown.
    QTimer::singleShot(0, dialog_.get(), [this] {
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        phrases_[0]->setFocus();
        startCountdown();
    });
    openHelp(p_, *backdrop_); // after the dialog, in front of it
    backdrop_->drawBanners();
    // Returns after finish() on the backdrop, called by the finish button, a confirmed cancel or a
    // block that could not be made.
    backdrop_->window().exec();
    p_.timer.stop();
}

void PhraseWindow::ValidaBoton(int nBoton)
{
    if (e_.ended())
        return;
    // The state is updated first, because both texts below are computed from the new counts.
    const bool last = e_.ValidaBoton(nBoton);
    blocks_->setText(e_.blocksText());
    score_->setText(e_.scoreText());
    if (last) {
        p_.timer.stop();
        endBlocks();
        return;
    }
    // Both files are read again for each block, while the pools in e_ carry over, so phrases
    // already shown stay out until their list is used up.
    const FileBlock next = blockFromFiles(p_.paths, cTexto_, a_.cAzar, a_.nLon, e_.pools, p_.random);
    if (!next.notice.isEmpty()) {
        // The files changed under the evaluation: it cannot go on.
        notice_ = next.notice;
        // Marked as cancelled so that no result is written; the notice is shown later, once the
        // windows are gone.
        e_.lCancela = true;
        backdrop_->window().finish();
        return;
    }
    show(next.block);
}

void PhraseWindow::MuestraTiempo()
{
    const bool timeOut = e_.MuestraTiempo(p_.clock.wholeSecondsSince(origin_));
    time_->setText(e_.timeText());
    if (timeOut) {
        p_.timer.stop();
        endBlocks();
    }
}

void PhraseWindow::CancelaEv1()
{
    // Stopped before the question opens, since ticks would otherwise go on changing the time
    // behind it.
    p_.timer.stop();
    const bool yes = common::SalirOk(dialog_.get(), kCancelQuestion, QStringLiteral(" ")) == 1;
    // If 260 of 300 seconds were left at the last tick, the state counts on from 260 with a new
    // origin.
    if (e_.answerCancel(yes))
        startCountdown(); // from where it stood: the question's time is not counted
    // Tests the flag and not the return value, which is also false after a "No" once the blocks
    // have ended.
    if (e_.lCancela)
        backdrop_->window().finish();
}

void PhraseWindow::startCountdown()
{
    // Both halves of the restart belong together: the state keeps the seconds left, and origin_
    // marks the moment they are counted from. Moving just one would count time twice or lose it.
    e_.startCountdown();
    origin_ = p_.clock.seconds();
    p_.timer.startTick([this] { MuestraTiempo(); });
}

void PhraseWindow::endBlocks()
{
    // Enabled before it takes the focus, as a disabled widget cannot have it.
    oXbpBoTe_->setEnabled(true);
    oXbpBoTe_->setFocus();
    // A button may be the one whose click ends the blocks.
    for (QPointer<QPushButton>& button : phrases_)
        if (button) {
            button->hide();
            // Deletion waits for the event loop, because destroying a button inside its own click
            // handler would pull it away from the code still running in it.
            button->deleteLater();
        }
}

void PhraseWindow::finish()
{
    e_.finish();
    if (e_.lFin)
        backdrop_->window().finish();
}

void tell(const QString& line1, const QString& line2 = {})
{
    common::PanelDiagnostico(line1, line2);
}

} // namespace

// Positions count from 1, in the order registered below. The checks throw before Evaluacion1 is
// entered, so a bad value leaves the pointer files alone too.
PhraseArguments phraseArguments(const eval::Args& a)
{
    PhraseArguments r;
    r.nBloquesBot = wholeCount(a, 1, QStringLiteral("nBloquesBot"));
    r.nMinutos = minutesAllowed(a, 2, QStringLiteral("nMinutos"));
    r.cTexto = a.text(3);
    r.cAzar = a.text(4);
    r.nLon = wholeCount(a, 5, QStringLiteral("nLon"));
    return r;
}

// Returns true on every path, so the caller cannot tell a cancelled or refused evaluation from a
// completed one by the value.
bool Evaluacion1(app::Program& p, const PhraseArguments& a)
{
    QString error;
    const std::optional<QString> cTexto = exerciseTextName(p.session, a.cTexto, &error);
    // An error can come together with a name, when the pointer file could not be copied: it is
    // told and the evaluation goes on.
    if (!error.isEmpty())
        tell(error);
    if (!cTexto) {
        tell(kCannotGoOn, kNoExerciseText);
        return true;
    }
    // Declared outside the block below so that it outlives the window that refers to it.
    PhraseEvaluation e(a.nBloquesBot, a.nMinutos);
    // The first block before any window: without one the evaluation does not open.
    const FileBlock first = blockFromFiles(p.paths, *cTexto, a.cAzar, a.nLon, e.pools, p.random);
    if (!first.notice.isEmpty()) {
        tell(kCannotGoOn, first.notice);
        return true;
    }
    QString notice;
    {
        // The inner scope destroys both windows before the result is written and the course window
        // returns; the notice is copied out while the window still exists.
        PhraseWindow window(p, e, a, *cTexto);
        window.run(first.block);
        notice = window.notice();
    }
    // A time-out also gives a result once the finish button is used. Blocks not reached count as
    // misses: 2 hits of 5 blocks score 40.00, however many were answered.
    if (!e.lCancela && !course::writeResultFile(p.session, e.resultLine(), &error))
        tell(error);
    course::returnToCourseWindow(p);
    if (!notice.isEmpty())
        tell(kCannotGoOn, notice);
    return true;
}

void registerPhraseEvaluation(app::Program& p)
{
    // The function keeps p by reference for each later call. cTexto is not marked as required, and
    // a blank one makes exerciseTextName turn to the pointer files.
    p.registry.addFunction(QStringLiteral("Evaluacion1"),
                           {
                               {QStringLiteral("nBloquesBot"), Type::Number, eval::Param::Required},
                               {QStringLiteral("nMinutos"), Type::Number, eval::Param::Required},
                               {QStringLiteral("cTexto"), Type::Text},
                               {QStringLiteral("cAzar"), Type::Text, eval::Param::Required},
                               {QStringLiteral("nLon"), Type::Number, eval::Param::Required},
                           },
                           [&p](const eval::Args& a) { return Value(Evaluacion1(p, phraseArguments(a))); });
}

} // namespace evaluations
