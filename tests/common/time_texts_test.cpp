/*
 * Checks the conversions between seconds and clock texts in both directions, each as a table of
 * values. The SAC functions write hours and minutes at fixed positions, which CAS5 reads back by
 * position, so the limits tested on one side keep the other side right. FORMA stands apart: it
 * writes minutes and seconds, may be negative and may grow wider.
 */
#include "common/time_texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(TimeTexts, SecondsBecomeHourAndMinuteTexts)
{
    using F = std::function<QString(double)>;
    // Held in one function type so that a single table can name a different function in each row.
    const F sac4 = common::SAC4, sac5 = common::SAC5, sac8 = common::SAC8, forma = common::FORMA;
    const double hours99 = 99 * 3600 + 59 * 60 + 59;
    const struct {
        const char* name;
        F f;
        double seconds;
        const char* text;
    } cases[] = {
        { "SAC4", sac4, 3723, "0102" },
        { "SAC5", sac5, 3723, "01:02" },
        { "SAC8", sac8, 3723, "01:02:03" },
        { "SAC8", sac8, 12 * 3600 + 34 * 60 + 56.6, "12:34:56" },
        { "SAC5", sac5, 0, "00:00" },
        { "SAC5", sac5, 59, "00:00" },
        { "SAC5", sac5, 25 * 3600, "25:00" },
        { "SAC4", sac4, 25 * 3600 + 60, "2501" },
        { "SAC8", sac8, 3599.99, "00:59:59" },
        { "SAC8", sac8, hours99, "99:59:59" },
        // Beyond two-digit hours the texts stay at their largest value, and
        // below zero at zero, so that readers by position read them right.
        { "SAC8", sac8, 100 * 3600, "99:59:59" },
        { "SAC5", sac5, 1e9, "99:59" },
        { "SAC4", sac4, 100 * 3600, "9959" },
        { "SAC8", sac8, -75, "00:00:00" },
        { "SAC5", sac5, -0.5, "00:00" },
        { "FORMA", forma, 0, "  0:00" },
        { "FORMA", forma, 59, "  0:59" },
        { "FORMA", forma, 65, "  1:05" },
        { "FORMA", forma, 75, "  1:15" },
        { "FORMA", forma, 300, "  5:00" },
        { "FORMA", forma, 600, " 10:00" },
        { "FORMA", forma, 59999, "999:59" },
        { "FORMA", forma, 60000, "1000:00" },
        { "FORMA", forma, -75, "- 1:15" },
        { "FORMA", forma, -5, "- 0:05" },
        { "FORMA", forma, -600, "- 10:00" },
        { "FORMA", forma, 59.9, "  0:59" },
        { "FORMA", forma, -59.9, "- 0:59" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.f(c.seconds), QString::fromUtf8(c.text)) << c.name << "(" << c.seconds << ")";
}

TEST(TimeTexts, HourAndMinuteTextsBecomeSeconds)
{
    const struct {
        const char* text;
        int seconds;
    } cases[] = {
        { "01:30", 5400 },
        { "01:30:45", 5400 },
        { "", 0 },
        { "     ", 0 },
        { "1:30", 3600 },
        { "00:00", 0 },
        { "25:00", 90000 },
        { " 2: 5", 7500 },
        { "99:59:59", 359940 },
        { "ab:cd", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::CAS5(QString::fromUtf8(c.text)), c.seconds) << "CAS5(\"" << c.text << "\")";
    // The round trip loses the seconds: 3723 becomes "01:02" and returns as 3720.
    for (const double s : { 0.0, 60.0, 3723.0, 86399.0, 99 * 3600.0 + 59 * 60 })
        EXPECT_EQ(common::CAS5(common::SAC5(s)), int(s) / 60 * 60) << s;
}

} // namespace
