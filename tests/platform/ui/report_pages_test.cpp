#include "platform/ui/report_pages.h"

#include <gtest/gtest.h>

namespace {

using ui::ReportLine;
using ui::ReportPage;
using ui::ReportStyle;

constexpr ReportStyle Head = ReportStyle::Head, Heading = ReportStyle::Heading, Body = ReportStyle::Body,
                      Bold = ReportStyle::BoldBody;

TEST(ReportPages, TagsGiveStylesAndRules)
{
    const QString text = "{04}TÍTULO\r\n{04}Usuario: Ana   \r\n{14}\r\n{14}-----------------\r\n"
                         "{14}  Ejercicio\r\n\r\n{01}uno\r\nsigue\r\n{02}negrita\r\n{07}sin marca\r\n"
                         "{01}------------------\r\n{01}-----------------\r\n-----------------\n";
    const std::vector<ReportLine> want {
        { Head, "TÍTULO" },
        { Head, "Usuario: Ana" },
        { Heading, "" },
        { Heading, "", true },
        { Heading, "  Ejercicio" },
        { Heading, "" }, // untagged: the style above goes on
        { Body, "uno" },
        { Body, "sigue" },
        { Bold, "negrita" },
        { Bold, "sin marca" }, // an unknown tag is dropped
        { Body, QString(18, '-') }, // only 17 hyphens make a rule
        { Body, "", true },
        { Body, QString(17, '-') }, // and only after a tag
    };
    EXPECT_EQ(ui::taggedLines(text), want);
    EXPECT_EQ(ui::plainLines("{04}a  \r\n\r\nb"),
        (std::vector<ReportLine> { { Body, "{04}a" }, { Body, "" }, { Body, "b" } }));
}

TEST(ReportPages, LaterPagesRepeatTheTitleAndTheHeadingBlock)
{
    std::vector<ReportLine> lines { { Head, "TÍTULO" }, { Head, "Usuario" }, { Heading, "col" }, { Heading, "", true } };
    for (int i = 1; i <= 9; ++i)
        lines.push_back({ Body, QString::number(i) });
    lines.push_back({ Body, QString(25, 'x') }); // wraps at 10 columns

    // 10 rows: page 1 has 3 rows of head (the title takes two), 2 of headings, 5 of body.
    const std::vector<ReportPage> pages = ui::paginate(lines, 10, 10);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].lines,
        (std::vector<ReportLine> { lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7],
            lines[8] }));
    EXPECT_EQ(pages[1].lines,
        (std::vector<ReportLine> { { Head, "TÍTULO" }, lines[2], lines[3], lines[9], lines[10], lines[11], lines[12],
            { Body, "xxxxxxxxxx" }, { Body, "xxxxxxxxxx" }, { Body, "xxxxx" } }));

    // A heading block taller than the page still moves on, a line a page.
    const std::vector<ReportPage> tight = ui::paginate(lines, 3, 10);
    EXPECT_EQ(tight.size(), 12u);
    // No head: no page heads; no lines: one empty page.
    EXPECT_EQ(ui::paginate({ { Body, "a" }, { Body, "b" } }, 1, 10),
        (std::vector<ReportPage> { { { { Body, "a" } } }, { { { Body, "b" } } } }));
    EXPECT_EQ(ui::paginate({}, 5, 10), std::vector<ReportPage>(1));
}

} // namespace
