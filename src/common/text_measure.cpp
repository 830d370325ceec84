#include "common/text_measure.h"

namespace common {

FontMeasure::FontMeasure(const QFont& font)
    : metrics_(font)
{ }

int FontMeasure::width(const QString& text) const
{
    auto it = widths_.constFind(text);
    if (it != widths_.constEnd())
        return *it;
    const int w = metrics_.horizontalAdvance(text);
    widths_.insert(text, w);
    return w;
}

} // namespace common
