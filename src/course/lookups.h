#pragma once

namespace app {
class Program;
}

namespace course {

// The record lookups of the course window and the sequencing. Each finds the
// first record in record order that meets its condition (deleted records are
// never found) and makes it the table's current record; when none does, the
// table is left at its end, where every field reads empty. Only the table
// looked in moves. Each returns whether a record was found.

// ejercici: the exercise of the session's course (aVariables[6]) with that number.
bool findExercise(app::Program& p, int exercise);
// ejercici: the first exercise of the session's course.
bool findFirstExercise(app::Program& p);
// acumulad: the session student's (aVariables[3]) progress record of that
// exercise of the session's course.
bool findProgress(app::Program& p, int exercise);
// As findProgress, for the records that the login made for every exercise
// of the course: a student without one is a fault of the tables, thrown as
// dbf::Error naming the student, the course and the exercise.
void findRequiredProgress(app::Program& p, int exercise);
// acumulad: the session student's first progress record of the session's
// course; continueLocate() on acumulad goes on to his next one.
bool findFirstProgress(app::Program& p);
// activida: the bookmark of the session's course and student.
bool findBookmark(app::Program& p);
// cursos: the course with that number.
bool findCourse(app::Program& p, int course);

} // namespace course
