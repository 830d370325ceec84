// The reports against golden files written from the report layouts, byte
// for byte (Windows-1252, CR LF, trailing blanks): built from rows, and
// written by the report functions from the tables.
#include "common/random.h"
#include "reports_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using namespace reports;
using namespace reportstest;

// The text functions take bare report rows, while a LogRow also carries the exercise number that
// only the table route needs. Dropping it here lets one case feed both routes, and the order of
// the rows is kept because the report prints them as given.
std::vector<WorkLogRow> logRows(const std::vector<LogRow>& rows)
{
    std::vector<WorkLogRow> out;
    for (const LogRow& r : rows)
        out.push_back(r.row);
    return out;
}

// Strips the exercise number from each progress row in the same way, so summaryCase() serves this
// route and writeProgress().
std::vector<SummaryRow> progressRows(const std::vector<ProgressRow>& rows)
{
    std::vector<SummaryRow> out;
    for (const ProgressRow& r : rows)
        out.push_back(r.row);
    return out;
}

// Makes a new generator with the same seed on each call, so the plain and the tagged form draw the
// same numbers whatever ran before. GoldenFromTables::run seeds the program's generator with the
// same constant by default, and that lets both routes meet one golden file.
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

    // One set of rows goes through both forms. The last check passes no rows at all and has a
    // golden file of its own.
    const std::vector<SummaryRow> progress = progressRows(summaryCase());
    EXPECT_EQ(summaryBytes(Form::Plain, progress), golden("summary-plain.txt"));
    EXPECT_EQ(summaryBytes(Form::Tagged, progress), golden("summary-tagged.txt"));
    EXPECT_EQ(summaryBytes(Form::Tagged, {}), golden("summary-empty-tagged.txt"));
}

std::vector<EvaluationRow> questionRows(const std::vector<QuestionRow>& rows)
{
    std::vector<EvaluationRow> out;
    for (const QuestionRow& r : rows)
        out.push_back(r.row);
    return out;
}

// Takes the records by their index in c.listed, which holds both the choice and the report's
// order. The report function has to work these out from the tables, while here they are given. A
// record whose index is not in the list stays out.
std::vector<WrittenSummaryRow> listedSummaries(const SummariesCase& c)
{
    std::vector<WrittenSummaryRow> out;
    for (size_t i : c.listed)
        out.push_back(c.records[i].row);
    return out;
}

// An empty printed text means that the report leaves the exercise out. Of the five records in
// textsCase() exercises 3 and 4 drop out, and 1, 7 and 2 stay in that order.
std::vector<ExerciseTextRow> printedTexts(const std::vector<TextRecord>& records)
{
    std::vector<ExerciseTextRow> out;
    for (const TextRecord& r : records)
        if (!r.printed.isEmpty())
            out.push_back({ r.materia, r.tema, r.leccion, r.printed });
    return out;
}

TEST(GoldenReports, EvaluationsSummariesAndTextsBuiltFromRows)
{
    const std::vector<EvaluationRow> questions = questionRows(evaluationCase());
    const QString ana = "Ana Pérez Lira", course = "Lectura eficaz";
    EXPECT_EQ(reportBytes(evaluationsText(Form::Plain, ana, kToday, course, questions).text()),
        golden("evaluations-plain.txt"));
    EXPECT_EQ(reportBytes(evaluationsText(Form::Tagged, ana, kToday, course, questions).text()),
        golden("evaluations-tagged.txt"));
    EXPECT_EQ(reportBytes(evaluationsText(Form::Plain, ana, kToday, course, {}).text()),
        golden("evaluations-empty-plain.txt"));

    // The written summaries draw random numbers too. The seed must be the one that the
    // WrittenSummaries test hands to run(), as both are held against summaries-tagged.txt.
    common::Random random;
    random.setSeed(kSummariesSeed);
    EXPECT_EQ(reportBytes(writtenSummariesText(ana, kToday, course, listedSummaries(summariesCase()), random).text()),
        golden("summaries-tagged.txt"));

    EXPECT_EQ(reportBytes(exerciseTextsText(ana, kToday, course, printedTexts(textsCase())).text()),
        golden("texts-tagged.txt"));
    EXPECT_EQ(reportBytes(exerciseTextsText(ana, kToday, course, {}).text()), golden("texts-empty-tagged.txt"));
}

// The lines of a one-question report from its attempt line on (after the
// heading block and the three group headings).
QStringList bodyOf(Form form, const EvaluationRow& row)
{
    // mid() gives an empty list when the report is shorter than the 15 lines skipped. A caller
    // that indexes the result has to check its size first.
    return evaluationsText(form, "Ana", kToday, "Curso", { row }).text().split("\r\n").mid(8 + 7);
}

