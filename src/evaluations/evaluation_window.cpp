#include "evaluations/evaluation_window.h"

#include "app/program.h"
#include "course/banners.h"
#include "course/course_window.h"
#include "platform/eval/registry.h"
#include "platform/ui/builder.h"
#include "platform/ui/help.h"

#include <QDir>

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

QString evaluationTitle(app::Program& p)
{
    const dbf::Table& e = p.tables.ejercici();
    return e.text(QStringLiteral("cMateria")).trimmed() + QStringLiteral(": ") + e.text(QStringLiteral("cTema")).trimmed()
        + QStringLiteral(": ") + e.text(QStringLiteral("cLeccion")).trimmed();
}

Backdrop::Backdrop(app::Program& p, int plate)
    : p_(p)
    , size_(backdropSize())
    , window_(p.oDlgV1, {0, 0, double(size_.width()), double(size_.height())}, evaluationTitle(p),
              backdropStyle())
{
    window_.setObjectName(QStringLiteral("oDlgEv0"));
    window_.setBackground(ui::Colour::DarkBlue);
    const double w = size_.width(), h = size_.height();
    ui::build(&window_, ui::Control::image({0, 94, w, kBandHeight}, 1000));
    ui::build(&window_, ui::Control::image({0, h - 128, w, kBandHeight}, 1000));
    ui::build(&window_, ui::Control::image({(w - kPlateWidth) / 2, h - 89, kPlateWidth, kPlateHeight}, plate));
    window_.onActivate([this] {
        if (front_ && front_->isVisible())
            front_->activateWindow();
    });
    onClose({});
}

ui::PresentationSpace& Backdrop::ps() { return window_.ps(); }

void Backdrop::setFront(QWidget* dialog) { front_ = dialog; }

void Backdrop::onClose(std::function<void()> ask)
{
    window_.onClose([ask = std::move(ask)] {
        if (ask)
            ask();
        return false;
    });
}

void Backdrop::drawBanners() { course::MuIm(p_, ps(), 30); }

bool helpOnFirstAttempts(app::Program& p, QWidget* owner)
{
    const course::WindowState* st = course::openWindowState(p);
    const int topic = st ? st->nMapId : 0;
    if (topic <= 0 || p.tables.acumulad().integer(QStringLiteral("nAcuVeces")) > 2)
        return false;
    p.oHelp2 = std::make_unique<ui::HelpViewer>(QDir(p.session.cDirUsu).filePath(QStringLiteral("Dorveta.chm")),
                                                QStringLiteral("Ayuda"));
    p.oHelp2->showTopic(topic, owner);
    return true;
}

void keepHelpOpen(app::Program& p, QWidget* closing)
{
    QWidget* help = p.oHelp2 ? p.oHelp2->window() : nullptr;
    if (!help || !closing)
        return;
    for (QWidget* w = help->parentWidget(); w; w = w->parentWidget())
        if (w == closing) {
            ui::reown(help, p.oDlgV1);
            return;
        }
}

int wholeCount(const eval::Args& a, int i, const QString& name)
{
    const double n = a.number(i);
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
