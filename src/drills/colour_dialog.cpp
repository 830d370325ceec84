/*
 * Lets the user step the drill's three palette numbers in a small window and hands the choice to
 * the drill when that window ends. A swatch press or a restore changes the numbers in the shared
 * screen state at once and repaints the pictures and samples; the colours the drill draws with
 * follow in end(). The accept button, the close, the loss of focus and an outside press all lead
 * to end(), whose body runs once. run() waits until then and afterwards tells a failed write of
 * the settings file.
 */
#include "drills/colour_dialog.h"

#include "common/dialogs.h"
#include "platform/os/text_files.h"
#include "platform/ui/builder.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QEvent>

#include <memory>

namespace drills {

namespace {

using ui::Colour;
using ui::Control;

// Runs an action once, at the first mouse press that a widget outside the
// window receives, before that widget handles it.
class PressOutside : public QObject {
public:
    PressOutside(QWidget* window, std::function<void()> action)
        : window_(window)
        , action_(std::move(action))
    {
        // On the application object the filter sees events of other windows too, for as long as
        // this object lives.
        qApp->installEventFilter(this);
    }
    ~PressOutside() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick
                || t == QEvent::NonClientAreaMouseButtonPress)
            && !fired_ && target->isWidgetType() && static_cast<QWidget*>(target)->window() != window_) {
            // Set before the action runs, so that a press arriving while it works cannot start it
            // a second time.
            fired_ = true;
            action_();
        }
        // The press is not swallowed: its target still handles it after the action is done.
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> action_;
    bool fired_ = false;
};

class ColourDialog {
public:
    ColourDialog(EngineState& st, QSize aSize, const QString& file, const ColourDialogHooks& hooks);
    void run();

private:
    void Letra() { press(ColourRole::Letters); }
    void Resalte() { press(ColourRole::Highlight); }
    void Fondo() { press(ColourRole::Background); }
    void Restaurar();
    void press(ColourRole role);
    void showSwatches();
    void paintSamples();
    void end();

    EngineState& st_;
    EngineState::Screen& s_;
    QString file_;
    ColourDialogHooks hooks_;
    std::unique_ptr<ui::Window> window_;
    std::unique_ptr<PressOutside> outside_;
    bool ended_ = false;
    QString error_;
};

ColourDialog::ColourDialog(EngineState& st, QSize aSize, const QString& file, const ColourDialogHooks& hooks)
    : st_(st)
    , s_(st.screen)
    , file_(file)
    , hooks_(hooks)
{
    // The swatches appended below must land at positions 1 to 3, where showSwatches looks for
    // them.
    s_.aCamposC.clear();
    ui::WindowStyle style;
    style.titleBar = false;
    style.closeBox = false;
    style.taskBar = false;
    style.icon = false;
    style.raisedBorder = true;
    // The top edge meets the given height: a height of 600 puts the lower edge at 360, and 360 +
    // 240 is 600 again.
    window_ = std::make_unique<ui::Window>(s_.oDlgE1, ui::Box { 24, aSize.height() - 240.0, 300, 240 },
        QStringLiteral("Colores de pantalla"), style);
    window_->setObjectName(QStringLiteral("oDlgC"));
    window_->setBackground(Colour::PaleGrey);
    window_->onClose([this] {
        end();
        return true;
    });
    window_->onDeactivate([this] { end(); });

    const auto label = [](const ui::Box& box, const QString& text) {
        return Control::text(box, text)
            .withFont(QStringLiteral("12.Arial"))
            .withColours(Colour::Default, Colour::PaleGrey)
            .aligned(Qt::AlignLeft | Qt::AlignVCenter);
    };
    const auto swatch = [](const ui::Box& box, int n, std::function<void()> action) {
        return Control::pictureButton(box, 100 + n)
            .withFont(QStringLiteral("10.Arial"))
            .onClick(std::move(action));
    };
    const QString buttons = QStringLiteral("10.Arial");
    const std::vector<QWidget*> made = ui::build(window_.get(),
        std::vector<Control> {
            Control::text({ 3, 200, 294, 26 }, QStringLiteral("Colores de pantalla"))
                .withFont(QStringLiteral("14.Arial Bold"))
                .withColours(Colour::Default, Colour::PaleGrey)
                .aligned(Qt::AlignCenter),
            Control::group({ 8, 48, 276, 150 }),
            label({ 19, 154, 70, 26 }, QStringLiteral("Normal")),
            swatch({ 96, 141, 43, 43 }, s_.nColorLC, [this] { Letra(); }),
            label({ 19, 107, 70, 26 }, QStringLiteral("Resalte")),
            swatch({ 96, 98, 43, 43 }, s_.nColorRC, [this] { Resalte(); }),
            label({ 19, 60, 70, 26 }, QStringLiteral("Fondo")),
            swatch({ 96, 55, 43, 43 }, s_.nColorFC, [this] { Fondo(); }),
            Control::group({ 155, 55, 121, 135 }),
            Control::button({ 134, 12, 75, 24 }, QStringLiteral("Aceptar")).withFont(buttons).onClick([this] {
                end();
            }),
            Control::button({ 209, 12, 75, 24 }, QStringLiteral("Restaurar"))
                .withFont(buttons)
                .onClick([this] { Restaurar(); }),
        });
    // Indexes into the list above, counted from 0: the swatches of letters, highlight and
    // background. A control inserted before them shifts these numbers and the one that takes the
    // focus.
    for (int i : { 3, 5, 7 })
        s_.aCamposC.append(made[size_t(i)]);
    made[3]->setFocus();
    window_->ps().setFont(QStringLiteral("8.Arial"));
    paintSamples();
}

