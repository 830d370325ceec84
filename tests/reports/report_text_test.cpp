#include "reports/report_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace reports;

TEST(ReportText, CellsCentringAndTimes)
{
    struct Case {
        QString got, want;
    };
    const Case cases[] = {
        { PONEC("", 5), "      " },
        { PONEC("abcdefgh", 5), "abcde " },
        { PONEC("  ab  ", 5), "  ab  " },
        { cell(2.675, 6, 2, 6), "  2.68 " }, // half away from zero, right-aligned
        { cell(95, 6, 2, 6), " 95.00 " },
        { cell(100, 6, 2, 6), "100.00 " },
        { cell(245.5, 7, 0, 7), "    246 " },
        { cell(-100, 7, 2, 7), "-100.00 " },
        { cell(12345.6, 7, 2, 7), "******* " }, // too wide
        { cell(3, 5, 0, 7), "    3   " }, // a count right-aligned in 5, in a cell of 7
        { CENTRADO(107, QString(108, 'x')), QString(108, 'x') },
        { CENTRADO(107, QString(20, 'x')), QString(43, ' ') + QString(20, 'x') },
        { CENTRADO(10, "  ab  "), "  ab" }, // the offset counts the blanks, the text is trimmed
        { capitals("Señales de la lectura rápida"), "SEÑALES DE LA LECTURA RÁPIDA" },
        { capitals("Straße µ ÿ"), "STRAßE µ ÿ" }, // capitals that are no single Latin-1 letter stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(SEG5("01:30"), 5400);
    EXPECT_EQ(SEG5("01:30:59"), 5400);
    EXPECT_EQ(SEG5(""), 0);
    EXPECT_EQ(SEG5("ab:30"), 1800);
}

TEST(ReportText, FileBytesAreWindows1252WithQuestionMarksForTheRest)
{
    EXPECT_EQ(reportBytes("LECCIÓN ó\r\n"), QByteArray("LECCI\xD3N \xF3\r\n"));
    // "─" is in code page 850 but not in Windows-1252; "€" the other way round.
    EXPECT_EQ(reportBytes("a─b€c中"), QByteArray("a?b?c?"));
}

TEST(ReportText, HeadWithoutHeadingsHasOneRule)
{
    ReportText plain(Form::Plain), tagged(Form::Tagged);
    const ReportHead head { "TEXTOS", "Ana", QDate(2027, 3, 15), "  Curso  ", {} };
    plain.head(head);
    tagged.head(head);
    const QString rule(107, '-');
    EXPECT_EQ(plain.text(),
        QString(50, ' ') + "TEXTOS\r\n" + QString(34, ' ') + "Usuario: Ana Fecha reporte: 15/03/2027\r\n"
            + QString(51, ' ') + "Curso\r\n\r\n" + rule + "\r\n\r\n");
    EXPECT_EQ(tagged.text(),
        "{04}TEXTOS\r\n{04}Usuario: Ana Fecha reporte: 15/03/2027\r\n{04}Curso\r\n{14}\r\n"
        "{14}-----------------\r\n{14}\r\n");
}

TEST(ReportText, EachHeadingLevelComparesWithItsOwnLastTitle)
{
    ReportText t(Form::Tagged);
    GroupHeadings g(kEvaluationHeadings, Tag::Body2);
    g.write(t, "Lectura", "Ideas", "Uno");
    g.write(t, "Lectura", "Ideas", "Uno"); // nothing new
    g.write(t, "Vocabulario", "Ideas", "Dos"); // the same topic under a new subject: no topic heading
    g.write(t, "Vocabulario", "Ideas principales", ""); // begins like the last topic; an empty lesson differs
    EXPECT_EQ(t.text(),
        "\r\n{02}MATERIA: Lectura\r\n\r\n{02}  TEMA: Ideas\r\n\r\n{02}    LECCIÓN: Uno\r\n"
        "\r\n{02}MATERIA: Vocabulario\r\n\r\n{02}    LECCIÓN: Dos\r\n"
        "\r\n{02}  TEMA: Ideas principales\r\n\r\n{02}    LECCIÓN: \r\n");
}

} // namespace
