// One questionnaire's work outside its windows at a school's scale: the
// set-up of 40 questions from a question table of 20,000 records (500
// questionnaires of 40 questions, the one asked at the end), the grading, and
// the 40 answer rows into an answer table of 500,000 records, against the
// same rows into an empty one.

#include "app/program.h"
#include "data/layouts.h"
#include "evaluations/questionnaire.h"
#include "evaluations/questionnaire_close.h"
#include "platform/value/format.h"
#include "support/application.h"
#include "support/median_reporter.h"
#include "support/user_folder.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <cstdio>
#include <memory>

namespace {

// These two sizes give the question table its 20,000 records; questionValue divides by the second
// to number them.
constexpr int kQuestionnaires = 500;
constexpr int kPerQuestionnaire = 40;
constexpr int kAsked = kQuestionnaires; // the last one
constexpr int kAnswerRows = 500000;

// Questionnaire n (from 1) of course 1 is records (n - 1) * 40 + 1 to n * 40;
// every fifth question is a written one.
QString questionValue(const dbf::Field& f, int i)
{
    // The index i counts from 0: 0 is question 1 of questionnaire 1, 39 its question 40, and
    // 19,999 question 40 of questionnaire 500. Of each 40 questions, 8 are written and 32 are
    // choices.
    const int sequence = i % kPerQuestionnaire + 1;
    const bool written = sequence % 5 == 0;
    const QString name = f.name.toLower();
    if (name == "ncurso")
        return QStringLiteral("1");
    if (name == "nevalua")
        return QString::number(i / kPerQuestionnaire + 1);
    if (name == "nsecuencia")
        return QString::number(sequence);
    if (name == "ctipo")
        return written ? QStringLiteral("t") : QStringLiteral("m");
    if (name == "cpregunta")
        return QStringLiteral("Pregunta %1 del cuestionario: clave%1.").arg(sequence);
    // The last character of the field's name is the option's number. Written questions have no
    // options.
    if (name.startsWith(QLatin1String("copcion")))
        return written ? QString() : QStringLiteral("Opcion %1 de la pregunta %2").arg(name.right(1)).arg(sequence);
    // A choice has 2, 3, 4 or 5 here, because sequence % 5 is 0 only for written questions, which
    // get 0.
    if (name == "nbuena")
        return written ? QStringLiteral("0") : QString::number(sequence % 5 + 1);
    // Values run through 2, 3, 1 and again, formatted to the field's own width and decimals.
    if (name == "nvalor")
        return value::str(1 + sequence % 3, f.width, f.decimals);
    if (name == "ccategoria")
        return sequence % 7 == 0 ? QStringLiteral("m") : QString();
    return {};
}

// Fills the answer table with rows spread over users and questionnaires. The named fields are
// tested before the field type, since the numeric fallback would otherwise put 1 into them as
// well.
QString answerValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    if (name == "csesion")
        return QStringLiteral("202703021015");
    if (name == "choraini")
        return QStringLiteral("10:00:00");
    // 400 rows for each user, so 500,000 rows make 1,250 users.
    if (name == "nusuario")
        return QString::number(i / 400 + 1);
    if (name == "ncurso")
        return QStringLiteral("1");
    // This cycle of 50 and the one of 40 for the sequence meet again after 200 rows, so each pair
    // of values occurs twice among a user's 400 rows.
    if (name == "nevalua" || name == "nejercicio")
        return QString::number(i % 50 + 1);
    if (name == "nsecuencia")
        return QString::number(i % 40 + 1);
    if (name == "cfecha")
        return QStringLiteral("02/03/2027");
    if (f.type == dbf::FieldType::Numeric)
        return QStringLiteral("1");
    if (name.startsWith(QLatin1String("copcion")))
        return QStringLiteral("Una opcion");
    return {};
}

// Reads the questions of the asked questionnaire and draws an order for them. The shuffle takes
// its numbers from the program's generator, so each call moves that generator on and may give
// another order.
evaluations::Questionnaire setUp(app::Program& p)
{
    const std::vector<evaluations::Question> read = evaluations::readQuestions(p.tables.evalua2(), 1, kAsked, 5);
    return evaluations::Questionnaire(read, evaluations::shuffle(read, p.random), kPerQuestionnaire, 5, 120);
}

