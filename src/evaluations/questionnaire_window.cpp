/*
 * Runs one questionnaire on screen: a backdrop, a dialog in front of it and a countdown. The
 * constructor makes the controls, joins their signals and shows the opening question; run() then
 * serves events until end() finishes the backdrop. Handlers pass the input to the Questionnaire
 * and get back a Shown, which show() turns into visible controls. Written text stays in the editor
 * until storeEditor() hands it over, so move(), Califica() and the end of run() all store it. Both
 * the finish control and the end of the countdown lead to Califica(), which decides between
 * answering on, review and closing.
 */
#include "evaluations/questionnaire_window.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/course_window.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/presentation_space.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <map>

namespace evaluations {

namespace {

const QString kCancel1 = QStringLiteral("Al cancelar, su calificación será 0 (cero).");
const QString kCancel2 = QStringLiteral("¿Está de acuerdo?");

// Labels show the program's line ends as lines.
QString lines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Any widget but a label fails the cast and is left as it is, and so is a null pointer. Group
// boxes get their titles directly in show().
void setText(QWidget* w, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(lines(text));
}

ui::WindowStyle dialogStyle()
{
    ui::WindowStyle style;
    style.titleBar = false;
    style.closeBox = false;
    style.taskBar = false;
    style.raisedBorder = true;
    return style;
}

} // namespace

// Page Up and Page Down move between the questions from any control of the
// dialog, the editor and the grade combo included, which would take them
// for themselves.
class QuestionnaireWindow::PageKeys : public QObject {
public:
    // Installed on the application, the filter sees an event before its receiver does. Qt removes
    // it when this object is destroyed.
    explicit PageKeys(QuestionnaireWindow& w) : w_(w) { qApp->installEventFilter(this); }

protected:
    // Events of objects that are no widgets pass here too, hence the null check. The key is taken
    // only if the receiver's window is the dialog, so the help and message boxes keep theirs;
    // returning true keeps it from the control.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!widget || widget->window() != w_.dialog() || (key != Qt::Key_PageUp && key != Qt::Key_PageDown))
            return false;
        w_.TecladoEv2(key);
        return true;
    }

private:
    QuestionnaireWindow& w_;
};

// build() comes first, as bind() and show() use the controls it makes. The page keys follow once a
// question is on screen.
QuestionnaireWindow::QuestionnaireWindow(app::Program& p, Questionnaire& q, Form form)
    : p_(p)
    , q_(q)
    , form_(form)
    , backdrop_(std::make_unique<Backdrop>(p, 17))
{
    build();
    bind();
    show(q_.opening(form_ == Form::FiveOptions));
    pageKeys_ = std::make_unique<PageKeys>(*this);
}

// Timer and page keys go first, since both call into this object. The dialog goes before the
// backdrop, on whose window the five options' dialog is made, and the course window returns when
// both are gone.
QuestionnaireWindow::~QuestionnaireWindow()
{
    stopTimer();
    pageKeys_.reset();
    backdrop_->keepHelpOpen();
    dialog_.reset();
    backdrop_.reset();
    course::returnToCourseWindow(p_);
}

QWidget* QuestionnaireWindow::dialog() const { return dialog_.get(); }

