/*
 * Paints the program's numbered pictures in code from a constant table of sizes, colours and
 * words, so no image files are read. A request goes through picture(): it finds the table entry,
 * settles the size, asks Qt's pixmap cache, and only on a miss opens a painter and hands over to
 * draw(), which picks the drawing function by kind. Those functions share no state of their own;
 * each gets the painter, the target rectangle in logical pixels and the entry, and sets the pen,
 * brush and font it needs. The program icon is built through the same path.
 */
#include "platform/ui/pictures.h"

#include "platform/ui/fonts.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QScreen>
#include <QTextOption>

#include <array>
#include <cmath>

namespace ui {

namespace {

// Colours are 0xAARRGGBB. A QColor built straight from a QRgb ignores the alpha byte and is
// opaque; only QColor::fromRgba, used for the stripes, keeps it.
constexpr QRgb kNavy = 0xff000080;
constexpr QRgb kOrange = 0xffff8c00;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kGold = 0xffffc000;
constexpr QRgb kButtonFace = 0xfff2f0e6;
constexpr QRgb kPlateFace = 0xfffffbe6;

// The numbered pictures of the program. Sizes are the natural sizes; windows
// show most of them at the size of the control that holds them.
constexpr std::array<PictureInfo, 41> kPictures{{
    {2, 32, 32, PictureKind::Icon, kNavy, kOrange, "Q", "icon of every top-level window"},
    {11, 800, 110, PictureKind::Header, kNavy, kOrange, "Quivo Dorveta", "course window header, when H > 600"},
    {12, 800, 100, PictureKind::FramePosition, kNavy, kOrange, "", "course window: position panel and grade box"},
    {13, 800, 190, PictureKind::FrameObjective, kNavy, kOrange, "", "course window: objective panel"},
    {14, 436, 47, PictureKind::Plate, kNavy, kOrange, "L E C T U R A", "heading of the reading panel and picture step"},
    {15, 436, 47, PictureKind::Plate, kNavy, kOrange, "R E S U M E N", "heading of the summary windows, speed test"},
    {16, 436, 47, PictureKind::Plate, kNavy, kOrange, "EVALUACIÓN DE ASIMILACIÓN", "phrase-recognition evaluation"},
    {17, 436, 47, PictureKind::Plate, kNavy, kOrange, "EVALUACIÓN DE COMPRENSIÓN", "questionnaires"},
    {21, 436, 47, PictureKind::Plate, kNavy, kOrange, "EJERCICIO DE LECTURA", "drill window"},
    {50, 800, 320, PictureKind::Logo, kNavy, kOrange, "Quivo Dorveta", "start window, first run"},
    {70, 500, 100, PictureKind::Notice, kPlateFace, kNavy,
     "Si ves este mensaje, la ventana del ejercicio está por abrirse o está minimizada al pie de la "
     "pantalla, junto al icono de Quivo. Espera unos segundos o haz clic en ese icono.",
     "course window notice plate while a document or program runs"},
    {82, 101, 41, PictureKind::Button, kButtonFace, kNavy, "LECCIONES", "course button, lessons"},
    {83, 101, 41, PictureKind::Button, kButtonFace, kNavy, "PRÁCTICAS", "course button, practice"},
    {85, 301, 41, PictureKind::Button, kButtonFace, kNavy, "ENTRAR AL EJERCICIO", "big button, enter"},
    {86, 301, 41, PictureKind::Button, kButtonFace, kNavy, "SIGUIENTE EJERCICIO", "big button, next"},
    {87, 101, 41, PictureKind::Button, kButtonFace, kNavy, "AYUDA", "course window help button"},
    {88, 101, 41, PictureKind::Button, kButtonFace, kNavy, "SALIDA", "course window exit button"},
    {89, 300, 40, PictureKind::Button, kButtonFace, kNavy, "TERMINAR LA EVALUACIÓN", "evaluation finish button"},
    {90, 300, 40, PictureKind::Button, kButtonFace, kNavy, "CERRAR EL CUESTIONARIO", "questionnaire finish, graded"},
    {92, 101, 41, PictureKind::MarkedButton, kButtonFace, kNavy, "LECCIONES", "lessons button, current course"},
    {93, 101, 41, PictureKind::MarkedButton, kButtonFace, kNavy, "PRÁCTICAS", "practice button, current course"},
    {101, 43, 43, PictureKind::Swatch, 0xff000000, 0, "NEGRO", "drill colour swatch 1"},
    {102, 43, 43, PictureKind::Swatch, 0xff0000ff, 0, "AZUL", "drill colour swatch 2"},
    {103, 43, 43, PictureKind::Swatch, 0xffff0000, 0, "ROJO", "drill colour swatch 3"},
    {104, 43, 43, PictureKind::Swatch, 0xffffff00, 0, "AMARILLO", "drill colour swatch 4"},
    {105, 43, 43, PictureKind::Swatch, 0xffffffff, 0, "BLANCO", "drill colour swatch 5"},
    {106, 43, 43, PictureKind::Swatch, 0xffc0c0c0, 0, "GRIS", "drill colour swatch 6"},
    {1000, 3000, 32, PictureKind::Band, kNavy, kOrange, "", "band: course, start, drill, evaluation windows"},
    {1001, 3000, 30, PictureKind::BandTriple, kNavy, kOrange, "", "top band: reading panel, summary, speed test"},
    {1002, 3000, 30, PictureKind::BandReverse, kNavy, kOrange, "", "bottom band: reading panel, summary, speed test"},
    {1005, 3000, 30, PictureKind::BandTriple, kNavy, kGold, "", "top band of the picture step"},
    {1006, 3000, 30, PictureKind::BandReverse, kNavy, kGold, "", "bottom band of the picture step"},
    {1371, 70, 70, PictureKind::Round, kWhite, kNavy, "sonido", "sound button"},
    {1372, 70, 70, PictureKind::Round, kWhite, 0xff008000, "terminar", "check mark: continue, finish"},
    {1373, 70, 70, PictureKind::Round, kWhite, 0xffc00000, "salir", "cross: exit, abandon, cancel"},
    {1374, 70, 70, PictureKind::Round, kWhite, kNavy, "consultar", "eye: consult the text again"},
    {3004, 500, 65, PictureKind::Instruction, kPlateFace, kNavy,
     "Lee el texto con atención. Cambia de página con «> AvPág» y «RePág <» o con las teclas AvPág y "
     "RePág. Haz clic en la palomita para continuar o en la cruz para salir.",
     "reading panel instructions"},
    {3005, 500, 65, PictureKind::Instruction, kPlateFace, kNavy,
     "Escribe un resumen de lo que entendiste. Para ver otra vez la información haz clic en el ojo "
     "(Consultar). Al terminar haz clic en la palomita y agrega lo que el programa te diga que falta. "
     "Para abandonar haz clic en la cruz.",
     "summary window and speed test instructions"},
    {3008, 500, 65, PictureKind::Instruction, kPlateFace, kNavy,
     "Elige la opción correcta de cada pregunta. Con AvPág y RePág cambias de pregunta. Cuando hayas "
     "contestado todas, haz clic en la palomita para que el programa califique la evaluación; para "
     "abandonarla haz clic en la cruz.",
     "questionnaire instructions, multiple choice first"},
    {3009, 500, 65, PictureKind::Instruction, kPlateFace, kNavy,
     "Escribe la respuesta de cada pregunta. Con AvPág y RePág cambias de pregunta. Cuando hayas "
     "contestado todas, haz clic en la palomita para que el programa califique la evaluación; para "
     "abandonarla haz clic en la cruz.",
     "questionnaire instructions, written answer first"},
    {3011, 500, 65, PictureKind::Instruction, kPlateFace, kNavy,
     "Lee el texto con cuidado y haz clic en las palabras que consideres clave. Usa la palomita para "
     "continuar o la cruz para salir.",
     "word-marking exercise instructions"},
}};

// Takes the face from the named font and replaces its size with one in pixels. The floor of 6
// matters because callers derive the size from a box, and int(5 * 0.16) for a 5-pixel height would
// be 0, which setPixelSize does not accept.
QFont boldFont(int pixels)
{
    QFont f = font(QStringLiteral("10.Arial Bold"));
    f.setPixelSize(std::max(6, pixels));
    return f;
}

// The largest bold font up to maxPixels in which the text fits the box.
QFont fittingFont(const QString& text, const QRectF& box, int maxPixels, bool wrap)
{
    // Tries maxPixels, then one pixel less each time, down to 8. If none fits, 7 is returned
    // without measuring, and a maxPixels of 7 or less goes straight there.
    for (int px = maxPixels; px > 7; --px) {
        const QFont f = boldFont(px);
        const QFontMetricsF fm(f);
        // With wrapping, the box width breaks the lines and the height usually decides; without it
        // the caption stays on one line and its width counts as well.
        const QRectF need = fm.boundingRect(box, (wrap ? Qt::TextWordWrap : 0) | Qt::AlignCenter, text);
        if (need.width() <= box.width() && need.height() <= box.height())
            return f;
    }
    return boldFont(7);
}

void drawEmblem(QPainter& p, const QRectF& r, QRgb face, QRgb ink)
{
    const qreal d = std::min(r.width(), r.height());
    const QRectF sq(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(face));
    p.drawRoundedRect(sq, d * 0.18, d * 0.18);
    p.setPen(QPen(QColor(ink), std::max<qreal>(1.5, d * 0.1)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(sq.adjusted(d * 0.14, d * 0.14, -d * 0.14, -d * 0.14));
    p.setPen(QColor(kWhite));
    p.setFont(boldFont(int(d * 0.5)));
    p.drawText(sq, Qt::AlignCenter, QStringLiteral("Q"));
}

// Lays out emblem, title and subtitle in two ways: side by side for the header, stacked for the
// logo. The scale is used only by the logo; the header takes its font sizes from the height of r.
void drawLogoText(QPainter& p, const QRectF& r, const PictureInfo& info, qreal scale)
{
    const qreal emblem = r.height() * (info.kind == PictureKind::Logo ? 0.5 : 0.72);
    const QRectF emblemBox(r.left() + r.height() * 0.15, r.center().y() - emblem / 2, emblem, emblem);
    drawEmblem(p, emblemBox, info.face, info.ink);
    // For a header 110 high the emblem is 79.2 wide and starts at 16.5, so the text starts at 95.7
    // + 13.2 = 108.9.
    QRectF textBox(emblemBox.right() + r.height() * 0.12, r.top(), r.width(), r.height());
    if (info.kind == PictureKind::Logo) {
        // The strip for both lines of text. At the natural height of 320 the emblem spans 25.6 to
        // 185.6 and the strip 198.4 to 294.4; the title takes the upper 57.6 of it and the
        // subtitle the other 38.4.
        textBox = QRectF(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.3);
        // The stack is centred in the left 800 pixels at most, not in the whole width: in a
        // picture 1200 wide and 320 high the emblem starts at (800 - 160) / 2 = 320. These x
        // positions count from 0, which holds because picture() passes a rectangle at the origin.
        const qreal w = std::min(r.width(), 800.0);
        const QRectF e((w - emblem) / 2, r.top() + r.height() * 0.08, emblem, emblem);
        // The face covers all of r, so the emblem and both texts must be drawn after it.
        p.fillRect(r, QColor(info.face));
        drawEmblem(p, e, info.face, info.ink);
        p.setPen(QColor(info.ink));
        p.setFont(boldFont(int(48 * scale)));
        p.drawText(QRectF(0, textBox.top(), w, textBox.height() * 0.6), Qt::AlignCenter,
                   QString::fromUtf8(info.caption));
        p.setPen(QColor(kWhite));
        p.setFont(boldFont(int(18 * scale)));
        p.drawText(QRectF(0, textBox.top() + textBox.height() * 0.6, w, textBox.height() * 0.4),
                   Qt::AlignCenter, QStringLiteral("Curso de habilidades de lectura"));
        return;
    }
    p.setPen(QColor(info.ink));
    p.setFont(boldFont(int(r.height() * 0.36)));
    // Title and subtitle meet around 70 percent of the height: at 110 the title stands on 77 and
    // the subtitle hangs from 79.2, both from the same left edge.
    p.drawText(textBox.adjusted(0, 0, 0, -r.height() * 0.3), Qt::AlignLeft | Qt::AlignBottom,
               QString::fromUtf8(info.caption));
    p.setPen(QColor(kWhite));
    p.setFont(boldFont(int(r.height() * 0.16)));
    p.drawText(textBox.adjusted(0, r.height() * 0.72, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Curso de habilidades de lectura"));
}

// Draws the three band kinds, with stripe heights as shares of the height of r. A plain band 32
// high is all face with an ink stripe from 12.8 to 19.84.
void drawStripes(QPainter& p, const QRectF& r, const PictureInfo& info)
{
    const qreal h = r.height();
    if (info.kind == PictureKind::Band) {
        p.fillRect(r, QColor(info.face));
        p.fillRect(QRectF(r.left(), r.top() + h * 0.4, r.width(), h * 0.22), QColor(info.ink));
        return;
    }
    // Face, ink and white from the top; the reverse band from the bottom. The
    // top band's white stripe is left clear: it lies over the white page of a
    // reading window, whose first line of text then shows under the band.
    const QRgb white = info.kind == PictureKind::BandTriple ? QRgb(0) : kWhite;
    // A colour of 0 is fully transparent. Filling with it blends nothing in, so the transparent
    // ground that picture() laid down stays.
    const std::array<QRgb, 3> colours{info.face, info.ink, white};
    // The shares add up to 1, so the stripes fill the height without a gap: 13.5, 9 and 7.5 pixels
    // for a band of 30.
    const std::array<qreal, 3> shares{0.45, 0.3, 0.25};
    qreal y = 0;
    for (int i = 0; i < 3; ++i) {
        const qreal band = h * shares[size_t(i)];
        // The sum y is the height already used, counted from the edge where the face stripe lies.
        // In a reverse band of 30 the stripes therefore start at 16.5, 7.5 and 0, while a top band
        // has them at 0, 13.5 and 22.5.
        const qreal top = info.kind == PictureKind::BandTriple ? r.top() + y : r.bottom() - y - band;
        // A plain QColor(QRgb) would drop the alpha and turn the clear stripe into solid black.
        p.fillRect(QRectF(r.left(), top, r.width(), band), QColor::fromRgba(colours[size_t(i)]));
        y += band;
    }
}

// White boxes with an orange border on the face, at lower-left positions.
void drawFrame(QPainter& p, const QRectF& r, const PictureInfo& info)
{
    // The face takes any size, but the boxes keep their size and their distance from the left and
    // bottom edges, whatever the width and height of r.
    p.fillRect(r, QColor(info.face));
    struct B {
        qreal x, y, w, h;
    };
    // Each entry is x, y, width and height in pixels, with y counted upwards from the bottom edge
    // to the box's lower edge.
    const std::array<B, 2> position{{{74, 11, 465, 77}, {589, 11, 120, 77}}};
    const std::array<B, 1> objective{{{74, 8, 644, 171}}};
    // The two arrays differ in length and so in type; a span over either lets one loop serve both
    // kinds.
    const std::span<const B> boxes = info.kind == PictureKind::FramePosition ? std::span<const B>(position)
                                                                             : std::span<const B>(objective);
    // The loop below grows each box by 4 on every side and flips it to Qt's downward y. In a frame
    // 100 high the first box, y 11 and height 77, gets its top at 100 - 11 - 77 - 4 = 8; at 150
    // high the top is 58 and the distance to the bottom is unchanged.
    p.setPen(QPen(QColor(info.ink), 3));
    p.setBrush(QColor(kWhite));
    for (const B& b : boxes)
        p.drawRoundedRect(QRectF(r.left() + b.x - 4, r.bottom() - b.y - b.h - 4, b.w + 8, b.h + 8), 6, 6);
}

void drawPlate(QPainter& p, const QRectF& r, const PictureInfo& info)
{
    p.setPen(QPen(QColor(info.ink), 3));
    p.setBrush(QColor(info.face));
    // A pen is centred on its path, so the inset of 1.5, half the pen's width, keeps the whole
    // border inside the picture.
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    const QString caption = QString::fromUtf8(info.caption);
    const QRectF inner = r.adjusted(10, 4, -10, -4);
    p.setPen(QColor(kWhite));
    // The caption stays on one line. On a plate of 436 by 47 the search starts at 23 pixels and
    // the text has 416 by 39 to fit in.
    p.setFont(fittingFont(caption, inner, int(r.height() * 0.5), false));
    p.drawText(inner, Qt::AlignCenter, caption);
}

// Serves the notice and the instructions: both wrap their text in the largest font up to 14 pixels
// that fits, and the notice first gives up a strip for its heading. The border is orange for both;
// the entry's ink colours only the text.
void drawTextPlate(QPainter& p, const QRectF& r, const PictureInfo& info)
{
    p.setPen(QPen(QColor(kOrange), 2));
    p.setBrush(QColor(info.face));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    QRectF inner = r.adjusted(8, 4, -8, -4);
    if (info.kind == PictureKind::Notice) {
        const QRectF heading(inner.left(), inner.top(), inner.width(), inner.height() * 0.28);
        p.setPen(QColor(0xffc00000));
        p.setFont(boldFont(int(heading.height() * 0.9)));
        p.drawText(heading, Qt::AlignCenter, QStringLiteral("AVISO"));
        // The text gets what the heading leaves. For a notice 100 high the inner box spans 4 to 96
        // and the heading takes 25.76, so the text runs from 31.76 to 96.
        inner.setTop(heading.bottom() + 2);
    }
    const QString text = QString::fromUtf8(info.caption);
    p.setPen(QColor(info.ink));
    p.setFont(fittingFont(text, inner, 14, true));
    p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Draws a button face that shades from white at the top to a darkened face colour at the bottom,
// then the caption. A marked button also gives up a strip at the bottom for the mark, before the
// font is chosen, so the caption cannot claim that space.
void drawButton(QPainter& p, const QRectF& r, const PictureInfo& info)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(kWhite));
    g.setColorAt(1, QColor(info.face).darker(112));
    p.setPen(QPen(QColor(info.ink), 1));
    p.setBrush(g);
    // The half-pixel inset puts the one-pixel line on whole pixels, so antialiasing does not smear
    // it over two.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const QString caption = QString::fromUtf8(info.caption);
    QRectF inner = r.adjusted(4, 2, -4, -2);
    if (info.kind == PictureKind::MarkedButton)
        inner.setBottom(inner.bottom() - r.height() * 0.22);
    // Kept in a variable because the mark's width below is measured with the same font.
    const QFont f = fittingFont(caption, inner, int(r.height() * 0.36), false);
    p.setFont(f);
    p.setPen(QColor(info.ink));
    p.drawText(inner, Qt::AlignCenter, caption);
    if (info.kind == PictureKind::MarkedButton) {
        const qreal w = QFontMetricsF(f).horizontalAdvance(caption) * 0.6;
        // The mark is 60 percent as wide as the caption and lies just under its box. On a button
        // 41 high the caption box ends at 29.98, so the mark runs from 30.98 to 35.08.
        const QRectF mark(r.center().x() - w / 2, inner.bottom() + 1, w, std::max<qreal>(3, r.height() * 0.1));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kOrange));
        p.drawRoundedRect(mark, 2, 2);
    }
}

// Draws a centred disc with a symbol on it. The caption is not painted here; it is the key that
// picks the symbol, and a word not compared below leaves the disc empty.
void drawRound(QPainter& p, const QRectF& r, const PictureInfo& info)
{
    const qreal d = std::min(r.width(), r.height());
    // The disc is 4 smaller than the square, which leaves 2 pixels on each side for the outer half
    // of the border.
    const QRectF c(r.center().x() - d / 2 + 2, r.center().y() - d / 2 + 2, d - 4, d - 4);
    // The light centre is shifted up and to the left, which makes the disc look raised.
    QRadialGradient g(c.center() - QPointF(d * 0.15, d * 0.15), d * 0.6);
    g.setColorAt(0, QColor(info.face));
    g.setColorAt(1, QColor(info.face).darker(125));
    p.setPen(QPen(QColor(kOrange), std::max<qreal>(2, d * 0.06)));
    p.setBrush(g);
    p.drawEllipse(c);
    const QPointF o = c.center();
    const qreal s = d / 70.0; // artwork drawn for 70 pixels
    // Maps an offset from the disc's centre, y downwards, to the picture. At 35 pixels s is 0.5,
    // so at(-15, 0) lies 7.5 left of the centre; pen widths take the same factor.
    auto at = [&](qreal x, qreal y) { return o + QPointF(x * s, y * s); };
    const QString symbol = QString::fromUtf8(info.caption);
    QPen pen(QColor(info.ink), 7 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    // The tick and the cross use this thick round pen as it is; the eye and the horn set their own
    // before drawing.
    p.setPen(pen);
    if (symbol == QLatin1String("terminar")) {
        const QPointF pts[] = {at(-15, 0), at(-4, 12), at(16, -13)};
        p.drawPolyline(pts, 3);
    } else if (symbol == QLatin1String("salir")) {
        p.drawLine(at(-13, -13), at(13, 13));
        p.drawLine(at(-13, 13), at(13, -13));
    } else if (symbol == QLatin1String("consultar")) {
        QPainterPath eye;
        eye.moveTo(at(-20, 0));
        // A quadratic curve reaches only half way to its control point, so the lids rise and fall
        // by 9, not 18, which leaves room for the pupil of radius 7.
        eye.quadTo(at(0, -18), at(20, 0));
        eye.quadTo(at(0, 18), at(-20, 0));
        p.setPen(QPen(QColor(info.ink), 3 * s));
        p.setBrush(QColor(kWhite));
        p.drawPath(eye);
        p.setBrush(QColor(info.ink));
        p.drawEllipse(at(0, 0), 7 * s, 7 * s);
    } else if (symbol == QLatin1String("sonido")) {
        QPainterPath horn;
        horn.moveTo(at(-18, -6));
        horn.lineTo(at(-10, -6));
        horn.lineTo(at(0, -15));
        horn.lineTo(at(0, 15));
        horn.lineTo(at(-10, 6));
        horn.lineTo(at(-18, 6));
        horn.closeSubpath();
        // Without this the thick pen would be drawn around the horn and swell its outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(info.ink));
        p.drawPath(horn);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(info.ink), 3 * s, Qt::SolidLine, Qt::RoundCap));
        // Both arcs share the centre (4, 0) and reach x = 12 and x = 18. Qt counts arc angles in
        // sixteenths of a degree, counter-clockwise from three o'clock, so they run from 45
        // degrees below the axis to 45 above it.
        for (qreal radius : {8.0, 14.0})
            p.drawArc(QRectF(at(4 - radius, -radius), QSizeF(2 * radius * s, 2 * radius * s)), -45 * 16, 90 * 16);
    }
}

// The number is written into the grey box, so a picture lacking in the table can be told from the
// screen.
void drawPlaceholder(QPainter& p, const QRectF& r, int number)
{
    p.fillRect(r, QColor(0xffe0e0e0));
    p.setPen(QPen(QColor(0xff808080), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    const QString text = QStringLiteral("Imagen %1").arg(number);
    p.setFont(fittingFont(text, r.adjusted(2, 2, -2, -2), 12, true));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The rectangle is in logical pixels. The switch has no default, so a compiler can warn of a kind
// without a case; at run time such a kind would leave the picture transparent.
void draw(QPainter& p, const QRectF& r, const PictureInfo* info, int number)
{
    if (!info) {
        drawPlaceholder(p, r, number);
        return;
    }
    switch (info->kind) {
    case PictureKind::Icon:
        drawEmblem(p, r, info->face, info->ink);
        break;
    case PictureKind::Header:
        // Fills the whole picture first, since the artwork below covers at most its natural size.
        // At 1200 by 150 the artwork takes the 800 by 110 at the lower left.
        p.fillRect(r, QColor(info->face));
        // The artwork stands on the natural height, from the bottom.
        drawLogoText(p, QRectF(r.left(), r.bottom() - info->height, std::min<qreal>(r.width(), info->width),
                               info->height),
                     *info, 1);
        break;
    case PictureKind::Logo:
        // The font sizes follow the height: at 640, twice the natural 320, the title is 96 pixels
        // high instead of 48.
        drawLogoText(p, r, *info, r.height() / info->height);
        break;
    case PictureKind::Band:
    case PictureKind::BandTriple:
    case PictureKind::BandReverse:
        drawStripes(p, r, *info);
        break;
    case PictureKind::FramePosition:
    case PictureKind::FrameObjective:
        drawFrame(p, r, *info);
        break;
    case PictureKind::Plate:
        drawPlate(p, r, *info);
        break;
    case PictureKind::Notice:
    case PictureKind::Instruction:
        drawTextPlate(p, r, *info);
        break;
    case PictureKind::Button:
    case PictureKind::MarkedButton:
        drawButton(p, r, *info);
        break;
    case PictureKind::Round:
        drawRound(p, r, *info);
        break;
    case PictureKind::Swatch:
        p.fillRect(r, QColor(info->face));
        break;
    }
}

// Device pixels per logical pixel of the primary screen, whichever screen the picture is shown on;
// 1 when there is no screen.
qreal screenRatio()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

} // namespace

std::span<const PictureInfo> pictureTable() { return kPictures; }

// A linear search that returns a pointer into the constant table. It stays valid for the whole run
// and must not be deleted.
const PictureInfo* pictureInfo(int number)
{
    for (const PictureInfo& info : pictureTable())
        if (info.number == number)
            return &info;
    return nullptr;
}

QPixmap picture(int number, QSize size)
{
    const PictureInfo* info = pictureInfo(number);
    // isEmpty is true when either side is zero or less, so a size with only one side set also
    // falls back to the natural size. This is settled before the key is built, so picture(82) and
    // picture(82, QSize(101, 41)) share one cache entry.
    if (size.isEmpty())
        size = info ? QSize(info->width, info->height) : QSize(100, 40);
    const qreal ratio = screenRatio();
    const QString key = QStringLiteral("qd-picture-%1-%2x%3@%4")
                            .arg(number)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    // The pixmap is made in device pixels, 152 by 62 for 101 by 41 at a ratio of 1.5. Setting the
    // ratio on it lets the drawing functions go on counting in logical pixels.
    pm = QPixmap(size * ratio);
    pm.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, and rounded corners, round buttons and the clear stripe
    // leave parts unpainted.
    pm.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap goes to the cache and the caller.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, QRectF(QPointF(0, 0), QSizeF(size)), info, number);
    }
    // The cache may refuse or later drop an entry; the picture is then just drawn again at the
    // next request.
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is drawn on its own rather than scaled from one image, so pen widths and the
    // letter suit the small sizes too.
    for (int side : {16, 24, 32, 48, 64})
        icon.addPixmap(picture(2, QSize(side, side)));
    return icon;
}

QCursor handCursor() { return QCursor(Qt::PointingHandCursor); }

} // namespace ui
