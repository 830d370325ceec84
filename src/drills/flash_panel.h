#pragma once

#include "drills/flash.h"
#include "platform/ui/geometry.h"
#include "platform/ui/input.h"

#include <QFont>
#include <QRectF>
#include <QSize>

#include <memory>
#include <vector>

namespace common {
class SpaceMeasure;
}
namespace os {
class MonotonicClock;
}
namespace ui {
class PresentationSpace;
}

namespace drills {

// The flash step's panel on the drill panel's surface. It keeps the boxes
// drawn since the item area was last cleared, so that clearing and showing
// repaint only what changed, at once, and tell that paint's time.
class PanelSurface final : public FlashPanel {
public:
    PanelSurface(const os::MonotonicClock& clock, ui::PresentationSpace& ps, QSize size);
    ~PanelSurface() override;

    const common::TextMeasure& measure() const override;
    QSizeF size() const override { return size_; }
    void drawItem(QPointF p, const QString& text, const QColor& fg, const QColor& bg) override;
    void wipe(const QColor& bg) override;
    double show() override;
    // The whole item area, shown at once.
    void wipeAll(const QColor& bg);

private:
    void mark(const ui::Box& b);

    const os::MonotonicClock& clock_;
    ui::PresentationSpace& ps_;
    QSize size_;
    mutable std::unique_ptr<common::SpaceMeasure> measure_;
    mutable QFont measuredFont_;
    std::vector<ui::Box> drawn_;
    QRectF dirty_;
};

// The events of a flash: the program's clock, and the event queue polled
// with the completed clicks watched meanwhile.
class WindowEvents final : public FlashEvents {
public:
    explicit WindowEvents(const os::MonotonicClock& clock)
        : clock_(clock)
    { }
    double now() override;
    void poll(int milliseconds) override;
    Clicks takeClicks() override;

private:
    const os::MonotonicClock& clock_;
    ui::ClickWatcher clicks_;
};

} // namespace drills
