#pragma once

#include "app/program.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace coursetest {

// One exercise of a fixture course, as ejercici holds it.
struct Exercise {
    int number = 0;
    QString materia, tema, leccion, titulo;
    QString objetivo = QStringLiteral("Leer con atención.(00011)");
    QString instrucciones = QStringLiteral("Lee el texto y haz clic en Continuar.");
    double minimum = 0; // nPtjeMin
    bool ira = true; // offered in "~Ir a"
};

// One course of a fixture, as cursos holds it.
struct Course {
    QString titulo = QStringLiteral("Curso de prueba");
    QString minSession = QStringLiteral("00:00"); // cTiempoMin, the shortest session
    QString intro {}; // cIntro, a document of the installation
    QString division {}, area {}, depto {}; // the titles of the organisation levels
};

// A program on a temporary folder, as the start-up leaves it: an
// installation folder, a per-user data folder with its work folder and the
// 24 tables, opened; the dictionary texts that title the windows (13
// "Alumno" / "Student", 40 "Curso" / "Course", in languages 1 and 2). Tests
// write their courses, students, marks and bookmarks with the engine and
// enter a course as the login does; or they start from the demo
// installation written by the builder, after the program's own start-up
// (its lessons course is 1, its practice course 2, its student 1).
class CourseFixture : public ::testing::Test {
protected:
    CourseFixture();
    ~CourseFixture() override;

    app::Program& p(); // opens the empty tables on first use

    // The demo installation instead of empty tables; before p() is used.
    // Fails the test when the start-up fails.
    void openDemo();

    int addCourse(const Course& c = {}); // its number, from 1
    void addExercise(int course, const Exercise& e); // in course order
    int addStudent(const QString& login, const QString& nombre, const QString& apellido);
    // As the login's enter button: the student's progress records, the
    // session slots of the student and the course, the course chosen.
    void enter(int student, int course, bool supervisor = false);

    // A mark of the student at an exercise: its progress record attempted
    // with that best score (or never attempted, with an empty date).
    void setMark(int student, int course, int exercise, double best,
        const QString& date = QStringLiteral("02/03/2027"));
    // A bookmark as an earlier session left it.
    void setBookmark(int student, int course, int exercise, int language = 1, int returnPoint = 0);
    // A field of an exercise record (its steps, flags, texts).
    void setExercise(int course, int exercise, const QString& field, const value::Value& v);
    // A rule row of condicio, appended after the others.
    void addRule(int course, int group, const QString& condition, const QString& yes, int yesTarget,
        const QString& no = {}, int noTarget = 0);

    QString installDir() const;
    QString workFile(const QString& name) const; // in cDirectorioTemporal
    QByteArray readWorkFile(const QString& name) const;
    // A file of the installation, made with the folders it needs.
    void writeInstallFile(const QString& relative, const QByteArray& bytes);

private:
    void openTables(bool demo);
    QTemporaryDir dir_;
    std::unique_ptr<app::Program> program_;
};

} // namespace coursetest
