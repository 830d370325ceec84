#pragma once

#include "course/course_fixture.h"
#include "course/course_window.h"
#include "reports/activity_summary.h"
#include "reports/work_log.h"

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
