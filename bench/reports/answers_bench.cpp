// The reports of what one student answered and wrote, at a school's scale:
// evalua3 of 1,000,000 questions put, hers the last 500 in 50 attempts; a
// work log of 2,000,000 attempts, hers the last 2,000, 200 of them with a
// summary and its file; evalua2 of 1,000 questions; and the one report of a
// whole course, its 300 reading texts of 2,000 words. Each report runs from
// the call to its viewer shown (offscreen), which is then closed.

#include "app/functions.h"
#include "app/program.h"
#include "data/layouts.h"
#include "platform/os/text_files.h"
#include "reading/marking_files.h"
#include "reports/evaluations.h"
#include "reports/exercise_texts.h"
#include "reports/functions.h"
#include "reports/written_summaries.h"
#include "support/application.h"
#include "support/reports.h"
#include "support/school.h"
#include "support/timing.h"
#include "support/user_folder.h"
#include "support/words.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchsupport::blankOf;
using benchsupport::exerciseOf;
using benchsupport::kCourse;
using benchsupport::kExercises;
using benchsupport::kLogRecords;
using benchsupport::kOwnAttempts;
using benchsupport::kStudent;
using benchsupport::kStudents;
using benchsupport::median;
using benchsupport::millisecondsOf;
using benchsupport::sessionOf;

constexpr int kWordsPerText = 2000;

constexpr int kAnswers = 1000000;
// Keep this no larger than kOwnAttempts: kLogRowsPerAttempt is an integer division, and at 0 it
// would tie each attempt to work-log row 0.
constexpr int kAttempts = 50;
constexpr int kQuestionsPerAttempt = 10;
constexpr int kOwnAnswers = kAttempts * kQuestionsPerAttempt;
// Tied to answerValue, which draws questionnaire numbers 1 to 100, and to questionValue, which
// numbers the questions by tens.
constexpr int kQuestions = 1000; // 100 questionnaires of 10

constexpr int kOwnSummaryEvery = 10; // 200 summaries

QString number(const dbf::Field& f, double v)
{
    // The text carries the field's own count of decimals: 10 in a field with two decimals is
    // written "10.00".
    return QString::number(v, 'f', f.decimals);
}

// Her work-log rows: each attempt of a session starts an hour after the last.
QString startTime(int own)
{
    // The hours run from 10 to 17 and then repeat: row 7 gives 17:00:00 and row 8 gives 10:00:00
    // again. Starting at 10 keeps the hour at two digits without padding.
    return QStringLiteral("%1:00:00").arg(10 + own % 8);
}
// Attempt a at a questionnaire is her work-log row a * 40.
constexpr int kLogRowsPerAttempt = kOwnAttempts / kAttempts;

// The value of one field of row i, counted from 0. It depends on nothing but the field and i, so
// the fields of a row agree with each other in whatever order they are asked for.
QString answerValue(const dbf::Field& f, int i)
{
    // Negative for the other students' rows. Row 999,500 gives 0, her first answer, and row
    // 999,999 gives 499, her last.
    const int own = i - (kAnswers - kOwnAnswers);
    // Ten rows in a run make one attempt. Hers are numbered 0 to 49, the others' wrap round after
    // 1,000. Her rows start at a multiple of ten, so an attempt of hers begins with sequence 1.
    const int attempt = own >= 0 ? own / kQuestionsPerAttempt : i / kQuestionsPerAttempt % 1000;
    // Session, start time and exercise are all derived from this one row, which ties an answer to
    // its attempt in the work log. Row 999,537 is her answer 37, so attempt 3 and log row 120,
    // whose start time is 10:00:00.
    const int logRow = attempt * kLogRowsPerAttempt;
    const int sequence = i % kQuestionsPerAttempt + 1;
    const QString name = f.name.toLower();
    // The other rows cycle through students 1 to kStudents - 1, changing with each row, so the ten
    // rows of one attempt are not one student's there.
    if (name == "nusuario")
        return QString::number(own >= 0 ? kStudent : i % (kStudents - 1) + 1);
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "csesion")
        return sessionOf(logRow);
    if (name == "choraini")
        return startTime(logRow);
    if (name == "nejercicio")
        return QString::number(exerciseOf(logRow));
    // Stays within the 100 questionnaires that questionValue writes; her 50 attempts use numbers 1
    // to 50, one attempt each.
    if (name == "nevalua")
        return QString::number(attempt % 100 + 1);
    // Multiplying by 3, which has no factor in common with 10, keeps the ten numbers distinct:
    // sequences 1 to 10 become 4, 7, 10, 3, 6, 9, 2, 5, 8, 1.
    if (name == "nsecuencia")
        // Put in another order than their numbers.
        return QString::number((sequence * 3) % kQuestionsPerAttempt + 1);
    if (name == "cfecha")
        return QStringLiteral("02/03/2027");
    if (name == "nvalortot")
        return number(f, 100);
    if (name == "nvalororig")
        return number(f, 10);
    // Odd sequences score the full 10 and even ones nothing, so an attempt earns 50 of its 100.
    if (name == "nvalor")
        return number(f, sequence % 2 ? 10 : 0);
    // The tenth row of each attempt gets 0, the mark by which writeMemos picks the answers that
    // receive a written text. The others get 1 to 5.
    if (name == "nbuena")
        return QString::number(sequence == kQuestionsPerAttempt ? 0 : sequence % 5 + 1);
    if (name == "nopcion")
        return QString::number(sequence % 3 + 1);
    // One branch serves all the option fields: the last character of the field's name becomes the
    // option's number in the text.
    if (name.startsWith("copcion"))
        return QStringLiteral("Opción %1 de la pregunta %2").arg(name.right(1)).arg(sequence);
    return blankOf(f);
}

