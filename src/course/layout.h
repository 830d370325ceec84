#pragma once

#include "platform/ui/geometry.h"

#include <QSize>

#include <optional>

namespace course {

// Where the course window puts its controls on a desktop of W by H pixels,
// in the drawing area's terms (lower-left corners, y upwards), fractions
// kept. The 800-pixel content column is centred in the space right of the
// tree column; on a desktop 600 high the panels move up to leave no header.
//   courseLayout({800, 600}).positionPanel == {134, 345.5, 465, 77}
struct CourseLayout {
    int nMar = 0; // width of the tree column, 120 or 300
    double x0 = 0, g = 0, y1 = 0, y2 = 0, y3 = 0, a = 0;

    std::optional<ui::Box> header; // only on desktops more than 600 high
    ui::Box positionFrame, objectiveFrame, band;
    ui::Box positionPanel, objectivePanel, gradeBox;
    ui::Box noticePlate;
    ui::Box tree;
    ui::Box buttonBar;
    // Buttons, in the button bar's drawing area.
    ui::Box lecciones, practicas, bigButton, ayuda, salida;
};

CourseLayout courseLayout(QSize desktop);

} // namespace course
