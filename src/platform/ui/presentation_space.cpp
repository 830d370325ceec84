/*
 * Gives drawing code a lasting image with coordinates that start at the lower left, and shows it
 * on a widget when there is one. The drawing methods paint into image_ through toQt, which turns a
 * box into Qt's top-down coordinates using the image height, and then report to changed(), which
 * schedules a repaint of the Layer. When the Layer is painted, paintLayer first runs the paint
 * handler, if set, and then copies the exposed part of the image. Resizing the target goes from
 * the Layer's event filter to resizeTo, which replaces the image.
 */
#include "platform/ui/presentation_space.h"

#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/pictures.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace ui {

// The widget that shows a space's image: it covers its parent's drawing area,
// lies under every control there and lets the mouse through.
class Layer : public QWidget {
public:
    // The layer does not own the space. It watches its parent for resizes, as a child widget does
    // not follow its parent's size by itself.
    Layer(QWidget* parent, PresentationSpace* space) : QWidget(parent), space_(space)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(parent->rect());
        lower();
        parent->installEventFilter(this);
    }
    // Called by the space's destructor: deleteLater leaves the layer alive until the event loop
    // runs, and it must not call the dead space meanwhile.
    void detach() { space_ = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            if (space_)
                space_->resizeTo(size());
        }
        // The event is only observed; returning true would keep the resize from the parent.
        return false;
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (space_)
            space_->paintLayer(this, event->rect());
    }

private:
    PresentationSpace* space_;
};