// Changes the number alone; nColorF, nColorL and nColorR keep their old values until end().
void ColourDialog::press(ColourRole role)
{
    cycleColour(s_, role);
    showSwatches();
    paintSamples();
}

// Goes back to the numbers kept in the nOrigColor fields. The dialog stays open, and the file is
// not written until end().
void ColourDialog::Restaurar()
{
    s_.nColorLC = s_.nOrigColorLC;
    s_.nColorRC = s_.nOrigColorRC;
    s_.nColorFC = s_.nOrigColorFC;
    showSwatches();
    paintSamples();
}

void ColourDialog::showSwatches()
{
    // In the order of aCamposC, which counts from 1 where this array counts from 0. Palette number
    // 4 shows picture 104.
    const int numbers[] = { s_.nColorLC, s_.nColorRC, s_.nColorFC };
    for (int i = 1; i <= 3; ++i)
        if (s_.aCamposC[i])
            ui::setPicture(s_.aCamposC[i], 100 + numbers[i - 1]);
}

void ColourDialog::paintSamples()
{
    ui::PresentationSpace& ps = window_->ps();
    const QColor background = s_.aColoresC[s_.nColorFC];
    // The background goes first, as it would cover the texts if painted after them.
    ps.fillBox(158, 58, 272, 180, background);
    ps.drawText(187, 139, QStringLiteral("Texto normal"), s_.aColoresC[s_.nColorLC]);
    ps.drawText(181, 98, QStringLiteral("Texto resaltado"), s_.aColoresC[s_.nColorRC]);
}

// Several ways of closing can call this for the same dialog, and run() calls it once more; the
// first call does the work and the others return.
void ColourDialog::end()
{
    if (ended_)
        return;
    // Set before the window is hidden, so that a loss of focus reported during the hiding does not
    // start the end again.
    ended_ = true;
    window_->hide();
    s_.nColorF = s_.aColoresC[s_.nColorFC];
    s_.nColorL = s_.aColoresC[s_.nColorLC];
    s_.nColorR = s_.aColoresC[s_.nColorRC];
    if (hooks_.background)
        hooks_.background(s_.nColorF);
    // lTerminar without lDetener means a run under way and not paused. The pause hook is left
    // alone otherwise.
    if (st_.flow.lTerminar && !st_.flow.lDetener && hooks_.pause)
        hooks_.pause();
    // A failure is kept in error_ for run() to show, since this may be running inside the event
    // filter of a mouse press.
    os::writeTextFile(file_, colourFileText(s_), &error_);
    window_->finish();
}

void ColourDialog::run()
{
    outside_ = std::make_unique<PressOutside>(window_.get(), [this] { end(); });
    window_->exec(ui::Behind::Live);
    end(); // when the window went another way
    outside_.reset();
    // Told once the dialog is gone, not under the press that ended it.
    if (!error_.isEmpty())
        common::PanelDiagnostico(
            error_, QStringLiteral("Los colores valen mientras este ejercicio siga abierto."));
}

} // namespace

// Steps at least once, then on while the number is taken. With n in 1 to 6 the two others block at
// most two of the five remaining numbers, so the loop ends and the result differs from n. From 3
// with 4 and 5 taken it passes both and gives 6.
int nextColour(int n, int other1, int other2)
{
    do
        n = n % 6 + 1;
    while (n == other1 || n == other2);
    return n;
}

void cycleColour(EngineState::Screen& s, ColourRole role)
{
    switch (role) {
    case ColourRole::Letters:
        s.nColorLC = nextColour(s.nColorLC, s.nColorRC, s.nColorFC);
        break;
    case ColourRole::Highlight:
        s.nColorRC = nextColour(s.nColorRC, s.nColorLC, s.nColorFC);
        break;
    case ColourRole::Background:
        s.nColorFC = nextColour(s.nColorFC, s.nColorRC, s.nColorLC);
        break;
    }
}

QString colourFileText(const EngineState::Screen& s)
{
    // The order is background, letters, highlight, unlike that of the swatches. The text keeps its
    // three digits as long as the numbers stay within 1 to 6.
    return QString::number(s.nColorFC) + QString::number(s.nColorLC) + QString::number(s.nColorRC);
}

// Returns after the dialog has ended. The choice is left in st.screen, so the result is true even
// when the file could not be written.
bool Colores(EngineState& st, QSize aSize, const QString& file, const ColourDialogHooks& hooks)
{
    ColourDialog dialog(st, aSize, file, hooks);
    dialog.run();
    return true;
}

} // namespace drills
