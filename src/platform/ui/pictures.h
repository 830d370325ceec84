#pragma once

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <span>

namespace ui {

// How a numbered picture is drawn.
enum class PictureKind {
    Icon,        // the program's icon
    Header,      // the course window's header with the product's logo
    Logo,        // the start-up logo
    Band,        // decorative band: face with one stripe of ink across its middle
    BandTriple,  // decorative band: face, ink and white stripes from the top
    BandReverse, // the same stripes from the bottom
    FramePosition,  // frame of the course window's position panel and grade box
    FrameObjective, // frame of the course window's objective panel
    Plate,       // heading plate: the caption in capitals on the face
    Notice,      // notice plate: "AVISO" over a wrapped text
    Instruction, // instruction plate: a wrapped text
    Button,      // face of a push button with its caption
    MarkedButton, // the same with the mark of the current course under the caption
    Round,       // round button drawn on the dark blue backdrop; the caption names its symbol
    Swatch,      // plain square of the face colour
};

// One numbered picture: its natural size, colours, the Spanish words painted
// on it (for round buttons, the symbol: "sonido", "terminar", "salir",
// "consultar") and where the program uses it.
struct PictureInfo {
    int number;
    int width;
    int height;
    PictureKind kind;
    QRgb face;
    QRgb ink;
    const char* caption;
    const char* use;
};

// Every numbered picture the program knows, in number order.
std::span<const PictureInfo> pictureTable();
// Null for a number the table lacks.
const PictureInfo* pictureInfo(int number);

// The picture drawn at the given size (its natural size when the size is
// empty), once per number and size, then kept in the pixmap cache. Artwork is
// anchored to the lower-left corner, as the platform places pictures, so a
// frame drawn taller than its natural size keeps its boxes where the controls
// over it expect them. A number the table lacks draws a plain labelled
// placeholder.
QPixmap picture(int number, QSize size = {});

// Icon 2, which every top-level window bears.
QIcon programIcon();
// Cursor 1, the hand over clickable pictures: the desktop's own hand pointer.
QCursor handCursor();

} // namespace ui
