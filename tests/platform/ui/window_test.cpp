// A window's own loop, waiting for events, the periodic timer and the
// program's immediate end.
#include "platform/ui/builder.h"
#include "platform/ui/events.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/window.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// The size is that of the outer box, frame included. The position may end in a half when the
// desktop and the window differ by an odd number of pixels.
ui::Box centred(double w, double h)
{
    const QSize desk = ui::desktopSize();
    return ui::Box{(desk.width() - w) / 2, (desk.height() - h) / 2, w, h};
}

} // namespace

TEST(WindowLoop, NestedLoopsEndInStackOrder)
{
    ui::Window outer(nullptr, centred(300, 200), QStringLiteral("Fuera"));
    ui::Window inner(&outer, centred(200, 100), QStringLiteral("Dentro"));
    QStringList order;
    // exec() blocks, so what should happen inside a loop is queued before it starts. The first
    // timer fires in the outer loop and opens the inner one; the second fires in the inner loop.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            // The outer loop cannot return while the callback that holds inner.exec() is still on
            // its stack. Its result 1 is kept until the inner loop has returned 2, hence the order
            // checked below.
            outer.finish(1); // asked first, but the inner loop still runs
            EXPECT_TRUE(inner.isRunning());
            inner.finish(2);
        });
        order << QStringLiteral("dentro %1").arg(inner.exec());
    });
    order << QStringLiteral("fuera %1").arg(outer.exec());
    EXPECT_EQ(order, (QStringList{QStringLiteral("dentro 2"), QStringLiteral("fuera 1")}));
    EXPECT_FALSE(inner.isVisible());

    ui::Window done(nullptr, centred(100, 100), QStringLiteral("Hecho"));
    done.finish(7); // the end flag set before the loop starts
    EXPECT_EQ(done.exec(), 7);
}

TEST(WindowLoop, TheCloseBoxEndsTheLoopUnlessItsHandlerRefuses)
{
    ui::Window window(nullptr, centred(200, 100), QStringLiteral("Cerrar"));
    int asked = 0;
    // The handler's answer decides: false at the first request keeps the window and its loop, true
    // at the second ends them. A loop ended by the close box returns 0.
    window.onClose([&] { return ++asked == 2; });
    QTimer::singleShot(0, [&] {
        window.close();
        EXPECT_TRUE(window.isRunning()) << "the first close was refused";
        EXPECT_TRUE(window.isVisible());
        window.close();
    });
    EXPECT_EQ(window.exec(), 0);
    EXPECT_EQ(asked, 2);
}

TEST(WindowLoop, WindowsBehindKeepPaintingButTakeNoInput)
{
    ui::Window behind(nullptr, centred(300, 200), QStringLiteral("Detrás"));
    int clicks = 0, paints = 0;
    QWidget* button = ui::build(&behind, ui::Control::button({10, 10, 100, 30}, QStringLiteral("Pulsar"))
                                             .onClick([&] { ++clicks; }));
    behind.ps().setPaintHandler([&] { ++paints; });
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
    // This click shows that the button works, so that a missing click later can be put down to the
    // front loop.
    testsupport::clickAsUser(button);
    ASSERT_EQ(clicks, 1);

    ui::Window front(&behind, centred(200, 100), QStringLiteral("Delante"));
    QTimer::singleShot(0, [&] {
        const int before = paints;
        behind.update();
        // The wait runs events inside the front window's loop, which is where the window behind
        // has to go on painting.
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints > before; }));
        testsupport::clickAsUser(button);
        QTest::keyClick(behind.windowHandle(), Qt::Key_Space);
        // Input may still be queued; 20 ms of event handling gives a wrongly delivered click or
        // key the time to show up in the count.
        QTest::qWait(20);
        EXPECT_EQ(clicks, 1) << "no input reaches the window behind";
        front.finish();
    });
    front.exec();
    testsupport::clickAsUser(button);
    EXPECT_EQ(clicks, 2) << "input reaches it again once the front loop has ended";
}

