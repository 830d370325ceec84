/*
 * Takes the program from its folders to the login. Main calls startUp and goes on to V3 only if
 * that succeeds. In startUp the user folder comes first, because the tables are opened from it;
 * the tables then feed the package import, the session values, the texts and the course list.
 * Table errors in either stage end in a message box and a false result, while other exceptions
 * pass through to the caller.
 */
#include "app/startup.h"

#include "app/dictionary.h"
#include "app/package_import.h"
#include "app/program.h"
#include "app/start_window.h"
#include "data/installation.h"
#include "platform/dbf/codepage.h"
#include "platform/value/format.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace app {

namespace {

// Appends to the session's lists without clearing them, so it is meant to run once per session.
void buildPlaces(Program& p)
{
    Session& s = p.session;
    dbf::Table& paises = p.tables.paises();
    for (paises.goTop(); !paises.eof(); paises.skip())
        s.aPaisesUnicos << paises.text(QStringLiteral("pais"));

    dbf::Table& codpos = p.tables.codpos();
    std::vector<std::pair<QByteArray, Ubicacion>> places;
    for (codpos.goTop(); !codpos.eof(); codpos.skip()) {
        // A postal record without a state is left out of the list.
        if (codpos.text(QStringLiteral("estado")).isEmpty())
            continue;
        const QString code = value::str(codpos.number(QStringLiteral("codpos")), 5);
        Ubicacion u;
        u.pais = codpos.text(QStringLiteral("pais"));
        u.estado = codpos.text(QStringLiteral("estado"));
        u.municipio = codpos.text(QStringLiteral("municipio"));
        u.colonia = codpos.text(QStringLiteral("colonia")) + QStringLiteral(" (") + code + QLatin1Char(')');
        // Taken with their trailing blanks, unlike the fields above, so that each field keeps its
        // width in the key. The comparison then settles the country before the state, and so on
        // down to the postal code.
        for (const char* field : { "pais", "estado", "municipio", "colonia" })
            u.sortKey += codpos.get(QLatin1String(field)).toText();
        u.sortKey += code;
        // The byte key is made from u.sortKey before u is moved into the pair, as std::move by
        // itself moves nothing.
        places.emplace_back(dbf::toCp850(u.sortKey), std::move(u));
    }
    // In the tables' code page order, as the platform sorts.
    std::stable_sort(
        places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The byte keys served only the sorting; the places are moved on in sorted order, equal keys
    // staying in record order.
    for (auto& place : places)
        s.aUbicaciones.push_back(std::move(place.second));
}

// The supervisor's password hash comes from the installation's own parame,
// which the school installs where students cannot write, never from the
// per-user copy: a student could put his own hash there. Without that table
// or its field there is no supervisor entry.
QString supervisorHash(const Program& p)
{
    const QString path = data::tableFile(p.folders.installation, *data::findTable(QStringLiteral("parame")));
    if (!QFileInfo::exists(path))
        return {};
    // Opened under a name of its own, apart from the per-user parame that is already open.
    const auto parame = dbf::Table::open(path, QStringLiteral("parame_instalacion"), dbf::OpenMode::Shared);
    if (parame->fieldPos(QStringLiteral("cClaveSup")) == 0)
        return {};
    return parame->text(QStringLiteral("cClaveSup")).trimmed();
}

void readSettings(Program& p)
{
    p.settings.supervisorHash = supervisorHash(p);
    dbf::Table& parame = p.tables.parame();
    parame.goTop();
    p.settings.bannersOn = parame.logical(QStringLiteral("lBanners"));
    // A table written before the setting existed has no such field: the default.
    if (parame.fieldPos(QStringLiteral("cEnciclop")) > 0)
        p.settings.encyclopedia = parame.text(QStringLiteral("cEnciclop")).trimmed();

    Session& s = p.session;
    // With banners off the project number is 0, whatever the table holds.
    s.nProyecto = p.settings.bannersOn ? parame.integer(QStringLiteral("nIdProyec")) : 0;
    s.nPrograma = parame.integer(QStringLiteral("nIdProg"));
    // Each place field fills two variables, the lasting default and the cx one, so both start
    // equal.
    s.cPaisDefault = s.cxPais = parame.text(QStringLiteral("cPaisOm"));
    s.cEstadoDefault = s.cxEstado = parame.text(QStringLiteral("cEstadoOm"));
    s.cMunicipioDefault = s.cxMunicipio = parame.text(QStringLiteral("cMuniOm"));
    s.cColoniaDefault = s.cxColonia = parame.text(QStringLiteral("cColoniaOm"));
}

} // namespace

void initSession(Program& p)
{
    Session& s = p.session;
    // Gives each of the ten rows its own array of three slots, for the kind, the target and the
    // argument.
    for (int row = 1; row <= s.aEjercicios.size(); ++row)
        s.aEjercicios[row] = value::XArray(3);
    readSettings(p);
    buildPlaces(p);

    s.lRegresa = s.lSupervisor = s.lEdicion = s.lCambiaCurso = false;
    dbf::Table& configur = p.tables.configur();
    configur.goTop();
    // Only the language number is set here; the texts are loaded later by CARGAIDIOMAS, and until
    // then texto returns an empty string.
    s.nIdioma = configur.integer(QStringLiteral("nUltIdioma"));

    for (int slot : { 32, 31, 30, 8 })
        s.aAcumulados[slot] = 0;
    value::XArray& v = s.aVariables;
    v[1] = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmm"));
    v[2] = s.nIdioma;
    // These slots start as numbers and the next group as a single blank, so code that reads them
    // finds the right type from the start. Slot 3, the student number, is 0 until somebody has
    // entered.
    for (int slot : { 3, 6, 8, 10, 11 })
        v[slot] = 0;
    for (int slot : { 4, 5, 7, 12, 22, 23 })
        v[slot] = QStringLiteral(" ");
}

void showError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quivo Dorveta"), message, QMessageBox::Ok);
    box.exec();
}

