#pragma once

#include "platform/os/paths.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace common {

// The three captions of the reading panel's page keys.
struct PageCaptions {
    QString re; // oStatRe
    QString pagina; // oStatPagina
    QString av; // oStatAv
};
// "RePág <", "Página 1 de 3", "> AvPág".
PageCaptions pageCaptions(int page, int lastPage);

// A box in lower-left coordinates: x to the right, y upwards from the bottom.
struct Box {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    bool operator==(const Box&) const = default;
};

// The box that LimpiaCaja fills for a kind on a desktop of the given size:
// "P" the reading panel's text area, "6" a 736 x 222 box centred as on a
// 1024 x 768 layout, "7" the course window's grade box, which depends on the
// course window's left margin nMar. Any other kind has no box.
std::optional<Box> limpiaCajaBox(const QString& kind, QSize desktop, int nMar);

// Loads the picture a reading text names; a null image when it cannot.
using PictureLoader = std::function<QImage(const QString& name)>;
// Pictures named relative to the installation folder, through the path resolver
// (any letter case, "\" separators; names that leave the folder are refused).
PictureLoader installationPictures(const os::PathResolver& resolver);

} // namespace common
