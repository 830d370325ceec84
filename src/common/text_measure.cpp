/*
 * Measures text through a presentation space and remembers each width, rounded to whole pixels.
 */
#include "common/text_measure.h"

#include "platform/ui/presentation_space.h"

#include <cmath>

namespace common {

// The height is read once here, so a later font change would leave it and the stored widths stale.
SpaceMeasure::SpaceMeasure(const ui::PresentationSpace& ps)
    : ps_(ps)
    , height_(int(std::lround(ps.textExtent(QStringLiteral("T")).height())))
{ }

int SpaceMeasure::width(const QString& text) const
{
    auto it = widths_.constFind(text);
    if (it != widths_.constEnd())
        return *it;
    const int w = int(std::lround(ps_.textWidth(text)));
    widths_.insert(text, w);
    return w;
}

} // namespace common
