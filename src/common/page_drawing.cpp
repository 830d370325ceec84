#include "common/page_drawing.h"

namespace common {

PageCaptions pageCaptions(int page, int lastPage)
{
    return { QStringLiteral("RePág <"), QStringLiteral("Página %1 de %2").arg(page).arg(lastPage),
        QStringLiteral("> AvPág") };
}

std::optional<Box> limpiaCajaBox(const QString& kind, QSize desktop, int nMar)
{
    const double w = desktop.width();
    const double h = desktop.height();
    if (kind == QLatin1String("P"))
        return Box { 0, 124, w, h - 118 };
    if (kind == QLatin1String("6")) {
        const double dx = (w - 1024) / 2;
        const double dy = (h - 768) / 2;
        return Box { 136 + dx, 210 + dy, 872 + dx, 432 + dy };
    }
    if (kind == QLatin1String("7")) {
        // Where the course window puts its grade box for this desktop height.
        const double xm = nMar + (w - nMar - 800) / 2;
        const double yg = (h - 33) / 2 + 11 + (desktop.height() == 600 ? 51 : 0);
        return Box { xm + 589, yg, xm + 709, yg + 77 };
    }
    return std::nullopt;
}

PictureLoader installationPictures(const os::PathResolver& resolver)
{
    return [resolver](const QString& name) {
        const os::PathResolver::Result found = resolver.resolve(name.trimmed());
        if (!found.ok() || !found.exists)
            return QImage();
        return QImage(found.path);
    };
}

} // namespace common
