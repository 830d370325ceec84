#include "records_fixture.h"

#include "app/passwords.h"
#include "builder/builder.h"
#include "platform/value/format.h"

#include <algorithm>

namespace recordstest {

namespace {

// The session as the start-up fills it from dicciona, codpos and parame.
void fillSession(app::Session& s, data::Tables& t)
{
    dbf::Table& dicciona = t.dicciona();
    s.aIdiomas.assign(size_t(dicciona.recCount()), QStringList(10, QString()));
    dicciona.forEach([&] {
        QStringList& row = s.aIdiomas[size_t(dicciona.recNo() - 1)];
        for (int i = 1; i <= 10; ++i)
            row[i - 1] = dicciona.text(QStringLiteral("idioma%1").arg(i, 2, 10, QLatin1Char('0')));
    });
    s.nIdioma = 1;

    dbf::Table& codpos = t.codpos();
    codpos.forEach([&] {
        const auto raw = [&](const char* f) { return codpos.get(QLatin1String(f)).toText(); };
        if (codpos.text(QStringLiteral("estado")).isEmpty())
            return;
        const QString cp = value::zeroPad(codpos.integer(QStringLiteral("codpos")), 5);
        s.aUbicaciones.push_back({ codpos.text(QStringLiteral("pais")), codpos.text(QStringLiteral("estado")),
            codpos.text(QStringLiteral("municipio")),
            codpos.text(QStringLiteral("colonia")) + QStringLiteral(" (") + cp + QLatin1Char(')'),
            raw("pais") + raw("estado") + raw("municipio") + raw("colonia") + cp });
    });
    std::stable_sort(s.aUbicaciones.begin(), s.aUbicaciones.end(),
        [](const app::Ubicacion& a, const app::Ubicacion& b) { return a.sortKey < b.sortKey; });

    dbf::Table& parame = t.parame();
    parame.goTop();
    s.cPaisDefault = s.cxPais = parame.text(QStringLiteral("cPaisOm"));
    s.cEstadoDefault = s.cxEstado = parame.text(QStringLiteral("cEstadoOm"));
    s.cMunicipioDefault = s.cxMunicipio = parame.text(QStringLiteral("cMuniOm"));
    s.cColoniaDefault = s.cxColonia = parame.text(QStringLiteral("cColoniaOm"));
    s.aVariables[3] = 0;
    for (int slot : { 4, 5, 12 })
        s.aVariables[slot] = QStringLiteral(" ");
}

} // namespace

void ProgramFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    const QString installation = dir.filePath(QStringLiteral("instalacion"));
    builder::buildInstallation(QStringLiteral(QD_SOURCE_DIR "/demo"), installation);
    p = std::make_unique<app::Program>(
        os::Folders { installation, installation, dir.filePath(QStringLiteral("Temp")) });
    p->tables.open(installation);
    fillSession(p->session, p->tables);
}

void ProgramFixture::TearDown()
{
    if (p)
        p->tables.workspace().closeAll();
}

void ProgramFixture::addCourse(const QString& title, bool passwords, bool unitTitles)
{
    dbf::Table& cursos = p->tables.cursos();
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

void ProgramFixture::setText(int n, const QString& text)
{
    p->session.aIdiomas[size_t(n - 1)][p->session.nIdioma - 1] = text;
}

} // namespace recordstest
