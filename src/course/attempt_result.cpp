#include "course/attempt_result.h"

#include "app/program.h"
#include "app/progress.h"
#include "common/time_texts.h"
#include "course/lookups.h"
#include "course/panels.h"
#include "course/position_flags.h"
#include "course/result_file.h"
#include "course/session_end.h"
#include "course/summary_files.h"
#include "course/window_state.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QFile>
#include <QLabel>

#include <algorithm>

namespace course {

namespace {

using value::Value;

constexpr double kHighestScore = 100;
constexpr double kHighestReal = 999;
// The lowest number that the score and real-value fields (N 6,2) hold: a
// result below it is stored as it, so that no write of the record is refused
// halfway.
constexpr double kLowestStored = -99.99;

// What one attempt left.
struct Attempt {
    std::optional<ResultLine> result; // none: no result file
    bool cancelled = false; // no result outside review
    double score = 0, real = 0; // as stored
    QString unit; // as stored
    double start = 0, end = 0, duration = 0;
};

// A unit as an outside program may leave it, without the line end or any
// other control character that would go into the tables.
QString storedUnit(const QString& unit)
{
    QString out;
    for (const QChar c : unit)
        if (c.category() != QChar::Other_Control)
            out += c;
    return out;
}

// Seconds of an hour:minute:second text ("01:02:03" → 3723).
double hmsSeconds(const QString& text)
{
    return common::CAS5(text) + value::val(text.mid(6, 2));
}

// The seconds of the student's earlier attempts at the exercise, summed from
// the durations that the work log keeps of each.
double loggedSeconds(app::Program& p, int exercise)
{
    dbf::Table& log = p.tables.bitacora();
    const value::XArray& v = p.session.aVariables;
    double total = 0;
    for (bool found = log.locateNumbers(
             { { QStringLiteral("nUsuario"), v[3].toNumber() }, { QStringLiteral("nCurso"), v[6].toNumber() },
                 { QStringLiteral("nEjercicio"), double(exercise) } });
         found; found = log.continueLocate())
        total += hmsSeconds(log.text(QStringLiteral("cTeje")));
    return total;
}

// The progress record's fields of the attempt; acumulad stands on it, locked.
void storeProgress(app::Program& p, const WindowState& st, const Attempt& a)
{
    dbf::Table& t = p.tables.acumulad();
    const int exercise = p.session.aVariables[9].toInt();
    // The hour-minute text keeps whole minutes only: the accumulated time is
    // summed from the seconds of every attempt, which the work log keeps, so
    // that the seconds left over at each attempt are not lost. A log that
    // lacks earlier attempts never lowers what the record held.
    const double accumulated = std::max(common::CAS5(t.text(QStringLiteral("cAcuTiempo"))) + a.duration,
        loggedSeconds(p, exercise) + a.duration);
    const int attempts = t.integer(QStringLiteral("nAcuVeces")) + 1;
    t.set(QStringLiteral("cUltFecha"), value::dtoc(st.clock.today()));
    t.set(QStringLiteral("cUltHora"), common::SAC5(a.end));
    t.set(QStringLiteral("cUltTiempo"), common::SAC5(a.duration));
    t.set(QStringLiteral("cAcuTiempo"), common::SAC5(accumulated));
    t.set(QStringLiteral("nAcuVeces"), attempts);
    if (!a.result)
        return;
    const double score = a.score, real = a.real;
    // The first result is the best and the worst whatever came before it: a
    // record whose cancelled attempts wrote no score is not compared with zeros.
    const bool first = attempts == 1 || t.isBlank(QStringLiteral("nPeorPtje"));
    const auto keep = [&t, first](const char* best, const char* worst, double v) {
        if (first || v > t.number(QLatin1String(best)))
            t.set(QLatin1String(best), Value(v, 2));
        if (first || v < t.number(QLatin1String(worst)))
            t.set(QLatin1String(worst), Value(v, 2));
    };
    t.set(QStringLiteral("nUltPtje"), Value(score, 2));
    keep("nMejorPtje", "nPeorPtje", score);
    t.set(QStringLiteral("nUltPtReal"), Value(real, 2));
    keep("nMejorPtjr", "nPeorPtjr", real);
    t.set(QStringLiteral("nAcuPtje"), Value(t.number(QStringLiteral("nAcuPtje")) + score, 2));
    t.set(QStringLiteral("nAcuPtjr"), Value(t.number(QStringLiteral("nAcuPtjr")) + real, 2));
    t.set(QStringLiteral("cUnidad"), a.unit);
}

// The name of an organisation unit by its number; blank when there is none.
QString unitName(dbf::Table& t, const char* key, const char* name, const Value& number)
{
    return t.locateNumbers({ { QLatin1String(key), number.toNumber() } }) ? t.text(QLatin1String(name))
                                                                          : QString();
}

// One record of the work log for the attempt; bitacora is locked.
void logAttempt(app::Program& p, WindowState& st, const Attempt& a)
{
    dbf::Table& t = p.tables.bitacora();
    const app::Session& s = p.session;
    const value::XArray& v = s.aVariables;
    const value::XArray& acu = s.aAcumulados;
    const auto text
        = [&t](const char* field, const Value& value) { t.set(QLatin1String(field), value.toText()); };
    const auto number = [&t](const char* field, const Value& value) {
        t.set(QLatin1String(field), Value(value.toNumber(), 2));
    };
    t.append();
    text("cSesion", v[1]);
    number("nUsuario", v[3]);
    text("cNombre", v[5]);
    number("nCurso", v[6]);
    text("cTitulo", v[7]);
    number("nDivision", v[26]);
    text("cTitulo_Di", unitName(p.tables.division(), "nDivision", "cDivision", v[26]));
    number("nArea", v[27]);
    text("cTitulo_Ar", unitName(p.tables.area(), "nArea", "cArea", v[27]));
    number("nDepto", v[28]);
    text("cTitulo_De", unitName(p.tables.depto(), "nDepto", "cDepto", v[28]));
    number("nEjercicio", v[9]);
    text("cTitulo_Ej", v[13]);
    text("cFecha", value::dtoc(st.clock.today()));
    text("cHoraIni", common::SAC8(a.start));
    text("cHoraFin", common::SAC8(a.end));
    text("cTeje", common::SAC8(a.duration));
    number("nVeces_Ej", acu[8]);
    text("cFecha_Ant", v[15]);
    if (a.result) {
        number("nPtje_Min", v[19]);
        number("nPtje", a.score);
        number("nPtRea_Min", v[20]);
        number("nPtRea_Max", v[21]);
        number("nPtReal", a.real);
        text("cUnidad", a.unit);
        t.set(QStringLiteral("lFalPala"), st.lFaltanPala);
        t.set(QStringLiteral("lFalIndi"), st.lFaltanIndi);
        t.set(QStringLiteral("lFalImpo"), st.lFaltanImpo);
        t.set(QStringLiteral("lFalDese"), st.lFaltanDese);
    }
    text("cT_Max_Se", v[22]);
    text("cT_Min_Se", v[23]);
    text("cT_Sesion", common::SAC5(v[10].toNumber()));
    text("cT_Ejerci", common::SAC5(v[11].toNumber()));
    text("cT_Max_Ej", v[17]);
    text("cT_Min_Ej", v[18]);
    text("cT_Acu_Ej", acu[9]);
    t.set(QStringLiteral("lCancela"), a.cancelled);
    t.set(QStringLiteral("lRepaso"), st.lRepaso);
    t.set(QStringLiteral("mResumen"), st.cResumen);
}

} // namespace

QString gradeText(double score)
{
    return QStringLiteral("    Calificación\r\n\r\n     ") + value::str(score, 6, 2) + QStringLiteral("/100");
}

bool ActualizaBd(app::Program& p, WindowState& st)
{
    app::Session& s = p.session;
    Attempt a;
    a.result = readResultFile(s);
    if (a.result) {
        a.score = std::clamp(a.result->score, kLowestStored, kHighestScore);
        a.real = std::clamp(a.result->real, kLowestStored, kHighestReal);
        a.unit = storedUnit(a.result->unit);
        if (QLabel* grade = st.aCamposV1[7]) {
            grade->setText(gradeText(a.score));
            grade->repaint();
        }
    } else if (!st.lRepaso) {
        a.cancelled = true;
        clearGrade(st);
        showObjective(st, kIncompleteNotice);
    }
    setBigButton(st, kNextPicture, st.bContinuar);
    // No step ran (the exercise could not be found): nothing to store.
    if (!s.nIniciaEje)
        return false;

    dbf::Table& acumulad = p.tables.acumulad();
    const int exercise = s.aVariables[9].toInt();
    findRequiredProgress(p, exercise);
    a.start = *s.nIniciaEje;
    a.end = st.clock.seconds();
    a.duration = elapsedSince(a.start, a.end);

    p.lockRecordOrQuit(acumulad, QStringLiteral("Acumulad"), st.oDlgV1);
    storeProgress(p, st, a);
    acumulad.unlock();
    // Only now that its values are stored: a refused lock above ends the
    // program with the file still there, for the next attempt to store.
    if (a.result) {
        QFile::remove(resultFilePath(s));
        if (p.tables.ejercici().logical(QStringLiteral("lResumen")))
            QFile::remove(keyWordsFilePath(s));
    }
    app::CARGAACUMULADOS(p);

    dbf::Table& log = p.tables.bitacora();
    p.lockTableOrQuit(log, QStringLiteral("Bitacora"), st.oDlgV1);
    logAttempt(p, st, a);
    st.cResumen = QStringLiteral(" ");
    log.unlock();
    // The walk ends where it began, on the exercise's record.
    ActualizaVariables(p, st);
    return !a.cancelled;
}

} // namespace course
