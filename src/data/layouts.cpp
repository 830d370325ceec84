/*
 * Holds the schema of the program's DBF tables as data and answers lookups on it. Small helpers
 * build fields, one function per layout lists them in record order, and makeTableDefs joins each
 * layout with a name, a folder and an open mode. The result is built once, on the first call of
 * tableDefs, and findTable, layout and the folder set-up all read that one list. Field order is
 * part of the contract, because some memo fields are also known by their position, as fixedFields
 * records.
 */
#include "data/layouts.h"

#include <stdexcept>

namespace data {

namespace {

using dbf::Field;
using dbf::FieldType;

Field C(const char* name, int width) { return {QString::fromLatin1(name), FieldType::Character, width, 0}; }
// The width counts every character of the number, the decimal point included: width 6 with 2
// decimals leaves three digits before the point.
Field N(const char* name, int width, int decimals = 0)
{
    return {QString::fromLatin1(name), FieldType::Numeric, width, decimals};
}
Field L(const char* name) { return {QString::fromLatin1(name), FieldType::Logical, 1, 0}; }
// A DBF date is stored as eight digits, yyyymmdd. The cFecha fields are another matter: they are
// character fields of kDate width and hold the date as text.
Field D(const char* name) { return {QString::fromLatin1(name), FieldType::Date, 8, 0}; }
// The ten characters in the record only refer to a block of the table's .dbt file, where the text
// itself is kept, so a table with such a field consists of two files.
Field M(const char* name) { return {QString::fromLatin1(name), FieldType::Memo, 10, 0}; }

// Widths shared by several tables, so that a value copied from one table to
// another always fits.
constexpr int kKey = 5;       // student, course, exercise, unit, questionnaire numbers
constexpr int kDate = 10;     // "dd/mm/yyyy"
constexpr int kHm = 5;        // "hh:mm"
constexpr int kHms = 8;       // "hh:mm:ss"
constexpr int kHmSum = 8;     // accumulated hour-minute texts: room past 99 hours
// With the year first, text order is time order. The stamp stops at the minute; evalua3 and
// bitacora, which hold it, also carry cHoraIni with seconds.
constexpr int kStamp = 12;    // session stamp yyyymmddhhmm
// 100.00 and 999.00 both fill the six characters exactly, so 1000.00 would not fit.
constexpr int kScore = 6;     // 0.00 to 100.00, and real values to 999.00 (2 decimals)
// Wide enough for the largest total the other widths allow: 999999 attempts of 999.00 add up to
// 998999001.00, exactly twelve characters. Widening kCount or kScore means widening this too.
constexpr int kSum = 12;      // sums of scores and of real values (2 decimals)
constexpr int kCount = 6;     // attempts
// 254 is the classic DBF limit for a character field; a longer text has to go into a memo field.
constexpr int kLong = 254;    // call texts, arguments, conditions, word lists, instructions
constexpr int kFile = 120;    // file names and paths that course data names
constexpr int kTitle = 60;    // course, subject, topic, lesson and exercise titles
constexpr int kInput = 20;    // login name, password input, names, birth-date text
constexpr int kPassword = 128; // a salted password hash (crypto_pwhash_str)
constexpr int kUnit = 40;     // organisation unit names and their captions
constexpr int kCountry = 40;
constexpr int kState = 40;
constexpr int kTown = 60;     // municipality, neighbourhood
constexpr int kUnitText = 20; // "palabras", "P.P.M.", "aciertos"
constexpr int kDictionary = 100;

dbf::Layout alumnos()
{
    return {N("nUsuario", kKey),        C("cUsuario", kInput),       C("cContrase", kPassword),
            C("cApellido", kInput),     C("cNombre", kInput),        C("cFecNac", kInput),
            C("cSexo", 1),              C("cEmail", kLong),          C("cPais", kCountry),
            C("cEstado", kState),       C("cMunicipio", kTown),      C("cColonia", kTown),
            N("nDivision", kKey),       N("nArea", kKey),            N("nDepto", kKey)};
}

dbf::Layout cursos()
{
    return {N("nCurso", kKey),          C("cTitulo", kTitle),        C("cDescrip", kLong),
            L("lClave"),                C("cClave", kInput),         L("lContrase"),
            L("lRequi"),                L("lExpec"),                 N("nLimUsu", kKey),
            C("cTitDiv", kUnit),        C("cTitArea", kUnit),        C("cTitDepto", kUnit),
            C("cTiempoMax", kHm),       C("cTiempoMin", kHm),        C("cImagenBmp", kFile),
            C("cIntro", kFile)};
}

dbf::Layout permisos()
{
    return {N("nCurso", kKey), N("nUsuario", kKey), C("cUsuario", kInput), M("mRequi")};
}

dbf::Layout configur()
{
    return {N("nUltUsu", kKey), N("nUltCur", kKey),   N("nUltDiv", kKey),
            N("nUltAre", kKey), N("nUltDepto", kKey), N("nUltIdioma", 2)};
}

// One layout for division, area and depto, which differ only in their field names: unit("nArea",
// "cArea") gives a number of 5 and a name of 40.
dbf::Layout unit(const char* number, const char* name)
{
    return {N(number, kKey), C(name, kUnit)};
}

// Assembled in pieces, but the order is fixed: 23 fields here, 15 from the loops and 18 in the
// tail, which puts mTexto last, at position 56. A field added or removed before it moves it.
dbf::Layout ejercici()
{
    dbf::Layout l = {
        N("nCurso", kKey),         N("nEjercicio", kKey),     C("cMateria", kTitle),
        C("cTema", kTitle),        C("cLeccion", kTitle),     C("cTitulo", kTitle),
        C("cObjetivo", kLong),     C("cInstVez0", kLong),     C("cTiempoPro", kHm),
        C("cTiempoMax", kHm),      C("cTiempoMin", kHm),      N("nPtjeMin", kScore, 2),
        N("nPtjeReMin", kScore, 2), N("nPtjeReMax", kScore, 2), L("lMateria"),
        L("lTema"),                L("lLeccion"),             L("lEvMateria"),
        L("lEvTema"),              L("lEvLeccion"),           L("lIra"),
        L("lAzar"),                N("nCondicion", kKey),
    };
    // Three separate loops keep fields of one kind together instead of grouping them by number.
    // For number i the type is at position 23 + i, cEje at 28 + i and cParaEje at 33 + i; number 2
    // gives 25, 30 and 35.
    for (const char* f : {"cTipo1", "cTipo2", "cTipo3", "cTipo4", "cTipo5"})
        l.push_back(C(f, 1));
    for (const char* f : {"cEje1", "cEje2", "cEje3", "cEje4", "cEje5"})
        l.push_back(C(f, kLong));
    for (const char* f : {"cParaEje1", "cParaEje2", "cParaEje3", "cParaEje4", "cParaEje5"})
        l.push_back(C(f, kLong));
    l.insert(l.end(), {
        L("lResumen"),          C("cLPalIndi", kLong),   C("cLPalImpo", kLong),
        C("cLPalDese", kLong),  N("nMinPalab", kKey),    N("nPorcenta", kScore, 2),
        N("nPorIndi", kScore, 2), N("nPorImpo", kScore, 2), N("nPorDese", kScore, 2),
        C("AudioEje", kFile),   C("cTipoAa", 1),         C("cAyuda", kLong),
        C("cParaAyuda", kLong), C("cTipoAt", 1),         C("cAyudT", kLong),
        C("cParaAyudT", kLong),
        // Unused; keeps the reading text at its fixed position.
        C(kReservedField.data(), 20),
        M("mTexto"),
    });
    return l;
}

dbf::Layout condicio()
{
    return {N("nCurso", kKey),          N("nCondicion", kKey),       C("cCondicion", kLong),
            C("cInstrucsi", kLong),     N("nEjercicsi", kKey),       C("cInstrucno", kLong),
            N("nEjercicno", kKey)};
}

// mRespModel stands at position 14, and fixedFields lists it, so new fields belong after it.
dbf::Layout evalua2()
{
    return {N("nCurso", kKey),          N("nEvalua", kKey),          N("nSecuencia", kKey),
            C("cTipo", 1),              C("cPregunta", kLong),       C("cOpcion1", kLong),
            C("cOpcion2", kLong),       C("cOpcion3", kLong),        C("cOpcion4", kLong),
            C("cOpcion5", kLong),       N("nBuena", 1),              N("nValor", kScore, 2),
            C("cCategoria", 1),
            // mRespModelo, cut to the ten characters of a field name.
            M("mRespModel")};
}

// The five option fields have the names and widths they have in evalua2, so an option text fits in
// either table. The memo is in the middle of the record, at position 9, so a change among the
// eight fields before it moves it.
dbf::Layout evalua3()
{
    return {C("cSesion", kStamp),       C("cHoraIni", kHms),         N("nUsuario", kKey),
            N("nCurso", kKey),          N("nEjercicio", kKey),       N("nEvalua", kKey),
            N("nSecuencia", kKey),      C("cFecha", kDate),          M("mRespuesta"),
            N("nValorTot", kScore, 2),  N("nOpcion", 1),             N("nValor", kScore, 2),
            N("nValorOrig", kScore, 2), N("nBuena", 1),              C("cOpcion1", kLong),
            C("cOpcion2", kLong),       C("cOpcion3", kLong),        C("cOpcion4", kLong),
            C("cOpcion5", kLong)};
}

// The twelve fields from cTiempoPro to lEvLeccion repeat those of ejercici in the same order and
// widths; a width changed in one table has to change in the other. Accumulated times use kHmSum
// and accumulated scores kSum, because they outgrow the fields of a single attempt.
dbf::Layout acumulad()
{
    return {N("nUsuario", kKey),        N("nCurso", kKey),           N("nEjercicio", kKey),
            C("cTiempoPro", kHm),       C("cTiempoMax", kHm),        C("cTiempoMin", kHm),
            N("nPtjeMin", kScore, 2),   N("nPtjeReMin", kScore, 2),  N("nPtjeReMax", kScore, 2),
            L("lMateria"),              L("lTema"),                  L("lLeccion"),
            L("lEvMateria"),            L("lEvTema"),                L("lEvLeccion"),
            C("cUltFecha", kDate),      C("cUltHora", kHm),          C("cUltTiempo", kHm),
            C("cAcuTiempo", kHmSum),    N("nAcuVeces", kCount),      N("nUltPtje", kScore, 2),
            N("nMejorPtje", kScore, 2), N("nPeorPtje", kScore, 2),   N("nAcuPtje", kSum, 2),
            N("nUltPtReal", kScore, 2), N("nMejorPtjr", kScore, 2),  N("nPeorPtjr", kScore, 2),
            N("nAcuPtjr", kSum, 2),     C("cUnidad", kUnitText),     N("nUltSec", 1),
            C("cUltTAyuda", kHmSum),    C("cAcuTAyuda", kHmSum)};
}

// Names are held to ten characters: nMateriaPr is what remains of nMateriaPrev, the member of
// WindowState, and nLeccionPr of nLeccionPrev. nTemaPr and nEjerciPr are shorter than the cut
// would leave them, so they have to be looked up by exactly these names.
dbf::Layout activida()
{
    return {N("nCurso", kKey),          N("nUsuario", kKey),         N("nIdioma", 2),
            N("nEjercicio", kKey),      C("cInstruc", kLong),        N("nAntEje", kKey),
            C("cAntFecha", kDate),      L("lPendiente"),             L("lTerminado"),
            N("nMateriaPr", kKey),      N("nTemaPr", kKey),          N("nLeccionPr", kKey),
            N("nEjerciPr", kKey),       N("nEvMateria", kKey),       N("nEvTema", kKey),
            N("nEvLeccion", kKey)};
}

// Titles are kept beside the numbers they belong to, so a record can be read without the other
// tables. cNombre has room for two names of 20 and one character between them, 41 in all. mResumen
// is at position 37; the two flags after it do not affect that place.
dbf::Layout bitacora()
{
    return {C("cSesion", kStamp),       N("nUsuario", kKey),         C("cNombre", 2 * kInput + 1),
            N("nCurso", kKey),          C("cTitulo", kTitle),        N("nDivision", kKey),
            C("cTitulo_Di", kUnit),     N("nArea", kKey),            C("cTitulo_Ar", kUnit),
            N("nDepto", kKey),          C("cTitulo_De", kUnit),      N("nEjercicio", kKey),
            C("cTitulo_Ej", kTitle),    C("cFecha", kDate),          C("cHoraIni", kHms),
            C("cHoraFin", kHms),        C("cTeje", kHms),            N("nVeces_Ej", kCount),
            C("cFecha_Ant", kDate),     N("nPtje_Min", kScore, 2),   N("nPtje", kScore, 2),
            N("nPtRea_Min", kScore, 2), N("nPtRea_Max", kScore, 2),  N("nPtReal", kScore, 2),
            C("cUnidad", kUnitText),    L("lFalPala"),               L("lFalIndi"),
            L("lFalImpo"),              L("lFalDese"),               C("cT_Max_Se", kHm),
            C("cT_Min_Se", kHm),        C("cT_Sesion", kHmSum),      C("cT_Ejerci", kHmSum),
            C("cT_Max_Ej", kHm),        C("cT_Min_Ej", kHm),         C("cT_Acu_Ej", kHmSum),
            M("mResumen"),              L("lCancela"),               L("lRepaso")};
}

dbf::Layout dicciona()
{
    dbf::Layout l;
    // The number is padded to two digits, so the fields run from idioma01 to idioma10 and field i
    // is also at position i.
    for (int i = 1; i <= 10; ++i)
        l.push_back({QStringLiteral("idioma%1").arg(i, 2, 10, QLatin1Char('0')), FieldType::Character,
                     kDictionary, 0});
    return l;
}

dbf::Layout paises() { return {C("pais", kCountry)}; }

dbf::Layout codpos()
{
    return {C("pais", kCountry), C("estado", kState), C("municipio", kTown), C("colonia", kTown),
            N("codpos", 5)};
}

dbf::Layout proyec()
{
    return {N("nIdProyec", kKey), C("cProyecto", kTitle), D("fInicio"), D("fFin")};
}

dbf::Layout parame()
{
    return {N("nIdProyec", kKey),   N("nIdProg", kKey),     C("cPaisOm", kCountry),
            C("cEstadoOm", kState), C("cMuniOm", kTown),    C("cColoniaOm", kTown),
            // The installation's settings: the supervisor password as a salted
            // hash (empty: no supervisor entry), the banner option (off) and
            // the encyclopedia's search address of the word lookup (empty:
            // the program's own).
            C("cClaveSup", kPassword), L("lBanners"), C("cEnciclop", kLong)};
}

dbf::Layout patroc()
{
    return {N("nIdPatroc", kKey), C("cPatroc", kTitle), C("cDirWeb", kFile)};
}

// Links patroc and proyec by their numbers, so a sponsor can belong to several projects and a
// project can have several sponsors.
dbf::Layout patpro()
{
    return {N("nIdPatroc", kKey), N("nIdProyec", kKey), D("fAlta")};
}

dbf::Layout banner()
{
    return {N("nIdBanner", kKey), C("cArchivo", kFile), N("nAncho", 4), N("nAlto", 4)};
}

// Ties a banner to a project and a sponsor by the three numbers, with a condition text for that
// combination.
dbf::Layout bapapr()
{
    return {N("nIdProyec", kKey), N("nIdPatroc", kKey), N("nIdBanner", kKey), C("cCondic", kLong)};
}

// The two counters are wider than a 32-bit integer: ten digits reach 9999999999, while an int ends
// at 2147483647. Code that reads them needs a larger type.
dbf::Layout resban()
{
    return {N("nIdProyec", kKey),  N("nIdProg", kKey),    N("nIdBanner", kKey),
            C("cPais", kCountry),  C("cEstado", kState),  C("cMunicipio", kTown),
            N("nAnoNac", 4),       C("cSexo", 1),         N("nIdPatroc", kKey),
            N("nVecesEx", 10),     N("nSegAcu", 12),      D("fFechaReg"),
            C("cHoraReg", kHms)};
}

// The order of this list is the order in which createEmptyUserFolder makes the tables and in which
// firstRunCopy lists them within a folder. A table added here takes part in both without further
// changes.
std::vector<TableDef> makeTableDefs()
{
    // The mode is optional; only the three unit tables pass one, to be opened shared.
    const auto bd = [](const char* name, dbf::Layout l, dbf::OpenMode mode = dbf::OpenMode::Default) {
        return TableDef{QString::fromLatin1(name), Folder::Bd, mode, std::move(l)};
    };
    const auto sctl = [](const char* name, dbf::Layout l) {
        return TableDef{QString::fromLatin1(name), Folder::Sctl, dbf::OpenMode::Default, std::move(l)};
    };
    const auto shared = dbf::OpenMode::Shared;
    return {
        bd("evalua2", evalua2()),
        bd("evalua3", evalua3()),
        bd("dicciona", dicciona()),
        bd("alumnos", alumnos()),
        bd("cursos", cursos()),
        bd("permisos", permisos()),
        bd("configur", configur()),
        bd("division", unit("nDivision", "cDivision"), shared),
        bd("area", unit("nArea", "cArea"), shared),
        bd("depto", unit("nDepto", "cDepto"), shared),
        bd("ejercici", ejercici()),
        bd("condicio", condicio()),
        bd("acumulad", acumulad()),
        bd("activida", activida()),
        bd("bitacora", bitacora()),
        bd("paises", paises()),
        bd("codpos", codpos()),
        sctl("proyec", proyec()),
        sctl("parame", parame()),
        sctl("patroc", patroc()),
        sctl("patpro", patpro()),
        sctl("banner", banner()),
        sctl("bapapr", bapapr()),
        sctl("resban", resban()),
    };
}

} // namespace

// These are names on disk, used below the installation and the user folder alike, so changing one
// loses sight of existing data.
QString folderName(Folder folder)
{
    return folder == Folder::Bd ? QStringLiteral("bd") : QStringLiteral("sctl");
}

// True for permisos, evalua2, evalua3, ejercici and bitacora; the copy list relies on it to add
// the .dbt file.
bool TableDef::hasMemo() const
{
    for (const dbf::Field& f : layout)
        if (f.type == FieldType::Memo)
            return true;
    return false;
}

// Counts from 1, so that 0 can mean "not found". The name is cut to ten characters first, as the
// stored names are: mRespModelo becomes mRespModel and gives 14 in evalua2. Only the argument is
// cut, so a layout name longer than ten would not be found.
int TableDef::fieldPos(const QString& field) const
{
    const QString key = field.left(10);
    for (size_t i = 0; i < layout.size(); ++i)
        if (layout[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

// A static inside the function is built on first use, which makes the list available even to the
// initialisers of other globals. It is const and lasts to the end of the program, so pointers and
// references into it stay valid.
const std::vector<TableDef>& tableDefs()
{
    static const std::vector<TableDef> defs = makeTableDefs();
    return defs;
}

// Ignores case and expects the bare name, without folder or extension; null when there is no such
// table.
const TableDef* findTable(const QString& name)
{
    for (const TableDef& t : tableDefs())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// For callers that name a table which must exist: an unknown name throws instead of giving an
// empty layout. The reference points into the shared list and is not a copy.
const dbf::Layout& layout(const QString& table)
{
    if (const TableDef* t = findTable(table))
        return t->layout;
    throw std::out_of_range("no such table: " + table.toStdString());
}

// Each entry pairs a memo field's name with its position, so a change of order in one of these
// four layouts has to be matched here. The names are the stored ones of at most ten characters.
const std::vector<FixedField>& fixedFields()
{
    static const std::vector<FixedField> fields = {
        {QStringLiteral("ejercici"), kEjerciciTextoPos, QStringLiteral("mTexto")},
        {QStringLiteral("evalua2"), kEvalua2RespModeloPos, QStringLiteral("mRespModel")},
        {QStringLiteral("evalua3"), kEvalua3RespuestaPos, QStringLiteral("mRespuesta")},
        {QStringLiteral("bitacora"), kBitacoraResumenPos, QStringLiteral("mResumen")},
    };
    return fields;
}

} // namespace data
