// The reports of one student at a school's scale: a work log of 2,000,000
// attempts whose last 2,000 (in 250 sessions) are hers, and a progress table
// of 1,500,000 records (5,000 students of a course of 300 exercises), hers
// last. Each report runs from the call to its viewer shown (offscreen); the
// tagged work log is also paged and printed to a PDF file.

#include "app/functions.h"
#include "app/program.h"
#include "data/installation.h"
#include "data/layouts.h"
#include "platform/ui/report_pages.h"
#include "platform/value/format.h"
#include "reports/activity_summary.h"
#include "reports/functions.h"
#include "reports/work_log.h"
#include "support/table_files.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kExercises = 300;
constexpr int kStudents = 5000;
constexpr int kStudent = kStudents; // the last one
constexpr int kCourse = 1;
constexpr int kLogRecords = 2000000;
constexpr int kOwnAttempts = 2000;
constexpr int kOwnSessions = 250;

QString progressValue(const dbf::Field& f, int i)
{
    const int exercise = i % kExercises + 1;
    const QString name = f.name.toLower();
    if (name == "nusuario")
        return QString::number(i / kExercises + 1);
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nejercicio")
        return QString::number(exercise);
    if (name == "nacuveces")
        return QString::number(exercise % 4);
    if (name == "nmejorptje" || name == "npeorptje")
        return value::str(40 + exercise % 60, f.width, f.decimals);
    if (name == "nacuptje")
        return value::str((40 + exercise % 60) * (exercise % 4), f.width, f.decimals);
    if (name == "nptjemin")
        return value::str(70, f.width, f.decimals);
    if (name == "cacutiempo")
        return QStringLiteral("00:12");
    if (name == "levmateria")
        return exercise % 10 == 0 ? QStringLiteral("T") : QStringLiteral("F");
    if (name == "levtema")
        return exercise % 5 == 0 ? QStringLiteral("T") : QStringLiteral("F");
    if (f.type == dbf::FieldType::Logical)
        return QStringLiteral("F");
    if (f.type == dbf::FieldType::Numeric)
        return QStringLiteral("0");
    return {};
}

QString exerciseValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nejercicio")
        return QString::number(i + 1);
    if (name == "cmateria")
        return QStringLiteral("Materia %1").arg(i / 100 + 1);
    if (name == "ctema")
        return QStringLiteral("Tema %1").arg(i / 20 + 1);
    if (name == "cleccion")
        return QStringLiteral("Leccion %1").arg(i / 5 + 1);
    if (name == "ctitulo")
        return QStringLiteral("Ejercicio numero %1").arg(i + 1);
    if (f.type == dbf::FieldType::Logical)
        return QStringLiteral("F");
    if (f.type == dbf::FieldType::Numeric)
        return QStringLiteral("0");
    return {};
}

// The others' attempts first, then hers: eight a session.
QString logValue(const dbf::Field& f, int i)
{
    const int own = i - (kLogRecords - kOwnAttempts);
    const QString name = f.name.toLower();
    if (name == "nusuario")
        return QString::number(own >= 0 ? kStudent : i % (kStudents - 1) + 1);
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nejercicio")
        return QString::number(i % kExercises + 1);
    if (name == "csesion")
        return QStringLiteral("2027%1").arg(own >= 0 ? own / (kOwnAttempts / kOwnSessions) : 0, 8, 10, QLatin1Char('0'));
    if (name == "ctitulo")
        return QStringLiteral("Curso de una escuela");
    if (name == "ctitulo_ej")
        return QStringLiteral("Ejercicio numero %1").arg(i % kExercises + 1);
    if (name == "cfecha" || name == "cfecha_ant")
        return QStringLiteral("02/03/2027");
    if (name == "choraini")
        return QStringLiteral("10:15:00");
    if (name == "chorafin")
        return QStringLiteral("10:16:10");
    if (name == "nptje")
        return value::str(50 + i % 50, f.width, f.decimals);
    if (name == "nptje_min")
        return value::str(70, f.width, f.decimals);
    if (name == "cunidad")
        return QStringLiteral("palabras");
    if (name == "ct_sesion" || name == "ct_ejerci" || name == "ct_acu_ej")
        return QStringLiteral("00:20");
    if (name == "ct_max_ej")
        return QStringLiteral("00:15");
    if (f.type == dbf::FieldType::Logical)
        return QStringLiteral("F");
    if (f.type == dbf::FieldType::Numeric)
        return QStringLiteral("0");
    return {};
}

