#include "reports_fixture.h"

#include "reports/functions.h"
#include "support/test_support.h"

#include <QFile>

namespace reportstest {

namespace {

using reports::SummaryRow;
using reports::WorkLogRow;

const QString kCourseTitle = QStringLiteral("Lectura eficaz");

struct Lesson {
    int exercise;
    QString leccion;
};
const std::vector<Lesson> kLogLessons {
    { 1, QStringLiteral("Leer con propósito") },
    { 2, QStringLiteral("Ideas y detalles") },
    { 3, QStringLiteral("Señales de la lectura rápida") },
};

LogRow logRow(int exercise, const QString& session, const QString& title, double score, double real,
    const QString& unit, const QString& date, const QString& start, const QString& end, double attempt,
    bool cancelled, bool review, double minScore, double minReal, const QString& accumulated,
    const QString& maxExercise, const QString& inSession, const QString& maxSession, const QString& effective)
{
    WorkLogRow r;
    r.cTitulo = kCourseTitle;
    r.cSesion = session;
    for (const Lesson& l : kLogLessons)
        if (l.exercise == exercise)
            r.leccion = l.leccion;
    r.cTitulo_Ej = title;
    r.nPtje = score;
    r.nPtReal = real;
    r.cUnidad = unit;
    r.cFecha = date;
    r.cHoraIni = start;
    r.cHoraFin = end;
    r.nVeces_Ej = attempt;
    r.lCancela = cancelled;
    r.lRepaso = review;
    r.nPtje_Min = minScore;
    r.nPtRea_Min = minReal;
    r.cT_Acu_Ej = accumulated;
    r.cT_Max_Ej = maxExercise;
    r.cT_Sesion = inSession;
    r.cT_Max_Se = maxSession;
    r.cT_Ejerci = effective;
    r.cFecha_Ant = QStringLiteral("01/03/2027");
    return { exercise, r };
}

void writeLogRow(dbf::Table& t, int student, int course, const LogRow& lr)
{
    const WorkLogRow& r = lr.row;
    t.append();
    t.set("cSesion", r.cSesion);
    t.set("nUsuario", student);
    t.set("nCurso", course);
    t.set("cTitulo", r.cTitulo);
    t.set("nEjercicio", lr.exercise);
    t.set("cTitulo_Ej", r.cTitulo_Ej);
    t.set("cFecha", r.cFecha);
    t.set("cHoraIni", r.cHoraIni);
    t.set("cHoraFin", r.cHoraFin);
    t.set("nVeces_Ej", r.nVeces_Ej);
    t.set("cFecha_Ant", r.cFecha_Ant);
    t.set("nPtje_Min", r.nPtje_Min);
    t.set("nPtje", r.nPtje);
    t.set("nPtRea_Min", r.nPtRea_Min);
    t.set("nPtReal", value::Value(r.nPtReal, 2));
    t.set("cUnidad", r.cUnidad);
    t.set("cT_Max_Se", r.cT_Max_Se);
    t.set("cT_Sesion", r.cT_Sesion);
    t.set("cT_Ejerci", r.cT_Ejerci);
    t.set("cT_Max_Ej", r.cT_Max_Ej);
    t.set("cT_Acu_Ej", r.cT_Acu_Ej);
    t.set("lCancela", r.lCancela);
    t.set("lRepaso", r.lRepaso);
    t.unlock();
}

ProgressRow progressRow(int exercise, const QString& materia, const QString& tema, const QString& leccion,
    const QString& titulo, double worst, double best, double sum, double attempts, double minimum,
    const QString& time, bool subject, bool topic, bool lesson)
{
    return { exercise, SummaryRow { materia, tema, leccion, titulo, worst, best, sum, attempts, minimum, time,
                           subject, topic, lesson } };
}

} // namespace

std::vector<LogRow> workLogCase()
{
    const QString a = QStringLiteral("202703011000"), b = QStringLiteral("202703061400");
    return {
        // No note: the same day as the earlier date; 100 and a rounded real value.
        logRow(1, a, "El colibrí y la flor", 100, 245.6, "palabras", "01/03/2027", "10:00:05", "10:04:30", 1, false,
            false, 70, 0, "00:04", "00:15", "00:05", "02:00", "00:04"),
        // One note; the day after; a blank maximum never gives a time note.
        logRow(2, a, "Guía para leer mejor", 55, 12, "palabras", "02/03/2027", "10:05:00", "10:20:10", 1, false, false,
            70, 0, "05:00", "", "00:20", "02:00", "00:15"),
        // Cancelled and a review: the cancelled note alone.
        logRow(3, a, "Práctica de velocidad", 0, 0, "", "02/03/2027", "10:21:00", "10:25:40", 1, true, true, 80, 50,
            "00:05", "00:10", "00:25", "02:00", "00:18"),
        // Two notes: a review, two days after (one day without work).
        logRow(1, b, "El colibrí y la flor", 75, 180, "palabras", "03/03/2027", "14:00:10", "14:06:00", 2, false, true,
            70, 0, "00:10", "00:15", "00:06", "02:00", "00:06"),
        // An exercise gone from the course; five notes over two lines: a
        // maximum of 00:00, five days after.
        logRow(99, b, "Ejercicio retirado", 40, 20, "P.P.M.", "06/03/2027", "14:10:00", "15:10:00", 1, false, false,
            60, 50, "00:01", "00:00", "01:10", "00:30", "00:55"),
    };
}

std::vector<ProgressRow> summaryCase()
{
    const QString v = QStringLiteral("Velocidad lectora"), c = QStringLiteral("Comprensión");
    const QString ideas = QStringLiteral("Ideas");
    return {
        progressRow(1, v, ideas, "Lección uno", "Lectura inicial", 30, 40, 60, 2, 70, "00:12", true, false, false),
        progressRow(2, v, ideas, "Lección uno", "Sin intentar", 0, 0, 0, 0, 60, "", true, false, false),
        progressRow(3, v, ideas, "Lección uno", "Segunda lectura con tres evaluaciones", 40, 50, 90, 2, 70, "00:20",
            true, true, true),
        progressRow(4, v, ideas, "Lección dos", "Tema evaluado", 40, 40, 40, 1, 70, "00:07", false, true, false),
        progressRow(5, v, ideas, "Lección dos", "Lección evaluada", 0, 0, 0, 1, 70, "00:03", false, false, true),
        progressRow(6, c, ideas, "Lección tres", "Velocidad final", 30, 60, 90, 2, 70, "00:15", true, false, false),
        progressRow(7, c, ideas, "Lección tres", "Asimilación final", 40, 50, 90, 2, 70, "00:16", false, true, false),
        progressRow(8, c, "Ideas principales", "Lección cuatro", "Comprensión final", 70, 70, 70, 1, 70, "00:09",
            false, false, true),
        progressRow(9, "", "", "", "", 90, 90, 90, 1, 0, "00:02", false, false, false), // gone from the course
    };
}

ReportsFixture::ReportsFixture()
{
    course = addCourse({ kCourseTitle });
    otherCourse = addCourse({ QStringLiteral("Otro curso") });
    luis = addStudent("luis", "Luis", "Soto");
    ana = addStudent("ana", "Ana", "Pérez Lira");
    reports::registerFunctions(p());
    p().viewers.plain = [this](const QString& path, QWidget*) {
        shown.push_back({ QStringLiteral("plain"), path, readWorkFile(QStringLiteral("Prevista.tx")) });
    };
    p().viewers.tagged = [this](const QString& path, QWidget*) {
        shown.push_back({ QStringLiteral("tagged"), path, readWorkFile(QStringLiteral("Prevista.tx")) });
    };
}

void ReportsFixture::writeWorkLog(const std::vector<LogRow>& rows)
{
    for (const Lesson& l : kLogLessons)
        addExercise(course, { l.exercise, "Comprensión lectora", "La idea principal", l.leccion, "Ejercicio" });
    dbf::Table& t = p().tables.bitacora();
    // The student's rows among those of another student and of another course.
    for (const LogRow& r : rows) {
        writeLogRow(t, luis, course, r);
        writeLogRow(t, ana, course, r);
        writeLogRow(t, ana, otherCourse, r);
    }
    enter(ana, course);
}

void ReportsFixture::writeProgress(const std::vector<ProgressRow>& rows)
{
    for (const ProgressRow& r : rows)
        if (!r.row.titulo.isEmpty())
            addExercise(course, { r.exercise, r.row.materia, r.row.tema, r.row.leccion, r.row.titulo });
    addExercise(otherCourse, { 1, "Otra materia", "Otro tema", "Otra lección", "Otro ejercicio" });
    enter(luis, course);
    enter(ana, course);
    dbf::Table& t = p().tables.acumulad();
    for (const ProgressRow& pr : rows) {
        const SummaryRow& r = pr.row;
        if (!t.locateNumbers({ { "nUsuario", double(ana) }, { "nCurso", double(course) },
                { "nEjercicio", double(pr.exercise) } })) {
            t.append(); // a progress record whose exercise the course no longer has
            t.set("nUsuario", ana);
            t.set("nCurso", course);
            t.set("nEjercicio", pr.exercise);
        }
        t.set("nPeorPtje", r.nPeorPtje);
        t.set("nMejorPtje", r.nMejorPtje);
        t.set("nAcuPtje", r.nAcuPtje);
        t.set("nAcuVeces", r.nAcuVeces);
        t.set("nPtjeMin", r.nPtjeMin);
        t.set("cAcuTiempo", r.cAcuTiempo);
        t.set("lEvMateria", r.lEvMateria);
        t.set("lEvTema", r.lEvTema);
        t.set("lEvLeccion", r.lEvLeccion);
        t.unlock();
    }
}

std::unique_ptr<course::CourseWindow> ReportsFixture::openWindow(QSize desktop, course::Actions actions)
{
    course::Clock clock { [] { return 36000.0; }, [] { return kToday; } };
    return std::make_unique<course::CourseWindow>(p(), course::WindowOptions { desktop, std::move(actions), clock });
}

QByteArray golden(const QString& name)
{
    return testsupport::readFile(testsupport::fixturesDir() + QStringLiteral("/reports/") + name);
}

} // namespace reportstest
