#pragma once

#include "app/program.h"
#include "platform/value/value.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

namespace recordstest {

// A Program on a fresh demo installation in a temporary folder, with its 24
// tables open and the session filled as the start-up fills it for the forms:
// dictionary texts, location list, default place, chosen place.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a course and makes it the current one.
    void addCourse(const QString& title, bool passwords, bool unitTitles);
    struct Student {
        QString usuario {}, password {}, apellido {}, nombre {}, fecNac {}, sexo {};
        QString pais {}, estado {}, municipio {}, colonia {};
    };
    // Appends a student record with the next number of the counter.
    int addStudent(const Student& s);
    void setCounter(int nUltUsu);
    // Sets fields of the current course's record.
    void setCourse(std::initializer_list<std::pair<const char*, value::Value>> fields);
    // Appends a unit to a unit table ("division", "area", "depto"), deleted
    // when asked; returns its record.
    int addUnit(const QString& table, int number, const QString& name, bool deleted = false);
    // Enrols a student in a course (a permisos record).
    void enrol(int student, int course, const QString& usuario);
    // Changes dictionary text n of the language in use.
    void setText(int n, const QString& text);

    QTemporaryDir dir;
    std::unique_ptr<app::Program> p;
};

} // namespace recordstest
