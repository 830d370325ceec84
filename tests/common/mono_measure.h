#pragma once

#include "common/text_measure.h"

// A fixed font for layout tests: every character, CR and LF included, is
// `advance` pixels wide.
class MonoMeasure final : public common::TextMeasure {
public:
    explicit MonoMeasure(int advance = 10, int height = 20)
        : advance_(advance)
        , height_(height)
    { }
    int width(const QString& text) const override { return int(text.size()) * advance_; }
    int boxHeight() const override { return height_; }

private:
    int advance_;
    int height_;
};
