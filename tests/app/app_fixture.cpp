/*
 * Builds a throwaway installation for the tests and adds students, enrolments and courses to its
 * tables. The Installation must outlive the programs made from it, because they work on files in
 * its temporary folder. The add functions write through the program's own tables and leave them on
 * the record just written, so a test that depends on a position has to set it afterwards.
 */
#include "app_fixture.h"

#include "app/passwords.h"
#include "app/startup.h"
#include "builder/builder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace apptest {

Installation::Installation()
{
    builder::buildInstallation(QStringLiteral(QD_SOURCE_DIR "/demo"), install());
}

os::Folders Installation::folders() const
{
    const QString user = QDir(home()).filePath(QStringLiteral("QuivoDorveta7"));
    // These are only paths: the user folder and the Temp folder inside it are not created here.
    return { install(), user, user + QStringLiteral("/Temp") };
}

QString Installation::userFile(const QString& relative) const
{
    return QDir(folders().userData).filePath(relative);
}

std::unique_ptr<app::Program> Installation::program(bool started) const
{
    auto p = std::make_unique<app::Program>(folders());
    if (started)
        EXPECT_TRUE(app::startUp(*p));
    return p;
}

int addStudent(app::Program& p, const QString& login, const QString& password, const QString& sex,
    const QString& names, const QString& surnames)
{
    dbf::Table& configur = p.tables.configur();
    // The counter is read and written on configur's first record. Raising it together with each
    // new student keeps the numbers distinct: a stored 4 makes this student number 5 and leaves 5
    // behind.
    configur.goTop();
    const int number = configur.integer("nUltUsu") + 1;
    configur.set("nUltUsu", number);
    dbf::Table& alumnos = p.tables.alumnos();
    alumnos.append();
    alumnos.set("nUsuario", number);
    alumnos.set("cUsuario", login);
    if (!password.isEmpty())
        alumnos.set("cContrase", app::hashPassword(password));
    alumnos.set("cNombre", names);
    alumnos.set("cApellido", surnames);
    alumnos.set("cSexo", sex);
    alumnos.set("cFecNac", "09/03/2011");
    alumnos.set("cPais", QString::fromUtf8("México"));
    alumnos.set("cEstado", "Jalisco");
    alumnos.set("cMunicipio", "Guadalajara");
    alumnos.set("cColonia", "Centro");
    alumnos.set("nDivision", 3);
    alumnos.unlock();
    return number;
}

void enrol(app::Program& p, int student, int course)
{
    dbf::Table& alumnos = p.tables.alumnos();
    // The student must already have a record, since his login name is copied from where the search
    // stops. The search also moves alumnos.
    alumnos.locate([&] { return alumnos.integer("nUsuario") == student; });
    dbf::Table& permisos = p.tables.permisos();
    permisos.append();
    permisos.set("nCurso", course);
    permisos.set("nUsuario", student);
    permisos.set("cUsuario", alumnos.text("cUsuario"));
    permisos.unlock();
}

int packageRecords(const Installation& inst, char prefix, const QString& suffix)
{
    // Opens the package file itself instead of the program's tables, so the count is independent
    // of what the program made of it.
    auto e = dbf::Table::open(
        inst.install() + QStringLiteral("/Cursos/") + QLatin1Char(prefix) + suffix + QStringLiteral(".dbf"));
    int n = 0;
    for (e->goTop(); !e->eof(); e->skip())
        ++n;
    return n;
}

int addCourse(app::Program& p, const QString& title, bool passwords)
{
    dbf::Table& configur = p.tables.configur();
    // Numbered like the students, from a counter on configur's first record, which is raised
    // before the course is appended.
    configur.goTop();
    const int number = configur.integer("nUltCur") + 1;
    configur.set("nUltCur", number);
    dbf::Table& cursos = p.tables.cursos();
    cursos.append();
    cursos.set("nCurso", number);
    cursos.set("cTitulo", title);
    cursos.set("lContrase", passwords);
    cursos.set("cTiempoMax", "01:30");
    cursos.set("cTiempoMin", "00:20");
    cursos.unlock();
    return number;
}

} // namespace apptest
