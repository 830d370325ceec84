// The marking exercise and the picture step on the smallest desktop the
// program supports, where the comparison box has no height of its own.
#include "marking_fixture.h"

#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "reading/picture_step.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

namespace {

class SmallDesktop : public markingtest::Markings { };

TEST_F(SmallDesktop, TheMarkingWindowsPlaceTheirControlsFor800x600)
{
    ASSERT_EQ(ui::desktopSize(), QSize(800, 600));
    checkMarkingLayout();
}

TEST_F(SmallDesktop, ThePictureStepPlacesItsButtonsFor800x600)
{
    QList<ui::Box> boxes;
    readingtest::Student ana;
    ana.inFront("oDlgMuestraToca", [&](QWidget* step) {
        for (const char* name : { "sonido", "continuar", "salir" })
            boxes << ui::placedBox(readingtest::control(step, name));
        testsupport::saveScreenshot(step, "picture-step-800x600");
        testsupport::clickAsUser(readingtest::control(step, "salir"));
    });
    EXPECT_FALSE(reading::MuestraToca(p(), *st_, "Imagenes\\lago.bmp", "Sonidos\\lago.wav", 200, 150));
    EXPECT_TRUE(ana.done());
    EXPECT_EQ(boxes, (QList<ui::Box> { { 550, 32, 70, 70 }, { 630, 32, 70, 70 }, { 710, 32, 70, 70 } }));
}

} // namespace
