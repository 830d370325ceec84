/*
 * Puts a program on a temporary folder and writes the rows a course test needs straight into its
 * tables. The program is made once, on first need: p() opens empty tables unless openDemo() has
 * already built and started the demo installation. The helpers that add or set rows all go through
 * p(), so the first of them opens the tables. enter() needs the rows of its student and course,
 * and setMark() needs the progress records that come with enter().
 */
#include "course_fixture.h"

#include "app/progress.h"
#include "app/startup.h"
#include "builder/builder.h"
#include "data/installation.h"
#include "data/layouts.h"
#include "platform/value/format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace coursetest {

namespace {

QString path(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

} // namespace

CourseFixture::CourseFixture()
{
    // Made at once, so installDir() names an existing folder even when a test writes no file into
    // it.
    QDir(dir_.path()).mkpath(QStringLiteral("inst"));
}

// Members are destroyed in reverse order of declaration: program_ goes first, then dir_ removes
// the folder that holds its data.
CourseFixture::~CourseFixture() = default;

QString CourseFixture::installDir() const
{
    return path(dir_.path(), QStringLiteral("inst"));
}

app::Program& CourseFixture::p()
{
    // Opens the empty tables only when nothing has made a program yet, so after openDemo() the
    // demo's tables are the ones returned.
    if (!program_)
        openTables(false);
    return *program_;
}

void CourseFixture::openDemo()
{
    // The demo replaces program_, so a table or session reference taken from an earlier program
    // would dangle.
    EXPECT_FALSE(program_) << "openDemo() comes before the tables are used";
    openTables(true);
}

void CourseFixture::openTables(bool demo)
{
    const QString user = path(dir_.path(), QStringLiteral("QuivoDorveta7"));
    const os::Folders folders { installDir(), user, path(user, QStringLiteral("Temp")) };
    if (demo) {
        // The demo installation as the builder writes it, and the program's
        // own start-up up to the login: the per-user folder, the tables, the
        // course packages imported, the session's first values, the help and
        // the dictionary.
        builder::buildInstallation(QStringLiteral(QD_SOURCE_DIR "/demo"), installDir());
        program_ = std::make_unique<app::Program>(folders);
        // A failed start-up returns from here with program_ already set, so a later p() does not
        // fall back to the empty tables.
        ASSERT_TRUE(app::startUp(*program_));
        return;
    }
    // The per-user folder has to be there before tables.open() is called on it.
    data::createEmptyUserFolder(user);
    program_ = std::make_unique<app::Program>(folders);
    app::Program& prog = *program_;
    prog.tables.open(user);
    app::Session& s = prog.session;
    s.aVariables[1] = QStringLiteral("202703021015");
    s.aVariables[2] = 1;
    // The language is held twice, here and in aVariables[2], and the two start out equal.
    s.nIdioma = 1;
    // Indexes count from 0 here: text 13 is row 12, and text 40 is row 39, the last one that 40
    // rows allow.
    s.aIdiomas.assign(40, QStringList(10, QString()));
    s.aIdiomas[12][0] = QStringLiteral("Alumno");
    s.aIdiomas[12][1] = QStringLiteral("Student");
    s.aIdiomas[39][0] = QStringLiteral("Curso");
    s.aIdiomas[39][1] = QStringLiteral("Course");
}

int CourseFixture::addCourse(const Course& c)
{
    dbf::Table& t = p().tables.cursos();
    // Counted before append(), so the new row is not included: with two courses present,
    // recCount() is 2 and the new course is 3.
    const int number = t.recCount() + 1;
    t.append();
    t.set(QStringLiteral("nCurso"), number);
    t.set(QStringLiteral("cTitulo"), c.titulo);
    t.set(QStringLiteral("cTiempoMax"), QStringLiteral("02:00"));
    t.set(QStringLiteral("cTiempoMin"), c.minSession);
    t.set(QStringLiteral("cIntro"), c.intro);
    t.set(QStringLiteral("cTitDiv"), c.division);
    t.set(QStringLiteral("cTitArea"), c.area);
    t.set(QStringLiteral("cTitDepto"), c.depto);
    t.unlock();
    return number;
}

// The course number is not looked up in cursos, so a test can add exercises to a course that has
// no row there.
void CourseFixture::addExercise(int course, const Exercise& e)
{
    dbf::Table& t = p().tables.ejercici();
    t.append();
    t.set(QStringLiteral("nCurso"), course);
    t.set(QStringLiteral("nEjercicio"), e.number);
    t.set(QStringLiteral("cMateria"), e.materia);
    t.set(QStringLiteral("cTema"), e.tema);
    t.set(QStringLiteral("cLeccion"), e.leccion);
    t.set(QStringLiteral("cTitulo"), e.titulo);
    t.set(QStringLiteral("cObjetivo"), e.objetivo);
    t.set(QStringLiteral("cInstVez0"), e.instrucciones);
    t.set(QStringLiteral("cTiempoPro"), QStringLiteral("00:05"));
    t.set(QStringLiteral("cTiempoMax"), QStringLiteral("00:15"));
    t.set(QStringLiteral("cTiempoMin"), QStringLiteral("00:01"));
    t.set(QStringLiteral("nPtjeMin"), e.minimum);
    t.set(QStringLiteral("lIra"), e.ira);
    // The rule group is the exercise's own number, so addRule() with group 5 writes into the group
    // of exercise 5 unless setExercise() changes this field.
    t.set(QStringLiteral("nCondicion"), e.number);
    t.unlock();
}

int CourseFixture::addStudent(const QString& login, const QString& nombre, const QString& apellido)
{
    dbf::Table& t = p().tables.alumnos();
    const int number = t.recCount() + 1;
    t.append();
    t.set(QStringLiteral("nUsuario"), number);
    t.set(QStringLiteral("cUsuario"), login);
    t.set(QStringLiteral("cNombre"), nombre);
    t.set(QStringLiteral("cApellido"), apellido);
    // enter() copies this date and the sex below into the session, and converts the date with
    // ctod(), so it must stay in a form that function reads.
    t.set(QStringLiteral("cFecNac"), QStringLiteral("09/03/2012"));
    t.set(QStringLiteral("cSexo"), QStringLiteral("f"));
    t.unlock();
    return number;
}

void CourseFixture::enter(int student, int course, bool supervisor)
{
    app::Program& prog = p();
    app::Session& s = prog.session;
    dbf::Table& cursos = prog.tables.cursos();
    dbf::Table& alumnos = prog.tables.alumnos();
    // Each locate() leaves its table on the row found, and the reads further down take their
    // values from those rows. An unknown number ends enter() here, before the session is touched.
    ASSERT_TRUE(cursos.locate([&] { return cursos.integer(QStringLiteral("nCurso")) == course; }));
    ASSERT_TRUE(alumnos.locate([&] { return alumnos.integer(QStringLiteral("nUsuario")) == student; }));
    s.aVariables[6] = course;
    s.V_nCURSO_ANT = course;
    s.aVariables[7] = cursos.text(QStringLiteral("cTitulo"));
    s.aVariables[3] = student;
    // It is given only the program, so the student and course numbers must be in the session
    // before this call.
    app::CreaAcumulados(prog);
    s.aVariables[4] = alumnos.text(QStringLiteral("cUsuario"));
    s.aVariables[5] = alumnos.text(QStringLiteral("cNombre")) + QLatin1Char(' ')
        + alumnos.text(QStringLiteral("cApellido"));
    s.aVariables[12] = QStringLiteral(" "); // never a password
    s.aVariables[24] = value::ctod(alumnos.text(QStringLiteral("cFecNac")));
    s.aVariables[25] = alumnos.get(QStringLiteral("cSexo"));
    s.aVariables[22] = cursos.get(QStringLiteral("cTiempoMax"));
    s.aVariables[23] = cursos.get(QStringLiteral("cTiempoMin"));
    s.nCursoInicial = course;
    s.lSupervisor = supervisor;
}

void CourseFixture::setMark(int student, int course, int exercise, double best, const QString& date)
{
    dbf::Table& t = p().tables.acumulad();
    // The record must already exist. Without it the assertion leaves setMark() with nothing
    // written.
    ASSERT_TRUE(t.locateNumbers({ { QStringLiteral("nUsuario"), double(student) },
        { QStringLiteral("nCurso"), double(course) }, { QStringLiteral("nEjercicio"), double(exercise) } }));
    t.set(QStringLiteral("cUltFecha"), date);
    t.set(QStringLiteral("nMejorPtje"), best);
    t.set(QStringLiteral("nUltPtje"), best);
    // A date of blanks counts as no date: it gives 0 attempts, while 02/03/2027 gives 1. The score
    // is stored in both cases.
    t.set(QStringLiteral("nAcuVeces"), date.trimmed().isEmpty() ? 0 : 1);
}

void CourseFixture::setBookmark(int student, int course, int exercise, int language, int returnPoint)
{
    // A row is appended on each call, without a search for an earlier bookmark of the same
    // student.
    dbf::Table& t = p().tables.activida();
    t.append();
    t.set(QStringLiteral("nCurso"), course);
    t.set(QStringLiteral("nUsuario"), student);
    t.set(QStringLiteral("nIdioma"), language);
    t.set(QStringLiteral("nEjercicio"), exercise);
    t.set(QStringLiteral("nAntEje"), returnPoint);
    t.set(QStringLiteral("cAntFecha"), QStringLiteral("01/03/2027"));
    t.set(QStringLiteral("nMateriaPr"), 1);
    t.set(QStringLiteral("nTemaPr"), 1);
    // Lesson and exercise slots take the exercise number, while subject and topic take 1, so a
    // test can tell them apart: exercise 6 gives nLeccionPr 6 and nMateriaPr 1.
    t.set(QStringLiteral("nLeccionPr"), exercise);
    t.set(QStringLiteral("nEjerciPr"), exercise);
    t.set(QStringLiteral("nEvMateria"), 1);
    t.set(QStringLiteral("nEvTema"), 1);
    t.set(QStringLiteral("nEvLeccion"), exercise);
    t.set(QStringLiteral("lPendiente"), true);
    t.unlock();
}

void CourseFixture::setExercise(int course, int exercise, const QString& field, const value::Value& v)
{
    dbf::Table& t = p().tables.ejercici();
    ASSERT_TRUE(t.locateNumbers(
        { { QStringLiteral("nCurso"), double(course) }, { QStringLiteral("nEjercicio"), double(exercise) } }));
    t.set(field, v);
}

void CourseFixture::addRule(int course, int group, const QString& condition, const QString& yes, int yesTarget,
    const QString& no, int noTarget)
{
    dbf::Table& t = p().tables.condicio();
    t.append();
    t.set(QStringLiteral("nCurso"), course);
    t.set(QStringLiteral("nCondicion"), group);
    t.set(QStringLiteral("cCondicion"), condition);
    t.set(QStringLiteral("cInstrucsi"), yes);
    t.set(QStringLiteral("nEjercicsi"), yesTarget);
    t.set(QStringLiteral("cInstrucno"), no);
    t.set(QStringLiteral("nEjercicno"), noTarget);
    t.unlock();
}

QString CourseFixture::workFile(const QString& name) const
{
    // Being const, this cannot open the tables. Before the program exists the folder is empty and
    // the result is relative to the current directory.
    return path(program_ ? program_->session.cDirectorioTemporal : QString(), name);
}

QByteArray CourseFixture::readWorkFile(const QString& name) const
{
    QFile f(workFile(name));
    // A missing file and an empty one both read as an empty array, which tests use to check that
    // nothing was written yet.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CourseFixture::writeInstallFile(const QString& relative, const QByteArray& bytes)
{
    const QString file = path(installDir(), relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace coursetest
