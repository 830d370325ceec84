/*
 * Computes every box of the course window from the desktop's size alone, working from the top edge
 * down.
 */
#include "course/layout.h"

namespace course {

CourseLayout courseLayout(QSize desktop)
{
    const double w = desktop.width();
    const double h = desktop.height();
    const bool small = desktop.height() == 600;
    CourseLayout l;
    l.nMar = w > 800 ? 300 : 120;
    // A width of 1024 gives 300 + (1024 - 300 - 800) / 2 = 262; a width of 800 gives 60, left of
    // the tree column's edge at 120.
    l.x0 = l.nMar + (w - l.nMar - 800) / 2;
    // Negative below a height of 655: 600 gives -13.75.
    l.g = (h - 80 - 182 - 393) / 4;
    l.y1 = h - 80 - 52 - l.g - 111;
    l.y2 = l.y1 - l.g - 101 + (small ? 8 : 0);
    l.y3 = l.y2 - l.g - 191;
    l.a = small ? 43 : 0;

    if (h > 600)
        l.header = ui::Box { l.x0, l.y1, w, 111 };
    l.positionFrame = { l.x0, l.y2 + l.a, w, 101 };
    l.objectiveFrame = { l.x0, l.y3, w, 191 };
    l.band = { 0, 64, w, 30 };
    l.positionPanel = { l.x0 + 74, l.y2 + 11 + l.a, 465, 77 };
    l.objectivePanel = { l.x0 + 74, l.y3 + 8, 644, 171 };
    l.gradeBox = { l.x0 + 589, l.y2 + 11 + l.a, 120, 77 };
    l.noticePlate = { (w - 500) / 2, l.y1, 500, 100 };
    // The top edge, 86 + h - 233, equals h - 147, where the button bar begins.
    l.tree = { 0, 86, double(l.nMar), h - 233 };
    l.buttonBar = { 0, h - 147, w - 16, 60 };

    l.lecciones = { 2, 3, 100, 40 };
    l.practicas = { 102, 3, 100, 40 };
    l.bigButton = { (w - 300) / 2, 3, 300, 40 };
    l.ayuda = { w - 232, 3, 100, 40 };
    l.salida = { w - 132, 3, 100, 40 };
    return l;
}

} // namespace course
