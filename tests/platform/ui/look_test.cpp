// Geometry conversion and placement, compound font names, the colour table.
#include "platform/ui/colours.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>

using ui::Box;

TEST(Geometry, ConvertsLowerLeftBoxesToQtRectanglesAndBack)
{
    struct Case {
        Box box;
        double parentHeight;
        QRectF qt;
    };
    // The top edge in Qt is parentHeight - y - h: 100 - 20 - 5 = 75 in the first row, 600 - 345.5
    // - 77 = 177.5 in the fourth. The same rows are run backwards through fromQt, so the
    // conversion must lose nothing, fractions and negative tops included.
    const Case cases[] = {
        {{10, 20, 30, 5}, 100, QRectF(10, 75, 30, 5)},
        {{0, 0, 800, 600}, 600, QRectF(0, 0, 800, 600)},     // a box filling its parent
        {{2, 65, 496, 2}, 100, QRectF(2, 33, 496, 2)},       // the notice's separator
        {{649, 345.5, 120, 77}, 600, QRectF(649, 177.5, 120, 77)}, // fractions kept
        {{5, 90, 10, 20}, 100, QRectF(5, -10, 10, 20)},      // above the parent's top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::toQt(c.box, c.parentHeight), c.qt);
        EXPECT_EQ(ui::fromQt(c.qt, c.parentHeight), c.box);
    }
}

TEST(Geometry, RoundsEachEdgeSoThatTouchingBoxesKeepTouching)
{
    // Both boxes share the edge at 422.5, which is 177.5 from the top. It has to round to the same
    // pixel row as the top of one and the bottom of the other, or a gap or an overlap of one pixel
    // appears.
    const QRect lower = ui::pixels(ui::toQt({0, 345.5, 10, 77}, 600));
    const QRect upper = ui::pixels(ui::toQt({0, 422.5, 10, 10}, 600));
    EXPECT_EQ(upper.bottom() + 1, lower.top());
    // The edges are rounded, not the size: right is 0.4 + 10.2 = 10.6, so 11, and bottom is 0.6 +
    // 9.8 = 10.4, so 10. That leaves a width of 11 and a height of 9, where rounding the size
    // alone would give 10 and 10.
    EXPECT_EQ(ui::pixels(QRectF(0.4, 0.6, 10.2, 9.8)), QRect(0, 1, 11, 9));
}

TEST(Geometry, ControlsStayAnchoredToTheBottomWhenTheParentChangesHeight)
{
    QWidget parent;
    parent.resize(400, 120);
    QWidget child(&parent);
    ui::place(&child, {10, 52, 380, 20});
    // The top is 120 - 52 - 20 = 48 here and 90 - 52 - 20 = 18 after the resize, while the box
    // given to place stays as it was.
    EXPECT_EQ(child.geometry(), QRect(10, 48, 380, 20));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    parent.resize(400, 90); // a window manager's title bar took 30 pixels
    EXPECT_EQ(child.geometry(), QRect(10, 18, 380, 20));
    EXPECT_EQ(ui::placedBox(&child), (Box{10, 52, 380, 20}));
}

TEST(Geometry, AWindowsOuterSizeIncludesItsFrame)
{
    const QSize desk = ui::desktopSize();
    const Box outer{(desk.width() - 400) / 2.0, (desk.height() - 100) / 2.0, 400, 120};
    ui::Window window(nullptr, outer, QStringLiteral("Marco"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(ui::placedBox(&window), outer);
    // The offscreen platform draws a frame, so the drawing area is smaller.
    EXPECT_LT(window.height(), 120);
    // bottom() is the last row inside the frame, hence the + 1. On a desktop 600 high, y is 250
    // and the frame ends 350 rows from the top.
    EXPECT_EQ(window.frameGeometry().bottom() + 1, desk.height() - int(outer.y));
}

TEST(Fonts, ParsesCompoundNames)
{
    struct Case {
        const char* text;
        std::optional<ui::FontName> name;
    };
    // Style words are taken off the end in either case of letters, and what remains is the face. A
    // name yields nothing when the size is missing, zero or not a number, or when no face is left,
    // as in "12.Bold".
    const Case cases[] = {
        {"8.Arial Bold", ui::FontName{8, "Arial", true, false}},
        {"10.Arial", ui::FontName{10, "Arial", false, false}},
        {"12.Courier New", ui::FontName{12, "Courier New", false, false}},
        {"14.Times New Roman Bold Italic", ui::FontName{14, "Times New Roman", true, true}},
        {" 11.Arial  bold ", ui::FontName{11, "Arial", true, false}},
        {"Arial", std::nullopt},
        {"x.Arial", std::nullopt},
        {"12.", std::nullopt},
        {"12.Bold", std::nullopt},
        {"0.Arial", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::parseFontName(QString::fromUtf8(c.text)), c.name) << c.text;
}

TEST(Fonts, MapsTheFacesToLiberationAtNinetySixPixelsPerInch)
{
    struct Case {
        const char* name;
        const char* family;
        int pixels;
        bool bold;
    };
    // Points become pixels at 96 / 72: 8 gives 10.67, so 11; 10 gives 13.33, so 13; 12 gives 16.
    const Case cases[] = {
        {"8.Arial Bold", "Liberation Sans", 11, true},
        {"12.Courier New", "Liberation Mono", 16, false},
        {"10.Times New Roman", "Liberation Serif", 13, false},
        {"not a font", "Liberation Sans", 13, false}, // falls back to 10.Arial
    };
    for (const Case& c : cases) {
        const QFont f = ui::font(QString::fromUtf8(c.name));
        // QFontInfo reports the font really in use, not the one asked for, so the Liberation fonts
        // must be installed for this to pass.
        EXPECT_EQ(QFontInfo(f).family(), QString::fromUtf8(c.family)) << c.name;
        EXPECT_EQ(f.pixelSize(), c.pixels) << c.name;
        EXPECT_EQ(f.bold(), c.bold) << c.name;
    }
}

TEST(Colours, NumbersGiveTheirShades)
{
    EXPECT_EQ(ui::colour(-2), QColor(Qt::white));
    EXPECT_EQ(ui::colour(0), QColor(Qt::white)); // the default background
    EXPECT_EQ(ui::colour(1), QColor(0, 0, 255));
    EXPECT_EQ(ui::colour(2), QColor(255, 0, 0));
    EXPECT_EQ(ui::colour(ui::Colour::DarkBlue), QColor(0, 0, 128));
    EXPECT_EQ(ui::colour(15), QColor(192, 192, 192));
    EXPECT_EQ(ui::colour(99), QColor(Qt::black)); // unknown numbers stay readable
    // Default gives an invalid QColor, which callers can tell from the white that number 0 gives.
    EXPECT_FALSE(ui::colour(ui::Colour::Default).isValid());
}
