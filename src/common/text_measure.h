#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace common {

// The font measures that the text layout takes from a presentation space: the
// text box of a string in its current font.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width in whole pixels: x of the box's lower-right corner minus x of its
    // lower-left corner. Line breaks in the text are measured as characters.
    virtual int width(const QString& text) const = 0;
    // Height of a text box: y of its upper-left corner minus y of its lower-left.
    virtual int boxHeight() const = 0;
};

// Measures with a Qt font, as the program's presentation spaces draw.
class FontMeasure final : public TextMeasure {
public:
    explicit FontMeasure(const QFont& font);
    int width(const QString& text) const override;
    int boxHeight() const override { return metrics_.height(); }

private:
    QFontMetrics metrics_;
    // Reading texts repeat their words; shaping each one once keeps a long
    // text's layout quick.
    mutable QHash<QString, int> widths_;
};

} // namespace common
