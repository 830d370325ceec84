// The reports against golden files written from the report layouts, byte
// for byte (Windows-1252, CR LF, trailing blanks): built from rows, and
// written by the report functions from the tables.
#include "common/random.h"
#include "reports_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace reports;
using namespace reportstest;

std::vector<WorkLogRow> logRows(const std::vector<LogRow>& rows)
{
    std::vector<WorkLogRow> out;
    for (const LogRow& r : rows)
        out.push_back(r.row);
    return out;
}

std::vector<SummaryRow> progressRows(const std::vector<ProgressRow>& rows)
{
    std::vector<SummaryRow> out;
    for (const ProgressRow& r : rows)
        out.push_back(r.row);
    return out;
}

QByteArray summaryBytes(Form form, const std::vector<SummaryRow>& rows)
{
    common::Random random;
    random.setSeed(kSummarySeed);
    return reportBytes(summaryText(form, "Ana Pérez Lira", kToday, "Lectura eficaz", rows, random).text());
}

TEST(GoldenReports, BuiltFromRows)
{
    const std::vector<WorkLogRow> log = logRows(workLogCase());
    EXPECT_EQ(reportBytes(workLogText(Form::Plain, "Ana Pérez Lira", kToday, log).text()), golden("worklog-plain.txt"));
    EXPECT_EQ(reportBytes(workLogText(Form::Tagged, "Ana Pérez Lira", kToday, log).text()), golden("worklog-tagged.txt"));
    EXPECT_EQ(reportBytes(workLogText(Form::Plain, "Ana Pérez Lira", kToday, {}).text()),
        golden("worklog-empty-plain.txt"));

    const std::vector<SummaryRow> progress = progressRows(summaryCase());
    EXPECT_EQ(summaryBytes(Form::Plain, progress), golden("summary-plain.txt"));
    EXPECT_EQ(summaryBytes(Form::Tagged, progress), golden("summary-tagged.txt"));
    EXPECT_EQ(summaryBytes(Form::Tagged, {}), golden("summary-empty-tagged.txt"));
}

TEST(WorkLogNotes, DaysWithoutWorkNeedTwoGoodDates)
{
    WorkLogRow r = workLogCase()[4].row; // five notes, the last one of four days
    struct Case {
        QString before;
        QString days; // empty: no days note
    };
    const Case cases[] = {
        { "01/03/2027", " y no trabajó 4 días.\r\n" },
        { "04/03/2027", " y no trabajó 1 día.\r\n" },
        { "05/03/2027", "" }, // the day before
        { "", "" },
        { "31/02/2027", "" },
    };
    for (const Case& c : cases) {
        r.cFecha_Ant = c.before;
        const QString notes = workLogNotes(Form::Plain, r);
        if (c.days.isEmpty())
            EXPECT_TRUE(!notes.contains("trabajó") && notes.endsWith("máximo.\r\n")) << notes.toStdString();
        else
            EXPECT_TRUE(notes.endsWith(c.days)) << notes.toStdString();
    }
    r.cFecha = "";
    EXPECT_TRUE(workLogNotes(Form::Tagged, r).startsWith("{01}** Puntaje abajo del mínimo, puntaje real"));
    r = workLogCase()[0].row;
    EXPECT_EQ(workLogNotes(Form::Tagged, r), "");
}

class GoldenFromTables : public ReportsFixture {
protected:
    // Runs a report with the course window open on the fixture's clock;
    // the file it handed to its viewer.
    QByteArray run(bool (*report)(app::Program&))
    {
        auto window = openWindow();
        shown.clear();
        p().random.setSeed(kSummarySeed);
        EXPECT_TRUE(report(p()));
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? QByteArray() : shown.front().bytes;
    }
};

TEST_F(GoldenFromTables, WorkLog)
{
    writeWorkLog(workLogCase());
    EXPECT_EQ(run(ArmaTexto), golden("worklog-plain.txt"));
    EXPECT_EQ(shown.front().viewer, "plain");
    EXPECT_EQ(shown.front().path, reportFile());
    EXPECT_EQ(run(ArmaListado), golden("worklog-tagged.txt"));
    EXPECT_EQ(shown.front().viewer, "tagged");

    // A course in which she has no rows, though others have.
    p().session.aVariables[6] = 99;
    EXPECT_EQ(run(ArmaTexto), golden("worklog-empty-plain.txt"));
}

TEST_F(GoldenFromTables, ActivitySummary)
{
    writeProgress(summaryCase());
    EXPECT_EQ(run(ArmaResumenT), golden("summary-plain.txt"));
    EXPECT_EQ(shown.front().viewer, "plain");
    EXPECT_EQ(run(ArmaResumen), golden("summary-tagged.txt"));
    EXPECT_EQ(shown.front().viewer, "tagged");
}

TEST_F(GoldenFromTables, ReportsLeaveEveryTableWhereItStood)
{
    writeWorkLog(workLogCase());
    writeProgress(summaryCase());
    auto window = openWindow();
    app::Program& prog = p();
    dbf::Table* tables[] = { &prog.tables.bitacora(), &prog.tables.acumulad(), &prog.tables.ejercici(),
        &prog.tables.cursos() };
    for (dbf::Table* t : tables)
        t->goTo(2);
    EXPECT_TRUE(ArmaTexto(prog));
    EXPECT_TRUE(ArmaResumen(prog));
    EXPECT_EQ(prog.evaluator.evaluate("TituloCu(2)").value().toText().trimmed(), "Otro curso");
    for (dbf::Table* t : tables)
        EXPECT_EQ(t->recNo(), 2) << t->alias().toStdString();
}

} // namespace
