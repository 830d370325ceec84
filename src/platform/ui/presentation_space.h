#pragma once

#include "platform/ui/geometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

class Layer;

// Drawing on a widget's drawing area in the platform's terms: x to the right
// and y upwards from the lower-left corner, in pixels, fractions allowed.
// What is drawn stays (it is kept in an image that the widget shows under its
// controls) until it is drawn over or cleared. Without a widget the space
// draws into an image of a fixed size, for measuring and for tests.
class PresentationSpace : public QObject {
public:
    explicit PresentationSpace(QWidget* target);
    explicit PresentationSpace(QSize size);
    ~PresentationSpace() override;

    // A compound font name ("12.Arial Bold"), see ui::font.
    void setFont(const QString& compoundName);
    void setFont(const QFont& font);
    QFont font() const { return font_; }

    // Measures in the space's font: the advance of a text, and its box (that
    // advance by the font's height, ascent plus descent).
    double textWidth(const QString& text) const;
    QSizeF textExtent(const QString& text) const;
    double ascent() const;
    double descent() const;

    // The text's base line starts at (x, y).
    void drawText(double x, double y, const QString& text, const QColor& colour);
    // The same on its own background: the text's box is filled first, so
    // that drawing it again in another colour leaves no fringe of the old one.
    void drawText(double x, double y, const QString& text, const QColor& colour, const QColor& background);
    // The box that the text's pixels lie in when its base line starts at
    // (x, y): its advance and the font's height, widened by what the glyphs
    // reach beyond them, in whole pixels.
    Box textBox(double x, double y, const QString& text) const;
    // Fills the box between two corners, without outline.
    void fillBox(double x1, double y1, double x2, double y2, const QColor& colour);
    // A numbered picture with its lower-left corner at (x, y), at w x h, or
    // its natural size when w or h is not above 0.
    void drawPicture(int number, double x, double y, double w = 0, double h = 0);
    // A picture file: at its own size when w or h is not above 0. A file that
    // cannot be read draws a labelled placeholder when a size is given and
    // nothing otherwise; returns whether the file was drawn.
    bool drawPicture(const QString& file, double x, double y, double w = 0, double h = 0);
    // The placeholder of a picture that cannot be shown: a grey box that
    // says so, naming the picture.
    void drawPlaceholder(const QString& name, double x, double y, double w, double h);
    // Forgets everything drawn, so that the drawing area's own colour shows.
    void clear();

    // Paints that part of the drawing area now, before returning, instead of
    // at the next turn of the event loop; for what must show at a known time.
    void repaintNow(const Box& box);

    // Runs at every paint of the drawing area, before what was drawn is
    // shown; what it draws shows in the same paint.
    void setPaintHandler(std::function<void()> handler);

    double width() const;
    double height() const;
    // What has been drawn so far, top-down as Qt images are.
    QImage image() const { return image_; }

private:
    friend class Layer;
    void paintLayer(QWidget* layer, const QRect& area);
    void resizeTo(QSize size);
    void changed(const QRectF& area = QRectF());

    QPointer<Layer> layer_;
    QImage image_;
    QFont font_;
    std::function<void()> paintHandler_;
    bool painting_ = false;
};

} // namespace ui
