/*
 * Checks the numbered pictures from their table to the screen. The table gives number, size, kind
 * and caption; pictureInfo finds one entry, and picture draws a number into a pixmap of the wanted
 * size, which the tests turn into an image to read single pixels. Where the exact drawing does not
 * matter, a share of differing pixels shows that something was drawn. One test lays the whole
 * table out in a window and saves a screenshot for the eye, and the last compares a picture button
 * with and without the focus.
 */
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/pictures.h"
#include "platform/ui/screenshots.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmapCache>
#include <QSet>
#include <QTest>

namespace {

// Share of pixels that differ from the colour of the top-left corner.
double inkShare(const QImage& image)
{
    // The image needs at least one pixel, since the corner is read and the area is the divisor. An
    // image of one colour gives 0.
    const QRgb corner = image.pixel(0, 0);
    qint64 differ = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differ += image.pixel(x, y) != corner;
    return double(differ) / (image.width() * image.height());
}

} // namespace

TEST(Pictures, TheTableHoldsEachNumberOnceWithItsSpanishCaption)
{
    QSet<int> seen;
    int previous = 0;
    for (const ui::PictureInfo& info : ui::pictureTable()) {
        // Starting from 0 and growing strictly, the numbers are positive and none comes twice.
        EXPECT_GT(info.number, previous) << "in number order";
        previous = info.number;
        EXPECT_FALSE(seen.contains(info.number));
        seen.insert(info.number);
        EXPECT_GT(info.width, 0);
        EXPECT_GT(info.height, 0);
    }
    struct Case {
        int number;
        int w, h;
        const char* caption;
    };
    const Case cases[] = {
        {82, 101, 41, "LECCIONES"},   {83, 101, 41, "PRÁCTICAS"},
        {85, 301, 41, "ENTRAR AL EJERCICIO"}, {86, 301, 41, "SIGUIENTE EJERCICIO"},
        {87, 101, 41, "AYUDA"},       {88, 101, 41, "SALIDA"},
        {89, 300, 40, "TERMINAR LA EVALUACIÓN"}, {90, 300, 40, "CERRAR EL CUESTIONARIO"},
        {92, 101, 41, "LECCIONES"},   {93, 101, 41, "PRÁCTICAS"},
        {15, 436, 47, "R E S U M E N"}, {16, 436, 47, "EVALUACIÓN DE ASIMILACIÓN"},
        {17, 436, 47, "EVALUACIÓN DE COMPRENSIÓN"}, {21, 436, 47, "EJERCICIO DE LECTURA"},
        {1000, 3000, 32, ""},         {50, 800, 320, "Quivo Dorveta"},
        {1372, 70, 70, "terminar"},   {1373, 70, 70, "salir"},
        {101, 43, 43, "NEGRO"},       {106, 43, 43, "GRIS"},
    };
    for (const Case& c : cases) {
        const ui::PictureInfo* info = ui::pictureInfo(c.number);
        // The assertion ends the test on an unknown number, before the null pointer is used below.
        ASSERT_NE(info, nullptr) << c.number;
        EXPECT_EQ(info->width, c.w) << c.number;
        EXPECT_EQ(info->height, c.h) << c.number;
        EXPECT_EQ(QString::fromUtf8(info->caption), QString::fromUtf8(c.caption)) << c.number;
    }
    EXPECT_EQ(ui::pictureInfo(4242), nullptr);
}

TEST(Pictures, EveryPictureDrawsAtItsSizeAndAMissingOneDrawsAPlaceholder)
{
    for (const ui::PictureInfo& info : ui::pictureTable()) {
        // Widths are capped at 800, so picture 1000, which is 3000 wide, is drawn here at 800 by
        // 32.
        const QSize size(std::min(info.width, 800), info.height);
        const QImage image = ui::picture(info.number, size).toImage();
        EXPECT_EQ(image.deviceIndependentSize().toSize(), size) << info.number;
        // A swatch is one flat colour, so its share would be 0 and the check cannot apply to it.
        if (info.kind != ui::PictureKind::Swatch) {
            EXPECT_GT(inkShare(image), 0.01) << "picture " << info.number << " shows something";
        }
    }
    const QImage missing = ui::picture(4242, QSize(120, 40)).toImage();
    EXPECT_EQ(missing.size(), QSize(120, 40));
    EXPECT_GT(inkShare(missing), 0.01) << "the placeholder is labelled";
    // With no size given and no table entry to supply one, the placeholder falls back to 100 by
    // 40.
    EXPECT_EQ(ui::picture(4242).size(), QSize(100, 40));
}

