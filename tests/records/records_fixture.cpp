/*
 * Builds a fresh demo installation in a temporary folder for each test and gives tests short ways
 * to put courses, students, units and enrolments into its tables. SetUp has to succeed first,
 * because it creates the program and opens the tables that the helpers write to. The helpers that
 * append a record leave their table standing on it. setCourse relies on this: it writes to
 * whichever cursos record is current, normally the one addCourse has just made.
 */
#include "records_fixture.h"

#include "app/dictionary.h"
#include "app/passwords.h"
#include "app/startup.h"
#include "builder/builder.h"

namespace recordstest {

void ProgramFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    const QString installation = dir.filePath(QStringLiteral("instalacion"));
    builder::buildInstallation(QStringLiteral(QD_SOURCE_DIR "/demo"), installation);
    p = std::make_unique<app::Program>(
        os::Folders { installation, installation, dir.filePath(QStringLiteral("Temp")) });
    p->tables.open(installation);
    // The session as the start-up fills it from dicciona, codpos and parame.
    app::initSession(*p);
    ASSERT_TRUE(app::CARGAIDIOMAS(*p));
}

void ProgramFixture::TearDown()
{
    // p is still null when the check on the temporary folder ended SetUp early, and GoogleTest
    // runs TearDown even then.
    if (p)
        p->tables.workspace().closeAll();
}

void ProgramFixture::addCourse(const QString& title, bool passwords, bool unitTitles)
{
    dbf::Table& cursos = p->tables.cursos();
    // The course number follows the record count: with 3 courses present the new one is number 4.
    const int number = cursos.recCount() + 1;
    cursos.append();
    cursos.set(QStringLiteral("nCurso"), number);
    cursos.set(QStringLiteral("cTitulo"), title);
    cursos.set(QStringLiteral("lContrase"), passwords);
    if (unitTitles) {
        cursos.set(QStringLiteral("cTitDiv"), QStringLiteral("Escuela"));
        cursos.set(QStringLiteral("cTitArea"), QStringLiteral("Grado"));
    }
    cursos.unlock();
    p->session.aVariables[6] = number;
}

int ProgramFixture::addStudent(const Student& s)
{
    dbf::Table& configur = p->tables.configur();
    configur.goTop();
    // nUltUsu holds the last number issued, so a counter of 7 gives this student 8 and is left at
    // 8.
    const int number = configur.integer(QStringLiteral("nUltUsu")) + 1;
    configur.set(QStringLiteral("nUltUsu"), number);
    dbf::Table& alumnos = p->tables.alumnos();
    alumnos.append();
    const std::pair<const char*, QString> fields[] = {
        { "cUsuario", s.usuario },
        { "cApellido", s.apellido },
        { "cNombre", s.nombre },
        { "cFecNac", s.fecNac },
        { "cSexo", s.sexo },
        { "cPais", s.pais },
        { "cEstado", s.estado },
        { "cMunicipio", s.municipio },
        { "cColonia", s.colonia },
    };
    alumnos.set(QStringLiteral("nUsuario"), number);
    for (const auto& [field, text] : fields)
        alumnos.set(QLatin1String(field), text);
    // Without a password cContrase stays as append left it; otherwise only the hash is stored,
    // never the text.
    if (!s.password.isEmpty())
        alumnos.set(QStringLiteral("cContrase"), app::hashPassword(s.password));
    alumnos.unlock();
    return number;
}

void ProgramFixture::setCounter(int nUltUsu)
{
    dbf::Table& configur = p->tables.configur();
    configur.goTop();
    configur.set(QStringLiteral("nUltUsu"), nUltUsu);
}

void ProgramFixture::setCourse(std::initializer_list<std::pair<const char*, value::Value>> fields)
{
    dbf::Table& cursos = p->tables.cursos();
    for (const auto& [field, v] : fields)
        cursos.set(QLatin1String(field), v);
}

int ProgramFixture::addUnit(const QString& table, int number, const QString& name, bool deleted)
{
    dbf::Table& units = p->tables.table(table);
    units.append();
    // Set by position, so one helper serves the unit tables whatever their fields are called.
    units.set(1, number);
    units.set(2, name);
    if (deleted)
        units.deleteRecord();
    units.unlock();
    return units.recNo();
}

void ProgramFixture::enrol(int student, int course, const QString& usuario)
{
    dbf::Table& permisos = p->tables.permisos();
    permisos.append();
    permisos.set(QStringLiteral("nCurso"), course);
    permisos.set(QStringLiteral("nUsuario"), student);
    permisos.set(QStringLiteral("cUsuario"), usuario);
    permisos.unlock();
}

void ProgramFixture::setText(int n, const QString& text)
{
    // n counts from 1 as in texto(n), and so does nIdioma: text 37 in language 1 is
    // aIdiomas[36][0].
    p->session.aIdiomas[size_t(n - 1)][p->session.nIdioma - 1] = text;
}

} // namespace recordstest