void QuestionnaireWindow::build()
{
    const bool five = form_ == Form::FiveOptions;
    ui::Window& back = backdrop_->window();
    if (five) {
        const BackdropPictures pictures = backdropPictures(backdrop_->size(), q_.asked.front().isChoice());
        ui::build(&back, pictures.instructions)->setObjectName(QStringLiteral("plate"));
        // Entry 32 stays null with three options, whose finish button is oXbpBoTe_.
        aCamposEv2_[32] = ui::build(&back, ui::Control(pictures.finish).onClick([this] { Califica(); }));
        aCamposEv2_[32]->setObjectName(QStringLiteral("aCamposEv2_32"));
        ui::build(&back, ui::Control(pictures.cancel).onClick([this] { cancelQuestion(); }))
            ->setObjectName(QStringLiteral("cancel"));
    }
    // The five options' dialog goes with the backdrop; the three options'
    // belongs to the course window.
    dialog_ = std::make_unique<ui::Window>(five ? static_cast<QWidget*>(&back) : p_.oDlgV1.data(),
                                           dialogBox(form_, backdrop_->size()), back.windowTitle(), dialogStyle());
    dialog_->setObjectName(QStringLiteral("oDlgEv2"));
    dialog_->setBackground(ui::Colour::PaleGrey);
    backdrop_->setFront(dialog_.get());

    std::map<QString, QWidget*> named;
    // The two boxes file themselves in oStatPre_ and oStatRes_ as they are made, and later
    // controls take them as parents. A control listed before its box would get a null parent.
    for (const Placed& c : dialogLayout(form_)) {
        QWidget* parent = c.parent == Parent::Dialog ? static_cast<QWidget*>(dialog_.get())
            : c.parent == Parent::QuestionBox        ? oStatPre_
                                                     : oStatRes_;
        QWidget* made = ui::build(parent, c.control);
        if (c.entry) {
            aCamposEv2_[size_t(c.entry)] = made;
            made->setObjectName(QStringLiteral("aCamposEv2_%1").arg(c.entry));
        } else {
            named[c.name] = made;
            made->setObjectName(c.name);
        }
        if (c.name == QLatin1String("oStatPre"))
            oStatPre_ = made;
        else if (c.name == QLatin1String("oStatRes"))
            oStatRes_ = made;
    }
    // The entries that a form lacks file its last option's controls again.
    const int last = q_.optionCount();
    // With three options, 8 and 9 repeat entry 7, 13 and 14 repeat 12, 18 and 19 repeat 17, and 28
    // and 29 repeat 27. With five the loop does not run.
    for (int k = last + 1; k <= 5; ++k)
        for (int first : {5, 10, 15, 25})
            aCamposEv2_[size_t(first + k - 1)] = aCamposEv2_[size_t(first + last - 1)];
    // Entry 19 with five options, entry 17 with three.
    for (int i = 20; i <= 23; ++i)
        aCamposEv2_[size_t(i)] = aCamposEv2_[size_t(14 + last)];

    // Text, tick box and frame of an option appear together; the mark is kept apart because it
    // waits for review. The repeated entries are left out, so each control is in its set once.
    for (int k = 1; k <= last; ++k) {
        choiceSet_.push_back(entry(4 + k));
        choiceSet_.push_back(entry(9 + k));
        choiceSet_.push_back(entry(24 + k));
        marks_.push_back(entry(14 + k));
    }
    // These casts are unchecked: entries 30 and 31 have to stay memos, and oComboGB2 a combo, in
    // both layouts.
    editor_ = static_cast<QPlainTextEdit*>(entry(30));
    viewer_ = static_cast<QPlainTextEdit*>(entry(31));
    oComboGB2_ = static_cast<QComboBox*>(named.at(QStringLiteral("oComboGB2")));
    oComboGB2_->addItems(gradeWords());
    writtenSet_ = {named.at(QStringLiteral("oStatResAl")), editor_, named.at(QStringLiteral("oStatGB")),
                   named.at(QStringLiteral("oStatResPr")), viewer_};
    gradeSet_ = {named.at(QStringLiteral("oStatGB1")), oComboGB2_};
    if (!five) {
        oXbpBoTe_ = static_cast<ui::PictureButton*>(ui::build(dialog_.get(), finishButton()));
        oXbpBoTe_->setObjectName(QStringLiteral("oXbpBoTe"));
    }
    QObject::connect(static_cast<QPushButton*>(named.at(QStringLiteral("previous"))), &QPushButton::clicked,
                     dialog_.get(), [this] { move(-1); });
    QObject::connect(static_cast<QPushButton*>(named.at(QStringLiteral("next"))), &QPushButton::clicked,
                     dialog_.get(), [this] { move(1); });
}

void QuestionnaireWindow::bind()
{
    ui::Window* d = dialog_.get();
    // A close request only asks the question, and the handler returns false whatever the answer; a
    // "Sí" ends the run through end().
    d->onClose([this] {
        cancelQuestion();
        return false;
    });
    d->onDeactivate([this] { raiseDialog(); });
    backdrop_->onClose([this] { cancelQuestion(); });
    for (int k = 1; k <= q_.optionCount(); ++k) {
        auto* box = static_cast<QCheckBox*>(entry(9 + k));
        // clicked comes from the user alone. setChecked() in show() and ValidaCheck() does not
        // emit it, so clearing the other boxes does not lead back here.
        QObject::connect(box, &QCheckBox::clicked, d, [this, k] { ValidaCheck(9 + k); });
    }
    // Its text is kept as it loses the focus; the moves and the grading
    // store it first as well, since a click on a picture takes no focus.
    class KeepOnFocusOut : public QObject {
    public:
        explicit KeepOnFocusOut(QuestionnaireWindow& w) : QObject(w.editor_), w_(w) { w.editor_->installEventFilter(this); }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                w_.storeEditor();
            // The editor still has to handle the event itself.
            return false;
        }

    private:
        QuestionnaireWindow& w_;
    };
    // No pointer is kept: the editor is its parent and deletes it.
    new KeepOnFocusOut(*this);
    // activated is emitted when the user picks an item, even the same one again, but not when
    // show() sets the index.
    QObject::connect(oComboGB2_, &QComboBox::activated, d, [this](int item) { grade(item); });
    if (oXbpBoTe_)
        QObject::connect(oXbpBoTe_, &QPushButton::clicked, d, [this] { Califica(); });
}

