#pragma once

#include <QHash>
#include <QString>

namespace ui {
class PresentationSpace;
}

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

// Measures in the current font of a presentation space, as it draws. Make one
// for each layout: it keeps the font's widths of the words it has measured.
class SpaceMeasure final : public TextMeasure {
public:
    explicit SpaceMeasure(const ui::PresentationSpace& ps);
    int width(const QString& text) const override;
    int boxHeight() const override { return height_; }

private:
    const ui::PresentationSpace& ps_;
    int height_;
    // Reading texts repeat their words; measuring each once keeps a long
    // text's layout quick.
    mutable QHash<QString, int> widths_;
};

} // namespace common
