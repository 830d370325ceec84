// Scans, lookups and appends on a progress table of a million records, against
// reading the same file from the page cache and against Python's dbfread.

#include "platform/dbf/table.h"
#include "platform/value/format.h"
#include "support/median_reporter.h"
#include "support/table_files.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using dbf::Field;
using dbf::FieldType;

// A table of a million records is written to a temporary folder, and the benchmarks registered in
// main share that file and one open table object. Their order matters: the lookup without an index
// is registered before the one that declares an index on the shared table, and the appends come
// last because they lengthen the table the others scan. The reporter collects the medians during
// the run, and main then prints them with the ratios between them.
constexpr int kRecords = 1000000;
// The other records have users 1 to 3334, so this number belongs to the last record alone and a
// search for it has to pass all the others.
constexpr int kLastUser = 99999;

// The 32 fields take 189 bytes, and the format adds one byte per record for the deletion mark: 190
// bytes a record, about 190 MB for the million.
dbf::Layout progressLayout()
{
    const auto c = [](const char* n, int w) { return Field { n, FieldType::Character, w, 0 }; };
    const auto n = [](const char* name, int w, int d = 0) {
        return Field { name, FieldType::Numeric, w, d };
    };
    const auto l = [](const char* name) { return Field { name, FieldType::Logical, 1, 0 }; };
    return { n("nUsuario", 5), n("nCurso", 5), n("nEjercicio", 5), c("cTiempoPro", 5), c("cTiempoMax", 5),
        c("cTiempoMin", 5), n("nPtjeMin", 6, 2), n("nPtjeReMin", 6, 2), n("nPtjeReMax", 6, 2), l("lMateria"),
        l("lTema"), l("lLeccion"), l("lEvMateria"), l("lEvTema"), l("lEvLeccion"), c("cUltFecha", 10),
        c("cUltHora", 5), c("cUltTiempo", 5), c("cAcuTiempo", 8), n("nAcuVeces", 6), n("nUltPtje", 8, 2),
        n("nMejorPtje", 8, 2), n("nPeorPtje", 8, 2), n("nAcuPtje", 8, 2), n("nUltPtReal", 8, 2),
        n("nMejorPtjr", 8, 2), n("nPeorPtjr", 8, 2), n("nAcuPtjr", 8, 2), c("cUnidad", 20), n("nUltSec", 1),
        c("cUltTAyuda", 8), c("cAcuTAyuda", 8) };
}

// Record i's field texts; benchsupport::fillTable writes them straight.
QString progressValue(const Field& f, int i)
{
    // Each user has 300 records in a row. The last record, i = 999999, gets user 99999, course
    // 999999 % 3 + 1 = 1 and exercise 999999 % 100 + 1 = 100, the three values the lookups in main
    // search for.
    if (f.name == "nUsuario")
        return value::str(i == kRecords - 1 ? kLastUser : i / 300 + 1, 5);
    if (f.name == "nCurso")
        return value::str(i % 3 + 1, 5);
    if (f.name == "nEjercicio")
        return value::str(i % 100 + 1, 5);
    // The values run from 0 to 120.00, which just fills the six places of the narrowest fields
    // with two decimals.
    if (f.type == FieldType::Numeric)
        return value::str((i % 97) * 1.25, f.width, f.decimals);
    if (f.type == FieldType::Logical)
        return i % 5 == 0 ? "T" : "F";
    // Tested before the general cUlt prefix below, which would otherwise give the date field a
    // time.
    if (f.name == "cUltFecha")
        return "18/04/2007";
    if (f.name == "cUnidad")
        return "palabras";
    if (f.name.startsWith("cUlt") || f.name.startsWith("cTiempo"))
        return "00:05";
    // What remains are cAcuTiempo and cAcuTAyuda, which stay blank.
    return {};
}

void build(const QString& path)
{
    // The file is created and filled with the same layout object, so the field widths written
    // agree with the header.
    const dbf::Layout layout = progressLayout();
    dbf::Table::create(path, layout);
    benchsupport::fillTable(path, layout, kRecords, progressValue);
}