TEST(WindowLoop, UnderTheOptInTheWindowsBehindKeepTheirInput)
{
    int outsideClicks = 0, behindClicks = 0, frontClicks = 0;
    // The counter is captured by reference, so it has to outlive the window; the three counters
    // are declared before the windows for that reason.
    const auto button = [](ui::Window& w, int& count) {
        return ui::build(&w, ui::Control::button({10, 10, 100, 30}, QStringLiteral("Pulsar")).onClick([&count] {
            ++count;
        }));
    };
    ui::Window outside(nullptr, centred(200, 100), QStringLiteral("Aparte"));
    QWidget* outsideButton = button(outside, outsideClicks);
    outside.show();
    ui::Window behind(nullptr, centred(300, 200), QStringLiteral("Detrás"));
    QWidget* behindButton = button(behind, behindClicks);
    ui::Window front(nullptr, centred(200, 100), QStringLiteral("Delante"));
    QWidget* frontButton = button(front, frontClicks);
    // Two loops are nested: behind runs an ordinary one, which shuts out the window outside, and
    // front runs inside it with Behind::Live. The option lifts nothing that behind's own loop has
    // blocked, so of the three clicks the last must be lost.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(front.isRunning());
            testsupport::clickAsUser(frontButton);
            testsupport::clickAsUser(behindButton);
            testsupport::clickAsUser(outsideButton);
            EXPECT_EQ(frontClicks, 1);
            EXPECT_EQ(behindClicks, 1) << "the window behind keeps its input";
            EXPECT_EQ(outsideClicks, 0) << "what the loop behind blocks stays blocked";
            front.finish(4);
        });
        EXPECT_EQ(front.exec(ui::Behind::Live), 4);
        // Reached after the front loop has returned its 4; without it the loop of behind would go
        // on and the test would hang.
        behind.finish();
    });
    behind.exec();
    EXPECT_FALSE(front.isVisible());
}

TEST(WindowLoop, ACloseRequestReachesAWindowBehindOnlyWhenItLetsItThrough)
{
    ui::Window keeps(nullptr, centred(300, 200), QStringLiteral("Detrás"));
    ui::Window start(nullptr, centred(300, 200), QStringLiteral("Inicio"));
    start.letCloseThrough();
    int keepsAsked = 0, startAsked = 0;
    // Both handlers count the requests that reach them. This one agrees to close, the other
    // refuses each time, so a count of 0 with the window still visible means that the request was
    // stopped before the handler.
    keeps.onClose([&] { return ++keepsAsked > 0; });
    start.onClose([&] { return ++startAsked < 0; }); // refused: it stays for the test
    keeps.show();
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&keeps));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));

    ui::Window front(&keeps, centred(200, 100), QStringLiteral("Delante"));
    QTimer::singleShot(0, [&] {
        testsupport::closeAsUser(&keeps);
        testsupport::closeAsUser(&start);
        EXPECT_EQ(keepsAsked, 0);
        EXPECT_TRUE(keeps.isVisible());
        EXPECT_EQ(startAsked, 1) << "its close request went through";
        front.finish();
    });
    front.exec();
    // With the front loop over, the same request must reach the handler, which shows that the
    // block was tied to that loop.
    testsupport::closeAsUser(&keeps);
    EXPECT_EQ(keepsAsked, 1) << "once nothing runs in front of it";
}

TEST(WindowLoop, TheWindowBehindTakesTheFocusBackWhenTheFrontOneEnds)
{
    ui::Window behind(nullptr, centred(300, 200), QStringLiteral("Detrás"));
    ui::Window front(&behind, centred(200, 100), QStringLiteral("Delante"));
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            // The window system changes the active window in its own time, so the test waits for
            // it instead of reading it once. The same holds after the front loop ends.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &front; }));
            front.finish();
        });
        front.exec();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &behind; }));
        behind.finish();
    });
    behind.exec();
}

TEST(WindowLoop, AWindowBehindThatTakesTheFocusHandsItBack)
{
    ui::Window behind(nullptr, centred(300, 200), QStringLiteral("Detrás"));
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
    bool behindActive = false;
    behind.onDeactivate([] {});
    // The window behind may be active for a moment too short to catch by polling activeWindow(),
    // so the filter notes the event itself and the flag stays set.
    struct Spy : QObject {
        bool* seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::WindowActivate)
                *seen = true;
            // False lets the event go on to the window, whose own handling of it must not be
            // disturbed by the watching.
            return false;
        }
    } spy;
    // The pointer has no value until here and must have one before the filter is installed, since
    // any activation after that writes through it.
    spy.seen = &behindActive;
    behind.installEventFilter(&spy);

    ui::Window front(nullptr, centred(200, 100), QStringLiteral("Delante"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &front; }));
        behind.activateWindow(); // as the window manager does on a click
        EXPECT_TRUE(QTest::qWaitFor([&] { return behindActive; }));
        // Being active again has to come from the window code: the test asks for behind and never
        // for front.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &front; }));
        front.finish();
    });
    front.exec();
}