QString questionValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    if (name == "ncurso")
        return QString::number(kCourse);
    // Row 257 is question 8 of questionnaire 26.
    if (name == "nevalua")
        return QString::number(i / 10 + 1);
    if (name == "nsecuencia")
        return QString::number(i % 10 + 1);
    if (name == "cpregunta")
        return QStringLiteral("Pregunta %1 del cuestionario %2: ¿qué dice el texto sobre este punto?")
            .arg(i % 10 + 1)
            .arg(i / 10 + 1);
    if (name == "ccategoria")
        return i % 3 == 0 ? QStringLiteral("i") : QStringLiteral("m");
    return blankOf(f);
}

// Her attempts start at their own hours; the others' at nine.
QString logValue(const dbf::Field& f, int i)
{
    // Counted as in startTime, from 0 at her first row; negative for everyone else's.
    const int own = i - (kLogRecords - kOwnAttempts);
    const QString name = f.name.toLower();
    // This has to match what answerValue writes for the same row, so both take the hour from
    // startTime.
    if (name == "choraini")
        return own >= 0 ? startTime(own) : QStringLiteral("09:00:00");
    if (name == "cteje")
        return QStringLiteral("00:04:10");
    if (name == "ct_min_ej")
        return QStringLiteral("00:03");
    return benchsupport::workLogValue(f, i);
}

// A text of that many words in sentences of twelve, in paragraphs of ten.
QString words(int count)
{
    static const QStringList pool { "la", "colmena", "trabaja", "sin", "descanso", "cada", "abeja", "tiene",
        "su", "tarea", "y", "las", "flores", "del", "campo", "dan", "néctar" };
    return benchsupport::wordText(
        pool, count, [](int i) { return unsigned(i); },
        [](int i) {
            // The separator after word i. Word 119 closes a sentence and a paragraph at once, as
            // 120 is ten times twelve; a text of 150 words therefore has one paragraph break,
            // after its 120th word.
            if (i % 12 == 11)
                return i % 120 == 119 ? QStringLiteral(".\r\n") : QStringLiteral(". ");
            return QStringLiteral(" ");
        });
}

// A program on the folder whose reports the student can call.
std::unique_ptr<app::Program> openForReports(const benchsupport::UserFolder& folder)
{
    std::unique_ptr<app::Program> p = benchsupport::openProgram(folder);
    app::registerCommonFunctions(*p);
    reports::registerFunctions(*p);
    benchsupport::logIn(p->session);
    return p;
}