TEST(Pictures, ADrawnPictureIsKeptAndSwatchesAreTheirColour)
{
    const QPixmap first = ui::picture(85, QSize(300, 40));
    // Equal cache keys mean that the same pixmap came back instead of a new drawing. The size is
    // part of what is remembered: 301 by 41 gives another pixmap.
    EXPECT_EQ(ui::picture(85, QSize(300, 40)).cacheKey(), first.cacheKey());
    EXPECT_NE(ui::picture(85, QSize(301, 41)).cacheKey(), first.cacheKey());
    EXPECT_EQ(ui::picture(104).toImage().pixel(20, 20), qRgb(255, 255, 0));
    EXPECT_EQ(ui::picture(106).toImage().pixel(0, 0), qRgb(192, 192, 192));
}

TEST(Pictures, FramesKeepTheirBoxesAtTheBottomWhenDrawnTaller)
{
    // The position panel stands 11 pixels above the frame's bottom edge,
    // whatever the frame's height (100 natural, 101 in the course window).
    for (int h : {100, 101, 144}) {
        const QImage image = ui::picture(12, QSize(800, h)).toImage();
        // The first row read is 40 pixels above the panel's lower edge and the second is in the
        // frame below it: rows 49 and 97 at height 100, 93 and 141 at 144.
        EXPECT_EQ(image.pixel(300, h - 11 - 40), qRgb(255, 255, 255)) << h;
        EXPECT_EQ(image.pixel(300, h - 3), qRgb(0, 0, 128)) << h;
    }
}

TEST(Pictures, AStripOfEveryPictureCanBeLookedAt)
{
    // Two columns: wide pictures on the left, the rest on the right.
    std::vector<ui::Control> layout;
    double left = 0, right = 0;
    for (const ui::PictureInfo& info : ui::pictureTable()) {
        const bool wide = info.width > 320;
        const double w = std::min(info.width, 800);
        // A reference, so that the addition at the end of the loop moves the column this picture
        // went into.
        double& top = wide ? left : right;
        const double x = wide ? 10 : 830;
        layout.push_back(ui::Control::text({x, -top - 16, 300, 16}, QString::number(info.number))
                             .withFont(QStringLiteral("8.Arial Bold"))
                             .withColours(ui::Colour::White, ui::Colour::Default));
        // Boxes count up from the bottom, but the total height is not known yet, so the columns
        // grow downwards from 0 into negative y. For a first picture 41 high, the label spans -16
        // to 0 and the picture -59 to -18; the next label starts 24 + 41 = 65 down.
        layout.push_back(ui::Control::image({x, -top - 18 - info.height, w, double(info.height)}, info.number));
        top += 24 + info.height;
    }
    // The taller column sets the height, and adding it to each y brings the boxes into the window.
    // The label that began at 0 now touches the top edge.
    const double height = std::max(left, right) + 10;
    for (ui::Control& c : layout)
        c.box.y += height;
    ui::WindowStyle style;
    // Without a title bar the drawing area is as high as the outer box, which the check on the
    // shot's height relies on.
    style.titleBar = false;
    ui::Window strip(nullptr, {0, 0, 1180, height}, QStringLiteral("Imágenes"), style);
    strip.setBackground(ui::Colour::DarkGrey);
    ui::build(&strip, layout);
    const QImage shot = strip.grab().toImage();
    EXPECT_EQ(shot.height(), int(height));
    ui::saveScreenshot(&strip, QStringLiteral("pictures"));
}

TEST(PictureButton, AFocusedButtonShowsAFrameOnItsFace)
{
    QWidget window;
    window.resize(400, 100);
    // A second widget to hold the focus, so that the first shot shows the picture button without
    // it.
    auto* other = new QPushButton(QStringLiteral("otro"), &window);
    other->setGeometry(320, 10, 60, 30);
    auto* button = new ui::PictureButton(&window, 85);
    button->setGeometry(10, 10, 301, 41);
    window.show();
    // A widget reports hasFocus() only in the active window, so being exposed would not be enough.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    const QImage plain = button->grab().toImage();
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += plain.pixel(x, y) != focused.pixel(x, y);
    // The bound is 2 * (301 + 41) = 684 pixels, about a line one pixel wide around the whole face.
    EXPECT_GT(changed, 2 * (301 + 41)) << "a frame around the face, not a speck";
}
