/*
 * Turns compound font names into Qt fonts. The text is parsed into a FontName, with a fixed
 * fallback where parsing fails, and the FontName then gives the pixel size and styles of the
 * QFont.
 */
#include "platform/ui/fonts.h"

#include <QStringList>

#include <cmath>

namespace ui {

namespace {

void installSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

} // namespace

std::optional<FontName> parseFontName(const QString& compound)
{
    const QString text = compound.trimmed();
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Refuses both a missing point (-1) and a text that begins with one (0).
    if (dot <= 0)
        return std::nullopt;
    bool ok = false;
    const int points = text.left(dot).toInt(&ok);
    if (!ok || points <= 0 || points > 500)
        return std::nullopt;
    QStringList words = text.mid(dot + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FontName name;
    name.points = points;
    // Styles are trailing words; the face is what stands before them.
    while (!words.isEmpty()) {
        // Reading from the end lets the styles stand in either order: "10.Times New Roman Italic"
        // loses "Italic", stops at "Roman" and keeps the three words as its face.
        const QString last = words.last();
        if (last.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0)
            name.bold = true;
        else if (last.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0)
            name.italic = true;
        else
            break;
        words.removeLast();
    }
    // "12." and "12.Bold" both end here, since no word is left for the face.
    if (words.isEmpty())
        return std::nullopt;
    name.face = words.join(QLatin1Char(' '));
    return name;
}

QFont font(const FontName& name)
{
    // The static initialiser registers the substitutions once, before the first font is built.
    static const bool substituted = (installSubstitutions(), true);
    Q_UNUSED(substituted);
    QFont f(name.face);
    f.setPixelSize(int(std::lround(name.points * 96.0 / 72.0)));
    f.setBold(name.bold);
    f.setItalic(name.italic);
    return f;
}

QFont font(const QString& compound)
{
    const std::optional<FontName> name = parseFontName(compound);
    return font(name ? *name : FontName{10, QStringLiteral("Arial")});
}

} // namespace ui
