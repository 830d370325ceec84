/*
 * Checks that clock readings do not go back and that whole seconds since an origin are right at
 * the edges, using a source set by hand.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

TEST(MonotonicClock, CountsWholeSecondsToTheHundredth)
{
    os::MonotonicClock clock;
    const double a = clock.seconds();
    EXPECT_GE(clock.seconds(), a) << "never goes back";

    double now = 0;
    clock.setSource([&] { return now; });
    // 74.996 less 10 is 64.996, which rounds to 65.00 and counts 65; 64.99 counts 64.
    const struct {
        double origin, now, whole;
    } cases[] = {
        { 10, 75, 65 },
        { 10, 74.996, 65 }, // a tick a hair early
        { 10, 74.99, 64 },
        { 10, 10.5, 0 },
        { 10, 9, 0 }, // a source that went back
        { 86399.5, 86465.5, 66 }, // no wrap at midnight
    };
    for (const auto& c : cases) {
        now = c.now;
        EXPECT_EQ(clock.wholeSecondsSince(c.origin), c.whole) << c.origin << " " << c.now;
    }
    clock.setSource({});
    EXPECT_GE(clock.seconds(), a) << "the steady clock again";
}