void QuestionnaireWindow::raiseDialog()
{
    // Back to the front, without the focus; not over the help or a question
    // of its own, which stay usable in front of it.
    const QWidget* active = QApplication::activeWindow();
    const QWidget* help = p_.oHelp2 ? p_.oHelp2->window() : nullptr;
    // active is null while no window of the program is active; the dialog is raised then too.
    if (dialog_->isVisible() && !(active && (active == help || ownedBy(active, dialog_.get()))))
        dialog_->raise();
}

// Two flags decide what is visible: choice picks the options or the editor, and review adds the
// marks to the former or the grade question to the latter. A written question in review thus shows
// writtenSet_ and gradeSet_ and hides the other two.
void QuestionnaireWindow::show(const Shown& s)
{
    // The control with the focus may go with the set it belongs to: the
    // focus then goes to the first control of the set shown.
    QWidget* focused = dialog_->focusWidget();
    for (QWidget* w : choiceSet_)
        w->setVisible(s.choice);
    for (QWidget* w : marks_)
        w->setVisible(s.choice && s.review);
    for (QWidget* w : writtenSet_)
        w->setVisible(!s.choice);
    for (QWidget* w : gradeSet_)
        w->setVisible(!s.choice && s.review);
    if (focused && !focused->isVisible())
        (s.choice ? entry(kFirstBox) : static_cast<QWidget*>(editor_))->setFocus();

    setText(entry(1), s.counter);
    static_cast<QGroupBox*>(oStatPre_)->setTitle(s.counter);
    setText(entry(2), s.question);
    setText(entry(24), s.points);
    auto* answers = static_cast<QGroupBox*>(oStatRes_);
    if (!s.choice)
        answers->setTitle(QStringLiteral("Respuestas"));
    else
        answers->setTitle(form_ == Form::FiveOptions ? QStringLiteral("Opciones") : QString());

    if (s.choice) {
        for (int k = 1; k <= q_.optionCount(); ++k) {
            // The options count from 0 here, the entries from 1.
            const OptionShown& o = s.options[size_t(k - 1)];
            setText(entry(4 + k), o.text);
            auto* box = static_cast<QCheckBox*>(entry(9 + k));
            box->setChecked(o.ticked);
            box->setEnabled(o.enabled);
            setText(entry(14 + k), o.mark);
            ui::setColours(entry(14 + k),
                           o.kind == Mark::Right  ? ui::Colour::Red
                               : o.kind == Mark::Wrong ? ui::Colour::Pink
                                                       : ui::Colour::Default,
                           ui::Colour::PaleGrey);
        }
        // The editor is not touched for a choice question and keeps the text of the last written
        // one.
        return;
    }
    // setPlainText() puts the cursor at the start and drops the undo history, so equal text is not
    // set again.
    if (editor_->toPlainText() != s.answer)
        editor_->setPlainText(s.answer);
    editor_->setReadOnly(s.answerReadOnly);
    // The viewer is on screen before review as well, but the model answer is put in only now.
    if (s.review) {
        viewer_->setPlainText(s.model);
        if (s.grade == QLatin1String("- Opciones -"))
            oComboGB2_->setCurrentIndex(-1);
        else
            oComboGB2_->setCurrentIndex(oComboGB2_->findText(s.grade));
    }
}

void QuestionnaireWindow::storeEditor()
{
    q_.storeAnswer(editor_->toPlainText());
}

void QuestionnaireWindow::TecladoEv2(int key)
{
    if (key == Qt::Key_PageUp)
        move(-1);
    else if (key == Qt::Key_PageDown)
        move(1);
}

// The text is stored before Revisar() is asked, so the check can count on it. A refusal shows the
// message and leaves the question standing; otherwise MuestraPregunta() gets the step, -1 or 1,
// where the other handlers pass 0 to stay.
void QuestionnaireWindow::move(int by)
{
    storeEditor();
    if (!q_.Revisar()) {
        common::SalirOk1(dialog_.get(), kGradeFirst, QStringLiteral(" "));
        return;
    }
    show(q_.MuestraPregunta(by));
    backdrop_->drawBanners();
}

