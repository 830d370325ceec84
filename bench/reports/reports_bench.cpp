// The reports of one student at a school's scale: a work log of 2,000,000
// attempts whose last 2,000 (in 250 sessions) are hers, and a progress table
// of 1,500,000 records (5,000 students of a course of 300 exercises), hers
// last. Each report runs from the call to its viewer shown (offscreen); the
// tagged work log is also paged and printed to a PDF file.

#include "app/functions.h"
#include "app/program.h"
#include "platform/ui/report_pages.h"
#include "platform/value/format.h"
#include "reports/activity_summary.h"
#include "reports/functions.h"
#include "reports/work_log.h"
#include "support/application.h"
#include "support/reports.h"
#include "support/school.h"
#include "support/timing.h"
#include "support/user_folder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QPrinter>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchsupport::kExercises;
using benchsupport::kLogRecords;
using benchsupport::kOwnAttempts;
using benchsupport::kStudents;
using benchsupport::median;
using benchsupport::millisecondsOf;

// How many times each exercise was done, its best, worst and total score,
// and the evaluations of subject and topic.
QString progressValue(const dbf::Field& f, int i)
{
    // Exercises 1 to 300 repeat for each student in turn, so row 306 is exercise 7 of the second
    // student.
    const int exercise = i % kExercises + 1;
    const QString name = f.name.toLower();
    // From 0 to 3 times: each exercise whose number is a multiple of 4 counts as not done, and its
    // total score below is 0 too.
    if (name == "nacuveces")
        return QString::number(exercise % 4);
    // Best and worst are the same score, between 40 and 99, written to the field's own width and
    // decimals.
    if (name == "nmejorptje" || name == "npeorptje")
        return value::str(40 + exercise % 60, f.width, f.decimals);
    // The score times the number of times done, so that the total agrees with the two fields
    // above: exercise 7 has 3 times 47, which is 141.
    if (name == "nacuptje")
        return value::str((40 + exercise % 60) * (exercise % 4), f.width, f.decimals);
    if (name == "cacutiempo")
        return QStringLiteral("00:12");
    // True for every tenth exercise. Those are multiples of 5 as well, so they also have the topic
    // evaluation below.
    if (name == "levmateria")
        return exercise % 10 == 0 ? QStringLiteral("T") : QStringLiteral("F");
    if (name == "levtema")
        return exercise % 5 == 0 ? QStringLiteral("T") : QStringLiteral("F");
    return benchsupport::progressValue(f, i);
}

