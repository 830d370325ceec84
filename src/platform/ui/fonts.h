#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace ui {

// A compound font name of the platform: point size, a point, the face and
// optional styles ("8.Arial Bold", "12.Courier New", "10.Times New Roman Italic").
struct FontName {
    int points = 10;
    QString face;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontName&, const FontName&) = default;
};

// Empty for a text that is not a compound name ("Arial", "x.Arial", "12.").
std::optional<FontName> parseFontName(const QString& compound);

// The Qt font for a compound name. Sizes are taken at the platform's 96 pixels
// per inch, so that layouts measured in pixels come out as designed on any
// screen; Arial, Courier New and Times New Roman are drawn with the Liberation
// faces of the same metrics. A name that does not parse gives "10.Arial".
QFont font(const QString& compound);
QFont font(const FontName& name);

} // namespace ui
