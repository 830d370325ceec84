#pragma once

#include "course/course_fixture.h"
#include "course/course_window.h"
#include "reports/activity_summary.h"
#include "reports/evaluations.h"
#include "reports/exercise_texts.h"
#include "reports/work_log.h"
#include "reports/written_summaries.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

namespace reportstest {

// The report date of every fixture: the open course window's clock gives it.
inline const QDate kToday(2027, 3, 15);

// A work log row with the exercise it was written for.
struct LogRow {
    int exercise = 0;
    reports::WorkLogRow row;
};
// Two sessions of three and two attempts, one of them at an exercise the
// course no longer has; the golden files worklog-*.txt hold their report.
std::vector<LogRow> workLogCase();

// A progress row with its exercise's number and titles.
struct ProgressRow {
    int exercise = 0;
    reports::SummaryRow row;
};
// Nine exercises with evaluations on the three levels, one never attempted
// and one the course no longer has; summary-*.txt hold their report for
// the seed kSummarySeed.
std::vector<ProgressRow> summaryCase();
inline constexpr double kSummarySeed = 0.25;

// A question put to the student, with the numbers that find its exercise
// and its question, as the report lists it.
struct QuestionRow {
    int exercise = 0, evalua = 0, secuencia = 0;
    reports::EvaluationRow row;
};
// In the report's order: an attempt with multiple-choice questions and a
// written one; a second attempt at that questionnaire, flagged; an attempt
// of another run that shares the second's start time, with option 5 chosen,
// option 4 right and a question that evalua2 lacks; an attempt that the work
// log lacks. evaluations-*.txt hold their report.
std::vector<QuestionRow> evaluationCase();

// An attempt of the work log with a summary, its file and its row.
struct SummaryAttempt {
    int exercise = 0;
    QString cSesion;
    bool file = true; // the marking exercise left its summary file
    reports::WrittenSummaryRow row;
};
struct SummariesCase {
    std::vector<SummaryAttempt> records; // in record order
    std::vector<size_t> listed; // the records that the report lists, in its order
};
// Exercise 12 written before 9, exercise 9 in two runs, two attempts at 12 in
// one run, an attempt without its file, a blank summary, a lesson that comes
// back; summaries-tagged.txt holds their report for the seed kSummariesSeed
// (AZAR(10) gives 10, 4, 7, 1).
SummariesCase summariesCase();
inline constexpr double kSummariesSeed = 0;

// An exercise record of the course: its titles, its reading text and the
// text that the report prints of it (empty when it leaves it out).
struct TextRecord {
    int exercise = 0;
    QString materia, tema, leccion, mTexto, printed;
};
// texts-tagged.txt holds their report.
std::vector<TextRecord> textsCase();

// A course "Lectura eficaz" with its student Ana Pérez Lira entered, and
// another student and another course whose rows the reports must leave out.
// The viewers are replaced: each call is recorded, with the file's bytes as
// they were when it came.
class ReportsFixture : public coursetest::CourseFixture {
protected:
    ReportsFixture();

    // The tables of a case: the exercises of the course, the rows of the
    // student (and of the others around them).
    void writeWorkLog(const std::vector<LogRow>& rows);
    void writeProgress(const std::vector<ProgressRow>& rows);
    void writeEvaluations(const std::vector<QuestionRow>& rows);
    void writeSummaries(const SummariesCase& c);
    void writeTexts(const std::vector<TextRecord>& records);

    // The course window on the fixture's clock.
    std::unique_ptr<course::CourseWindow> openWindow(QSize desktop = QSize(1024, 768), course::Actions actions = {});

    struct Shown {
        QString viewer; // "plain" or "tagged"
        QString path;
        QByteArray bytes;
    };
    std::vector<Shown> shown;
    QString reportFile() const { return workFile(QStringLiteral("Prevista.tx")); }

    int course = 0, otherCourse = 0, ana = 0, luis = 0;
};

// The bytes of a golden file of tests/fixtures/reports.
QByteArray golden(const QString& name);

} // namespace reportstest
