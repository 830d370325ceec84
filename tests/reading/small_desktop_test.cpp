// The reading windows on the smallest desktop the program supports.
#include "reading_fixture.h"

#include "platform/ui/geometry.h"

#include <gtest/gtest.h>

namespace {

class SmallDesktop : public readingtest::Readings { };

TEST_F(SmallDesktop, ThePanelAndTheSummaryWindowPlaceTheirControlsFor800x600)
{
    ASSERT_EQ(ui::desktopSize(), QSize(800, 600));
    checkWindowLayouts();
}

} // namespace