double millisecondsOf(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs a plain report and closes its viewer again, as the student would.
void runPlain(app::Program& p, bool (*report)(app::Program&))
{
    report(p);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("visorInforme"))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    const QString user = QDir(dir.path()).filePath("QuivoDorveta7");
    data::createEmptyUserFolder(user);
    std::printf("Writing %d progress records, %d exercises and %d work-log records ...\n", kStudents * kExercises,
        kExercises, kLogRecords);
    benchsupport::fillTable(data::tableFile(user, *data::findTable("acumulad")), data::layout("acumulad"),
        kStudents * kExercises, progressValue);
    benchsupport::fillTable(data::tableFile(user, *data::findTable("ejercici")), data::layout("ejercici"),
        kExercises, exerciseValue);
    benchsupport::fillTable(
        data::tableFile(user, *data::findTable("bitacora")), data::layout("bitacora"), kLogRecords, logValue);

    app::Program p(os::Folders { dir.path(), user, QDir(user).filePath("Temp") });
    p.tables.open(user);
    QDir().mkpath(p.session.cDirectorioTemporal);
    app::registerCommonFunctions(p);
    reports::registerFunctions(p);
    p.session.aVariables[3] = kStudent;
    p.session.aVariables[5] = QStringLiteral("Ana Ruiz");
    p.session.aVariables[6] = kCourse;
    p.session.aVariables[7] = QStringLiteral("Curso de una escuela");

    // The first of a run builds the key index of its table.
    const double firstLog = millisecondsOf([&] { runPlain(p, reports::ArmaTexto); });
    const double firstSummary = millisecondsOf([&] { runPlain(p, reports::ArmaResumenT); });

    std::vector<double> logTimes, summaryTimes;
    benchmark::RegisterBenchmark("ArmaTexto_to_viewer",
        [&](benchmark::State& state) {
            for (auto _ : state)
                logTimes.push_back(millisecondsOf([&] { runPlain(p, reports::ArmaTexto); }));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ArmaResumenT_to_viewer",
        [&](benchmark::State& state) {
            for (auto _ : state)
                summaryTimes.push_back(millisecondsOf([&] { runPlain(p, reports::ArmaResumenT); }));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // Its parts: the rows found and read, and the text built.
    benchmark::RegisterBenchmark("work_log_rows",
        [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(reports::workLogRows(p));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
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
    const std::vector<ui::ReportLine> lines = ui::taggedLines(tagged);
    size_t pages = 0;
    benchmark::RegisterBenchmark("tagged_work_log_paging",
        [&](benchmark::State& state) {
            for (auto _ : state)
                pages = ui::paginate(ui::taggedLines(tagged), 80).size();
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    const QString pdf = QDir(dir.path()).filePath("bitacora.pdf");
    benchmark::RegisterBenchmark("tagged_work_log_pdf",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                ui::printReport(printer, lines);
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);

    benchmark::RunSpecifiedBenchmarks();
    std::printf("Her work log: %d attempts, %lld lines, %zu pages of 80 rows\n", kOwnAttempts,
        (long long)lines.size(), pages);
    std::printf("First ArmaTexto of a run (builds the work log's index): %.0f ms (goal <= 1000)\n", firstLog);
    std::printf("First ArmaResumenT of a run (builds the progress index): %.0f ms (goal <= 1000)\n", firstSummary);
    std::printf("ArmaTexto to its viewer, median: %.1f ms (goal <= 100)\n", median(logTimes));
    std::printf("ArmaResumenT to its viewer, median: %.1f ms (goal <= 100)\n", median(summaryTimes));
    benchmark::Shutdown();
    return 0;
}
