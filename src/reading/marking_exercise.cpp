/*
 * Runs one attempt at marking key words in a text, summarising it and grading the summary, inside
 * a nested window loop that ends before the caller gets control back. Clicks go through DetPal,
 * which keeps the marked text, the word list and the field in step. Finish moves the attempt on by
 * one stage through the flags lSw1C_, lSw2C_ and lTerminar_; Exit sets lCanc_ instead. Once the
 * loop ends, run() hands these flags and the grade text to markingOutcome, writes what that
 * allows, and only then destroys the windows, since the list and summary are read from them.
 */
#include "reading/marking_exercise.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/banners.h"
#include "course/course_window.h"
#include "course/help_hooks.h"
#include "course/menu.h"
#include "course/result_file.h"
#include "course/step_run.h"
#include "course/summary_files.h"
#include "course/window_state.h"
#include "platform/os/text_files.h"
#include "platform/ui/builder.h"
#include "platform/ui/fonts.h"
#include "platform/ui/window.h"
#include "reading/marking_field.h"
#include "reading/marking_files.h"
#include "reading/word_marking.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <memory>
#include <vector>

namespace reading {

namespace {

using ui::Box;
using ui::Control;

constexpr int kSummaryHelp = 544;
constexpr int kGradingHelp = 545;
const QString kGradePrompt = QStringLiteral(
    "Después de comparar tu resumen con el texto original (abajo), escoge qué calificación te pondrías --->");
const QString kNoGrade = QStringLiteral("- Opciones -");
constexpr double kSecondLine = 10; // what the prompt's second line adds below the first

// Every line end as CR LF, as the marking counts them.
QString withCrLf(QString text)
{
    // CR LF is reduced first, so that its CR is not taken for a line end of its own. "a\r\nb\rc"
    // becomes "a\nb\nc" here, and "a\r\nb\r\nc" below.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The text to mark, by where the step takes it from.
QString textToMark(app::Program& p, int nOrigen)
{
    const app::Session& s = p.session;
    if (nOrigen == 1 || nOrigen == 2) {
        const QString path =
            course::studentCourseFile(s, nOrigen == 1 ? QStringLiteral("PA3S") : QStringLiteral("PA3I"));
        // A file that cannot be read gives an empty text, and the exercise still opens.
        return withCrLf(os::readTextFile(path).value_or(QString()));
    }
    return withCrLf(course::readingText(p.tables.ejercici().text(QStringLiteral("mTexto"))));
}

void tell(const QString& error)
{
    common::PanelDiagnostico(error);
}

// The grade box's text goes to cSeleCon as it changes and when the box loses
// the focus.
class GradeBinding : public QObject {
public:
    // The box owns this object and deletes it. The string is held by reference, so it must outlive
    // the box.
    GradeBinding(QComboBox* box, QString& cSeleCon)
        : QObject(box)
        , box_(box)
        , cSeleCon_(cSeleCon)
    {
        connect(box, &QComboBox::editTextChanged, this, [this](const QString& t) { cSeleCon_ = t; });
        box->installEventFilter(this);
        // An editable box has a line edit that can get focus events of its own, so both are
        // watched. The box must be made editable before this object is created.
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            cSeleCon_ = box_->currentText();
        // False lets the box handle the event as usual.
        return false;
    }

private:
    QComboBox* box_;
    QString& cSeleCon_;
};

// One attempt: its windows and its own block of state.
class MarkingExercise {
public:
    MarkingExercise(app::Program& p, course::WindowState& st, int nOrigen, bool lPasaClaves)
        : p_(p)
        , st_(st)
        , lPasaClaves_(lPasaClaves)
        , cTextoCon_(textToMark(p, nOrigen))
    { }

    bool run();

private:
    void build(const MarkingLayout& l);
    void DetPal(int caret, bool doubleClick);
    bool Termina(bool banners);
    void finishAction();
    void exitAction();
    void helpAt(int topic);
    void keepHelpInFront();
    void requestBanners();

    app::Program& p_;
    course::WindowState& st_;
    bool lPasaClaves_;
    MarkingLayout layout_;

    // aCamposE: [3] the text field, [4] the list line, [5] the grade prompt,
    // [6] the grade box (oCombo), [7] the comparison box.
    struct Campos {
        QPointer<MarkingField> text;
        QPointer<QLineEdit> list;
        QPointer<QLabel> prompt;
        QPointer<QComboBox> grade;
        QPointer<QPlainTextEdit> comparison;
    } aCamposE_;
    std::unique_ptr<ui::Window> oDlgV20_; // the backdrop
    QPointer<ui::Window> oDlgE1_;         // the exercise window, the backdrop's
    QPointer<QWidget> exit_;
    // The text with its marks and CR LF line ends. It outlasts the clearing of the field for the
    // summary, and is what the comparison box shows in the grading stage.
    QString cTextoCon_;
    QStringList aClaves_;
    // Blank until the grade box's text changes or the box loses the focus; while it is blank,
    // Finish does not close the window.
    QString cSeleCon_ = QStringLiteral(" ");
    // The first three are set in this order, one for each press of Finish, and are not taken back
    // during the attempt: summary stage reached, grading stage reached, Finish pressed while
    // grading. lCanc_ stands apart and is set by a confirmed Exit in whatever stage.
    bool lSw1C_ = false, lSw2C_ = false, lTerminar_ = false, lCanc_ = false;
    // The click of a double click's first press, on which the double click acts.
    Marking lastClick_;
    // The caret that was passed with lastClick_, from which a double click works out where its
    // word now stands.
    int lastCaret_ = 0;
};

// The steps have an order: the controls exist before the loop starts, the loop sets the flags, and
// the files are written from the controls before the backdrop is reset. A write that fails is told
// and the remaining steps go on. The return value is false only after a confirmed Exit.
bool MarkingExercise::run()
{
    st_.lConsultaTexto = st_.lListo = false;
    // The desktop is measured anew for the attempt, and the session's copies are brought up to
    // date with the size used for the layout.
    const QSize desk = ui::desktopSize();
    p_.session.aSize = desk;
    p_.session.desktopWidth = desk.width();
    p_.session.desktopHeight = desk.height();
    layout_ = markingLayout(desk.width(), desk.height());

    // While a panel is open the backdrop belongs to it, otherwise to the course window.
    QWidget* owner = st_.lDlgPanel && st_.oDlgPanel ? st_.oDlgPanel.data() : st_.oDlgV1.data();
    ui::WindowStyle backdrop;
    backdrop.titleBar = false;
    oDlgV20_ = std::make_unique<ui::Window>(
        owner, Box { 0, 0, double(desk.width()), double(desk.height()) }, course::exerciseWindowTitle(p_), backdrop);
    oDlgV20_->setObjectName(QStringLiteral("oDlgV20"));
    oDlgV20_->setBackground(ui::Colour::DarkBlue);
    oDlgV20_->onClose([this]() -> bool { p_.AppQuit(); });
    ui::WindowStyle inFront;
    inFront.titleBar = false;
    inFront.taskBar = false;
    oDlgE1_ = new ui::Window(oDlgV20_.get(), layout_.window, p_.session.aVariables[13].toText().trimmed(), inFront);
    oDlgE1_->setObjectName(QStringLiteral("oDlgE1"));
    oDlgE1_->setBackground(ui::Colour::PaleGrey);
    // Its close ends the attempt in whatever stage it stands.
    oDlgE1_->onClose([this] {
        // No flag is set here, so the attempt counts as not cancelled. Closed in the summary
        // stage, for example, it gives no result but still leaves its summary.
        oDlgV20_->finish();
        return true;
    });
    build(layout_);
    // The backdrop takes no keys: when it becomes active (a click on it, the
    // focus left by a closed help or question), the exercise window in front
    // of it takes the input; or the help, while it shows, which stays in front.
    oDlgV20_->onActivate([this] {
        if (ui::frontWindow() != oDlgV20_.get())
            return;
        // Put off until the current activation has been dealt with. The front window is tested
        // again then, because another window may have come forward meanwhile. With the exercise
        // window as context, the call is dropped if that window is gone.
        QTimer::singleShot(0, oDlgE1_, [this] {
            if (!oDlgE1_->isVisible() || ui::frontWindow() != oDlgV20_.get())
                return;
            QWidget* help = p_.oHelp2 ? p_.oHelp2->window() : nullptr;
            QWidget* takes = help && help->isVisible() ? help : oDlgE1_.data();
            takes->raise();
            takes->activateWindow();
        });
    });

    // Shown once the backdrop's loop runs, which also serves it.
    QTimer::singleShot(0, oDlgE1_, [this] {
        oDlgE1_->show();
        oDlgE1_->raise();
        oDlgE1_->activateWindow();
        aCamposE_.text->setFocus();
    });
    course::openExerciseHelp(p_, st_.nMapId, oDlgV20_.get());
    // Queued after the showing of the exercise window, so that the help is raised over a window
    // already on screen.
    QTimer::singleShot(0, oDlgE1_, [this] { keepHelpInFront(); });
    // Returns when Finish with a grade text, a confirmed Exit or the exercise window's close has
    // ended the loop.
    oDlgV20_->exec();

    const app::Session& s = p_.session;
    MarkingEnd end;
    end.lTerminar = lTerminar_;
    end.lCanc = lCanc_;
    end.lSw1C = lSw1C_;
    end.cSeleCon = cSeleCon_;
    end.minimum = s.aVariables[19].toNumber();
    end.lPasaClaves = lPasaClaves_;
    const MarkingOutcome o = markingOutcome(end);
    QString error;
    if (o.result && !course::writeResultFile(s, *o.result, &error))
        tell(error);
    // Read while the field still exists. In the marking stage this is the marked text and not a
    // summary; o.summary is false then and keeps it from being stored.
    const QString summary = aCamposE_.text->text();
    if (o.summary)
        st_.cResumen = summary;
    if (o.keyWords
        && !appendKeyWordsBlock(course::keyWordsFilePath(s), keyWordsBlock(aCamposE_.list->text()), &error))
        tell(error);
    if (o.summaryFile
        && !os::writeTextFile(summaryFilePath(s.cDirectorioTemporal, s.aVariables[3].toInt(),
                                  s.aVariables[6].toInt(), s.aVariables[1].toText(), s.aVariables[9].toInt()),
            summary, &error))
        tell(error);

    oDlgV20_.reset(); // the exercise window goes with it
    p_.oHelp2.reset(); // and so does its help
    if (lCanc_)
        course::eraseUnfinishedSummary(s);
    course::returnToCourseWindow(p_);
    return !lCanc_;
}

// Fills both windows and leaves the attempt in its marking stage: the field takes clicks but no
// typing, and the prompt and grade box are disabled until Termina enables them.
void MarkingExercise::build(const MarkingLayout& l)
{
    const std::vector<Control> backdrop {
        Control::image(l.title, 15),
        Control::image(l.topBand, 1001),
        Control::image(l.bottomBand, 1002),
        Control::image(l.instruction, 3011),
        Control::image(l.finish, 1372).onClick([this] { finishAction(); }),
        Control::image(l.exit, 1373).onClick([this] { exitAction(); }),
    };
    // The widgets are picked by their place in the list above, 4 for Finish and 5 for Exit, so a
    // control added before them shifts these indexes.
    const std::vector<QWidget*> made = ui::build(oDlgV20_.get(), backdrop);
    made[4]->setObjectName(QStringLiteral("terminar"));
    exit_ = made[5];
    exit_->setObjectName(QStringLiteral("salir"));

    const QString font = QStringLiteral("12.Arial");
    auto* text = new MarkingField(oDlgE1_);
    text->setObjectName(QStringLiteral("oTexto"));
    text->setFont(ui::font(font));
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typing is shut out, but changes made by the program, such as replacePiece, still go through.
    text->setReadOnly(true);
    text->setTabChangesFocus(true);
    text->setText(cTextoCon_);
    text->onClick = [this](int caret, bool doubleClick) { DetPal(caret, doubleClick); };
    ui::place(text, l.text);
    aCamposE_.text = text;

    const std::vector<Control> controls {
        Control::edit(l.list).withFont(font).withOptions(ui::ReadOnly),
        Control::text(l.prompt, kGradePrompt).withFont(QStringLiteral("11.Arial Bold")).withOptions(ui::Wrap | ui::Disabled),
        Control::combo(l.grade).withFont(font).withOptions(ui::Disabled),
        Control::memo(l.comparison).withFont(font).withOptions(ui::Wrap | ui::ReadOnly),
    };
    const std::vector<QWidget*> inWindow = ui::build(oDlgE1_, controls);
    aCamposE_.list = static_cast<QLineEdit*>(inWindow[0]);
    aCamposE_.list->setObjectName(QStringLiteral("oClaves"));
    // The key-words file takes its words from this line and not from aClaves_, so this length
    // limits that file as well.
    aCamposE_.list->setMaxLength(10000);
    aCamposE_.prompt = static_cast<QLabel*>(inWindow[1]);
    // Where the prompt takes two lines, it has their height, below its first.
    if (QFontMetrics(aCamposE_.prompt->font()).horizontalAdvance(kGradePrompt) > l.prompt.w)
        ui::place(aCamposE_.prompt, { l.prompt.x, l.prompt.y - kSecondLine, l.prompt.w, l.prompt.h + kSecondLine });
    aCamposE_.grade = static_cast<QComboBox*>(inWindow[2]);
    aCamposE_.grade->setObjectName(QStringLiteral("oCombo"));
    // Editable, so that the box can show kNoGrade, which is not among its items. NoInsert keeps a
    // typed text from becoming an item.
    aCamposE_.grade->setEditable(true);
    aCamposE_.grade->setInsertPolicy(QComboBox::NoInsert);
    aCamposE_.grade->addItems(kGrades);
    aCamposE_.grade->setCurrentIndex(-1);
    aCamposE_.grade->setEditText(kNoGrade);
    // Made after the starting text is set, so that setting it does not reach cSeleCon_. That text
    // gets there only if the box loses the focus while still showing it.
    new GradeBinding(aCamposE_.grade, cSeleCon_);
    aCamposE_.comparison = static_cast<QPlainTextEdit*>(inWindow[3]);
    aCamposE_.comparison->setObjectName(QStringLiteral("oComparacion"));
    aCamposE_.comparison->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aCamposE_.comparison->setTabChangesFocus(true);
    // At 800 x 600 the layout leaves the box no height, so it stays hidden until the grading stage
    // gives it a place.
    aCamposE_.comparison->setVisible(l.comparison.h > 0);
}

// Marks or unmarks the word at a caret. The marking rules work on cTextoCon_ and aClaves_, and the
// field then gets just the changed piece. The field's text must stay equal to cTextoCon_, because
// the carets it reports are counted in that text.
void MarkingExercise::DetPal(int caret, bool doubleClick)
{
    // A double click acts on the word that the click of its first press found.
    const int n = doubleClick && lastClick_.changed ? followingCaret(lastClick_, lastCaret_) : caret;
    const Marking m = reading::DetPal(cTextoCon_, n, aClaves_);
    // Overwritten even when nothing changed, so that a double click cannot act on an older click
    // than its own first press.
    lastClick_ = doubleClick ? Marking {} : m;
    lastCaret_ = n;
    // A click on no word ends here: text, list and field stay as they are, and nothing is looked
    // up.
    if (!m.changed)
        return;
    cTextoCon_ = m.text;
    aClaves_ = m.aClaves;
    aCamposE_.list->setText(listLine(aClaves_));
    if (doubleClick)
        lookUp(p_, m.word);
    aCamposE_.text->replacePiece(m.start, m.length, m.piece, m.caret);
}

// Moves the attempt on by one stage: the first call starts the summary, the second the grading,
// and later ones set lTerminar_. `banners` counts in the first stage only.
bool MarkingExercise::Termina(bool banners)
{
    MarkingField* text = aCamposE_.text;
    if (!lSw1C_) {
        lSw1C_ = true;
        if (banners)
            requestBanners();
        // Marking goes off before the field is emptied for writing; a click would otherwise still
        // be sent to DetPal, with a caret that has nothing to do with cTextoCon_.
        text->setMarking(false);
        text->clear();
        text->setReadOnly(false);
        text->setFocus();
        helpAt(kSummaryHelp);
        return true;
    }
    const QString summary = text->text();
    // From here on the summary can no longer be edited, so what is graded is what gets saved.
    text->setReadOnly(true);
    if (!lSw2C_) {
        text->setText(summary);
        requestBanners();
        lSw2C_ = true;
        aCamposE_.comparison->setPlainText(cTextoCon_);
        // On a low desktop the field gives up its lower half: 260 pixels become two boxes of 130.
        if (layout_.shared) {
            ui::place(text, layout_.sharedText);
            ui::place(aCamposE_.comparison, layout_.sharedComparison);
            aCamposE_.comparison->show();
        }
        // Enabled only now, so that no grade can be chosen before there is a summary to compare.
        aCamposE_.prompt->setEnabled(true);
        aCamposE_.grade->setEnabled(true);
        aCamposE_.grade->setFocus();
        helpAt(kGradingHelp);
        return true;
    }
    lTerminar_ = true;
    return true;
}

// One press can both set lTerminar_ and close the window. Without a grade text the window stays
// open, and a later press tries again. Text that is not blank is enough to close; whether it has a
// score is settled in markingOutcome.
void MarkingExercise::finishAction()
{
    Termina(true);
    if (lTerminar_ && !cSeleCon_.trimmed().isEmpty())
        oDlgV20_->finish();
}

void MarkingExercise::exitAction()
{
    // Only the answer 1 leaves; after another answer the attempt goes on untouched.
    if (common::SalirOk(oDlgV20_.get(), QStringLiteral("Si sales ahora perderás el resumen"),
            QStringLiteral("¿Estás de acuerdo?"))
        != 1)
        return;
    // Disabled first, so that a second press cannot ask again while the loop is ending. The flags
    // are set before finish(), since run() reads them after the loop.
    exit_->setEnabled(false);
    lCanc_ = true;
    st_.lFinPanelEj = true;
    oDlgV20_->finish();
}

void MarkingExercise::helpAt(int topic)
{
    if (!p_.oHelp2)
        course::openExerciseHelp(p_, 0, oDlgV20_.get());
    p_.oHelp2->showTopic(topic);
    keepHelpInFront();
}

void MarkingExercise::keepHelpInFront()
{
    // Owned by the exercise window rather than by the backdrop, so that the
    // window system does not leave it behind the window it helps with.
    QWidget* help = p_.oHelp2 ? p_.oHelp2->window() : nullptr;
    // A help already owned by the exercise window is left alone, so a change of topic does not
    // take the focus from the field or the grade box.
    if (help && help->parentWidget() != oDlgE1_) {
        ui::reown(help, oDlgE1_);
        help->raise();
        help->activateWindow();
    }
}

void MarkingExercise::requestBanners()
{
    course::MuIm(p_, oDlgV20_->ps(), 30);
}

} // namespace

// The exercise lives for this call only, and its windows are gone when the call returns.
bool Marca(app::Program& p, course::WindowState& st, int nOrigen, bool lPasaClaves)
{
    MarkingExercise exercise(p, st, nOrigen, lPasaClaves);
    return exercise.run();
}

} // namespace reading