// Each attempt with its course, times, unit and the minimum score.
QString logValue(const dbf::Field& f, int i)
{
    // Nothing here depends on i: her rows and the others' get the same values, and what sets them
    // apart is left to the shared workLogValue.
    const QString name = f.name.toLower();
    if (name == "ctitulo")
        return QStringLiteral("Curso de una escuela");
    if (name == "cfecha_ant")
        return QStringLiteral("02/03/2027");
    if (name == "choraini")
        return QStringLiteral("10:15:00");
    // Seventy seconds after the start above.
    if (name == "chorafin")
        return QStringLiteral("10:16:10");
    if (name == "nptje_min")
        return value::str(70, f.width, f.decimals);
    if (name == "cunidad")
        return QStringLiteral("palabras");
    if (name == "ct_sesion" || name == "ct_ejerci" || name == "ct_acu_ej")
        return QStringLiteral("00:20");
    if (name == "ct_max_ej")
        return QStringLiteral("00:15");
    return benchsupport::workLogValue(f, i);
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::Application app(argc, argv);

    // Declared before the program that reads from it, so that it is destroyed after that program.
    const benchsupport::UserFolder folder;
    std::printf("Writing %d progress records, %d exercises and %d work-log records ...\n", kStudents * kExercises,
        kExercises, kLogRecords);
    folder.fill("acumulad", kStudents * kExercises, progressValue);
    folder.fill("ejercici", kExercises, benchsupport::exerciseValue);
    folder.fill("bitacora", kLogRecords, logValue);

    const std::unique_ptr<app::Program> program = benchsupport::openProgram(folder);
    app::Program& p = *program;
    app::registerCommonFunctions(p);
    reports::registerFunctions(p);
    benchsupport::logIn(p.session);

    // The first of a run builds the key index of its table.
    const double firstLog = millisecondsOf([&] { benchsupport::runReport(p, reports::ArmaTexto); });
    // Both first runs can share one program because each builds the index of a different table.
    // They have to stay ahead of any other report or row search on p, or the index would already
    // be there and the figure would no longer be that of a first run.
    const double firstSummary = millisecondsOf([&] { benchsupport::runReport(p, reports::ArmaResumenT); });

    // The benchmark bodies hold these by reference and add one time per iteration, so they must
    // live until the run is over and are empty before it.
    std::vector<double> logTimes, summaryTimes;
    benchmark::RegisterBenchmark("ArmaTexto_to_viewer",
        [&](benchmark::State& state) {
            for (auto _ : state)
                logTimes.push_back(millisecondsOf([&] { benchsupport::runReport(p, reports::ArmaTexto); }));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ArmaResumenT_to_viewer",
        [&](benchmark::State& state) {
            for (auto _ : state)
                summaryTimes.push_back(
                    millisecondsOf([&] { benchsupport::runReport(p, reports::ArmaResumenT); }));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // Its parts: the rows found and read, and the text built.
    benchmark::RegisterBenchmark("work_log_rows",
        [&](benchmark::State& state) {
            // DoNotOptimize keeps the compiler from dropping a result that nobody reads.
            for (auto _ : state)
                benchmark::DoNotOptimize(reports::workLogRows(p));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // Taken once, outside any clock, and shared by the plain text benchmark and the tagged text
    // below, so that neither includes the search in the work log.
    const std::vector<reports::WorkLogRow> rows = reports::workLogRows(p);
    benchmark::RegisterBenchmark("work_log_text",
        [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(
                    reports::workLogText(reports::Form::Plain, QStringLiteral("Ana Ruiz"), QDate(2027, 3, 15), rows));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);

    // The tagged work log of her 2,000 attempts: its pages, and the PDF.
    const QString tagged
        = reports::workLogText(reports::Form::Tagged, QStringLiteral("Ana Ruiz"), QDate(2027, 3, 15), rows).text();
    // Split once for the PDF benchmark and for the line count printed at the end.
    const std::vector<ui::ReportLine> lines = ui::taggedLines(tagged);
    // Set by the paging benchmark and printed after the run; it stays 0 if that benchmark is not
    // run.
    size_t pages = 0;
    benchmark::RegisterBenchmark("tagged_work_log_paging",
        [&](benchmark::State& state) {
            // The tagged text is split again in each iteration, so this time covers both the
            // splitting into lines and the division into pages of 80 rows.
            for (auto _ : state)
                pages = ui::paginate(ui::taggedLines(tagged), 80).size();
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // Each iteration writes to this same path, inside the benchmark's own folder.
    const QString pdf = QDir(folder.dir.path()).filePath("bitacora.pdf");
    benchmark::RegisterBenchmark("tagged_work_log_pdf",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                // A new printer for each document, so its set-up is part of the measured time.
                // With PDF output no real printer is needed.
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                ui::printReport(printer, lines);
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);

    // The bodies registered above run here, which is why the page count and the medians are
    // printed afterwards.
    benchmark::RunSpecifiedBenchmarks();
    // The cast makes the size match %lld whatever integer type the container uses.
    std::printf("Her work log: %d attempts, %lld lines, %zu pages of 80 rows\n", kOwnAttempts,
        (long long)lines.size(), pages);
    std::printf("First ArmaTexto of a run (builds the work log's index): %.0f ms (goal <= 1000)\n", firstLog);
    std::printf("First ArmaResumenT of a run (builds the progress index): %.0f ms (goal <= 1000)\n", firstSummary);
    std::printf("ArmaTexto to its viewer, median: %.1f ms (goal <= 100)\n", median(logTimes));
    std::printf("ArmaResumenT to its viewer, median: %.1f ms (goal <= 100)\n", median(summaryTimes));
    benchmark::Shutdown();
    return 0;
}
