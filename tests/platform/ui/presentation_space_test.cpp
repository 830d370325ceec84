/*
 * Checks a drawing surface whose coordinates count up from the lower-left corner, while the images
 * read back from it count rows from the top. Most expected pixels therefore come from height - y.
 * Text, boxes and pictures are first drawn on a free-standing surface that starts transparent, so
 * alpha tells drawn from untouched. The last test uses the surface owned by a window, with a paint
 * handler that draws during the paint and a control on top.
 */
#include "platform/ui/builder.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Rows (top-down) of the image that hold a pixel that is not transparent.
std::pair<int, int> inkedRows(const QImage& image)
{
    // A blank image leaves both at -1, which the test of clear() uses. One inked pixel settles a
    // row, so the inner loop stops there; first is set once and last moves on with each inked row.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

TEST(PresentationSpace, DrawsTextOnItsBaseLineMeasuredFromTheBottom)
{
    ui::PresentationSpace ps(QSize(200, 100));
    ps.setFont(QStringLiteral("12.Arial Bold"));
    ps.drawText(10, 30, QStringLiteral("LÍNEA"), Qt::black);
    const auto [top, bottom] = inkedRows(ps.image());
    // Flat capitals sit on the base line (100 - 30, the top of row 70) and
    // rise from it; the accent rises above the letters.
    EXPECT_NEAR(bottom, 69, 1);
    // The accent has to rise more than 0.6 of the ascent above the base line: with an ascent of
    // 20, above row 58.
    EXPECT_LT(top, 70 - int(ps.ascent() * 0.6));
    EXPECT_GT(ps.textWidth(QStringLiteral("LÍNEA")), ps.textWidth(QStringLiteral("LÍNE")));
    EXPECT_DOUBLE_EQ(ps.textExtent(QStringLiteral("a")).height(), ps.ascent() + ps.descent());
}

TEST(PresentationSpace, FillsBoxesBetweenCornersAndClearsThem)
{
    ui::PresentationSpace ps(QSize(100, 100));
    // The upper and right edges are not part of the box: x 10 to 30 fills columns 10 to 29, and y
    // 20 to 40 fills rows 60 to 79 of 100. Column 30 and row 80 must stay transparent.
    ps.fillBox(10, 20, 30, 40, Qt::red); // corners in either order
    ps.fillBox(60, 90, 50, 80, Qt::blue);
    const QImage img = ps.image();
    EXPECT_EQ(img.pixel(10, 79), qRgb(255, 0, 0));   // lower-left pixel of the box
    EXPECT_EQ(img.pixel(29, 60), qRgb(255, 0, 0));   // upper-right pixel
    EXPECT_EQ(qAlpha(img.pixel(30, 60)), 0);
    EXPECT_EQ(qAlpha(img.pixel(10, 80)), 0);
    EXPECT_EQ(img.pixel(55, 15), qRgb(0, 0, 255));
    ps.clear();
    EXPECT_EQ(inkedRows(ps.image()).first, -1);
}

TEST(PresentationSpace, DrawsPicturesByNumberAndFromFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dibujo.png"));
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file));

    ui::PresentationSpace ps(QSize(200, 100));
    // The file is 20 by 10, so it covers columns 5 to 24 and rows 85 to 94. PNG keeps the red
    // exact.
    EXPECT_TRUE(ps.drawPicture(file, 5, 5)); // its own size, lower-left at (5, 5)
    EXPECT_EQ(ps.image().pixel(5, 94), qRgb(255, 0, 0));
    EXPECT_EQ(ps.image().pixel(24, 85), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(ps.image().pixel(25, 85)), 0);

    ps.drawPicture(104, 100, 0, 43, 43); // the yellow swatch
    EXPECT_EQ(ps.image().pixel(120, 80), qRgb(255, 255, 0));

    // Both calls return false for the missing file, but the second has a size and so covers
    // columns 50 to 89 and rows 20 to 49. The same pixel is read after each, so the call that
    // draws nothing must come first.
    EXPECT_FALSE(ps.drawPicture(dir.filePath(QStringLiteral("falta.bmp")), 50, 50));
    EXPECT_EQ(qAlpha(ps.image().pixel(60, 40)), 0) << "nothing where no size is known";
    EXPECT_FALSE(ps.drawPicture(dir.filePath(QStringLiteral("falta.bmp")), 50, 50, 40, 30));
    EXPECT_GT(qAlpha(ps.image().pixel(60, 40)), 0) << "a placeholder in the box";
}

TEST(PresentationSpace, AWindowShowsWhatWasDrawnUnderItsControlsAndKeepsItOnResize)
{
    ui::WindowStyle style;
    style.resizable = true;
    ui::Window window(nullptr, {0, 0, 300, 200}, QStringLiteral("Dibujo"), style);
    window.setBackground(ui::Colour::White);
    auto* button = static_cast<QPushButton*>(ui::build(&window, ui::Control::button({0, 0, 60, 30}, "B")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.ps().fillBox(0, 0, 100, 50, Qt::red);
    int paints = 0;
    window.ps().setPaintHandler([&] {
        ++paints;
        window.ps().fillBox(200, 0, 210, 10, Qt::blue); // drawn at every paint, shown in it
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }));
    QImage shot = window.grab().toImage();
    // The drawing area can be lower than the outer box's 200 because of the frame, so rows are
    // counted from the real height.
    const int h = window.height();
    // Column 80 is inside the red box, 100 wide, and clear of the button, 60 wide; column 30
    // further down is under the button.
    EXPECT_EQ(shot.pixel(80, h - 10), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(205, h - 5), qRgb(0, 0, 255));
    EXPECT_NE(shot.pixel(30, h - 15), qRgb(255, 0, 0)) << "the button stands over the drawing";
    EXPECT_TRUE(button->isVisible());

    // Growing the window adds rows at the top of the drawing, so the red must move down with the
    // bottom edge.
    window.resize(window.width(), window.height() + 40);
    shot = window.grab().toImage();
    EXPECT_EQ(shot.pixel(80, window.height() - 10), qRgb(255, 0, 0)) << "still 10 pixels above the bottom";
}