bool startUp(Program& p, const StartOptions& options)
{
    const UserFolderReport folder = prepareUserFolder(p.folders, options.creationTime);
    if (!folder.ok()) {
        showError(folder.error);
        return false;
    }
    // A warning or missing files are only reported; unlike the error above, they let the start go
    // on.
    if (!folder.warning.isEmpty())
        showError(folder.warning);
    if (!folder.missing.isEmpty())
        showError(QStringLiteral("A la instalación %1 le faltan estos archivos, que no se copiaron: %2")
                      .arg(p.folders.installation, folder.missing.join(QStringLiteral(", "))));
    try {
        // The order matters: the import needs open tables, and it runs before CARGADISPONIBLES so
        // that a newly imported course can appear in the list. initSession sets the language
        // before the texts are loaded.
        p.tables.open(p.session.cDirUsu);
        CargaCursos(p);
        initSession(p);
        p.oHelp1 = std::make_unique<ui::HelpViewer>(
            QDir(p.session.cDirUsu).filePath(data::kFamilyHelp), QStringLiteral("Ayuda"));
        CARGAIDIOMAS(p);
        CARGADISPONIBLES(p);
        // While the start window greets and the student chooses his name.
        p.tables.prepareIndexesWhileIdle();
    } catch (const dbf::Error& e) {
        showError(e.message());
        return false;
    }
    return true;
}

bool Main(Program& p, const StartOptions& options)
{
    // startUp has already shown its own message, so nothing more is reported here.
    if (!startUp(p, options))
        return false;
    try {
        // The greeting pause is in hundredths of a second: the default of 300 waits three seconds.
        V3(p, options.greetingPause);
    } catch (const dbf::Error& e) {
        showError(e.message());
        return false;
    }
    return true;
}

} // namespace app
