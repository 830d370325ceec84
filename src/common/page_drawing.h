#pragma once

#include "common/page_layout.h"
#include "platform/os/paths.h"
#include "platform/ui/geometry.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace ui {
class PresentationSpace;
}

namespace common {

// The three captions of the reading panel's page keys.
struct PageCaptions {
    QString re; // oStatRe
    QString pagina; // oStatPagina
    QString av; // oStatAv
    bool operator==(const PageCaptions&) const = default;
};
// "RePág <", "Página 1 de 3", "> AvPág".
PageCaptions pageCaptions(int page, int lastPage);

// The box that LimpiaCaja fills for a kind on a desktop of the given size:
// "P" the reading panel's text area, "6" a 736 x 222 box centred as on a
// 1024 x 768 layout, "7" the course window's grade box, which depends on the
// course window's left margin nMar. Any other kind has no box.
std::optional<ui::Box> limpiaCajaBox(const QString& kind, QSize desktop, int nMar);

// Fills the box of that kind with the background colour; any other kind fills
// nothing. Returns true.
bool LimpiaCaja(ui::PresentationSpace& ps, const QString& kind, QSize desktop, int nMar);

// Where the picture a reading text names is: a path, or an empty text when the
// name is refused.
using PictureFiles = std::function<QString(const QString& name)>;
// Pictures named relative to the installation folder, in any letter case and
// with "\" separators, through the path resolver; names that leave the folder
// are refused.
PictureFiles installationPictures(const os::PathResolver& resolver);

// Draws page `page` of a laid-out text on the reading panel's space: clears the
// text area (LimpiaCaja "P"), draws each word of that page at its place in the
// colour of its class (indispensable pink, important red, desirable dark grey,
// the others blue) and each picture at its own size with its lower-left corner
// at its place, loaded afresh from its file. A picture that cannot be read shows
// a placeholder of its layout size. Returns the captions for the page keys.
PageCaptions DespliegaPagina(ui::PresentationSpace& ps, int page, const PageLayout& layout,
    const PictureFiles& pictures, QSize desktop);

} // namespace common
