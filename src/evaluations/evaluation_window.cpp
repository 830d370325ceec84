/*
 * Provides the full-desktop backdrop that stands behind an evaluation's dialog, and the argument
 * checks its call text needs. The backdrop is built first, then told through setFront which dialog
 * it serves; from then on, activating it passes the focus on to that dialog. Before the windows
 * are destroyed, keepHelpOpen must run so that an open help window survives them.
 */
#include "evaluations/evaluation_window.h"

#include "app/program.h"
#include "course/banners.h"
#include "course/course_window.h"
#include "course/help_hooks.h"
#include "course/menu.h"
#include "platform/eval/registry.h"
#include "platform/ui/builder.h"
#include "platform/ui/help.h"

#include <QApplication>
#include <QTimer>

#include <cmath>

namespace evaluations {

namespace {

constexpr double kBandHeight = 30;
constexpr double kPlateWidth = 436, kPlateHeight = 47;

QSize backdropSize()
{
    return ui::desktopSize();
}

ui::WindowStyle backdropStyle()
{
    ui::WindowStyle style;
    style.minimiseBox = false;
    return style;
}

} // namespace

Backdrop::Backdrop(app::Program& p, int plate)
    : p_(p)
    , size_(backdropSize())
    , window_(p.oDlgV1, {0, 0, double(size_.width()), double(size_.height())}, course::exerciseWindowTitle(p),
              backdropStyle())
{
    p.session.aSize = size_;
    window_.setObjectName(QStringLiteral("oDlgEv0"));
    window_.setBackground(ui::Colour::DarkBlue);
    const double w = size_.width(), h = size_.height();
    ui::build(&window_, ui::Control::image({0, 94, w, kBandHeight}, 1000));
    ui::build(&window_, ui::Control::image({0, h - 128, w, kBandHeight}, 1000));
    ui::build(&window_, ui::Control::image({(w - kPlateWidth) / 2, h - 89, kPlateWidth, kPlateHeight}, plate));
    // Decided once the activations already on their way have come: the
    // backdrop's own, as its loop starts, would take the focus from the help
    // that opens in front of the dialog.
    window_.onActivate([this] {
        QTimer::singleShot(0, &window_, [this] {
            if (front_ && front_->isVisible() && QApplication::activeWindow() == &window_)
                front_->activateWindow();
        });
    });
    // Installs the refusing close handler at once, so the close box has no effect until a caller
    // supplies a question.
    onClose({});
}

ui::PresentationSpace& Backdrop::ps() { return window_.ps(); }

void Backdrop::setFront(QWidget* dialog) { front_ = dialog; }

void Backdrop::onClose(std::function<void()> ask)
{
    window_.onClose([ask = std::move(ask)] {
        if (ask)
            ask();
        // False keeps the window open; whoever owns the evaluation ends it through the window's
        // finish().
        return false;
    });
}

void Backdrop::drawBanners() { course::MuIm(p_, ps(), 30); }

void Backdrop::keepHelpOpen()
{
    QWidget* help = p_.oHelp2 ? p_.oHelp2->window() : nullptr;
    // A child widget is destroyed with its parent, so the help gets a new owner while the old one
    // still exists.
    if (help && (ownedBy(help, front_) || ownedBy(help, &window_)))
        ui::reown(help, p_.oDlgV1);
}

void openHelp(app::Program& p, Backdrop& backdrop)
{
    const course::WindowState* st = course::openWindowState(p);
    course::openExerciseHelp(p, st ? st->nMapId : 0, &backdrop.window());
}

bool ownedBy(const QWidget* window, const QWidget* owner)
{
    // The walk starts at the window itself, so a window counts as owned by itself. A null owner
    // gives false, which covers a front_ that has already been cleared.
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

int wholeCount(const eval::Args& a, int i, const QString& name)
{
    const double n = a.number(i);
    // Comparing with the floor rejects fractions, and the limit of a million keeps the conversion
    // to int in range.
    if (!a.value(i).isNumber() || n < 1 || n != std::floor(n) || n > 1e6)
        throw eval::Failure(name + QStringLiteral(" debe ser un número entero de 1 o más"), i);
    return int(n);
}

double minutesAllowed(const eval::Args& a, int i, const QString& name)
{
    const double m = a.number(i);
    if (m < 0)
        throw eval::Failure(name + QStringLiteral(" no puede ser menor que 0"), i);
    return m;
}

double countdownSeconds(double minutes)
{
    return minutes == 0 ? 30 : minutes * 60;
}

} // namespace evaluations
