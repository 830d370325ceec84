#pragma once

#include "platform/value/value.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace app {

// One entry of the location list: a postal place with a state.
struct Ubicacion {
    QString pais, estado, municipio; // trimmed
    QString colonia;                 // trimmed, then " (", the postal code in five characters and ")"
    QString sortKey;                 // untrimmed country, state, municipality, neighbourhood and postal code
};

// The program-wide variables that the start-up declares once for the whole
// run. Slot numbers of the arrays are those the system documents, so the
// arrays are 1-based XArrays.
struct Session {
    // Folders.
    QString cDirUsu;             // the per-user data folder
    QString cDirectorioTemporal; // its work folder, Temp
    QString installDir;          // the installation folder (current folder at start)

    // The session array: 100 slots, 1 to 30 used.
    value::XArray aVariables{100};
    // The current exercise's progress record: 32 slots, 1 to 29 loaded.
    value::XArray aAcumulados{32};
    // The current exercise's steps: 10 rows of {kind, call text or target, argument}.
    value::XArray aEjercicios{10};

    // Dictionary texts: one row per dicciona record (deleted ones counted),
    // ten language columns.
    std::vector<QStringList> aIdiomas;
    int nIdioma = 1;
    // Text n in the current language; empty when there is no such text.
    QString texto(int n) const
    {
        if (n < 1 || n > int(aIdiomas.size()) || nIdioma < 1 || nIdioma > aIdiomas[n - 1].size())
            return {};
        return aIdiomas[n - 1][nIdioma - 1];
    }

    QStringList aDisponibles; // trimmed course titles in record order
    QStringList aPermitidos;  // login names enrolled in the chosen course

    // Flags and values of the session.
    // The entry under way was made with the supervisor password; every entry
    // starts without it.
    bool lSupervisor = false;
    // The current student has a password of his own. aVariables[12] never
    // holds a password: it stays a single blank.
    bool studentHasPassword = false;
    // What a student registering from the login dialog typed as his password,
    // from the form's saving until the dialog puts it into its masked field;
    // empty otherwise. Never written anywhere.
    QString typedPassword;
    std::optional<int> nCursoInicial;
    std::optional<int> V_nCURSO_ANT;
    QString V_cMUNICIPIO;
    QString V_cCOLONIA;
    bool lCambiaCurso = false;
    bool lRegresa = false;
    bool lSwGeneral = false;
    bool lEdicion = false;
    std::optional<double> nIniciaSesion; // second of the day the course window opened
    std::optional<double> nIniciaEje;    // second of the day the current step started
    int nProyecto = 0;
    int nPrograma = 0;
    value::XArray aBanners;
    value::XArray aBanSel;
    value::XArray aAux;
    const bool lGrupos = false;
    const QString cInstitucion = QStringLiteral(" ");

    // Location lists and the default place.
    QStringList aPaisesUnicos;
    std::vector<Ubicacion> aUbicaciones;
    QString cPaisDefault, cEstadoDefault, cMunicipioDefault, cColoniaDefault;
    QString cxPais, cxEstado, cxMunicipio, cxColonia;
    QStringList aPais, aEstado, aEstadosUnicos, aMunicipio, aMunicipiosUnicos;

    // The desktop's size when the last window opened.
    int desktopWidth = 800, desktopHeight = 600;
    // aSize: the size that the last exercise window took as it opened (the
    // evaluation, marking and speed-test windows the desktop's, the drill
    // window its drill panel's); the notice panels place themselves by it
    // after that window has gone. Invalid until the first one opens.
    QSize aSize;
};

} // namespace app
