/*
 * Describes the phrase evaluation's dialog as data: a list of controls for the builder and the box
 * where the dialog stands. The window code finds its controls by the PhraseControl positions, so
 * the list and that enum must change together.
 */
#include "evaluations/phrase_layout.h"

namespace evaluations {

namespace {

using ui::Colour;
using ui::Control;

// The centring below uses this width but the height 363, not 369, so the two do not follow each
// other.
constexpr double kDialogWidth = 480, kDialogHeight = 369;

Control label(const ui::Box& box, const QString& text)
{
    return Control::text(box, text)
        .withFont(QStringLiteral("12.Arial"))
        .withColours(Colour::Default, Colour::PaleGrey)
        .aligned(Qt::AlignLeft | Qt::AlignVCenter);
}

Control field(const ui::Box& box)
{
    return Control::text(box, {})
        .withFont(QStringLiteral("12.Arial Bold"))
        .withColours(Colour::Default, Colour::PaleGrey)
        .aligned(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

std::vector<Control> phraseDialogControls()
{
    std::vector<Control> c;
    c.push_back(Control::text({20, 344, 440, 14},
                              QStringLiteral("Haz clic en el botón que tenga una frase del ejercicio anterior."))
                    .withFont(QStringLiteral("8.Arial"))
                    .withColours(Colour::Default, Colour::PaleGrey)
                    .aligned(Qt::AlignCenter));
    c.push_back(Control::group({197, 90, 266, 256}));
    // y grows upwards, so the list runs from the top button down. The step of 48 leaves 6 between
    // buttons 42 high.
    for (const double y : {291, 243, 195, 147, 99})
        c.push_back(Control::button({205, y, 250, 42}, {}).withFont(QStringLiteral("10.Arial")));
    c.push_back(Control::group({17, 90, 170, 256}));
    c.push_back(label({26, 294, 100, 36}, QStringLiteral("Tiempo")));
    c.push_back(field({129, 294, 50, 36}));
    c.push_back(label({26, 195, 100, 42}, QStringLiteral("Bloques")));
    c.push_back(field({129, 195, 50, 42}));
    c.push_back(label({26, 92, 100, 36}, QStringLiteral("Calificación")));
    c.push_back(field({129, 92, 50, 36}));
    c.push_back(Control::pictureButton({90, 25, 300, 40}, 89).withOptions(ui::Disabled));
    return c;
}

ui::Box phraseDialogBox(QSize aSize)
{
    const double W = aSize.width(), H = aSize.height();
    // On 800 x 600 this gives x = 320 / 2 - 1 = 159 and y = 118.5 - 1 + 3 = 120.5.
    return {(W - kDialogWidth) / 2 - 1, (H - 363) / 2 - 1 + (aSize.height() == 600 ? 3 : 0), kDialogWidth,
            kDialogHeight};
}

} // namespace evaluations
