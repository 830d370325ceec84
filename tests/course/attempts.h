#pragma once

#include "course/actions.h"
#include "course/course_window.h"
#include "course/result_file.h"
#include "course_fixture.h"
#include "message_boxes.h"
#include "platform/os/text_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

#include <QDate>
#include <QFile>

#include <cmath>
#include <memory>
#include <optional>

namespace coursetest {

// A course window of the program's own actions on a fixture course, with a
// clock that the test moves: the step run, the results, the rules.
class Attempts : public CourseFixture {
protected:
    std::unique_ptr<course::CourseWindow> open(QSize desktop = { 800, 600 })
    {
        return std::make_unique<course::CourseWindow>(
            p(), course::WindowOptions { desktop, course::programActions(), clock() });
    }

    course::Clock clock()
    {
        return { [this] { return now; }, [this] { return today; } };
    }

    // The result file of the current exercise, as a step leaves it.
    void leaveResult(const QByteArray& bytes)
    {
        QFile f(course::resultFilePath(p().session));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    bool resultLeft() { return QFile::exists(course::resultFilePath(p().session)); }

    // An attempt of `seconds` at the current exercise that leaves the line
    // (none: no result file), then ActualizaBd, as the big button runs them.
    bool attempt(course::WindowState& st, std::optional<QByteArray> line, double seconds = 50)
    {
        p().session.nIniciaEje = now;
        now = std::fmod(now + seconds, 86400.0); // the clock of the day

        if (line)
            leaveResult(*line);
        return st.actions.ActualizaBd(p(), st);
    }

    // The session student's progress record of an exercise of the course.
    dbf::Table& progress(int exercise)
    {
        dbf::Table& t = p().tables.acumulad();
        EXPECT_TRUE(t.locateNumbers({ { "nUsuario", p().session.aVariables[3].toNumber() },
            { "nCurso", p().session.aVariables[6].toNumber() }, { "nEjercicio", double(exercise) } }));
        return t;
    }
    // The last record of the work log.
    dbf::Table& lastLog()
    {
        dbf::Table& t = p().tables.bitacora();
        t.goBottom();
        return t;
    }
    int logCount() { return p().tables.bitacora().recCount(); }

    double now = 36000; // 10:00:00
    QDate today { 2027, 3, 2 };
};

} // namespace coursetest
