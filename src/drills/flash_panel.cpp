/*
 * Draws the flash step's items on the panel's surface and supplies its clock and clicks. Drawing
 * and wiping only mark what changed; show paints it and then reads the clock, so the returned time
 * follows the paint. Boxes stay listed until a wipe, so an item redrawn in another colour is
 * listed twice.
 */
#include "drills/flash_panel.h"

#include "common/text_measure.h"
#include "platform/os/clock.h"
#include "platform/ui/events.h"
#include "platform/ui/presentation_space.h"

namespace drills {

using ui::Box;

PanelSurface::PanelSurface(const os::MonotonicClock& clock, ui::PresentationSpace& ps, QSize size)
    : clock_(clock)
    , ps_(ps)
    , size_(size)
{ }

PanelSurface::~PanelSurface() = default;

const common::TextMeasure& PanelSurface::measure() const
{
    // A font changed on the surface is noticed here, at the next measuring, and replaces the old
    // measure.
    if (!measure_ || measuredFont_ != ps_.font()) {
        measure_ = std::make_unique<common::SpaceMeasure>(ps_);
        measuredFont_ = ps_.font();
    }
    return *measure_;
}

void PanelSurface::drawItem(QPointF p, const QString& text, const QColor& fg, const QColor& bg)
{
    ps_.drawText(p.x(), p.y(), text, fg, bg);
    const Box box = ps_.textBox(p.x(), p.y(), text);
    drawn_.push_back(box);
    mark(box);
}

void PanelSurface::wipe(const QColor& bg)
{
    // Only the drawn boxes differ from the background.
    for (const Box& b : drawn_) {
        ps_.fillBox(b.x, b.y, b.x + b.w, b.y + b.h, bg);
        mark(b);
    }
    drawn_.clear();
}

double PanelSurface::show()
{
    // With nothing marked there is no paint, just the time.
    if (!dirty_.isNull())
        ps_.repaintNow(Box { dirty_.x(), dirty_.y(), dirty_.width(), dirty_.height() });
    dirty_ = QRectF();
    return clock_.seconds();
}

void PanelSurface::wipeAll(const QColor& bg)
{
    const Box area { 0, 0, double(size_.width()), size_.height() - kBarReserve };
    ps_.fillBox(0, 0, area.w, area.h, bg);
    drawn_.clear();
    // The whole area is painted below, so earlier marks are dropped.
    dirty_ = QRectF();
    ps_.repaintNow(area);
}

void PanelSurface::mark(const Box& b)
{
    // Keeps one rectangle around all marks, so two distant boxes also repaint what lies between
    // them.
    dirty_ = dirty_.united(QRectF(b.x, b.y, b.w, b.h));
}

double WindowEvents::now()
{
    return clock_.seconds();
}

void WindowEvents::poll(int milliseconds)
{
    // Armed just for the poll, so that clicks handled by other event loops do not become answers.
    clicks_.setArmed(true);
    ui::waitEventFor(milliseconds);
    clicks_.setArmed(false);
}

FlashEvents::Clicks WindowEvents::takeClicks()
{
    const ui::ClickWatcher::Clicks c = clicks_.take();
    return { c.left, c.right };
}

} // namespace drills
