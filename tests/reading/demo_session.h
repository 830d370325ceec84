#pragma once

#include "app/app_fixture.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace readingtest {

inline const QString kDemoCourse = QString::fromUtf8("Lectura eficaz: curso de demostración");
constexpr int kDemoStudent = 1;

// The program on the demo installation after its start-up, with what
// main.cpp registers and hooks in.
std::unique_ptr<app::Program> demoProgram(const apptest::Installation& inst);

// The bookmark that an earlier session of the demo student left in the demo
// course: at `exercise`, with any other numeric fields given.
void setDemoBookmark(app::Program& p, int exercise, const std::vector<std::pair<const char*, int>>& more = {});

// The demo student logs in to the demo course with her password at the
// login dialog; returns once she has left the course window.
void logInAsDemo(app::Program& p);

} // namespace readingtest