TEST(EvaluationsReport, MarksOfTheChosenAndTheRightOption)
{
    struct Case {
        int chosen, right;
        QStringList marks; // of options 1 to 5
    };
    // PONEC pads to the given width and adds one more blank, so a chosen option's mark takes 31
    // characters and the mark of a right option not chosen takes 26. An option without a mark ends
    // in one single blank.
    const QString none = " ", rightly = PONEC(" (*Elegida correctamente*)", 30),
                  wrongly = PONEC(" (*Elegida incorrectamente*)", 30), correct = PONEC(" (*Opción correcta*)", 25);
    // A choice of 0 is an unanswered question: option 3 is then marked as the right one and
    // nothing as chosen. In the last case both marks fall on options 4 and 5, whose text is blank,
    // so the plain form has to print them.
    const Case cases[] = {
        { 2, 2, { none, rightly, none, none, none } },
        { 1, 2, { wrongly, correct, none, none, none } },
        { 0, 3, { none, none, correct, none, none } },
        { 5, 4, { none, none, none, correct, wrongly } },
    };
    for (const Case& c : cases) {
        EvaluationRow r;
        r.nOpcion = c.chosen;
        r.nBuena = c.right;
        r.cOpcion = { "Uno ", "Dos ", "Tres ", " ", " " };
        const QStringList tagged = bodyOf(Form::Tagged, r), plain = bodyOf(Form::Plain, r);
        for (int n = 0; n < 5; ++n) {
            // contains() compares whole lines, so the blanks at the end count as well. An unmarked
            // option 4 is 15 blanks, its own blank and the blank of the empty mark, 17 in all.
            const QString option = QString(15, ' ') + r.cOpcion[size_t(n)] + c.marks[n];
            EXPECT_TRUE(tagged.contains("{01}" + option)) << c.chosen << c.right << n;
            // The plain form skips an empty option 4 or 5 that is neither chosen nor right.
            EXPECT_EQ(plain.contains(option), n < 3 || c.marks[n] != none) << c.chosen << c.right << n;
        }
    }
}

TEST(EvaluationsReport, TheWorkLogFlagsGiveTheCommentAndHideTheValues)
{
    struct Case {
        std::optional<AttemptLog> log;
        QString end; // of the attempt line, after its date cell
        bool values;
    };
    // The third member gives the INDISPENSABLES comment and the fourth the IMPORTANTES one; with
    // both set the first of these wins. Either flag hides the values. The duration loses its
    // seconds, so 00:04:25 prints as 00:04.
    const Case cases[] = {
        { AttemptLog { "00:04:25", 75, false, false }, "00:04   75.00/100", true },
        { AttemptLog { "00:04:25", 40, true, false }, "00:04   40.00/100* MAL RESPUESTAS INDISPENSABLES *", false },
        { AttemptLog { "00:04:25", 50, false, true }, "00:04   50.00/100* MAL RESPUESTAS IMPORTANTES *", false },
        { AttemptLog { "00:04:25", 30, true, true }, "00:04   30.00/100* MAL RESPUESTAS INDISPENSABLES *", false },
        { std::nullopt, "         0.00/100", true }, // no work-log row: no duration, no score
    };
    for (const Case& c : cases) {
        EvaluationRow r;
        r.log = c.log;
        r.cFecha = "18/04/2026";
        r.cPregunta = "¿Por qué? ";
        const QStringList body = bodyOf(Form::Tagged, r);
        // Stops the test here if the report is too short, because the checks below index up to
        // body[5].
        ASSERT_GE(body.size(), 6);
        // The date with its two-digit year.
        EXPECT_EQ(body[0], "{02}       -- " + QString(26, ' ') + "18/04/26 " + c.end);
        EXPECT_EQ(body[2], "{02}       PREGUNTA 1:");
        // Compares two truths: the values line must stand at index 3 when no flag is set and must
        // not stand there otherwise.
        EXPECT_EQ(body[3] == "{02}       Valor original: 0.00. Asignado por el alumno: 0.00", c.values);
        // Without the values the question text moves up two lines, from index 5 to index 3.
        EXPECT_EQ(body[c.values ? 5 : 3], "{02}       ¿Por qué? ");
    }
}

TEST(WrittenSummariesReport, TheReviewCommentsLaterTestWins)
{
    common::Random random;
    random.setSeed(0); // AZAR(10): 10, 4, 7, 1
    struct Case {
        double score;
        QString time, minimum, comment;
    };
    // The order of the cases matters, as they share one generator and each call uses up one draw.
    // The fourth case gets its comment only because three calls went before it. Its 00:03:00
    // equals the minimum and is not under it, while 00:02:59 counts as two minutes. The second
    // case has the score of the first, yet the time test replaces that comment.
    const Case cases[] = {
        { 95, "00:05:00", "00:03", "** Revisar **" },
        { 95, "00:02:59", "00:03", "*** Revisar ***" }, // in whole minutes, under the minimum
        { 10, "00:00:10", "", " " }, // a blank minimum is no minimum
        { 50, "00:03:00", "00:03", "* Revisar *" }, // the draw gave 1
    };
    for (const Case& c : cases) {
        WrittenSummaryRow r;
        r.nPtje = c.score;
        r.cTeje = c.time;
        r.cT_Min_Ej = c.minimum;
        EXPECT_EQ(reviewComment(r, random), c.comment) << c.score << c.time.toStdString();
    }
}

