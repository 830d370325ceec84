/*
 * Runs the full-desktop editor for a summary as one blocking call. V2 resets flags in WindowState,
 * builds the controls, publishes them through the state's pointers, restores a saved draft and
 * waits in exec until a click handler calls finish. Meanwhile summaryText and prepareRetentionPass
 * reach the same editor through those pointers. The handlers leave their outcome in the state
 * flags and in V2's locals, and the code after exec turns it into the return value.
 */
#include "course/summary_window.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/banners.h"
#include "course/course_window.h"
#include "course/menu.h"
#include "course/summary_files.h"
#include "course/window_state.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

#include <QEvent>
#include <QPlainTextEdit>

#include <vector>

namespace course {

namespace {

using ui::Control;

// Makes the finish picture usable again when the student returns to the
// editor: it gains the focus, or he clicks or types in it (it may have kept
// the focus all along), unless the finish action is still at work.
class ReturnToEditor : public QObject {
public:
    ReturnToEditor(QPlainTextEdit* editor, QWidget* finish, const bool& finishing)
        : QObject(editor)
        , finish_(finish)
        , finishing_(finishing)
    {
        // The editor itself receives focus and keys, but a QPlainTextEdit gets its mouse presses
        // on the viewport, so the filter has to sit on both.
        editor->installEventFilter(this);
        editor->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            if (!finishing_ && finish_)
                finish_->setEnabled(true);
            break;
        default:
            break;
        }
        // False passes the event on, so the key or click that wakes the picture still reaches the
        // editor.
        return false;
    }

private:
    QPointer<QWidget> finish_;
    const bool& finishing_;
};

QPlainTextEdit* editorOf(const WindowState& st)
{
    // Null when no editor exists, since the QPointer clears itself as the widget is destroyed;
    // both callers test for it.
    return qobject_cast<QPlainTextEdit*>(st.oMleResumen.data());
}

} // namespace

QString summaryText(const WindowState& st)
{
    const QPlainTextEdit* editor = editorOf(st);
    return editor ? ui::editorText(editor) : QString();
}

void prepareRetentionPass(WindowState& st)
{
    delete st.oStatConsulta.data();
    if (QPlainTextEdit* editor = editorOf(st))
        editor->clear();
}

bool V2(app::Program& p, WindowState& st)
{
    app::Session& s = p.session;
    st.lConsultaTexto = false;
    st.lListo = false;
    // Both are declared ahead of the window because locals die in reverse order: the event filter,
    // which goes with the editor, holds a reference to finishing.
    bool abandoned = false, finishing = false;
    const QSize desk = ui::desktopSize();
    s.desktopWidth = desk.width();
    s.desktopHeight = desk.height();
    // At 800 by 600 the editor reaches from y 116 to 485 and the lower band starts at 472,
    // covering its last 13 rows. The plate is centred except at width 800, where x 150 would run
    // it to 650, over the consult picture at 550; x 11 ends it at 511.
    const double w = desk.width(), h = desk.height();

    QWidget* owner = st.lDlgPanel && st.oDlgPanel ? st.oDlgPanel.data() : st.oDlgV1.data();
    ui::Window window(owner, { 0, 0, w, h }, exerciseWindowTitle(p));
    window.setObjectName(QStringLiteral("oDlgV2"));
    window.setBackground(ui::Colour::DarkBlue);
    window.onClose([&p]() -> bool { p.AppQuit(); });

    QWidget* consult = nullptr;
    QWidget* finish = nullptr;
    QWidget* abandon = nullptr;
    const auto onConsult = [&] {
        consult->setEnabled(false);
        // Set before the save and taken back when it fails, so a window that stays open is not
        // marked as left to consult the text.
        st.lConsultaTexto = true;
        QString error;
        if (!saveUnfinishedSummary(s, summaryText(st), &error)) {
            st.lConsultaTexto = false;
            common::PanelDiagnostico(error);
            consult->setEnabled(true);
            return;
        }
        window.finish();
    };
    const auto onFinish = [&] {
        if (!st.actions.reading.SalResumen)
            return;
        // While the hook runs, a key or click in the editor must not enable the picture, or
        // scoring could be started again inside itself.
        finishing = true;
        const bool close = st.actions.reading.SalResumen(p, st, finish);
        finishing = false;
        if (close)
            window.finish();
    };
    const auto onAbandon = [&] {
        if (common::SalirOk(&window, QStringLiteral("Si sales ahora perderás el resumen"),
                QStringLiteral("¿Estás de acuerdo?"))
            != 1)
            return;
        abandon->setEnabled(false);
        abandoned = true;
        st.lFinPanelEj = true;
        window.finish();
    };
    // The editor first: the bands and the plate stand over its edges.
    const std::vector<Control> layout {
        Control::memo({ 0, 116, w - 8, h - 231 }).withFont(QStringLiteral("12.Arial")).withOptions(ui::Wrap),
        Control::image({ 0, h - 128, w, 30 }, 1001),
        Control::image({ 0, 94, w, 30 }, 1002),
        Control::image({ desk.width() == 800 ? 11 : (w - 500) / 2, 35, 500, 65 }, 3005),
        Control::image({ (w - 436) / 2, h - 89, 436, 47 }, 15),
        Control::image({ w - 250, 32, 70, 70 }, 1374).onClick(onConsult),
        Control::image({ w - 170, 32, 70, 70 }, 1372).onClick(onFinish),
        Control::image({ w - 90, 32, 70, 70 }, 1373).onClick(onAbandon),
    };
    // The widgets are taken by their place in layout, so a control inserted there shifts the
    // indices 0, 3, 5, 6 and 7 used below.
    const std::vector<QWidget*> made = ui::build(&window, layout);
    auto* editor = static_cast<QPlainTextEdit*>(made[0]);
    editor->setObjectName(QStringLiteral("oMleResumen"));
    consult = made[5];
    consult->setObjectName(QStringLiteral("oStatConsulta"));
    finish = made[6];
    finish->setObjectName(QStringLiteral("oStatV2"));
    abandon = made[7];
    abandon->setObjectName(QStringLiteral("abandonar"));
    st.oDlgV2 = &window;
    st.oMleResumen = editor;
    st.oStatConsulta = consult;
    st.oTres = made[3];
    new ReturnToEditor(editor, finish, finishing);

    if (const std::optional<QString> draft = loadUnfinishedSummary(s))
        ui::setEditorText(editor, *draft);
    editor->moveCursor(QTextCursor::End);
    editor->setFocus();
    window.exec();

    window.hide();
    // In front of a reading panel, the panel takes the keys back; otherwise
    // the course window does.
    if (st.lDlgPanel && owner) {
        if (st.oPSV1)
            MuIm(p, st, *st.oPSV1, 0);
        owner->activateWindow();
    } else {
        returnToCourseWindow(p);
    }
    // Consult and finish both end in true; lConsultaTexto tells them apart.
    if (abandoned) {
        eraseUnfinishedSummary(s);
        return false;
    }
    return true;
}

} // namespace course
