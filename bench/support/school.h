#pragma once

#include "app/session.h"
#include "platform/dbf/table.h"

#include <QString>

// A school's tables, for the benchmarks of what a student waits for: 5,000
// students in a course of 300 exercises, the one looked at being the last,
// whose records lie at the end of each table.
namespace benchsupport {

constexpr int kExercises = 300;
constexpr int kStudents = 5000;
constexpr int kStudent = kStudents; // the last one
constexpr int kCourse = 1;
constexpr int kLogRecords = 2000000;
constexpr int kOwnAttempts = 2000; // the student's, the last of the work log

// The student and the course in the session, as after the login.
void logIn(app::Session& session);

// What a record leaves in a field it does not set: "F", 0 or nothing.
QString blankOf(const dbf::Field& f);

// Exercise record i (from 0) of the course: its subject, topic, lesson and
// title (100, 20 and 5 exercises each); the rest blank.
QString exerciseValue(const dbf::Field& f, int i);

// Progress record i: every student's 300 records in turn, with the key and
// the minimum score; the rest blank.
QString progressValue(const dbf::Field& f, int i);

// Work-log record i: the other students' attempts, then the student's
// kOwnAttempts, eight a session; each with its exercise, title, date and
// score, the rest blank.
QString workLogValue(const dbf::Field& f, int i);
// The session and the exercise of the student's attempt `own` (from 0).
QString sessionOf(int own);
int exerciseOf(int own);

} // namespace benchsupport