TEST(Window, AWindowWithoutAMaximiseBoxHasAFixedSize)
{
    ui::WindowStyle style;
    style.minimiseBox = true;
    ui::Window w(nullptr, centred(400, 100), QStringLiteral("Fija"), style);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Both rounds change the size, first the height from 100 to 120 and then the width from 400 to
    // 520. The fixed limits must move with it; limits left from the construction would fail or
    // stop the resize.
    for (double width : {400.0, 520.0}) {
        w.setOuterBox(centred(width, 120));
        EXPECT_EQ(w.minimumSize(), w.size());
        EXPECT_EQ(w.maximumSize(), w.size()) << "the window manager can offer no maximise";
    }
}

TEST(Events, WaitingEndsWithTheNextEventOrTheTimeOut)
{
    QCoreApplication::processEvents(); // what the start left behind
    EXPECT_FALSE(ui::waitEvent(2)) << "nothing came in 2 hundredths";
    bool handled = false;
    // A queued call does not run here but when events are next handled, so handled turns true
    // inside waitEvent. The limit of 1000 hundredths is 10 seconds, far more than it needs.
    QMetaObject::invokeMethod(qApp, [&] { handled = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(ui::waitEvent(1000)) << "the posted event came before the time-out";
    EXPECT_TRUE(handled);
    QTimer::singleShot(10, [&] { handled = false; });
    // With -1 the wait lasts until an event comes, here the timer after 10 ms, whose callback has
    // run by the time the call returns.
    EXPECT_TRUE(ui::waitEvent(-1));
    EXPECT_FALSE(handled);
}

TEST(PeriodicTimer, TicksUntilReplacedOrStopped)
{
    ui::PeriodicTimer timer;
    int first = 0, second = 0;
    timer.start(1, [&] { ++first; });
    EXPECT_EQ(timer.period(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first >= 3; }));
    timer.start(2, [&] { ++second; });
    // No events run between the new start and this line, so the count is exact and one late tick
    // of the old action would show.
    const int firstAtReplace = first;
    EXPECT_TRUE(QTest::qWaitFor([&] { return second >= 3; }));
    EXPECT_EQ(first, firstAtReplace) << "starting it replaced the earlier action";
    // A period of 0 stops the timer and the action given with it is not kept running.
    timer.start(0, [&] { ++first; });
    EXPECT_FALSE(timer.isActive());
    timer.startTick([] {});
    // startTick takes no period and sets 100; once stopped, the period reads 0.
    EXPECT_EQ(timer.period(), 100);
    timer.stop();
    EXPECT_EQ(timer.period(), 0);
}

TEST(PeriodicTimer, ATickNeverRunsInsideTheOneBefore)
{
    ui::PeriodicTimer timer;
    int runs = 0, depth = 0, deepest = 0;
    timer.start(1, [&] {
        ++runs;
        // depth goes up on entry and down on exit, so a tick that ran inside the wait below would
        // find it at 1 already and push deepest to 2.
        deepest = std::max(deepest, ++depth);
        if (runs == 1) { // waits in a nested loop, as a question would
            QElapsedTimer clock;
            clock.start();
            // Each waitEvent may return early, so the loop goes by the clock. The 60 ms cover
            // several periods, in which ticks come due while the first is still running.
            while (clock.elapsed() < 60)
                ui::waitEvent(1);
        }
        --depth;
    });
    // Three runs also show that the timer goes on after the ticks it held back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs >= 3; }));
    EXPECT_EQ(deepest, 1);
}

TEST(ProgramEndDeathTest, EndsAtOnceFromANestedWindowAfterTheHook)
{
    // In this style the child process starts the test program anew instead of going on from a fork
    // of this one, which may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code must be 3 and the error output must end with the hook's line. The $ in the
    // pattern makes the test fail if either loop returns and prints its own line after it, and the
    // exit with 0 catches a program that ran to its end.
    EXPECT_EXIT(
        {
            ui::ProgramEnd end;
            end.setHook([] { std::fputs("tablas cerradas\n", stderr); });
            ui::Window outer(nullptr, centred(300, 200), QStringLiteral("Fuera"));
            ui::Window inner(&outer, centred(200, 100), QStringLiteral("Dentro"));
            QTimer::singleShot(0, [&] {
                // Called two loops deep, with both windows still open, so the end cannot depend on
                // either exec() returning.
                QTimer::singleShot(0, [&] { end.now(3); });
                inner.exec();
                std::fputs("siguió dentro\n", stderr);
            });
            outer.exec();
            std::fputs("siguió fuera\n", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "tablas cerradas\n$");
}
