/*
 * Supplies the report cases in two shapes: as rows ready for the text functions, and as table
 * records from which the report functions must reach the same output. The write methods add the
 * exercises, put the session on the student and course to report, and store the case beside
 * records that must not be printed, so a wrong filter or lookup shows up as a difference from the
 * golden file. The constructor creates the courses and students and sets viewers that keep each
 * finished report in shown. A test writes its case first, then opens the window and runs a report.
 * The case data and the golden files belong together: a change to a printed text or number here
 * changes the expected bytes.
 */
#include "reports_fixture.h"

#include "data/layouts.h"
#include "platform/value/format.h"
#include "reading/marking_files.h"
#include "reports/functions.h"
#include "support/test_support.h"

#include <QFile>
#include <QSet>

namespace reportstest {

namespace {

using reports::AttemptLog;
using reports::EvaluationRow;
using reports::SummaryRow;
using reports::WorkLogRow;
using reports::WrittenSummaryRow;

// Both the title of the course added by the constructor and the title copied into each work-log
// row. The summary, evaluation and text tests spell the same title when they build from rows, so
// the two must stay equal.
const QString kCourseTitle = QStringLiteral("Lectura eficaz");

struct Lesson {
    int exercise;
    QString leccion;
};
// Only the exercises that the course still has. The work-log case also uses exercise 99, which
// must stay out of this list to count as gone from the course.
const std::vector<Lesson> kLogLessons {
    { 1, QStringLiteral("Leer con propósito") },
    { 2, QStringLiteral("Ideas y detalles") },
    { 3, QStringLiteral("Señales de la lectura rápida") },
};

// Fills a work-log row from one line of the case. The many arguments of like type are told apart
// by position alone, so a swapped pair of scores or times would compile and only show in the
// golden comparison.
LogRow logRow(int exercise, const QString& session, const QString& title, double score, double real,
    const QString& unit, const QString& date, const QString& start, const QString& end, double attempt,
    bool cancelled, bool review, double minScore, double minReal, const QString& accumulated,
    const QString& maxExercise, const QString& inSession, const QString& maxSession, const QString& effective)
{
    WorkLogRow r;
    r.cTitulo = kCourseTitle;
    r.cSesion = session;
    // An exercise that is not in the list keeps an empty lesson, which is what the report should
    // find for one gone from the course.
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
    // The earlier date is the same for each row, so the days note depends on the row's own date
    // alone: 03/03/2027 is two days later and leaves one day without work.
    r.cFecha_Ant = QStringLiteral("01/03/2027");
    return { exercise, r };
}

// Stores one row under the given student and course, so the same row can also serve as a record
// that must not be printed. The lesson is not written, because the log has no place for it here:
// the report has to find it through the exercise number.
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

// SummaryRow is filled by position, so these arguments must keep the order of its members. Five
// numbers and three flags stand side by side, and a swap among them would go unnoticed by the
// compiler.
ProgressRow progressRow(int exercise, const QString& materia, const QString& tema, const QString& leccion,
    const QString& titulo, double worst, double best, double sum, double attempts, double minimum,
    const QString& time, bool subject, bool topic, bool lesson)
{
    return { exercise, SummaryRow { materia, tema, leccion, titulo, worst, best, sum, attempts, minimum, time,
                           subject, topic, lesson } };
}

// A character field's text as the table stores it: padded to its width.
QString stored(const QString& text, int width = 254)
{
    // Rows built in memory need these blanks too, or the two routes would not start from the same
    // text. An empty string becomes 254 blanks here, so a test for an empty field has to look past
    // blanks.
    return value::padRight(text, width);
}

// The exercises of the evaluations case.
struct CaseExercise {
    int number;
    QString materia, tema, leccion, titulo;
};
// Exercises 30 and 31 share subject, topic and lesson, so their questions fall under the same
// headings. Exercise 32 changes the subject and the lesson but not the topic.
const std::vector<CaseExercise> kQuestionnaires {
    { 30, "Comprensión lectora", "La idea principal", "Cuestionarios", "Cuestionario del colibrí" },
    { 31, "Comprensión lectora", "La idea principal", "Cuestionarios", "Cuestionario del faro" },
    // The same topic under another subject: no topic heading.
    { 32, "Vocabulario", "La idea principal", "Palabras nuevas", "Cuestionario de palabras" },
};

// A question of the case: its attempt, its exercise and question, what the
// student did; options empty for a written question.
QuestionRow questionRow(const QString& session, const QString& start, const QString& date,
    std::optional<AttemptLog> log, int exercise, int evalua, int secuencia, const QString& categoria,
    const QString& pregunta, const QStringList& options, int right, int chosen, double weight, double points,
    const QString& answer = {}, const QString& model = {})
{
    EvaluationRow r;
    r.cSesion = session;
    r.cHoraIni = start;
    // The headings and the title come from the exercise number, so the built rows and the records
    // added by writeEvaluations cannot drift apart. Only the title is padded, to 60 characters.
    for (const CaseExercise& e : kQuestionnaires)
        if (e.number == exercise) {
            r.materia = e.materia;
            r.tema = e.tema;
            r.leccion = e.leccion;
            r.titulo = stored(e.titulo, 60);
        }
    r.cFecha = date;
    r.log = log;
    // An empty question text stands for a question that has no record of its own. Its category and
    // model answer then stay empty too, since they would come from that same record.
    if (!pregunta.isEmpty()) {
        r.cCategoria = categoria;
        r.cPregunta = stored(pregunta);
        r.mRespModelo = model;
    }
    r.nBuena = right;
    r.nOpcion = chosen;
    r.nValorOrig = weight;
    r.nValor = points;
    // A row has five options whatever the question offers. Those beyond the given list become
    // blank fields, so a question with three options has blanks in the fourth and fifth, and a
    // written question has blanks in all five.
    for (size_t i = 0; i < 5; ++i)
        r.cOpcion[i] = stored(i < size_t(options.size()) ? options[qsizetype(i)] : QString());
    r.mRespuesta = answer;
    return { exercise, evalua, secuencia, r };
}

// The topic is fixed, so among the summaries only the subject, the lesson and the title can
// differ. The members are filled by position here as well.
WrittenSummaryRow summaryRow(const QString& materia, const QString& leccion, const QString& titulo,
    const QString& date, const QString& time, double score, const QString& minimum, const QString& summary)
{
    return { materia, QStringLiteral("Resumir lo leído"), leccion, titulo, date, time, score, minimum, summary };
}
} // namespace

// Each row is built to earn a known set of notes, and the tests refer to the first and the fifth
// by index, so new rows belong at the end. The fifth gets five notes: score 40 under 60, real
// value 20 under 50, exercise time 00:01 over 00:00, session time 01:10 over 00:30, and four days
// without work between 01/03 and 06/03.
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

// Walks through the three evaluation flags and the headings together. Exercise 3 has all three
// flags, and exercises 4 to 8 have one each. Exercise 6 keeps the topic Ideas under a new subject,
// and the topic of exercise 8 begins with the whole of the one before it, so a comparison by
// prefix would miss the change. The last row has no title, which tells writeProgress not to add
// its exercise.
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

// The rows stand in the order in which the report prints them; writeEvaluations stores the answers
// the other way round. An attempt is known by its session and start time together, as two of the
// runs here both start at 10:20:00.
std::vector<QuestionRow> evaluationCase()
{
    const QString a = QStringLiteral("202703011000"), b = QStringLiteral("202703061400");
    const QString dayA = QStringLiteral("01/03/2027"), dayB = QStringLiteral("06/03/2027");
    // The score of an attempt comes from its work-log row and is not added up from the questions.
    // In the first attempt the two agree, 33.33 + 25 + 0 = 58.33, but the second has a score of 20
    // while its questions earned 0. The second also has both flags set.
    const AttemptLog first { "00:04:25", 58.33, false, false }, second { "00:03:10", 20, true, true },
        other { "00:02:40", 50, false, false };
    const QString colibri = QStringLiteral("¿Qué buscaba el colibrí en el jardín?");
    const QStringList colibriOptions { "Agua fresca", "Flores con néctar", "Un lugar para dormir" };
    const QString idea = QStringLiteral("Escribe con tus palabras la idea principal del relato.");
    const QString model = QStringLiteral("El colibrí busca alimento en las flores y, al hacerlo, las ayuda a dar semillas.");
    return {
        // Numbered by question number, whatever the record order.
        questionRow(a, "10:05:00", dayA, first, 30, 1, 1, "i", colibri, colibriOptions, 2, 2, 33.33, 33.33),
        questionRow(a, "10:05:00", dayA, first, 30, 1, 2, "m", idea, {}, 0, 0, 33.33, 25,
            "El colibrí vuela de flor en flor buscando néctar, y sin darse cuenta lleva el polen de una flor a "
            "la otra.\r\nAsí las flores   dan semillas.",
            model),
        questionRow(a, "10:05:00", dayA, first, 30, 1, 3, " ", "¿Dónde vivía el colibrí?",
            { "En un jardín", "En el bosque", "Junto al río" }, 3, 1, 33.34, 0),
        // The same questionnaire again: unanswered, an empty answer.
        questionRow(a, "10:20:00", dayA, second, 30, 1, 1, "i", colibri, colibriOptions, 2, 0, 50, 0),
        questionRow(a, "10:20:00", dayA, second, 30, 1, 2, "m", idea, {}, 0, 0, 50, 0, "", model),
        // Another run, the same start time.
        questionRow(b, "10:20:00", dayB, other, 31, 2, 1, "x", "¿Qué hacía el farero cada noche?",
            { "Dormía", "Pescaba", "Leía", "Encendía la luz", "Cuidaba la luz del faro" }, 4, 5, 50, 0),
        questionRow(b, "10:20:00", dayB, other, 31, 2, 2, "", "", {}, 0, 0, 50, 50, "El farero cuidaba la luz."),
        // No work-log row of hers.
        questionRow(b, "14:30:00", dayB, std::nullopt, 32, 3, 1, "m",
            "Lee otra vez el párrafo en el que aparece la palabra «efímero» y elige, entre las tres opciones que "
            "siguen, la que mejor dice lo que significa en el texto.",
            { "Que dura poco", "Que es muy grande", "Que brilla de noche" }, 1, 1, 100, 100),
    };
}

// Gives the records in the order in which they are stored, and separately the indexes of those the
// report lists. The two orders differ on purpose, so the report has to sort and to leave records
// out.
SummariesCase summariesCase()
{
    const QString a = QStringLiteral("202703011000"), b = QStringLiteral("202703061400");
    const QString c = QStringLiteral("Comprensión lectora"), resumir = QStringLiteral("Resumir"),
                  marcar = QStringLiteral("Marcar palabras");
    const QString bees = QStringLiteral(
        "Las abejas viven en colmenas donde cada una tiene su tarea: las obreras buscan néctar y polen, cuidan a "
        "las crías y defienden la entrada, mientras la reina pone los huevos de los que nacerán las abejas nuevas.");
    SummariesCase sc;
    sc.records = {
        // Exercise 12 before 9 in record order, in run a twice: the file keeps the later summary.
        { 12, a, true, summaryRow(c, resumir, "Resumen de la colmena", "01/03/2027", "00:04:10", 60, "00:02",
                           QStringLiteral("Primer resumen: las abejas trabajan juntas.")) },
        { 9, b, true, summaryRow(c, resumir, "Resumen del faro", "06/03/2027", "00:02:59", 60, "00:03",
                          QStringLiteral("El farero enciende la luz.\r\nLos barcos llegan al puerto.")) },
        { 9, a, true, summaryRow(c, resumir, "Resumen del faro", "01/03/2027", "00:03:59", 80, "00:03", bees) },
        // Without its file: no line and no heading.
        { 10, b, false, summaryRow(c, QStringLiteral("Sin archivo"), "Resumen perdido", "06/03/2027", "00:05:00",
                            70, "", QStringLiteral("No se lista.")) },
        { 11, b, true, summaryRow(c, marcar, "Palabras del colibrí", "06/03/2027", "00:01:00", 95, "00:02",
                           QStringLiteral("El colibrí   busca néctar.")) },
        // A blank summary, its file there all the same.
        { 11, a, true, summaryRow(c, marcar, "Palabras del colibrí", "01/03/2027", "00:01:00", 95, "", "  \r\n ") },
        { 12, a, true, summaryRow(c, resumir, "Resumen de la colmena", "01/03/2027", "00:03:00", 95, "",
                           QStringLiteral("Segundo resumen: la reina pone los huevos.")) },
    };
    // Sorted by exercise and then by session: exercise 9 in run a and in run b, 11 in run b, then
    // 12 twice in run a, in record order. Index 3 is missing because it has no file and index 5
    // because its summary is blank. The lesson Resumir comes back after Marcar palabras, so its
    // heading is due a second time.
    sc.listed = { 2, 1, 4, 0, 6 };
    return sc;
}

// Holds each text as it is stored and as it should be printed, cut after its last full stop. In
// the first record " Y luego" falls away. An empty printed text means that the exercise is left
// out.
std::vector<TextRecord> textsCase()
{
    const QString c = QStringLiteral("Comprensión lectora"), t = QStringLiteral("La idea principal");
    return {
        { 1, c, t, "Leer con propósito",
            "{C}El colibrí\r\n{B}12\r\nUn colibrí   buscaba flores en el jardín de la escuela cada mañana, antes de "
            "que llegaran los niños y el ruido.\r\nAl final encontró una. Y luego",
            "{C}El colibrí\r\n{B}12\r\nUn colibrí   buscaba flores en el jardín de la escuela cada mañana, antes de "
            "que llegaran los niños y el ruido.\r\nAl final encontró una." },
        // Two texts of one lesson; the last "." may stand in a number.
        { 7, c, t, "Leer con propósito", "Lo dijo el Sr. Ruiz: el pozo mide 3.5 metros",
            "Lo dijo el Sr. Ruiz: el pozo mide 3." },
        // No full stop, only blanks before it: left out, and so is their lesson.
        { 3, c, t, "Sin textos", "Un texto sin punto final", "" },
        { 4, c, t, "Sin textos", "   .", "" },
        // Record order, not the exercise's number.
        { 2, c, "Lectura eficiente", "Velocidad", "Lee rápido.", "Lee rápido." },
    };
}

ReportsFixture::ReportsFixture()
{
    // The order of these four calls fixes the numbers: the tests count on course 1 and on student
    // 2 for Ana, and the second course record must be Otro curso.
    course = addCourse({ kCourseTitle });
    otherCourse = addCourse({ QStringLiteral("Otro curso") });
    luis = addStudent("luis", "Luis", "Soto");
    ana = addStudent("ana", "Ana", "Pérez Lira");
    reports::registerFunctions(p());
    // Stands in for the viewer by recording the call. The lambda keeps a pointer to the fixture,
    // so it may only be called while the fixture lives.
    p().viewers.plain = [this](const QString& path, QWidget*) {
        // The bytes are read during the call, because the next report goes into the same file and
        // would replace them. The path is kept as it was handed over, so a test can check it
        // separately.
        shown.push_back({ QStringLiteral("plain"), path, readWorkFile(QStringLiteral("Prevista.tx")) });
    };
    // Differs from the plain viewer only in the recorded name, and that name is how a test knows
    // which of the two a report chose.
    p().viewers.tagged = [this](const QString& path, QWidget*) {
        shown.push_back({ QStringLiteral("tagged"), path, readWorkFile(QStringLiteral("Prevista.tx")) });
    };
}

// Stores three copies of each row and expects one in the report. The exercises are all added under
// the title Ejercicio, so a report that took the title from there and not from the work log would
// not match.
void ReportsFixture::writeWorkLog(const std::vector<LogRow>& rows)
{
    for (const Lesson& l : kLogLessons)
        addExercise(course, { l.exercise, "Comprensión lectora", "La idea principal", l.leccion, "Ejercicio" });
    dbf::Table& t = p().tables.bitacora();
    // The student's rows among those of another student and of another course.
    for (const LogRow& r : rows) {
        // Luis's copy comes first, so a search that ignores the student meets the wrong record
        // before the right one.
        writeLogRow(t, luis, course, r);
        writeLogRow(t, ana, course, r);
        writeLogRow(t, ana, otherCourse, r);
    }
    enter(ana, course);
}

// Unlike the work log, this table may already hold a record for an exercise of the course once the
// student has entered it. The method therefore updates what it finds and appends only what is
// missing.
void ReportsFixture::writeProgress(const std::vector<ProgressRow>& rows)
{
    // A row without a title stands for an exercise that the course no longer has, so only its
    // progress record gets written.
    for (const ProgressRow& r : rows)
        if (!r.row.titulo.isEmpty())
            addExercise(course, { r.exercise, r.row.materia, r.row.tema, r.row.leccion, r.row.titulo });
    // It has the same number as the first exercise of the case, so a lookup by number that forgets
    // the course could print its titles.
    addExercise(otherCourse, { 1, "Otra materia", "Otro tema", "Otra lección", "Otro ejercicio" });
    enter(luis, course);
    // The last enter decides whose reports are run, so Ana has to come after Luis. The exercises
    // must be in place before either of them enters.
    enter(ana, course);
    dbf::Table& t = p().tables.acumulad();
    for (const ProgressRow& pr : rows) {
        const SummaryRow& r = pr.row;
        // Looks up student, course and exercise together, since each of these numbers alone occurs
        // in other records too. When nothing is found, the same three are set on the appended
        // record, so the fields below go to the right place either way.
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

// Fills the three tables that the report joins: the questions by course, questionnaire and
// question number, the work log by student, course, session and start time, and the answers that
// tie them together.
void ReportsFixture::writeEvaluations(const std::vector<QuestionRow>& rows)
{
    for (const CaseExercise& e : kQuestionnaires)
        addExercise(course, { e.number, e.materia, e.tema, e.leccion, e.titulo });
    enter(ana, course);

    // The questions: another course's with the same numbers first, a later
    // record with the same numbers after.
    dbf::Table& questions = p().tables.evalua2();
    // The text is passed apart from the row, so a record that must not be printed can have the
    // same numbers, category and model answer and still be recognised by its text.
    const auto addQuestion = [&](int c, const QuestionRow& q, const QString& text) {
        questions.append();
        questions.set("nCurso", c);
        questions.set("nEvalua", q.evalua);
        questions.set("nSecuencia", q.secuencia);
        questions.set("cPregunta", text);
        questions.set("cCategoria", q.row.cCategoria);
        questions.set(data::kEvalua2RespModeloPos, q.row.mRespModelo);
        questions.unlock();
    };
    // The case asks some questions in more than one attempt, such as questions 1 and 2 of
    // questionnaire 1, but their records belong in the table once for each run of the case.
    QSet<QPair<int, int>> written;
    for (const QuestionRow& q : rows) {
        // A question without text gets no record at all, not even one in the other course, so the
        // report finds nothing for it.
        if (q.row.cPregunta.isEmpty() || written.contains({ q.evalua, q.secuencia }))
            continue;
        written.insert({ q.evalua, q.secuencia });
        addQuestion(otherCourse, q, "Pregunta de otro curso");
        addQuestion(course, q, q.row.cPregunta);
        // The report has to take the first match within the course; a search that ran on to the
        // last one would print this text.
        addQuestion(course, q, "Pregunta repetida");
    }

    // The attempts' work-log rows, after another student's with the same
    // session and start time.
    dbf::Table& log = p().tables.bitacora();
    // Takes the log values apart from the row, so the records of others can carry a score and a
    // duration that would stand out in the report.
    const auto addLog = [&](int student, int c, const QuestionRow& q, const AttemptLog& l) {
        log.append();
        log.set("cSesion", q.row.cSesion);
        log.set("nUsuario", student);
        log.set("nCurso", c);
        log.set("nEjercicio", q.exercise);
        log.set("cHoraIni", q.row.cHoraIni);
        log.set("cTeje", l.cTeje);
        log.set("nPtje", l.nPtje);
        log.set("lFalIndi", l.lFalIndi);
        log.set("lFalImpo", l.lFalImpo);
        log.unlock();
    };
    // One work-log row belongs to a whole attempt and not to a single question. The three
    // questions of the first attempt share 10:05:00 and lead to one set of rows.
    QSet<QPair<QString, QString>> attempts;
    for (const QuestionRow& q : rows) {
        if (attempts.contains({ q.row.cSesion, q.row.cHoraIni }))
            continue;
        attempts.insert({ q.row.cSesion, q.row.cHoraIni });
        // Written even for the attempt that has no row of Ana's. If the report did not check the
        // student, it would print 99 points there and, with this flag set, hide the values.
        addLog(luis, course, q, { "00:59:00", 99, true, false });
        // For the attempt of 14:30:00 there is no log, so Ana gets no row in either course and the
        // report has to print it without a duration.
        if (q.row.log) {
            addLog(ana, otherCourse, q, { "00:58:00", 98, true, false });
            addLog(ana, course, q, *q.row.log);
        }
    }

    // Her answers in the reverse of the report's order, among others'.
    dbf::Table& answers = p().tables.evalua3();
    const auto addAnswer = [&](int student, int c, const QuestionRow& q) {
        const EvaluationRow& r = q.row;
        answers.append();
        answers.set("cSesion", r.cSesion);
        answers.set("cHoraIni", r.cHoraIni);
        answers.set("nUsuario", student);
        answers.set("nCurso", c);
        answers.set("nEjercicio", q.exercise);
        answers.set("nEvalua", q.evalua);
        answers.set("nSecuencia", q.secuencia);
        answers.set("cFecha", r.cFecha);
        answers.set(data::kEvalua3RespuestaPos, r.mRespuesta);
        answers.set("nValorTot", 100);
        answers.set("nOpcion", r.nOpcion);
        answers.set("nValor", r.nValor);
        answers.set("nValorOrig", r.nValorOrig);
        answers.set("nBuena", r.nBuena);
        // The fields are numbered from 1 to 5 and the array from 0 to 4.
        for (int n = 1; n <= 5; ++n)
            answers.set(QStringLiteral("cOpcion%1").arg(n), r.cOpcion[size_t(n - 1)]);
        answers.unlock();
    };
    // Backwards, so questions 1, 2 and 3 of an attempt are stored as 3, 2 and 1 and the later run
    // comes before the earlier one. A report that printed in record order would fail.
    for (auto q = rows.rbegin(); q != rows.rend(); ++q) {
        addAnswer(luis, course, *q);
        addAnswer(ana, course, *q);
        // The same answer in the other course, where the question numbers exist with another text.
        addAnswer(ana, otherCourse, *q);
    }
}

// Writes the attempts to the work log and a file for those that should have one. The report needs
// both: the log gives the text to print, and the file decides whether the attempt is listed.
void ReportsFixture::writeSummaries(const SummariesCase& c)
{
    // Exercises 9, 11 and 12 occur more than once among the records but must be added to the
    // course only once.
    QSet<int> exercises;
    for (const SummaryAttempt& a : c.records) {
        if (exercises.contains(a.exercise))
            continue;
        exercises.insert(a.exercise);
        addExercise(course, { a.exercise, a.row.materia, a.row.tema, a.row.leccion, a.row.cTitulo_Ej });
    }
    enter(ana, course);
    dbf::Table& log = p().tables.bitacora();
    // The parameter c is a course number here and hides the case of the same name within the
    // lambda.
    const auto addLog = [&](int student, int c, const SummaryAttempt& a) {
        const WrittenSummaryRow& r = a.row;
        log.append();
        log.set("cSesion", a.cSesion);
        log.set("nUsuario", student);
        log.set("nCurso", c);
        log.set("nEjercicio", a.exercise);
        log.set("cTitulo_Ej", r.cTitulo_Ej);
        log.set("cFecha", r.cFecha);
        log.set("cTeje", r.cTeje);
        log.set("nPtje", r.nPtje);
        log.set("cT_Min_Ej", r.cT_Min_Ej);
        log.set(data::kBitacoraResumenPos, r.mResumen);
        log.unlock();
    };
    // Files are written only under Ana's number and the reported course. The attempts of Luis and
    // of the other course have none. Records 0 and 6 share session and exercise, so they lead to
    // one and the same file, which is enough for both to be listed.
    for (const SummaryAttempt& a : c.records) {
        addLog(luis, course, a);
        addLog(ana, course, a);
        addLog(ana, otherCourse, a);
        // The file holds what the marking exercise wrote last: not what the report prints.
        if (a.file)
            testsupport::writeFile(reading::summaryFilePath(p().session.cDirectorioTemporal, ana, course, a.cSesion,
                                      a.exercise),
                "Texto del archivo");
    }
}

// The exercises are added in the order of the case, 1, 7, 3, 4 and 2, and the report has to keep
// that order and not sort by number. The other course gets a text under number 1, which the first
// exercise of the case also has.
void ReportsFixture::writeTexts(const std::vector<TextRecord>& records)
{
    addExercise(otherCourse, { 1, "Otra materia", "Otro tema", "Otra lección", "Otro ejercicio" });
    setExercise(otherCourse, 1, "mTexto", "Un texto de otro curso.");
    for (const TextRecord& r : records) {
        addExercise(course, { r.exercise, r.materia, r.tema, r.leccion, "Título que no se imprime" });
        // Stores the uncut text, so the cut at the last full stop is left to the report. The
        // printed member is used only when building from rows.
        setExercise(course, r.exercise, "mTexto", r.mTexto);
    }
    enter(ana, course);
}

// The clock always gives the same time and day, so the date in the heading does not depend on when
// the tests run; kToday is also what the built reports use. The caller owns the window and has to
// keep it in a variable while reports run, since a dropped result would close it at once.
std::unique_ptr<course::CourseWindow> ReportsFixture::openWindow(QSize desktop, course::Actions actions)
{
    course::Clock clock { [] { return 36000.0; }, [] { return kToday; } };
    return std::make_unique<course::CourseWindow>(p(), course::WindowOptions { desktop, std::move(actions), clock });
}

// The name includes its extension and is taken from the reports folder of the fixtures. The
// content comes back as bytes, so the comparison also covers the encoding and the line ends.
QByteArray golden(const QString& name)
{
    return testsupport::readFile(testsupport::fixturesDir() + QStringLiteral("/reports/") + name);
}

} // namespace reportstest