double pythonSeconds(const QString& path)
{
    // The clock runs inside the script, around the iteration alone, so starting Python, importing
    // dbfread and opening the table are not counted. The printed seconds are the only output read
    // back.
    const QString command = QStringLiteral("/usr/bin/python3 -c \"import sys, time, dbfread\n"
                                           "t = dbfread.DBF(sys.argv[1])\n"
                                           "s = time.perf_counter()\n"
                                           "for r in t: pass\n"
                                           "print(time.perf_counter() - s)\" '%1'")
                                .arg(path);
    FILE* p = ::popen(command.toLocal8Bit().constData(), "r");
    double seconds = -1;
    if (p) {
        // If Python or dbfread is missing, nothing is printed and no number can be read; -1 then
        // tells the caller that the run failed.
        if (std::fscanf(p, "%lf", &seconds) != 1)
            seconds = -1;
        ::pclose(p);
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The folder and the table in it are deleted when main ends.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("acumulad.dbf");
    std::printf("Building %d records in %s ...\n", kRecords, qPrintable(path));
    build(path);
    // Taken before any append, so the throughput figures refer to the million records first
    // written.
    const qint64 size = QFileInfo(path).size();
    std::printf("File: %.1f MB\n", double(size) / 1e6);
    auto table = dbf::Table::open(path);
    dbf::Table& t = *table;
    const QString nUsuario = "nUsuario", nCurso = "nCurso", nEjercicio = "nEjercicio";

    benchmark::RegisterBenchmark("page_cache_read",
        [&](benchmark::State& state) {
            // Allocated once outside the loop, so that the time is that of the reads.
            std::vector<char> buffer(static_cast<size_t>(size));
            for (auto _ : state) {
                const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
                qint64 got = 0;
                // A read may return fewer bytes than asked for, so it is repeated from where the
                // last one stopped.
                while (got < size) {
                    const ssize_t n = ::read(fd, buffer.data() + got, size_t(size - got));
                    // Zero is the end of the file and a negative value an error; either would
                    // otherwise keep the loop running forever.
                    if (n <= 0)
                        break;
                    got += n;
                }
                ::close(fd);
                benchmark::DoNotOptimize(buffer.data());
            }
            state.SetBytesProcessed(state.iterations() * size);
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("full_scan_three_fields",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                double sum = 0;
                for (t.goTop(); !t.eof(); t.skip())
                    sum += t.get(nUsuario).toNumber() + t.get(nCurso).toNumber()
                        + t.get(nEjercicio).toNumber();
                // Marks the sum as used, so that the compiler cannot drop the field reads that
                // produce it.
                benchmark::DoNotOptimize(sum);
            }
            state.SetBytesProcessed(state.iterations() * size);
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("locate_last_record",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                // The condition is a function that reads the fields of the current record, so it
                // has to be called for record after record until the last one matches.
                const bool found = t.locate([&] {
                    return t.get(nUsuario).toNumber() == kLastUser && t.get(nCurso).toNumber() == 1
                        && t.get(nEjercicio).toNumber() == 100;
                });
                // Record numbers start at 1, so the last one equals kRecords. A lookup that
                // stopped elsewhere would give a meaningless time, and is reported as an error.
                if (!found || t.recNo() != kRecords)
                    state.SkipWithError("the last record was not found");
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("locate_numbers_last_record",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                // The same three conditions as above, handed over as names and numbers instead of
                // a function. No index has been declared on the table at this point.
                const bool found
                    = t.locateNumbers({ { nUsuario, kLastUser }, { nCurso, 1 }, { nEjercicio, 100 } });
                if (!found || t.recNo() != kRecords)
                    state.SkipWithError("the last record was not found");
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("indexed_locate_numbers_last_record",
        [&](benchmark::State& state) {
            // The index covers user and course but not the exercise, which the lookup below asks
            // for as well.
            t.indexNumbers({ nUsuario, nCurso });
            t.locateNumbers({ { nUsuario, 1 } }); // builds the index, once
            for (auto _ : state) {
                const bool found
                    = t.locateNumbers({ { nUsuario, kLastUser }, { nCurso, 1 }, { nEjercicio, 100 } });
                if (!found || t.recNo() != kRecords)
                    state.SkipWithError("the last record was not found");
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("dbfread_iteration",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                const double s = pythonSeconds(path);
                if (s < 0)
                    state.SkipWithError("python3 with dbfread failed");
                // The script's own seconds replace the measured time, which would include starting
                // the process.
                state.SetIterationTime(s);
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("append_10000",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                for (int i = 0; i < 10000; ++i) {
                    t.append();
                    // Users 5000 to 5099 lie between the 3334 of the filled records and 99999, so
                    // the new records match none of the searches above.
                    t.set(nUsuario, 5000 + i % 100);
                    t.set(nCurso, 1);
                    t.set(nEjercicio, i % 100 + 1);
                }
            }
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);

    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Looks a median up by the name the benchmark was registered under, so the names here and
    // above must stay the same.
    const auto get = [&](const char* name) { return reporter.median(name); };
    const double read = get("page_cache_read"), scan = get("full_scan_three_fields"),
                 locate = get("locate_last_record"), python = get("dbfread_iteration");
    std::printf("\nMedians (ms): page cache read %.1f, full scan %.1f, locate last %.1f, locate last by "
                "numbers %.1f (through an index %.3f), dbfread %.0f, 10,000 appends %.1f\n",
        read, scan, locate, get("locate_numbers_last_record"), get("indexed_locate_numbers_last_record"),
        python, get("append_10000"));
    // Both figures are times for the same bytes, so the speed ratio is the inverse of the time
    // ratio: a read of 50 ms and a scan of 80 ms give 0.63. The test avoids dividing by a median
    // that is not positive.
    if (scan > 0 && read > 0)
        std::printf("Full scan speed / page cache read speed: %.2f (goal >= 0.5)\n", read / scan);
    // Times are divided directly here: 20,000 ms against 100 ms prints 200 times.
    if (scan > 0 && python > 0)
        std::printf("dbfread iteration / full scan: %.0f times (goal >= 100)\n", python / scan);
    if (locate > 0 && python > 0)
        std::printf("dbfread iteration / locate last: %.0f times\n", python / locate);
    benchmark::Shutdown();
    return 0;
}
