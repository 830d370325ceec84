/*
 * Shows one picture over the whole desktop, with Continue, Exit and, when there is a sound, a
 * button for it, and waits in the window's own loop. The buttons and the paint handler work on the
 * local variables of MuestraToca by reference, which holds because the loop ends before that
 * function returns. How the loop ended is read afterwards from lCanc and the shared lFinPanelEj,
 * which decide the return value and whether a result is written.
 */
#include "reading/picture_step.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "course/course_window.h"
#include "course/menu.h"
#include "course/result_file.h"
#include "course/summary_window.h"
#include "course/window_state.h"
#include "platform/ui/builder.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <QRegularExpression>

#include <vector>

namespace reading {

namespace {

using ui::Control;

constexpr double kPlaceholderWidth = 320, kPlaceholderHeight = 240;

// The last part of a name from course data, whichever separator it uses.
QString lastPart(const QString& name)
{
    // "img\\a/b.bmp" gives "b.bmp"; a name without a separator comes back whole.
    return name.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
}

} // namespace

// Draws the picture centred by the size given: 320 wide on a desktop of 1024 starts at 352. A
// placeholder with the file's name stands in, both when the path is not found and when the picture
// cannot be drawn, so the result is true either way.
bool MT(app::Program& p, ui::PresentationSpace& ps, const QString& picture, double width, double height,
    QSize desktop)
{
    const double x = (desktop.width() - width) / 2, y = (desktop.height() - height) / 2;
    const os::PathResolver::Result r = p.paths.resolve(picture);
    if (r.ok() && ps.drawPicture(r.path, x, y))
        return true;
    ps.drawPlaceholder(lastPart(picture.trimmed()), x, y, width > 0 ? width : kPlaceholderWidth,
        height > 0 ? height : kPlaceholderHeight);
    return true;
}

bool MuestraToca(app::Program& p, course::WindowState& st, const QString& picture, const QString& wave,
    double width, double height)
{
    // Set together with oDlgPanel below: while both hold, a window opened from this step, such as
    // the marking exercise's backdrop, can take this one as its owner.
    st.lDlgPanel = true;
    st.lFinPanelEj = false;
    bool lAudio = false, lCanc = false;
    const bool summary = p.tables.ejercici().logical(QStringLiteral("lResumen"));
    const QSize desk = ui::desktopSize();
    p.session.desktopWidth = desk.width();
    p.session.desktopHeight = desk.height();
    const double w = desk.width(), h = desk.height();

    ui::Window window(st.oDlgV1, { 0, 0, w, h }, course::exerciseWindowTitle(p));
    window.setObjectName(QStringLiteral("oDlgMuestraToca"));
    window.setBackground(ui::Colour::DarkBlue);
    ui::PresentationSpace& ps = window.ps();
    ps.setFont(QStringLiteral("12.Arial Bold"));

    QWidget* sound = nullptr;
    QWidget* next = nullptr;
    QWidget* exit = nullptr;
    const auto onSound = [&] {
        sound->setEnabled(false);
        p.sound.toggle(lAudio, wave);
        sound->setEnabled(true);
    };
    // Without a summary, Continue ends the step. With one, the window closes only if lFinPanelEj
    // is set by the time the call returns; otherwise it stays, with its button enabled again.
    const auto onContinue = [&] {
        next->setEnabled(false);
        p.sound.StopSound();
        st.lConsultaTexto = false;
        if (summary)
            course::V2(p, st);
        else
            st.lFinPanelEj = true;
        next->setEnabled(true);
        if (st.lFinPanelEj)
            window.finish();
    };
    const auto onExit = [&] {
        exit->setEnabled(false);
        p.sound.StopSound();
        // Tells Exit from Continue, since both can leave lFinPanelEj set.
        lCanc = true;
        st.lFinPanelEj = true;
        window.finish();
    };
    std::vector<Control> layout {
        Control::image({ 0, h - 115, w, 30 }, 1005),
        Control::image({ 0, 94, w, 30 }, 1006),
        Control::image({ (w - 436) / 2, h - 89, 436, 47 }, 14),
        Control::image({ w - 170, 32, 70, 70 }, 1372).onClick(onContinue),
        Control::image({ w - 90, 32, 70, 70 }, 1373).onClick(onExit),
    };
    // Added last, so that Continue and Exit keep the indexes 3 and 4 whether or not there is a
    // sound.
    if (!wave.trimmed().isEmpty())
        layout.push_back(Control::image({ w - 250, 32, 70, 70 }, 1371).onClick(onSound));
    const std::vector<QWidget*> made = ui::build(&window, layout);
    next = made[3];
    next->setObjectName(QStringLiteral("continuar"));
    exit = made[4];
    exit->setObjectName(QStringLiteral("salir"));
    if (made.size() > 5) {
        sound = made[5];
        sound->setObjectName(QStringLiteral("sonido"));
    }
    st.oDlgPanel = &window;
    // Read from its file at every paint.
    ps.setPaintHandler([&] { MT(p, ps, picture, width, height, desk); });
    // The close box ends the loop as exit does, but without its false.
    window.exec();

    // Cleared before the window goes, so that later windows do not choose it as their owner.
    st.lDlgPanel = false;
    st.lListo = true;
    window.hide();
    course::returnToCourseWindow(p);
    if (lCanc)
        return false;
    // Reached by Continue in a step without a summary. After the close box lFinPanelEj is still
    // false, so no result is written, though the step returns true.
    if (st.lFinPanelEj && !summary) {
        QString error;
        if (!course::writeResultFile(p.session, course::kDefaultResult, &error))
            common::PanelDiagnostico(error);
    }
    return true;
}

} // namespace reading