namespace {

QImage blankImage(QSize size)
{
    // At least 1 by 1, because an empty size would give a null image, on which QPainter cannot
    // paint.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

PresentationSpace::PresentationSpace(QWidget* target)
    : QObject(target), image_(blankImage(target->size())), font_(ui::font(QStringLiteral("10.Arial")))
{
    layer_ = new Layer(target, this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    layer_->show();
}

// A space for measuring and drawing off screen: it makes no layer, so nothing is scheduled for
// repaint.
PresentationSpace::PresentationSpace(QSize size)
    : image_(blankImage(size)), font_(ui::font(QStringLiteral("10.Arial")))
{
}

PresentationSpace::~PresentationSpace()
{
    if (layer_) {
        layer_->detach();
        layer_->deleteLater();
    }
}

void PresentationSpace::setFont(const QString& compoundName) { font_ = ui::font(compoundName); }
void PresentationSpace::setFont(const QFont& font) { font_ = font; }

double PresentationSpace::textWidth(const QString& text) const
{
    return QFontMetricsF(font_).horizontalAdvance(text);
}

QSizeF PresentationSpace::textExtent(const QString& text) const
{
    const QFontMetricsF fm(font_);
    return QSizeF(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

double PresentationSpace::ascent() const { return QFontMetricsF(font_).ascent(); }
double PresentationSpace::descent() const { return QFontMetricsF(font_).descent(); }

double PresentationSpace::width() const { return layer_ ? layer_->width() : image_.width(); }
double PresentationSpace::height() const { return layer_ ? layer_->height() : image_.height(); }

void PresentationSpace::drawText(double x, double y, const QString& text, const QColor& colour)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(colour);
    // The point (x, y) is the left end of the base line, not a corner of the text.
    p.drawText(toQt(Box{x, y, 0, 0}, image_.height()).topLeft(), text);
    changed(toQt(textBox(x, y, text), image_.height()));
}

void PresentationSpace::drawText(double x, double y, const QString& text, const QColor& colour,
                                 const QColor& background)
{
    const Box box = textBox(x, y, text);
    fillBox(box.x, box.y, box.x + box.w, box.y + box.h, background);
    drawText(x, y, text, colour);
}

Box PresentationSpace::textBox(double x, double y, const QString& text) const
{
    const QFontMetricsF fm(font_);
    // Base line at y = 0, y downwards as Qt measures.
    const QRectF advance(0, -fm.ascent(), fm.horizontalAdvance(text), fm.ascent() + fm.descent());
    const QRectF ink = fm.boundingRect(text);
    // The advance covers the full line height and the ink any overhang, as in slanted letters; the
    // extra pixel takes in antialiased edges. With x 10, y 20, ascent 12, descent 3, an advance of
    // 30.4 and no overhang, the result is x 9, y 16, width 33, height 17.
    const QRectF r = advance.united(ink).adjusted(-1, -1, 1, 1);
    const double left = std::floor(x + r.left());
    const double right = std::ceil(x + r.right());
    const double bottom = std::floor(y - r.bottom());
    const double top = std::ceil(y - r.top());
    return Box{left, bottom, right - left, top - bottom};
}

void PresentationSpace::fillBox(double x1, double y1, double x2, double y2, const QColor& colour)
{
    const Box box{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    QPainter p(&image_);
    // Replaces the pixels, alpha included, so a transparent colour erases the box instead of
    // leaving it as it was.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(toQt(box, image_.height()), colour);
    changed(toQt(box, image_.height()));
}

void PresentationSpace::drawPicture(int number, double x, double y, double w, double h)
{
    QSize size;
    if (w > 0 && h > 0)
        size = QSize(int(std::lround(w)), int(std::lround(h)));
    const QPixmap pm = picture(number, size);
    // The size in logical pixels; the pixmap itself holds more on a scaled screen.
    const QSizeF shown = pm.deviceIndependentSize();
    QPainter p(&image_);
    p.drawPixmap(toQt(Box{x, y, shown.width(), shown.height()}, image_.height()).topLeft(), pm);
    changed();
}

bool PresentationSpace::drawPicture(const QString& file, double x, double y, double w, double h)
{
    QImageReader reader(file);
    const QImage picture = reader.read();
    const bool sized = w > 0 && h > 0;
    // A file that is missing or cannot be decoded gives false, with a placeholder only if the
    // caller gave a size to fill.
    if (picture.isNull()) {
        if (sized)
            drawPlaceholder(QFileInfo(file).fileName(), x, y, w, h);
        return false;
    }
    const QSizeF size = sized ? QSizeF(w, h) : QSizeF(picture.size());
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(toQt(Box{x, y, size.width(), size.height()}, image_.height()), picture);
    changed();
    return true;
}

void PresentationSpace::drawPlaceholder(const QString& name, double x, double y, double w, double h)
{
    QPainter p(&image_);
    const QRectF r = toQt(Box{x, y, w, h}, image_.height());
    p.fillRect(r, QColor(0xffe0e0e0));
    p.setPen(QColor(0xff808080));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setFont(ui::font(QStringLiteral("8.Arial")));
    p.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("No se pudo leer la imagen %1").arg(name));
    changed();
}

void PresentationSpace::clear()
{
    image_.fill(Qt::transparent);
    changed();
}

void PresentationSpace::setPaintHandler(std::function<void()> handler)
{
    paintHandler_ = std::move(handler);
    changed();
}

void PresentationSpace::repaintNow(const Box& box)
{
    // Unlike update(), repaint() paints before it returns.
    if (layer_)
        layer_->repaint(pixels(toQt(box, image_.height())).adjusted(-1, -1, 1, 1));
}

void PresentationSpace::changed(const QRectF& area)
{
    // The paint handler's own drawing ends up here too; calling update() then would schedule a new
    // paint after each one, without end.
    if (!layer_ || painting_)
        return;
    if (area.isNull())
        layer_->update();
    else
        layer_->update(pixels(area).adjusted(-1, -1, 1, 1));
}

void PresentationSpace::paintLayer(QWidget* layer, const QRect& area)
{
    // The image is not cleared first, so the handler draws over what is already there.
    if (paintHandler_) {
        painting_ = true;
        paintHandler_();
        painting_ = false;
    }
    QPainter p(layer);
    p.drawImage(area, image_, area);
}

void PresentationSpace::resizeTo(QSize size)
{
    // What was drawn keeps its place measured from the bottom.
    QImage next = blankImage(size);
    QPainter p(&next);
    // Growing from 100 to 140 puts the old image at y = 40, so its bottom edges meet; shrinking to
    // 80 puts it at -20 and cuts the top.
    p.drawImage(0, next.height() - image_.height(), image_);
    p.end();
    image_ = next;
    changed();
}

} // namespace ui
