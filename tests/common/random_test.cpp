/*
 * Checks the number generator AZAR with a clock passed in as a function, which makes its sequences
 * repeatable. The first call reads the clock to start the seed; each call then moves the seed on
 * and scales it to the bound, and seed() shows the value that the last result came from. A seed
 * set by hand takes the place of the clock.
 */
#include "common/random.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

common::Random atMidnight()
{
    return common::Random([] { return 0.0; });
}

// Each result is the new seed times the bound, rounded: 0.3767 gives 3.77 and so 4 for a bound of
// 10, and 38 for 100. The seeds do not depend on the bound, and there is none before the first
// call.
TEST(Random, FirstCallsAtMidnightGiveTheKnownSequence)
{
    const struct {
        double n;
        std::vector<double> results;
    } cases[] = {
        { 10, { 10, 4, 7, 1 } },
        { 100, { 96, 38, 70, 8 } },
    };
    const double seeds[] = { 0.961116644170106, 0.376730354234443, 0.704702198414955, 0.082320547945704 };
    for (const auto& c : cases) {
        common::Random r = atMidnight();
        EXPECT_FALSE(r.seed());
        for (size_t i = 0; i < c.results.size(); ++i) {
            EXPECT_EQ(r.AZAR(c.n), c.results[i]) << "call " << i + 1 << " of AZAR(" << c.n << ")";
            ASSERT_TRUE(r.seed());
            EXPECT_DOUBLE_EQ(*r.seed(), seeds[i]);
        }
    }
}

TEST(Random, TheClockIsReadOnceAndEachHundredthStartsAnotherSequence)
{
    double now = 0.0;
    // This clock gives 1.0 on its first reading and more on each later one, so it can match the
    // fixed clock at 1.0 only if it is read once.
    common::Random moving([&] { return now += 1.0; });
    common::Random still([] { return 1.0; });
    common::Random later([] { return 1.01; });
    std::vector<double> a, b, c;
    for (int i = 0; i < 20; ++i) {
        a.push_back(moving.AZAR(1000));
        b.push_back(still.AZAR(1000));
        c.push_back(later.AZAR(1000));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(b, c);
}

TEST(Random, ResultsStayWithinTheBoundWithTheBoundsDecimals)
{
    common::Random r = atMidnight();
    EXPECT_EQ(r.AZAR(0), 0);

    std::map<double, int> counts;
    for (int i = 0; i < 20000; ++i) {
        const double v = r.AZAR(10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 10);
        ASSERT_EQ(v, std::floor(v));
        ++counts[v];
    }
    // Checked before the lookups below, because operator[] would add a missing number to the map.
    // About 1000 zeros and 1000 tens are expected against 2000 fives.
    EXPECT_EQ(counts.size(), 11u);
    // 0 and 10 take half as wide a range of seeds as the numbers between them.
    EXPECT_LT(counts[0], counts[5] * 3 / 4);
    EXPECT_LT(counts[10], counts[5] * 3 / 4);
    EXPECT_GT(counts[0], counts[5] / 4);

    for (int i = 0; i < 2000; ++i) {
        const double one = r.AZAR(1);
        EXPECT_EQ(one, *r.seed() < 0.5 ? 0 : 1);
        const double tenths = r.AZAR(2.5, 1);
        ASSERT_GE(tenths, 0);
        ASSERT_LE(tenths, 2.5);
        EXPECT_NEAR(tenths * 10, std::round(tenths * 10), 1e-9);
        // 2.50 and 2.5 are the same double, so the number of decimals has to be passed separately.
        const double hundredths = r.AZAR(2.50, 2);
        EXPECT_NEAR(hundredths * 100, std::round(hundredths * 100), 1e-9);
        const double negative = r.AZAR(-5);
        ASSERT_LE(negative, 0);
        ASSERT_GE(negative, -5);
    }
}

TEST(Random, ASetSeedIsWhereTheNextCallStarts)
{
    common::Random r([] { return 12345.67; });
    // The seed replaces the start from the clock, which would otherwise be 12345.67.
    r.setSeed(0.0);
    EXPECT_EQ(r.AZAR(100), 96); // as the first call at midnight
    r.setSeed(1.0); // the highest seed the rounding can reach
    const double v = r.AZAR(100);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 100);
}

} // namespace
