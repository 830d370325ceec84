// Keys and clicks seen before their controls, a synchronous repaint and a
// wait to the millisecond.
#include "platform/ui/builder.h"
#include "platform/ui/events.h"
#include "platform/ui/input.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// build returns the widgets in the order of the control list, and both casts in the constructor
// rest on that: made[0] is the button, made[1] the field. Reordering the list means changing the
// indexes with it.
struct TwoButtons : ::testing::Test {
    ui::Window window { nullptr, { 100, 100, 300, 120 }, QStringLiteral("Teclas") };
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    int pressed = 0;
    TwoButtons()
    {
        const std::vector<QWidget*> made = ui::build(&window,
            std::vector<ui::Control> { ui::Control::button({ 10, 10, 100, 24 }, QStringLiteral("Comenzar"))
                                           .onClick([this] { ++pressed; }),
                ui::Control::edit({ 120, 10, 150, 24 }) });
        button = static_cast<QPushButton*>(made[0]);
        field = static_cast<QLineEdit*>(made[1]);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(TwoButtons, KeysReachTheWatcherWhereverTheFocusIsAndTakenOnesGoNoFurther)
{
    QList<int> codes;
    // The result decides where a key goes: true takes it, false lets it travel on to the focused
    // control. Return arrives as 13 and the keypad's Enter as 65549, which is 65536 + 13.
    ui::KeyWatcher watcher(&window, [&codes](int code) {
        codes << code;
        return code == 13 || code == 27 || code == 65549;
    });
    // The field comes last so that it still has the focus for X and Space below; on the button,
    // Space would press it and the count would not stay 0.
    for (QWidget* focus : { static_cast<QWidget*>(button), static_cast<QWidget*>(field) }) {
        focus->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QTest::keyClick(window.windowHandle(), Qt::Key_Enter);
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    }
    QTest::keyClick(window.windowHandle(), Qt::Key_X);
    QTest::keyClick(window.windowHandle(), Qt::Key_Space); // on the field: typed
    EXPECT_EQ(codes, (QList<int> { 13, 65549, 27, 13, 65549, 27, 'x', ' ' }));
    EXPECT_EQ(field->text(), "x ") << "the keys it does not take go on";
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(window.isVisible()) << "Esc closes nothing";
}

TEST_F(TwoButtons, ClicksCountOnceWhenCompletedAndOnlyWhileArmed)
{
    ui::ClickWatcher watcher;
    const QPoint onField = field->geometry().center();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onField);
    EXPECT_FALSE(watcher.take().left) << "not armed";

    watcher.setArmed(true);
    // The point (5, 5) lies left of both controls, which start at x 10 and 120, so this click
    // lands on the bare window.
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    ui::ClickWatcher::Clicks c = watcher.take();
    EXPECT_TRUE(c.left);
    EXPECT_TRUE(c.right);
    EXPECT_EQ(pressed, 1) << "the click still reaches its button";
    // take() empties the record as it returns it, so a second call with no click in between finds
    // neither button.
    c = watcher.take();
    EXPECT_FALSE(c.left || c.right) << "taken";

    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, onField);
    EXPECT_FALSE(watcher.take().left) << "a press alone is no click";
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, onField);
    EXPECT_TRUE(watcher.take().left);
}

TEST(RepaintNow, PaintsTheBoxBeforeReturning)
{
    ui::Window window(nullptr, { 100, 100, 300, 200 }, QStringLiteral("Pintura"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ui::PresentationSpace& ps = window.ps();
    int paints = 0;
    ps.setPaintHandler([&paints] { ++paints; });
    // Showing the window and setting the handler may have queued paints; they are run now so that
    // they cannot raise the count after it is noted.
    QCoreApplication::processEvents();
    const int before = paints;
    ps.fillBox(10, 10, 60, 40, Qt::red);
    EXPECT_EQ(paints, before) << "an ordinary change waits for the loop";
    // fillBox takes two corners, Box a corner and a size: 10 + 50 = 60 and 10 + 30 = 40, so this
    // is the box just filled. No event loop runs before the count is checked.
    ps.repaintNow(ui::Box { 10, 10, 50, 30 });
    EXPECT_EQ(paints, before + 1);
}

TEST(RepaintNow, TextOnItsBackgroundDrawnAgainLeavesNoFringe)
{
    ui::PresentationSpace once(QSize(200, 60)), twice(QSize(200, 60));
    for (ui::PresentationSpace* ps : { &once, &twice }) {
        ps->setFont(QStringLiteral("20.Courier New Bold"));
        ps->fillBox(0, 0, 200, 60, Qt::black);
    }
    // Yellow goes under the white on purpose: unless the second call lays its black background
    // again, the soft edges of the letters mix with yellow and the images differ.
    twice.drawText(10, 20, QStringLiteral("Ñandú 3"), Qt::yellow, Qt::black);
    twice.drawText(10, 20, QStringLiteral("Ñandú 3"), Qt::white, Qt::black);
    once.drawText(10, 20, QStringLiteral("Ñandú 3"), Qt::white, Qt::black);
    EXPECT_EQ(once.image(), twice.image());
    // Everything inked lies inside the text's box.
    const ui::Box box = once.textBox(10, 20, QStringLiteral("Ñandú 3"));
    const QImage img = once.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(0, 0, 0)) {
                // Rows count down from the top, boxes up from the bottom, so the centre of row y
                // stands at height - y - 0.5: of 60 rows, row 0 is at 59.5 and row 59 at 0.5.
                const double up = img.height() - y - 0.5, across = x + 0.5;
                EXPECT_TRUE(across > box.x && across < box.x + box.w && up > box.y && up < box.y + box.h)
                    << x << "," << y;
            }
}

TEST(Events, AWaitInMillisecondsEndsOnTimeAndZeroDoesNotWait)
{
    // An event still queued could end a wait early, so the queue is emptied first.
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(ui::waitEventFor(0));
    EXPECT_LT(t.nsecsElapsed(), 5'000'000);
    t.start();
    EXPECT_FALSE(ui::waitEventFor(3));
    EXPECT_GE(t.nsecsElapsed(), 3'000'000);
}

} // namespace
