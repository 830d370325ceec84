/*
 * Compares the boxes courseLayout gives for an 800x600 and a 1024x768 desktop with figures written
 * out by hand. Each row holds what changes with the desktop; boxes that keep their place, or
 * change only in x or width, are completed in the loop.
 */
#include "course/layout.h"

#include <gtest/gtest.h>

namespace ui {
// GoogleTest shows boxes in messages by their four numbers.
inline void PrintTo(const Box& b, std::ostream* os)
{
    *os << "{" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "}";
}
} // namespace ui

namespace {

using ui::Box;

TEST(CourseLayout, FiguresOfTheTwoDesignedDesktops)
{
    struct Case {
        QSize desktop;
        int nMar;
        double g;
        std::optional<Box> header;
        Box positionFrame, positionPanel, gradeBox, objectiveFrame, objectivePanel, noticePlate, tree, bar;
        double bigX, ayudaX, salidaX;
    };
    // The figures hang together: at 800x600 the tree starts at 86 and is 367 high, so the bar
    // starts at 453; the big button, 300 wide, is centred at (800 - 300) / 2 = 250.
    const Case cases[] = {
        // No header; the content column starts under the tree column.
        { { 800, 600 }, 120, -13.75, std::nullopt, { 60, 334.5, 800, 101 }, { 134, 345.5, 465, 77 },
            { 649, 345.5, 120, 77 }, { 60, 114.25, 800, 191 }, { 134, 122.25, 644, 171 },
            { 150, 370.75, 500, 100 }, { 0, 86, 120, 367 }, { 0, 453, 784, 60 }, 250, 568, 668 },
        { { 1024, 768 }, 300, 28.25, Box { 262, 496.75, 1024, 111 }, { 262, 367.5, 1024, 101 },
            { 336, 378.5, 465, 77 }, { 851, 378.5, 120, 77 }, { 262, 148.25, 1024, 191 },
            { 336, 156.25, 644, 171 }, { 262, 496.75, 500, 100 }, { 0, 86, 300, 535 }, { 0, 621, 1008, 60 },
            362, 792, 892 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop.width());
        const course::CourseLayout l = course::courseLayout(c.desktop);
        EXPECT_EQ(l.nMar, c.nMar);
        EXPECT_DOUBLE_EQ(l.g, c.g);
        // An empty header equals only an empty one, so the small desktop must give none at all.
        EXPECT_EQ(l.header, c.header);
        EXPECT_EQ(l.positionFrame, c.positionFrame);
        EXPECT_EQ(l.positionPanel, c.positionPanel);
        EXPECT_EQ(l.gradeBox, c.gradeBox);
        EXPECT_EQ(l.objectiveFrame, c.objectiveFrame);
        EXPECT_EQ(l.objectivePanel, c.objectivePanel);
        EXPECT_EQ(l.noticePlate, c.noticePlate);
        EXPECT_EQ(l.tree, c.tree);
        EXPECT_EQ(l.buttonBar, c.bar);
        EXPECT_EQ(l.bigButton, (Box { c.bigX, 3, 300, 40 }));
        EXPECT_EQ(l.ayuda, (Box { c.ayudaX, 3, 100, 40 }));
        EXPECT_EQ(l.salida, (Box { c.salidaX, 3, 100, 40 }));
        EXPECT_EQ(l.lecciones, (Box { 2, 3, 100, 40 }));
        EXPECT_EQ(l.practicas, (Box { 102, 3, 100, 40 }));
        // The cast is needed because braces do not allow an int variable to narrow to double.
        EXPECT_EQ(l.band, (Box { 0, 64, double(c.desktop.width()), 30 }));
    }
}

} // namespace
