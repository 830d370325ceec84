/*
 * Checks the geometry of the phrase dialog: where it stands in windows of three sizes, and that
 * its controls fit into the dialog and into their frames.
 */
#include "evaluations/phrase_layout.h"

#include <gtest/gtest.h>

namespace {

using evaluations::phraseDialogBox;

TEST(PhraseLayout, TheDialogStandsAtTheCentreAndThreePixelsHigherOnA600PixelWindow)
{
    // Plain centring gives x = (1024 - 480) / 2 = 272 and y = (768 - 369) / 2 = 199.5; the
    // expected box has 1 less and 2 more. At height 600 another 3 is added to y, 115.5 + 2 + 3 =
    // 120.5; at 601 it is not, 116 + 2 = 118.
    EXPECT_EQ(phraseDialogBox({1024, 768}), (ui::Box{271, 201.5, 480, 369}));
    EXPECT_EQ(phraseDialogBox({800, 600}), (ui::Box{159, 120.5, 480, 369}));
    EXPECT_EQ(phraseDialogBox({800, 601}), (ui::Box{159, 118, 480, 369}));
}

TEST(PhraseLayout, EveryControlLiesInsideTheDialogAndThePhraseButtonsInTheirFrame)
{
    const std::vector<ui::Control> c = evaluations::phraseDialogControls();
    // Stops on a wrong count, because the constants below index this vector.
    ASSERT_EQ(c.size(), size_t(evaluations::kPhraseControlCount));
    // Shared edges count as inside. Both boxes must be measured from the same origin, here the
    // dialog's corner.
    const auto inside = [](const ui::Box& in, const ui::Box& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
    };
    for (const ui::Control& control : c)
        EXPECT_TRUE(inside(control.box, {0, 0, 480, 369})) << control.caption.toStdString();
    for (int k = evaluations::kFirstPhrase; k <= evaluations::kLastPhrase; ++k) {
        EXPECT_EQ(c[size_t(k)].kind, ui::ControlKind::Button);
        EXPECT_TRUE(inside(c[size_t(k)].box, c[evaluations::kButtonsFrame].box));
    }
    for (int k = evaluations::kTimeLabel; k <= evaluations::kScoreField; ++k)
        EXPECT_TRUE(inside(c[size_t(k)].box, c[evaluations::kStatusFrame].box));
    EXPECT_EQ(c[evaluations::kFinishButton].picture, 89);
    EXPECT_TRUE(c[evaluations::kFinishButton].options & ui::Disabled);
}

} // namespace
