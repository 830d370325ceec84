#pragma once

#include "app/program.h"
#include "platform/os/folders.h"
#include "support/test_support.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Messages of the tests show texts as they are.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}

namespace apptest {

// A demo installation written by the builder into a temporary folder, with a
// per-user data folder beside it that the start-up has not made yet.
class Installation {
public:
    Installation();
    QString install() const { return dir_.filePath(QStringLiteral("instalacion")); }
    QString home() const { return dir_.filePath(QStringLiteral("perfil")); }
    os::Folders folders() const;
    QString userFile(const QString& relative) const;

    // A program on these folders; with `started` it has run the start-up.
    std::unique_ptr<app::Program> program(bool started = true) const;

private:
    QTemporaryDir dir_;
};

// A student record in alumnos with that login name, sex letter and names;
// `password` empty keeps cContrase empty, otherwise its hash is stored.
int addStudent(app::Program& p, const QString& login, const QString& password = {}, const QString& sex = {},
    const QString& names = QStringLiteral("Luis"), const QString& surnames = QStringLiteral("Soto"));
// Enrols a student in a course (a permisos record).
void enrol(app::Program& p, int student, int course);
// The number of records in the installation's package file of that prefix
// ('e' exercises, 'o' rules) and suffix ("lectura01", "practica"): the demo
// course grows, so tests that count its records take the count from there.
int packageRecords(const Installation& inst, char prefix, const QString& suffix);
// A course record (no exercises) with that title and password setting; returns its number.
int addCourse(app::Program& p, const QString& title, bool passwords);

} // namespace apptest