// box is the entry, 9 plus the option. The click has already changed it, so ticked is the new
// state: a click on entry 11 clears the others and passes 11 and true; a second click passes false
// and leaves no box ticked.
void QuestionnaireWindow::ValidaCheck(int box)
{
    const bool ticked = static_cast<QCheckBox*>(entry(box))->isChecked();
    for (int i = kFirstBox; i < kFirstBox + q_.optionCount(); ++i)
        if (i != box)
            static_cast<QCheckBox*>(entry(i))->setChecked(false);
    q_.ValidaCheck(box, ticked);
}

// The countdown is stopped before anything is asked, or its end could start a second grading on
// top of this one. Going back to answering starts it again; in review it stays stopped.
void QuestionnaireWindow::Califica()
{
    if (oXbpBoTe_)
        oXbpBoTe_->setPicture(kClosingFace);
    stopTimer();
    storeEditor();
    const Finish f = q_.Califica([this](const QString& line1, const QString& line2) {
        return common::SalirOk(dialog_.get(), line1, line2) == 1;
    });
    switch (f) {
    case Finish::Answering:
        startTimer();
        break;
    case Finish::Review:
        show(q_.MuestraPregunta(0));
        backdrop_->drawBanners();
        setText(entry(3), q_.scoreText());
        break;
    case Finish::Closed:
        end();
        break;
    }
}

// Passes on the word, not its position. The question is shown again and the score read afresh,
// both after ActPun() has taken the grade.
void QuestionnaireWindow::grade(int item)
{
    q_.ActPun(oComboGB2_->itemText(item));
    show(q_.MuestraPregunta(0));
    backdrop_->drawBanners();
    setText(entry(3), q_.scoreText());
}

// A refusal sets lCancela back to false. closeQuestionnaire() reads it after the run to leave out
// the notice.
void QuestionnaireWindow::cancelQuestion()
{
    q_.lCancela = common::SalirOk(dialog_.get(), kCancel1, kCancel2) == 1;
    if (q_.lCancela)
        end();
}

// Time is measured from countdownOrigin_ instead of by counting ticks, so a late or lost tick does
// not lengthen it.
void QuestionnaireWindow::MuestraTiempo1()
{
    const bool over = q_.tick(p_.clock.wholeSecondsSince(countdownOrigin_));
    setText(entry(4), q_.timeText());
    if (!over)
        return;
    storeEditor();
    stopTimer();
    Califica();
}

// The state and the origin start together, since tick() gets the seconds since this moment; a
// restart from Califica() counts from 0 again.
void QuestionnaireWindow::startTimer()
{
    q_.startCountdown();
    countdownOrigin_ = p_.clock.seconds();
    p_.timer.startTick([this] { MuestraTiempo1(); });
}

void QuestionnaireWindow::stopTimer()
{
    p_.timer.stop();
}

// Nothing is deleted here, as the calling handler still runs inside these windows; the destructor
// does that after run().
void QuestionnaireWindow::end()
{
    backdrop_->window().finish();
}

void QuestionnaireWindow::run()
{
    const bool five = form_ == Form::FiveOptions;
    setText(entry(4), q_.timeText());
    // Once the backdrop stands: the dialog in front of it, the focus on the
    // first question, the countdown, the help on the first attempts.
    QTimer::singleShot(0, dialog_.get(), [this, five] {
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        (q_.asked.front().isChoice() ? entry(10) : static_cast<QWidget*>(editor_))->setFocus();
        // Started with the dialog on screen, so setting up the windows takes nothing off the time.
        startTimer();
        if (!five)
            backdrop_->drawBanners();
    });
    openHelp(p_, *backdrop_); // after the dialog, in front of it
    if (!five)
        backdrop_->ps().setPaintHandler([this] { backdrop_->drawBanners(); });
    // Stays here until end() finishes the backdrop; the call queued above runs in this event loop.
    backdrop_->window().exec(five ? ui::Behind::Blocked : ui::Behind::Live);
    // A cancelled questionnaire can arrive here with the timer still running.
    stopTimer();
    if (five)
        backdrop_->drawBanners();
    // The last text has to be in q_ before runQuestionnaire() goes on to write the rows.
    storeEditor();
    dialog_->hide();
}

} // namespace evaluations