TEST(WorkLogNotes, DaysWithoutWorkNeedTwoGoodDates)
{
    WorkLogRow r = workLogCase()[4].row; // five notes, the last one of four days
    struct Case {
        QString before;
        QString days; // empty: no days note
    };
    // The row is dated 06/03/2027, and the days without work are the difference less one: from
    // 01/03 that is 5 - 1 = 4, from 04/03 it is 1, and from 05/03 it is 0, which gives no note. An
    // empty date or one that is not in the calendar gives none either.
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
        // Without the days note the text has to end with the note before it, which closes in
        // "máximo."; this also shows that the other notes are still there.
        if (c.days.isEmpty())
            EXPECT_TRUE(!notes.contains("trabajó") && notes.endsWith("máximo.\r\n")) << notes.toStdString();
        else
            EXPECT_TRUE(notes.endsWith(c.days)) << notes.toStdString();
    }
    r.cFecha = "";
    EXPECT_TRUE(workLogNotes(Form::Tagged, r).startsWith("{01}** Puntaje abajo del mínimo, puntaje real"));
    // The first row of the case earns no note, and the result must then be an empty string without
    // a tag or a line end.
    r = workLogCase()[0].row;
    EXPECT_EQ(workLogNotes(Form::Tagged, r), "");
}

// Runs the report functions on the program's tables. A test first calls a write method of the
// fixture, which also leaves the session on the student and course to report, and then calls
// run().
class GoldenFromTables : public ReportsFixture {
protected:
    // Runs a report with the course window open on the fixture's clock;
    // the file it handed to its viewer.
    QByteArray run(bool (*report)(app::Program&), double seed = kSummarySeed)
    {
        auto window = openWindow();
        // Forgets the earlier reports, so that front() is the one made by this run. The tests read
        // shown again after run() returns, for the viewer and the path.
        shown.clear();
        // Seeded after the window is open and just before the report, so no earlier draw can shift
        // the report's sequence.
        p().random.setSeed(seed);
        EXPECT_TRUE(report(p()));
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method returns
        // bytes. If no viewer was called, the empty array below fails the comparison with the
        // golden file.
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

TEST_F(GoldenFromTables, Evaluations)
{
    writeEvaluations(evaluationCase());
    EXPECT_EQ(run(ArmaEvaluaT), golden("evaluations-plain.txt"));
    EXPECT_EQ(shown.front().viewer, "plain");
    EXPECT_EQ(run(ArmaEvalua), golden("evaluations-tagged.txt"));
    EXPECT_EQ(shown.front().viewer, "tagged");
    // A number above both students' numbers, so it can match neither of them.
    p().session.aVariables[3] = luis + ana + 1; // nobody's rows
    EXPECT_EQ(run(ArmaEvaluaT), golden("evaluations-empty-plain.txt"));
}

TEST_F(GoldenFromTables, WrittenSummaries)
{
    writeSummaries(summariesCase());
    // The marking exercise's name for her summary of exercise 12 in the first run.
    ASSERT_EQ(ana, 2);
    ASSERT_EQ(course, 1);
    // The name is made of the student 00002, the course 00001, the session 202703011000 and the
    // exercise 00012. The two assertions above pin the numbers that this literal depends on.
    EXPECT_TRUE(QFile::exists(workFile("PA5000020000120270301100000012.txt")));
    EXPECT_EQ(run(ArmaResumenes, kSummariesSeed), golden("summaries-tagged.txt"));
    EXPECT_EQ(shown.front().viewer, "tagged");
}

TEST_F(GoldenFromTables, ExerciseTexts)
{
    writeTexts(textsCase());
    EXPECT_EQ(run(ArmaTextos), golden("texts-tagged.txt"));
    EXPECT_EQ(shown.front().viewer, "tagged");
    p().session.aVariables[6] = 99; // a course without texts
    EXPECT_EQ(run(ArmaTextos), golden("texts-empty-tagged.txt"));
}

TEST_F(GoldenFromTables, ReportsLeaveEveryTableWhereItStood)
{
    writeWorkLog(workLogCase());
    writeProgress(summaryCase());
    writeEvaluations(evaluationCase());
    writeSummaries(summariesCase());
    // The window is opened before the tables are moved, so whatever opening does to their
    // positions cannot count against the reports.
    auto window = openWindow();
    app::Program& prog = p();
    dbf::Table* tables[] = { &prog.tables.bitacora(), &prog.tables.acumulad(), &prog.tables.ejercici(),
        &prog.tables.cursos(), &prog.tables.evalua2(), &prog.tables.evalua3() };
    // Record 2 must exist in each table, which is why all four cases are written first.
    for (dbf::Table* t : tables)
        t->goTo(2);
    for (bool (*report)(app::Program&) : { ArmaTexto, ArmaResumen, ArmaEvaluaT, ArmaResumenes, ArmaTextos })
        EXPECT_TRUE(report(prog));
    // Evaluated before the positions are compared, so this title lookup has to put its table back
    // as well.
    EXPECT_EQ(prog.evaluator.evaluate("TituloCu(2)").value().toText().trimmed(), "Otro curso");
    for (dbf::Table* t : tables)
        EXPECT_EQ(t->recNo(), 2) << t->alias().toStdString();
}

} // namespace
