// The start of the program up to the login dialog: at a school's scale (1,000
// students enrolled in 5 courses of 300 exercises, their progress records and a
// work log of 2,000,000 records), and the first start that copies the
// installation and imports its 5 course packages.
//
// The data are written once with the table engine into $QD_BENCH_DATA (by
// default the temporary folder's qd-app-bench, about 1.5 GB) and kept there for
// later runs.

#include "app/login_dialog.h"
#include "app/program.h"
#include "app/progress.h"
#include "app/start_window.h"
#include "app/startup.h"
#include "builder/builder.h"
#include "data/layouts.h"
#include "platform/ui/window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>

#include <cstdio>

namespace {

// Two data trees under one root feed three benchmarks. makeInstallation generates the installation
// folder, and makeSchool starts the program on it once and then fills that user's tables with
// students, progress and log records. Each step returns early when its marker file exists, so a
// change to the constants below takes effect only after the data folder has been removed.
// startToLogin is the timed body of two of the benchmarks, one run over the filled user folder and
// one over an emptied folder. The third times CreaAcumulados alone on a program that is already
// started.
constexpr int kCourses = 5;
constexpr int kExercises = 300;
constexpr int kStudents = 1000;
constexpr int kLogRecords = 2000000;

QString dataRoot()
{
    // An unset variable and one set to an empty text both lead to the temporary folder.
    const QString set = qEnvironmentVariable("QD_BENCH_DATA");
    return set.isEmpty() ? QDir::temp().filePath(QStringLiteral("qd-app-bench")) : set;
}

QString installFolder()
{
    return dataRoot() + QStringLiteral("/instalacion");
}

// The installation is the same for each home; just the user folder and its Temp depend on `home`.
// The school and the first start therefore read the same packages and differ in their user data
// alone.
os::Folders foldersUnder(const QString& home)
{
    const QString user = home + QStringLiteral("/QuivoDorveta7");
    return { installFolder(), user, user + QStringLiteral("/Temp") };
}

const QString kReading = QString::fromUtf8("El colibrí es el ave más pequeña de América. Pesa menos que una "
                                           "moneda y, sin embargo, su corazón late más "
                                           "de mil veces por minuto cuando vuela. Para mantener ese ritmo "
                                           "necesita comer a cada rato. Visita cientos de "
                                           "flores al día y bebe su néctar con una lengua larga y delgada. ");

// One course package of kExercises exercises, rules and a questionnaire.
void writePackage(const QString& folder, int n)
{
    // The prefix letter tells the four tables of a package apart: for n = 3 they are ccurso3.dbf,
    // ecurso3.dbf, ocurso3.dbf and vcurso3.dbf.
    const QString suffix = QStringLiteral("curso%1").arg(n);
    const auto table = [&](QChar prefix, const char* layout) {
        const QString path = folder + QLatin1Char('/') + prefix + suffix + QStringLiteral(".dbf");
        dbf::Table::create(path, data::layout(QString::fromLatin1(layout)));
        return dbf::Table::open(path);
    };
    auto c = table(QLatin1Char('c'), "cursos");
    c->append();
    // The rows of all four tables carry course number 0, so they agree with each other whatever n
    // is.
    c->set("nCurso", 0);
    c->set("cTitulo", QStringLiteral("Curso de lectura %1").arg(n));
    c->set("lContrase", true);
    c->set("cTiempoMax", "02:00");
    c->set("cTiempoMin", "00:10");
    c->unlock();
    auto e = table(QLatin1Char('e'), "ejercici");
    auto o = table(QLatin1Char('o'), "condicio");
    for (int i = 1; i <= kExercises; ++i) {
        e->append();
        e->set("nCurso", 0);
        e->set("nEjercicio", i);
        // Integer division nests the headings: a subject spans 100 exercises, a topic 20 and a
        // lesson 5. Exercise 101 gives Materia 2, Tema 6 and Lección 21; the 300 exercises make 3
        // subjects, 15 topics and 60 lessons.
        e->set("cMateria", QStringLiteral("Materia %1").arg((i - 1) / 100 + 1));
        e->set("cTema", QStringLiteral("Tema %1").arg((i - 1) / 20 + 1));
        e->set("cLeccion", QStringLiteral("Lección %1").arg((i - 1) / 5 + 1));
        e->set("cTitulo", QStringLiteral("Ejercicio %1").arg(i));
        e->set("cTiempoMax", "00:15");
        e->set("nPtjeMin", 70);
        // Exercise i points at rule i, which the same pass of the loop writes to the other table
        // below.
        e->set("nCondicion", i);
        e->set("lIra", true);
        e->set("mTexto", kReading.repeated(4));
        o->append();
        o->set("nCurso", 0);
        o->set("nCondicion", i);
        o->set("cCondicion", QStringLiteral("Ejercicio(%1, 24) >= 70").arg(i));
        // The exercise after i, wrapping at the end so that the number stays within 1 to 300: 299
        // gives 300, and 300 gives 1.
        o->set("nEjercicsi", i % kExercises + 1);
        o->set("nEjercicno", i);
    }
    e->unlock();
    o->unlock();
    auto v = table(QLatin1Char('v'), "evalua2");
    for (int q = 1; q <= 40; ++q) {
        v->append();
        v->set("nCurso", 0);
        v->set("nEvalua", 1);
        v->set("nSecuencia", q);
        v->set("cPregunta", QString::fromUtf8("¿De qué trata el texto?"));
        v->set("mRespModel", kReading);
    }
    v->unlock();
}

// The demo installation with 5 generated packages in place of the demo's.
void makeInstallation()
{
    if (QFileInfo::exists(installFolder() + QStringLiteral("/Secuen.cia")))
        return;
    // A folder without the marker may hold the rest of an interrupted build, so it is cleared
    // first.
    QDir(installFolder()).removeRecursively();
    builder::buildInstallation(QStringLiteral(QD_SOURCE_DIR "/demo"), installFolder());
    QDir packages(installFolder() + QStringLiteral("/Cursos"));
    // entryList returns a finished list of names, so removing files during the loop does not
    // disturb it.
    for (const QString& f : packages.entryList(QDir::Files))
        packages.remove(f);
    for (int n = 1; n <= kCourses; ++n)
        writePackage(packages.path(), n);
}

// Copies the records of `from` onto the end of `to` until it holds `count` more.
void grow(dbf::Table& to, const QString& from, int count)
{
    // Each pass appends the whole of `from`, so `count` is met exactly only when it is a multiple
    // of that file's records: 2,000,000 from a file of 1,000 takes 2,000 passes. `from` must hold
    // at least one record, or `added` would not advance.
    for (int added = 0; added < count;)
        added += to.appendFrom(from);
}

QString schoolHome()
{
    return dataRoot() + QStringLiteral("/escuela");
}

void makeSchool()
{
    // This marker is created as the last step, so a run that stops halfway leaves no marker and
    // the next one starts again from an empty folder.
    const QString ready = schoolHome() + QStringLiteral("/lista");
    if (QFileInfo::exists(ready))
        return;
    makeInstallation();
    QDir(schoolHome()).removeRecursively();
    QDir().mkpath(schoolHome());
    app::Program p(foldersUnder(schoolHome()));
    // The start-up has to come before the filling: the progress template further down is made from
    // the ejercici rows it leaves behind.
    if (!app::startUp(p))
        std::abort();
    dbf::Table& alumnos = p.tables.alumnos();
    dbf::Table& permisos = p.tables.permisos();
    // Students are numbered 2 to 1001. The progress and log records below use the same range, so
    // the tables refer to the same people.
    for (int s = 2; s <= kStudents + 1; ++s) {
        alumnos.append();
        alumnos.set("nUsuario", s);
        alumnos.set("cUsuario", QStringLiteral("alumno%1").arg(s));
        alumnos.set("cNombre", QStringLiteral("Nombre%1").arg(s));
        alumnos.set("cApellido", QStringLiteral("Apellido%1").arg(s));
        alumnos.set("cSexo", s % 2 ? "m" : "f");
        for (int c = 1; c <= kCourses; ++c) {
            permisos.append();
            permisos.set("nCurso", c);
            permisos.set("nUsuario", s);
            permisos.set("cUsuario", QStringLiteral("alumno%1").arg(s));
        }
    }
    alumnos.unlock();
    permisos.unlock();

    // One student's progress records, copied for every student.
    const QString work = foldersUnder(schoolHome()).work;
    const QString one = work + QStringLiteral("/uno.dbf");
    dbf::Table::create(one, data::layout("acumulad"));
    {
        // The block ends this handle before appendFrom reads the file.
        auto t = dbf::Table::open(one);
        dbf::Table& e = p.tables.ejercici();
        for (e.goTop(); !e.eof(); e.skip()) {
            t->append();
            t->set("nCurso", e.get("nCurso"));
            t->set("nEjercicio", e.get("nEjercicio"));
            t->set("cTiempoMax", e.get("cTiempoMax"));
            t->set("nPtjeMin", e.get("nPtjeMin"));
            t->set("nAcuVeces", 2);
            t->set("nMejorPtje", 85.5);
        }
        t->unlock();
    }
    dbf::Table& acumulad = p.tables.acumulad();
    for (int s = 2; s <= kStudents + 1; ++s) {
        // Taken before the append, so that the inner loop numbers just the new records. With 1,500
        // template rows and an empty table, student 2 gets records 1 to 1500 and student 3 gets
        // 1501 to 3000.
        const int first = acumulad.recCount() + 1;
        acumulad.appendFrom(one);
        for (int r = first; r <= acumulad.recCount(); ++r) {
            acumulad.goTo(r);
            acumulad.set("nUsuario", s);
        }
    }
    acumulad.unlock();
    QFile::remove(one);

    const QString log = work + QStringLiteral("/bita.dbf");
    dbf::Table::create(log, data::layout("bitacora"));
    {
        auto t = dbf::Table::open(log);
        for (int i = 0; i < 1000; ++i) {
            t->append();
            t->set("cSesion", "202710031405");
            // With 1,000 template rows and 1,000 students, each student has one row here and 2,000
            // after the copies. As 300 is a multiple of 5, an exercise number always comes with
            // the same course: i = 1 and i = 301 both give course 2, exercise 2.
            t->set("nUsuario", 2 + i % kStudents);
            t->set("nCurso", 1 + i % kCourses);
            t->set("nEjercicio", 1 + i % kExercises);
            t->set("cTitulo_Ej", QStringLiteral("Ejercicio %1").arg(1 + i % kExercises));
            t->set("cFecha", "03/10/2027");
            t->set("nPtje", 80);
            // Ten of the 1,000 rows carry a memo text, which makes 20,000 in the finished log.
            if (i % 100 == 0)
                t->set("mResumen", kReading);
        }
        t->unlock();
    }
    grow(p.tables.bitacora(), log, kLogRecords);
    p.tables.bitacora().unlock();
    QFile::remove(log);
    // The memo texts lie in a second file beside the table, bita.dbt, which has to go as well.
    QFile::remove(log.chopped(3) + QStringLiteral("dbt"));

    QFile last(work + QStringLiteral("/UltAlumno1.txt"));
    if (!last.open(QIODevice::WriteOnly) || last.write("0000100500") != 10)
        std::abort();
    last.close();
    // The file stays empty, as just its existence is tested.
    QFile mark(ready);
    if (!mark.open(QIODevice::WriteOnly))
        std::abort();
}

// Builds the program, runs the start-up and shows the start window and the
// login dialog, as the program does before the student can choose.
void startToLogin(const os::Folders& folders)
{
    // The program and its window are destroyed before this function returns, so their closing
    // counts in the measured time. `start` is declared after `p` and therefore goes first, while
    // the program it was given still exists.
    app::Program p(folders);
    app::StartOptions options;
    if (!app::startUp(p, options))
        std::abort();
    app::StartWindow start(p);
    start.removeLogo();
    app::LoginDialog& login = start.buildLogin();
    QElapsedTimer clock;
    clock.start();
    // The handle is null until the native window exists, which is why the loop asks for it again
    // after each round of events.
    QWindow* shown = login.window().windowHandle();
    // The clock merely limits the wait to five seconds; it measures nothing for the result.
    while (!(shown && shown->isExposed()) && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        shown = login.window().windowHandle();
    }
    if (!shown || !shown->isExposed())
        std::abort();
    QCoreApplication::processEvents(); // the first paint
}

void StartToLoginAtSchoolScale(benchmark::State& state)
{
    // Outside the loop, so that writing the data on a first run is not timed.
    makeSchool();
    const os::Folders folders = foldersUnder(schoolHome());
    for (auto _ : state)
        startToLogin(folders);
}
// Real time is used because CPU time would leave out the waits for the disk and the window system.
BENCHMARK(StartToLoginAtSchoolScale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->UseRealTime();

// Entering: CreaAcumulados for a student who has every progress record
// already (one scan of acumulad per course), as each entry does.
void EnterAtSchoolScale(benchmark::State& state)
{
    makeSchool();
    app::Program p(foldersUnder(schoolHome()));
    if (!app::startUp(p))
        std::abort();
    // 500 lies within 2 to 1001, the student numbers that makeSchool gave progress records.
    p.session.aVariables[3] = 500;
    for (auto _ : state)
        app::CreaAcumulados(p);
}
BENCHMARK(EnterAtSchoolScale)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();

void FirstStartWithFivePackages(benchmark::State& state)
{
    makeInstallation();
    // A home of its own, so that emptying it leaves the school's data alone.
    const QString home = dataRoot() + QStringLiteral("/primera");
    for (auto _ : state) {
        // Without the emptying, the second pass would find the user folder of the first and no
        // longer be a first start. The pause keeps the deletion out of the time.
        state.PauseTiming();
        QDir(home).removeRecursively();
        QDir().mkpath(home);
        state.ResumeTiming();
        startToLogin(foldersUnder(home));
    }
}
BENCHMARK(FirstStartWithFivePackages)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->UseRealTime();

} // namespace