// The memos and files that the rows point to: her written answers, the
// model answers, her summaries with their files, the reading texts.
void writeMemos(app::Program& p)
{
    // Rows count from 0 in the value functions but records from 1 in goTo, hence the + 1 here and
    // in the loops below. Just her last 500 rows are visited, and one in ten of them gets a text.
    dbf::Table& answers = p.tables.evalua3();
    for (int i = kAnswers - kOwnAnswers; i < kAnswers; ++i) {
        answers.goTo(i + 1);
        if (answers.integer("nBuena") == 0)
            answers.set(data::kEvalua3RespuestaPos, words(60));
    }
    dbf::Table& questions = p.tables.evalua2();
    // Starts at 9 to hit the tenth question of each questionnaire, 100 in all.
    for (int i = 9; i < kQuestions; i += 10) {
        questions.goTo(i + 1);
        questions.set(data::kEvalua2RespModeloPos, words(50));
    }
    dbf::Table& log = p.tables.bitacora();
    for (int own = 0; own < kOwnAttempts; own += kOwnSummaryEvery) {
        log.goTo(kLogRecords - kOwnAttempts + own + 1);
        log.set(data::kBitacoraResumenPos, words(150));
        // The file's path is built from the same session and exercise functions that answerValue
        // uses, for the row whose memo was just set.
        os::writeFile(reading::summaryFilePath(
                          p.session.cDirectorioTemporal, kStudent, kCourse, sessionOf(own), exerciseOf(own)),
            "Resumen");
    }
    dbf::Table& exercises = p.tables.ejercici();
    // Built once and stored in each exercise, since the text does not depend on the exercise.
    const QString text = words(kWordsPerText);
    for (int i = 0; i < kExercises; ++i) {
        exercises.goTo(i + 1);
        exercises.set(data::kEjerciciTextoPos, text);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Comes first: its constructor picks the offscreen platform and initialises the benchmark
    // library, which must precede the run below.
    benchsupport::Application app(argc, argv);

    const benchsupport::UserFolder folder;
    std::printf("Writing %d answers, %d questions, %d work-log records and %d exercises ...\n", kAnswers,
        kQuestions, kLogRecords, kExercises);
    folder.fill("evalua3", kAnswers, answerValue);
    folder.fill("evalua2", kQuestions, questionValue);
    folder.fill("bitacora", kLogRecords, logValue);
    folder.fill("ejercici", kExercises, benchsupport::exerciseValue);
    // After the fills, because it moves to records they wrote and reads their nBuena. The program
    // is a temporary, destroyed at the end of this statement, before the timed ones are opened.
    writeMemos(*openForReports(folder));

    // The first of a run builds the key indexes of its tables; each in a
    // program of its own.
    const auto first = [&](bool (*report)(app::Program&), bool tagged) {
        // Opened outside the clock, so that the figure covers the report and not the opening and
        // login.
        std::unique_ptr<app::Program> fresh = openForReports(folder);
        return millisecondsOf([&] { benchsupport::runReport(*fresh, report, tagged); });
    };
    const double firstEvaluations = first(reports::ArmaEvaluaT, false);
    const double firstSummaries = first(reports::ArmaResumenes, true);

    std::unique_ptr<app::Program> p = openForReports(folder);
    // Besides giving the counts printed at the end, these calls search the tables in p before the
    // repeated runs, which are meant to be measured with the indexes already built.
    const size_t questions = reports::evaluationRows(*p).size(),
                 summaries = reports::writtenSummaryRows(*p).size();
    std::vector<double> evaluationTimes, summaryTimes, textTimes;
    const auto timed
        = [&](const char* name, bool (*report)(app::Program&), bool tagged, std::vector<double>& times) {
              // The body runs long after timed has returned, in RunSpecifiedBenchmarks. The
              // parameters report and tagged are therefore copied, while p and the vector behind
              // times belong to main and are still alive then.
              benchmark::RegisterBenchmark(name,
                  [&, report, tagged](benchmark::State& state) {
                      // One entry for each iteration, including those the library uses to settle
                      // its iteration count, so the median below is over single reports rather
                      // than over the nine repetitions.
                      for (auto _ : state)
                          times.push_back(
                              millisecondsOf([&] { benchsupport::runReport(*p, report, tagged); }));
                  })
                  ->Unit(benchmark::kMillisecond)
                  ->Repetitions(9)
                  ->ReportAggregatesOnly(true);
          };
    timed("ArmaEvaluaT_to_viewer", reports::ArmaEvaluaT, false, evaluationTimes);
    timed("ArmaResumenes_to_viewer", reports::ArmaResumenes, true, summaryTimes);
    timed("ArmaTextos_to_viewer", reports::ArmaTextos, true, textTimes);

    // Their parts: the rows found and read.
    benchmark::RegisterBenchmark("evaluation_rows",
        [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(reports::evaluationRows(*p));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("exercise_text_rows",
        [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(reports::exerciseTextRows(*p));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);

    // Read once beforehand, so that the next benchmark times the building of the text without the
    // reading of the tables.
    const std::vector<reports::ExerciseTextRow> texts = reports::exerciseTextRows(*p);
    benchmark::RegisterBenchmark("exercise_texts_text",
        [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(reports::exerciseTextsText(QStringLiteral("Ana Ruiz"),
                    QDate(2027, 3, 15), QStringLiteral("Curso de una escuela"), texts));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);

    // Until here the benchmarks were only registered. The time vectors fill during this call, so
    // their medians can be taken only after it.
    benchmark::RunSpecifiedBenchmarks();
    std::printf(
        "Her questions: %zu in %d attempts; her summaries listed: %zu\n", questions, kAttempts, summaries);
    std::printf("ArmaTextos of %d texts of %d words to its viewer, median: %.1f ms (no goal: measured)\n",
        kExercises, kWordsPerText, median(textTimes));
    std::printf("First ArmaEvaluaT of a run (builds the indexes of evalua3, evalua2, bitacora): %.0f ms "
                "(goal <= 1000)\n",
        firstEvaluations);
    std::printf("First ArmaResumenes of a run (builds the work log's index): %.0f ms (goal <= 1000)\n",
        firstSummaries);
    std::printf("ArmaEvaluaT to its viewer, median: %.1f ms (goal <= 100)\n", median(evaluationTimes));
    std::printf("ArmaResumenes to its viewer, median: %.1f ms (goal <= 100)\n", median(summaryTimes));
    benchmark::Shutdown();
    return 0;
}
