// The course tree, the position restore and a complete change of exercise
// at a school's scale: a progress table of 1,500,000 records (5,000 students
// of a course of 300 exercises), a work log of 2,000,000 attempts and 10,000
// rules; the student looked at is the last one, whose records lie at the end.
// The actions of the main road are timed the first time in the run as well:
// entering the course, the first change of exercise and the first "~Ir a",
// after the tables built their indexes while the start window greeted.

#include "app/functions.h"
#include "app/program.h"
#include "app/progress.h"
#include "common/time_texts.h"
#include "course/attempt_result.h"
#include "course/course_tree.h"
#include "course/course_window.h"
#include "course/lookups.h"
#include "course/next_exercise.h"
#include "course/position.h"
#include "course/result_file.h"
#include "course/review_jump.h"
#include "platform/value/format.h"
#include "support/application.h"
#include "support/school.h"
#include "support/timing.h"
#include "support/user_folder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchsupport::blankOf;
using benchsupport::kCourse;
using benchsupport::kExercises;
using benchsupport::kLogRecords;
using benchsupport::kStudent;
using benchsupport::kStudents;
using benchsupport::millisecondsOf;

constexpr int kRules = 10000;
constexpr int kCurrent = 121; // the first exercise the student works at
constexpr int kWorked = 150; // the exercises she works at in turn, from kCurrent on

// Every student has attempted the first 120 exercises.
QString progressValue(const dbf::Field& f, int i)
{
    const int exercise = i % kExercises + 1;
    const bool attempted = exercise <= 120;
    const QString name = f.name.toLower();
    if (name == "cultfecha")
        return attempted ? QStringLiteral("02/03/2027") : QString();
    if (name == "nmejorptje")
        return attempted ? value::str(50 + exercise % 50, f.width, f.decimals) : QString();
    if (name == "lmateria" || name == "ltema" || name == "lleccion")
        return exercise % 10 == 1 ? QStringLiteral("T") : QStringLiteral("F");
    return benchsupport::progressValue(f, i);
}

// Each exercise with its own group of rules, an objective, an instruction,
// and lIra set.
QString exerciseValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    if (name == "ncondicion")
        return QString::number(i + 1);
    if (name == "cobjetivo")
        return QStringLiteral("Leer con cuidado y encontrar la idea principal.(00011)");
    if (name == "cinstvez0")
        return QStringLiteral("Lee el texto con cuidado y luego haz clic en Continuar para seguir.");
    if (name == "lira")
        return QStringLiteral("T");
    return benchsupport::exerciseValue(f, i);
}

// Every student's attempts, in the order they came: 400 for each, over the
// first 120 exercises.
QString logValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    if (name == "nusuario")
        return QString::number(i % kStudents + 1);
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nejercicio")
        return QString::number(i / kStudents % 120 + 1);
    if (name == "csesion")
        return QStringLiteral("202703021015");
    if (name == "cteje")
        return QStringLiteral("00:01:10");
    if (name == "nptje")
        return value::str(70, f.width, f.decimals);
    return blankOf(f);
}

// Rules of many courses with the same group numbers; the course's own come
// last, one group per exercise, each asking for five progress columns.
QString ruleValue(const dbf::Field& f, int i)
{
    const int own = kRules - kExercises;
    const QString name = f.name.toLower();
    if (name == "ncurso")
        return QString::number(i >= own ? kCourse : 2 + i / kExercises);
    if (name == "ncondicion")
        return QString::number(i % kExercises + 1);
    if (name == "ccondicion")
        return QStringLiteral(
            "Ejercicio(121, 5) >= 0 .AND. Ejercicio(120, 24) >= 0 .AND. Ejercicio(119, 8) >= 0 "
            ".AND. Ejercicio(60, 3) >= 0 .AND. Ejercicio(1, 1) = ''");
    if (name == "cinstrucsi")
        return QStringLiteral("Muy bien: sigue con el ejercicio siguiente.");
    if (name == "nejercicsi")
        return QStringLiteral("1006");
    if (name == "cinstrucno")
        return QStringLiteral("Repite el ejercicio.");
    if (name == "nejercicno")
        return QStringLiteral("1005");
    return {};
}

QString bookmarkValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nusuario")
        return QString::number(i + 1);
    if (name == "nidioma")
        return QStringLiteral("1");
    if (name == "nejercicio" || name == "nanteje")
        return QString::number(121);
    if (name == "cantfecha")
        return QStringLiteral("01/03/2027");
    if (f.type == dbf::FieldType::Logical)
        return QStringLiteral("F");
    if (f.type == dbf::FieldType::Numeric)
        return QString::number(101);
    return {};
}

double medianMs(int runs, const std::function<void()>& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(millisecondsOf(f));
    return benchsupport::median(ms);
}

