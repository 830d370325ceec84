/*
 * Makes up the contents of a school's tables without storing them: each value is computed from the
 * field's name and the record number alone, so a table can be filled in one pass and a benchmark
 * can work out what it should find. The value functions compare lower-case field names and leave
 * the rest to blankOf. workLogValue, sessionOf and exerciseOf share kFirstOwn and must stay in
 * step.
 */
#include "support/school.h"

#include "platform/value/format.h"

namespace benchsupport {

void logIn(app::Session& session)
{
    session.aVariables[3] = kStudent;
    session.aVariables[5] = QStringLiteral("Ana Ruiz");
    session.aVariables[6] = kCourse;
    session.aVariables[7] = QStringLiteral("Curso de una escuela");
}

QString blankOf(const dbf::Field& f)
{
    if (f.type == dbf::FieldType::Logical)
        return QStringLiteral("F");
    if (f.type == dbf::FieldType::Numeric)
        return QStringLiteral("0");
    return {};
}

QString exerciseValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nejercicio")
        return QString::number(i + 1);
    // Integer division groups the exercises: i = 100 is the first of Materia 2, Tema 6 and Leccion
    // 21.
    if (name == "cmateria")
        return QStringLiteral("Materia %1").arg(i / 100 + 1);
    if (name == "ctema")
        return QStringLiteral("Tema %1").arg(i / 20 + 1);
    if (name == "cleccion")
        return QStringLiteral("Leccion %1").arg(i / 5 + 1);
    if (name == "ctitulo")
        return QStringLiteral("Ejercicio numero %1").arg(i + 1);
    return blankOf(f);
}

QString progressValue(const dbf::Field& f, int i)
{
    const QString name = f.name.toLower();
    // Records run student by student: i = 299 is student 1 with exercise 300, i = 300 is student 2
    // with exercise 1.
    if (name == "nusuario")
        return QString::number(i / kExercises + 1);
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nejercicio")
        return QString::number(i % kExercises + 1);
    if (name == "nptjemin")
        return value::str(70, f.width, f.decimals);
    return blankOf(f);
}

namespace {

// 2000000 - 2000 = 1998000, the first work-log record of kStudent.
constexpr int kFirstOwn = kLogRecords - kOwnAttempts;

} // namespace

QString workLogValue(const dbf::Field& f, int i)
{
    const int own = i - kFirstOwn;
    const QString name = f.name.toLower();
    // The modulus is kStudents - 1, so the other records carry users 1 to 4999 and never kStudent,
    // whose attempts stay exactly kOwnAttempts.
    if (name == "nusuario")
        return QString::number(own >= 0 ? kStudent : i % (kStudents - 1) + 1);
    if (name == "ncurso")
        return QString::number(kCourse);
    if (name == "nejercicio")
        return QString::number(i % kExercises + 1);
    if (name == "csesion")
        return own >= 0 ? sessionOf(own) : QStringLiteral("202700000000");
    if (name == "ctitulo_ej")
        return QStringLiteral("Ejercicio numero %1").arg(i % kExercises + 1);
    if (name == "cfecha")
        return QStringLiteral("02/03/2027");
    if (name == "nptje")
        return value::str(50 + i % 50, f.width, f.decimals);
    return blankOf(f);
}

QString sessionOf(int own)
{
    // Attempts 0 to 7 give 202700000000 and attempt 8 gives 202700000001; the zero padding keeps
    // text order equal to time order.
    return QStringLiteral("2027%1").arg(own / 8, 8, 10, QLatin1Char('0'));
}

int exerciseOf(int own)
{
    // Must match nejercicio in workLogValue; as 1998000 is a multiple of 300, attempt 0 falls on
    // exercise 1.
    return (kFirstOwn + own) % kExercises + 1;
}

} // namespace benchsupport