// Every question answered, half of the choices right, then graded.
void grade(evaluations::Questionnaire& q)
{
    for (int j = 1; j <= q.count(); ++j) {
        // The position, from 1, selects the question that current() returns, so it has to be set
        // before the question is tested or answered.
        q.nSecEv2 = j;
        if (q.current().isChoice())
            q.ValidaCheck(evaluations::kFirstBox + j % 2, true);
        else
            q.storeAnswer(QStringLiteral("Lo que el alumno escribió en su respuesta."));
    }
    // The callback returns true at once, so grading runs through without waiting for anybody.
    q.Califica([](const QString&, const QString&) { return true; });
    for (int j = 1; j <= q.count(); ++j)
        if (q.nSecEv2 = j; !q.current().isChoice())
            q.ActPun(QStringLiteral("Buena"));
}

// Appends the questionnaire's rows under a table lock, and stops the program if the lock is
// refused rather than write without it. Nothing deletes the rows afterwards, so a table grows with
// each call.
void writeRows(dbf::Table& t, const evaluations::Questionnaire& q)
{
    if (!t.tryLockTable())
        std::abort();
    evaluations::appendRows(t, q, {"202703021015", 1, 7, 30, "02/03/2027", "10:00:00"});
    t.unlock();
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::Application app(argc, argv);

    // Declared before the program that opens its tables, so it is destroyed after it.
    const benchsupport::UserFolder folder;
    std::printf("Writing %d questions and %d answer rows ...\n", kQuestionnaires * kPerQuestionnaire, kAnswerRows);
    folder.fill("evalua2", kQuestionnaires * kPerQuestionnaire, questionValue);
    folder.fill("evalua3", kAnswerRows, answerValue);
    // The second table has the same layout as evalua3, so the two row timings differ by the
    // table's size and not by its fields.
    const QString emptyRows = QDir(folder.dir.path()).filePath("evalua3_vacia.dbf");
    dbf::Table::create(emptyRows, data::layout("evalua3"));

    const std::unique_ptr<app::Program> program = benchsupport::openProgram(folder);
    app::Program& p = *program;
    dbf::Table& empty = p.tables.workspace().open(emptyRows, "evalua3_vacia");
    p.random.setSeed(0);
    setUp(p); // the first look-up builds the index of the question table, once per run

    // The whole work in one figure: set-up, grading and rows, with a new questionnaire for each
    // iteration. The benchmarks below time the parts. Their lambdas hold main's locals by
    // reference, so they have to run before main returns.
    benchmark::RegisterBenchmark("questionnaire_setup_grading_rows",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         evaluations::Questionnaire q = setUp(p);
                                         grade(q);
                                         writeRows(p.tables.evalua3(), q);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("setup_40_of_20000",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(setUp(p));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("grading_40",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         // Grading changes the questionnaire, so each iteration
                                         // needs a new one; its set-up is kept out of the time.
                                         state.PauseTiming();
                                         evaluations::Questionnaire q = setUp(p);
                                         state.ResumeTiming();
                                         grade(q);
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    // Graded once, outside any timing, and only read afterwards, so both tables receive rows from
    // the same questionnaire.
    const evaluations::Questionnaire graded = [&] {
        evaluations::Questionnaire q = setUp(p);
        grade(q);
        return q;
    }();
    // The table's pointer is copied into the lambda, because the loop variable is gone by the time
    // the benchmark runs. The graded questionnaire outlives the loop and is held by reference.
    for (const auto& [name, table] : {std::pair{"rows_40_into_500000", &p.tables.evalua3()},
                                      std::pair{"rows_40_into_empty", &empty}})
        benchmark::RegisterBenchmark(name,
                                     [&, table = table](benchmark::State& state) {
                                         for (auto _ : state)
                                             writeRows(*table, graded);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);

    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Medians are looked up by name, so the strings below must match the registered names exactly.
    const auto get = [&](const char* name) { return reporter.median(name); };
    std::printf("\nMedians (ms): set-up %.3f, grading %.3f, 40 rows into 500,000 %.3f, into an empty table %.3f\n",
                get("setup_40_of_20000"), get("grading_40"), get("rows_40_into_500000"), get("rows_40_into_empty"));
    std::printf("Set-up of 40 of 20,000 questions, grading and 40 rows into 500,000: %.2f ms (goal <= 5)\n",
                get("questionnaire_setup_grading_rows"));
    // Avoids dividing by zero when there is no median for the empty table. As an example, 0.9 ms
    // against 0.6 ms prints 1.50, just at the goal.
    if (get("rows_40_into_empty") > 0)
        std::printf("40 rows into 500,000 / into an empty table: %.2f (goal <= 1.5)\n",
                    get("rows_40_into_500000") / get("rows_40_into_empty"));
    benchmark::Shutdown();
    return 0;
}
