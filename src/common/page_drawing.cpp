/*
 * Draws one page of a laid-out text and clears the boxes it goes into. DespliegaPagina fills the
 * text area through LimpiaCaja, walks the placed words, sends pictures through the PictureFiles
 * callback and the rest to drawText, and returns the captions. Positions come ready from the
 * layout, so nothing is measured or wrapped here.
 */
#include "common/page_drawing.h"

#include "platform/ui/colours.h"
#include "platform/ui/presentation_space.h"
#include "platform/value/format.h"

namespace common {

namespace {

// The group of a placed picture, "{300,120}lago.bmp": its layout width, its
// vertical space and its file name.
struct PictureEntry {
    int width = 0;
    int height = 0;
    QString file;
};

PictureEntry pictureEntry(const QString& text)
{
    PictureEntry e;
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    // For "{300,120}lago.bmp" the marks stand at 0, 4 and 8, giving width 300, height 120 and the
    // file name after the brace. Marks missing or out of order leave both sizes 0, which
    // drawPicture replaces with its defaults.
    if (open >= 0 && comma > open && close > comma) {
        e.width = int(value::val(text.mid(open + 1, comma - open - 1)));
        e.height = int(value::val(text.mid(comma + 1, close - comma - 1)));
    }
    e.file = close >= 0 ? text.mid(close + 1).trimmed() : QString();
    return e;
}

QColor classColour(int wordClass)
{
    switch (wordClass) {
    case kIndispensable:
        return ui::colour(ui::Colour::Pink);
    case kImportant:
        return ui::colour(ui::Colour::Red);
    case kDesirable:
        return ui::colour(ui::Colour::DarkGrey);
    default:
        return ui::colour(ui::Colour::Blue);
    }
}

void drawPicture(ui::PresentationSpace& ps, const PlacedWord& w, const PictureFiles& pictures)
{
    const PictureEntry e = pictureEntry(w.text);
    // An empty std::function would throw when called, so it is tested first; an empty path then
    // leads to the placeholder.
    const QString path = e.file.isEmpty() || !pictures ? QString() : pictures(e.file);
    if (!path.isEmpty() && ps.drawPicture(path, w.x, w.y))
        return;
    // Not there or not readable: a placeholder of the size the layout kept for it.
    const int width = e.width > 0 ? e.width : 120;
    const int height = e.height > 0 ? e.height : 90;
    ps.drawPicture(path, w.x, w.y, width, height);
}

} // namespace

PageCaptions pageCaptions(int page, int lastPage)
{
    return { QStringLiteral("RePág <"), QStringLiteral("Página %1 de %2").arg(page).arg(lastPage),
        QStringLiteral("> AvPág") };
}

std::optional<ui::Box> limpiaCajaBox(const QString& kind, QSize desktop, int nMar)
{
    const double w = desktop.width();
    const double h = desktop.height();
    if (kind == QLatin1String("P"))
        return ui::Box { 0, 124, w, h - 118 - 124 };
    if (kind == QLatin1String("6"))
        return ui::Box { 136 + (w - 1024) / 2, 210 + (h - 768) / 2, 736, 222 };
    if (kind == QLatin1String("7")) {
        // Where the course window puts its grade box for this desktop.
        const double xm = nMar + (w - nMar - 800) / 2;
        // On 1024 x 768 with nMar 0, xm is 112 and yg 378.5, so the box starts at 701, 378.5; a
        // desktop height of 600 adds 51.
        const double yg = (h - 33) / 2 + 11 + (desktop.height() == 600 ? 51 : 0);
        return ui::Box { xm + 589, yg, 120, 77 };
    }
    return std::nullopt;
}

bool LimpiaCaja(ui::PresentationSpace& ps, const QString& kind, QSize desktop, int nMar)
{
    // The box holds a width and a height, while fillBox takes two opposite corners.
    if (const std::optional<ui::Box> box = limpiaCajaBox(kind, desktop, nMar))
        ps.fillBox(box->x, box->y, box->x + box->w, box->y + box->h, ui::colour(ui::Colour::Background));
    return true;
}

PictureFiles installationPictures(const os::PathResolver& resolver)
{
    // The lambda holds its own copy of the resolver, not a reference to the argument, which may be
    // gone when a picture is drawn.
    return [resolver](const QString& name) {
        const os::PathResolver::Result found = resolver.resolve(name.trimmed());
        return found.ok() ? found.path : QString();
    };
}

PageCaptions DespliegaPagina(ui::PresentationSpace& ps, int page, const PageLayout& layout,
    const PictureFiles& pictures, QSize desktop)
{
    // Clearing has to come first, or it would wipe the words just drawn.
    LimpiaCaja(ps, QStringLiteral("P"), desktop, 0); // the text area needs no margin
    for (const PlacedWord& w : layout.aTotalPalabras) {
        if (w.page != page)
            continue;
        if (w.wordClass == kPicture)
            drawPicture(ps, w, pictures);
        else
            ps.drawText(w.x, w.y, w.text, classColour(w.wordClass));
    }
    return pageCaptions(page, layout.nUltPag);
}

} // namespace common