void goal(const char* what, double ms, int limit)
{
    std::printf("%s: %.1f ms (goal <= %d)\n", what, ms, limit);
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::Application app(argc, argv);

    const benchsupport::UserFolder folder;
    std::printf("Writing %d progress records, %d exercises and %d bookmarks ...\n", kStudents * kExercises,
        kExercises, kStudents);
    folder.fill("acumulad", kStudents * kExercises, progressValue);
    folder.fill("ejercici", kExercises, exerciseValue);
    folder.fill("activida", kStudents, bookmarkValue);
    std::printf("Writing %d work-log records and %d rules ...\n", kLogRecords, kRules);
    folder.fill("bitacora", kLogRecords, logValue);
    folder.fill("condicio", kRules, ruleValue);

    // What the first lookup costs when it has to build the index itself.
    const double unpreparedMs = [&] {
        const std::unique_ptr<app::Program> cold = benchsupport::openProgram(folder);
        return millisecondsOf([&] {
            cold->tables.acumulad().locateNumbers({ { "nUsuario", 1 }, { "nCurso", kCourse } });
        });
    }();

    const std::unique_ptr<app::Program> program = benchsupport::openProgram(folder);
    app::Program& p = *program;
    // The start-up has the tables build their indexes between events, while
    // the start window greets (three seconds) and the student logs in; no
    // event waits longer than one turn of it.
    p.tables.prepareIndexesWhileIdle();
    double longestTurnMs = 0;
    QElapsedTimer preparing;
    preparing.start();
    while (p.tables.preparingIndexes())
        longestTurnMs = std::max(longestTurnMs, millisecondsOf([] { QCoreApplication::processEvents(); }));
    const double preparedMs = double(preparing.nsecsElapsed()) / 1e6;
    app::registerCommonFunctions(p);
    course::registerFunctions(p);
    dbf::Table& cursos = p.tables.cursos();
    cursos.append();
    cursos.set("nCurso", kCourse);
    cursos.set("cTitulo", "Curso de una escuela");
    cursos.unlock();
    p.session.aIdiomas.assign(40, QStringList(10, QString()));
    benchsupport::logIn(p.session);
    p.session.aVariables[23] = QStringLiteral("00:00");

    // Entering: the student's progress records checked, the course window
    // opened at his position with its tree and menu.
    std::unique_ptr<course::CourseWindow> opened;
    const double enterMs = millisecondsOf([&] {
        app::CreaAcumulados(p);
        opened = std::make_unique<course::CourseWindow>(
            p, course::WindowOptions { QSize(1024, 768), {}, course::Clock::system() });
    });
    course::CourseWindow& window = *opened;
    course::WindowState& st = window.state();
    std::printf("Student %d at exercise %d; the tree has %d root items\n", kStudent,
        p.session.aVariables[9].toInt(), st.oTree->topLevelItemCount());

    benchmark::RegisterBenchmark("tree_rows",
        [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(course::treeRows(p));
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    // The same rows with the index out of use (a filter that keeps every
    // record): what a walk of the whole table costs.
    benchmark::RegisterBenchmark("tree_rows_walking_the_table",
        [&](benchmark::State& state) {
            p.tables.acumulad().setFilter([] { return true; });
            for (auto _ : state)
                benchmark::DoNotOptimize(course::treeRows(p));
            p.tables.acumulad().clearFilter();
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("Arbol",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                course::Arbol(p, st);
                QCoreApplication::sendPostedEvents(); // the old tree goes at once
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("position_restore",
        [&](benchmark::State& state) {
            for (auto _ : state)
                course::restorePosition(p, st);
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    // One attempt's end as the big button runs it: the result stored, the
    // rules applied, the tree drawn again. The student works at the
    // exercises in turn, so that no one of them gathers thousands of
    // attempts in the work log.
    int turn = 0;
    const auto goToNextExercise = [&] {
        const int exercise = kCurrent + turn++ % kWorked;
        p.session.aVariables[9] = exercise;
        course::findExercise(p, exercise);
        course::findProgress(p, exercise);
    };
    const auto exerciseChange = [&] {
        goToNextExercise();
        p.session.nIniciaEje = st.clock.seconds() - 30;
        course::writeResultFile(p.session, QStringLiteral("75.00;120.00;P.P.M."));
        course::ActualizaBd(p, st);
        course::MuestraSgtEje(p, st);
        course::Arbol(p, st);
        QCoreApplication::sendPostedEvents(); // the old tree goes at once
    };
    const double firstChangeMs = millisecondsOf(exerciseChange); // the first walk of the work log
    if (p.session.aVariables[9].toInt() != kCurrent + 1)
        std::printf("The rule did not lead to exercise %d\n", kCurrent + 1);
    // "~Ir a", as its menu item runs it, to exercises the student has not reached.
    int jumps = 0;
    const auto jump = [&] {
        const int exercise = 200 + jumps++ % 100;
        course::runAction(st, [&] { course::Ira(p, st, course::IraItem { {}, 0, exercise }); });
    };
    const double firstJumpMs = millisecondsOf(jump);
    const double changeMedianMs = medianMs(9, exerciseChange);
    const double jumpMedianMs = medianMs(9, jump);
    benchmark::RegisterBenchmark("exercise_change",
        [&](benchmark::State& state) {
            for (auto _ : state)
                exerciseChange();
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    // Its parts.
    benchmark::RegisterBenchmark("ActualizaBd",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                goToNextExercise();
                course::writeResultFile(p.session, QStringLiteral("75.00;120.00;P.P.M."));
                state.ResumeTiming();
                course::ActualizaBd(p, st);
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("MuestraSgtEje",
        [&](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                goToNextExercise();
                state.ResumeTiming();
                course::MuestraSgtEje(p, st);
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);

    benchmark::RunSpecifiedBenchmarks();
    std::printf("First lookup of acumulad when it builds the index itself: %.0f ms\n", unpreparedMs);
    goal("Indexes built between events while the start window greets", preparedMs, 3000);
    goal("Longest wait of an event while they are built", longestTurnMs, 100);
    goal("Entering the course, first of the run", enterMs, 100);
    goal("Exercise change, first of the run", firstChangeMs, 100);
    goal("Exercise change, median", changeMedianMs, 100);
    goal("\"~Ir a\", first of the run", firstJumpMs, 100);
    goal("\"~Ir a\", median", jumpMedianMs, 100);
    benchmark::Shutdown();
    return 0;
}
